#pragma once
// The files that the window writes and reads, all by fixed name in one folder and all plain 8-bit
// text with CR LF line ends. Each operation reports failure as a sentence naming the file and the
// reason, so that the window can show it and keep the user's roster on screen.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fitness_scores {

inline constexpr char batch_file_name[] = "vemo_val.bat";
inline constexpr char roster_file_name[] = "vemo.txt";
inline constexpr char settings_file_name[] = "vemo.ini";
/// The scorer's report, which the batch file has it write.
inline constexpr char report_file_name[] = "output.txt";
/// The largest "vemo.ini" that is loaded or saved: it holds the whole roster, and a MiB is some
/// 40,000 persons, far more than anyone types into the window. One limit both ways, so that no
/// saved roster is refused at the next start.
inline constexpr std::size_t settings_size_limit = 1024 * 1024;

// Every operation returns false on failure and puts one sentence naming the file and the reason
// into `err`. The files are replaced whole (platform/file_replace.h): a failure
// leaves the old file as it was, never an empty or cut one, and two windows leave the one's file or
// the other's. `folder` is the working folder; empty means the current one.

/// Writes "vemo_val.bat" anew: the scorer with its report redirected into "output.txt" (with
/// "max_100" when `cap` is set), the line-end conversion of that file, and the viewer. After each
/// program a line ends the run with status 3 when that program could not write its output (status
/// 3) or died (a negative status on Windows), so that a lost report never reaches the viewer.
[[nodiscard]] bool write_batch_file(bool cap, const std::filesystem::path& folder, std::string& err);

/// Removes "output.txt" when it is a link or a second name of another file, and leaves it
/// otherwise: the batch file's redirection writes it through its name, which on Windows (the
/// command interpreter's) would write into whatever such a name leads to.
[[nodiscard]] bool free_report_name(const std::filesystem::path& folder, std::string& err);

/// The bytes of "vemo_val.bat".
std::string batch_file_bytes(bool cap);

/// Writes "vemo.txt" anew from the roster text (CR LF line ends): every blank becomes a line end,
/// so the scorer reads one word per line; then one more CR LF and the closing word "quit".
[[nodiscard]] bool write_roster_file(std::string_view text, const std::filesystem::path& folder,
                                     std::string& err);

/// Writes "vemo.ini" as the text plus one CR LF. A text that would make the file larger than
/// settings_size_limit is refused, and the old file is left as it was.
[[nodiscard]] bool save_settings(std::string_view text, const std::filesystem::path& folder,
                                 std::string& err);

/// Reads "vemo.ini" back into `text` as the text that `save_settings` was given: the content without
/// its last CR LF. `text` is nothing when there is no file, the normal first start. A file of one
/// line saved by earlier versions ("line" CR LF CR LF) therefore loads as that line with CR LF, as
/// it always did; an empty file loads as an empty text. Only a plain file (or a link to one) of at
/// most settings_size_limit bytes is read; anything else (a folder, pipe or device, a loop of
/// links, a larger file) is a failure, found without blocking.
[[nodiscard]] bool load_settings(const std::filesystem::path& folder, std::optional<std::string>* text,
                                 std::string& err);

}  // namespace fitness_scores
