#pragma once
// One line of the ".bat" files that the front-ends write, as our batch runner understands it: a
// program word, its arguments and the redirections <file, >file and 2>file, or a check of the last
// program's status that ends the file ("if errorlevel 3 exit /b 3"). Anything else that the
// command interpreter would do with a line is refused rather than guessed at, and no line ever
// reaches a shell.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace runbat {

struct BatchCommand {
    /// A suite program runs and the file goes on; the viewer ("notepad.exe FILE") opens its one
    /// argument in the desktop's text viewer.
    enum class Kind { suite_program, viewer };
    Kind kind = Kind::suite_program;
    std::string program;  // the suite program's name without ".exe"; empty for the viewer
    std::vector<std::string> arguments;
    std::string input;   // <file, empty when not redirected
    std::string output;  // >file
    std::string error;   // 2>file

    bool operator==(const BatchCommand&) const = default;
};

/// "if [not] errorlevel LEVEL exit /b STATUS": ends the file with STATUS when the status of the last
/// program is at least LEVEL (below LEVEL with "not"), as the command interpreter does.
struct ExitCheck {
    bool negated = false;
    int level = 0;
    int status = 0;

    bool operator==(const ExitCheck&) const = default;
    /// Whether the file ends here after a program that ended with `last_status`.
    bool ends_file(int last_status) const { return (last_status >= level) != negated; }
};

struct BatchLine {
    enum class Kind { empty, command, exit_check, refused };
    Kind kind = Kind::empty;
    BatchCommand command;  // when kind is command
    ExitCheck check;       // when kind is exit_check
    std::string refusal;   // when kind is refused: why, as a phrase ("it holds a pipe (|)")
};

/// Parses one line without its line feed; a carriage return at its end is dropped, as are blanks
/// and tabs around the words.
BatchLine parse_batch_line(std::string_view line);

/// The longest line, without its CR LF, that a batch file may hold: the Windows command
/// interpreter's own limit, so a file that runs there is never too long here. Real lines hold a
/// program, a few words and three file names.
inline constexpr std::size_t max_batch_line_length = 8191;

/// Reads a batch file line by line, holding one line at most, so that neither a huge file nor an
/// endless line (a device, a file without line feeds) can take more memory than the limit.
class BatchLineReader {
public:
    enum class Result { line, end, too_long, read_error };

    explicit BatchLineReader(std::FILE* in, std::size_t max_length = max_batch_line_length)
        : in_(in), max_length_(max_length) {}

    /// The next line without its line feed in `line` (a CR before it is kept, as parse_batch_line
    /// expects). A line longer than the limit is not read further: too_long ends the reading.
    Result next(std::string& line);

private:
    std::FILE* in_;
    std::size_t max_length_;
};

/// `text` as a message may show it: control characters, DEL and bytes that are no UTF-8 (or
/// would be C1 controls) become escapes (\r, \t, \0, \x1b), so nothing in a batch file can move
/// the cursor or recolour a terminal; then at most `max_length` characters, and "..." when cut.
std::string visible_text(std::string_view text, std::size_t max_length = 100);

}  // namespace runbat
