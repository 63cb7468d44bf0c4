#pragma once
// "sendral.ini" keeps the four date and offset boxes from one start to the next: one text per
// line, each ending in CR LF, in the platform's 8-bit code page. No window is needed to read or
// write it, so the file format is tested on its own.

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sendral {

inline constexpr char settings_file_name[] = "sendral.ini";
/// Four short lines take a few dozen bytes; a file larger than this is not one the window wrote.
inline constexpr std::size_t settings_size_limit = 64 * 1024;

/// The texts of From_Date, From_Time_Offset, To_Date and To_Time_Offset, in the file's order.
using CountdownSettings = std::array<std::string, 4>;

struct SettingsLines {
    /// Up to four lines without their line ends; nothing when there is no settings file, which is
    /// the normal first start and differs from an empty file (no lines).
    std::optional<std::vector<std::string>> lines;
    /// Why something of that name was not read (a file that cannot be opened or read, is larger
    /// than settings_size_limit, or is no plain file); `lines` is then nothing.
    std::string failure;
};

/// Reads the first four lines of "sendral.ini" in `folder` (the current folder by default). A line
/// ends at LF, and a CR at the end of a line belongs to the line end; a last line without a line
/// end counts. Only a plain file (or a link to one) is read: a folder, pipe or device of that
/// name, or a loop of links, is a failure, found without blocking.
SettingsLines read_countdown_settings(const std::filesystem::path& folder = {});

/// Replaces "sendral.ini" in `folder` with the four texts, each followed by CR LF, byte for byte,
/// except that a CR or LF inside a text is written as a blank so that every text stays on its own
/// line. Returns an empty text on success, otherwise a sentence saying why the file was not written.
std::string write_countdown_settings(const CountdownSettings& texts, const std::filesystem::path& folder = {});

}  // namespace sendral
