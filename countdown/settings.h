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

// Both operations return false on failure and put one sentence naming the file and the reason
// into `err`.

/// Reads the first four lines of "sendral.ini" in `folder` (the current folder when empty) into
/// `lines`, each without its line end. `lines` is nothing when there is no settings file, which is
/// the normal first start and differs from an empty file (no lines). A line ends at LF, and a CR at
/// the end of a line belongs to the line end; a last line without a line end counts. Only a plain
/// file (or a link to one) of at most settings_size_limit bytes is read: a folder, pipe or device
/// of that name, or a loop of links, is a failure, found without blocking.
[[nodiscard]] bool read_countdown_settings(const std::filesystem::path& folder,
                                           std::optional<std::vector<std::string>>* lines, std::string& err);

/// Replaces "sendral.ini" in `folder` with the four texts, each followed by CR LF, byte for byte,
/// except that a CR or LF inside a text is written as a blank so that every text stays on its own
/// line. The file is replaced whole (platform/file_replace.h): a failure leaves the old file as it
/// was, and two windows closing at once leave the one or the other.
[[nodiscard]] bool write_countdown_settings(const CountdownSettings& texts,
                                            const std::filesystem::path& folder, std::string& err);

}  // namespace sendral
