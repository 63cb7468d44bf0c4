/*
 * Splits one batch line into a program word, its arguments and up to three redirections, or
 * refuses it with a phrase. parse_batch_line drops a final carriage return and scans the whole
 * text for forbidden characters before splitting it. It then walks the words once, sending each
 * redirection to its field and every other word to the program or its arguments. Last, it checks
 * the program against notepad.exe and the suite list. The helpers keep no state between calls.
 */
#include "platform/batch_line.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The cast to unsigned char keeps bytes above 0x7F valid for tolower, so "VEMO.EXE" and "vemo.exe"
// compare equal later.
std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// What the command interpreter would give a meaning that we cannot honour without a shell.
std::string forbidden_syntax(std::string_view line) {
    for (char c : line) {
        switch (c) {
        case '|':
            return "it holds a pipe (|)";
        case '&':
            return "it holds &, which chains commands";
        case ';':
            return "it holds ;";
        case '%':
            return "it holds a variable (%)";
        case '"':
            return "it holds quotes";
        case '^':
            return "it holds an escape (^)";
        default:
            // Tab passes because split_words treats it as a blank; a NUL or a carriage return in
            // mid-line refuses the line.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return "it holds a control character";
        }
    }
    return {};
}

// Runs of spaces and tabs count as one separator, and leading or trailing blanks make no empty
// word.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

BatchLine refused(std::string reason) {
    BatchLine line;
    line.kind = BatchLine::Kind::refused;
    line.refusal = std::move(reason);
    return line;
}

std::string suite_program_list() {
    std::string list;
    for (std::string_view name : suite_console_programs)
        list += std::string(name) + ".exe, ";
    return list + "notepad.exe";
}

}  // namespace

BatchLine parse_batch_line(std::string_view text) {
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    // This runs before splitting, so a quote or % anywhere refuses the line, even inside a
    // would-be file name.
    if (std::string reason = forbidden_syntax(text); !reason.empty())
        return refused(reason);
    const std::vector<std::string_view> words = split_words(text);
    if (words.empty())
        return {};

    BatchLine line;
    line.kind = BatchLine::Kind::command;
    BatchCommand& command = line.command;
    std::string program_word;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        std::string* target = nullptr;
        std::string_view operator_text;
        // Without this branch, "2>err.txt" would count as a plain word and be refused at the check
        // for < and >.
        if (word.starts_with("2>")) {
            target = &command.error;
            operator_text = "2>";
        } else if (word.starts_with(">")) {
            target = &command.output;
            operator_text = ">";
        } else if (word.starts_with("<")) {
            target = &command.input;
            operator_text = "<";
        }
        if (!target) {
            if (word.find_first_of("<>") != std::string_view::npos)
                return refused("a redirection must start a word: " + std::string(word));
            if (program_word.empty())
                program_word = word;
            else
                command.arguments.emplace_back(word);
            continue;
        }
        std::string_view file = word.substr(operator_text.size());
        // A bare operator takes the next word as its file: "> out.txt" gives output "out.txt", and
        // ++i keeps that word out of the arguments.
        if (file.empty() && i + 1 < words.size())
            file = words[++i];
        // ">>log" leaves ">log" after its first > is stripped, so appending is caught here before
        // the general file-name check.
        if (file.starts_with(">"))
            return refused(">> (appending) is not supported");
        if (file.empty() || file.find_first_of("<>") != std::string_view::npos)
            return refused(std::string(operator_text) + " needs a file name");
        // ">a >b" is refused rather than letting the later file win.
        if (!target->empty())
            return refused(std::string(operator_text) + " is given twice");
        *target = file;
    }

    if (program_word.empty())
        return refused("it names no program");
    if (program_word.find_first_of("/\\:") != std::string::npos)
        return refused("a program is named without a folder: " + program_word);
    const std::string program = lower(program_word);
    // The lowered word is compared, so "NOTEPAD.EXE" also becomes the viewer; its program field
    // stays empty.
    if (program == "notepad.exe") {
        if (command.arguments.size() != 1)
            return refused("notepad.exe takes exactly one file name");
        if (!command.input.empty() || !command.output.empty() || !command.error.empty())
            return refused("notepad.exe takes no redirection");
        command.kind = BatchCommand::Kind::viewer;
        return line;
    }
    for (std::string_view name : suite_console_programs) {
        if (program == std::string(name) + ".exe") {
            // The stored name is the list's own lower-case spelling: "Vemo.EXE" gives program
            // "vemo".
            command.program = name;
            return line;
        }
    }
    return refused(program_word + " is not a program that can run here (only " + suite_program_list() + ")");
}

}  // namespace platform
