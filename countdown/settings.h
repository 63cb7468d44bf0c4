#pragma once
// "sendral.ini" keeps the four date and offset boxes from one start to the next: one text per
// line, each ending in CR LF, in the platform's 8-bit code page. No window is needed to read or
// write it, so the file format is tested on its own.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sendral {

inline constexpr char settings_file_name[] = "sendral.ini";

/// The texts of From_Date, From_Time_Offset, To_Date and To_Time_Offset, in the file's order.
using CountdownSettings = std::array<std::string, 4>;

struct SettingsLines {
    /// Up to four lines without their line ends; nothing when there is no settings file, which is
    /// the normal first start and differs from an empty file (no lines).
    std::optional<std::vector<std::string>> lines;
    /// Why a file that exists could not be opened; `lines` is then nothing.
    std::string failure;
};

/// Reads the first four lines of "sendral.ini" in `folder` (the current folder by default). A line
/// ends at LF, and a CR at the end of a line belongs to the line end; a last line without a line
/// end counts. A folder of that name counts as no file.
SettingsLines read_countdown_settings(const std::filesystem::path& folder = {});

/// Replaces "sendral.ini" in `folder` with the four texts, each followed by CR LF, byte for byte,
/// except that a CR or LF inside a text is written as a blank so that every text stays on its own
/// line. Returns an empty text on success, otherwise a sentence saying why the file was not written.
std::string write_countdown_settings(const CountdownSettings& texts, const std::filesystem::path& folder = {});

}  // namespace sendral
