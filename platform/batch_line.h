#pragma once
// One line of the ".bat" files that the front-ends write, as our batch runner understands it: a
// program word, its arguments and the redirections <file, >file and 2>file. Anything else that the
// command interpreter would do with a line is refused rather than guessed at, and no line ever
// reaches a shell.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The suite's console programs that a line may start as NAME.exe; they are looked up in the
/// runner's own folder, never on the PATH or in the working folder.
inline constexpr std::array<std::string_view, 3> suite_console_programs{"mervak", "vemo", "u2d"};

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

struct BatchLine {
    enum class Kind { empty, command, refused };
    Kind kind = Kind::empty;
    BatchCommand command;  // when kind is command
    std::string refusal;   // when kind is refused: why, as a phrase ("it holds a pipe (|)")
};

/// Parses one line without its line feed; a carriage return at its end is dropped, as are blanks
/// and tabs around the words.
BatchLine parse_batch_line(std::string_view line);

}  // namespace platform
