#include "runbat/batch_line.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <utility>

#include "batch_programs.h"

namespace runbat {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Whether the line is free of what the command interpreter would give a meaning that we cannot
// honour without a shell; if not, false with what it holds in `err`, a phrase.
[[nodiscard]] bool without_shell_syntax(std::string_view line, std::string& err) {
    const auto holds = [&err](const char* what) {
        err = what;
        return false;
    };
    for (char c : line) {
        switch (c) {
            case '|':
                return holds("it holds a pipe (|)");
            case '&':
                return holds("it holds &, which chains commands");
            case ';':
                return holds("it holds ;");
            case '%':
                return holds("it holds a variable (%)");
            case '"':
                return holds("it holds quotes");
            case '^':
                return holds("it holds an escape (^)");
            default:
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                    return holds("it holds a control character");
        }
    }
    return true;
}

std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

BatchLine refused(std::string reason) {
    BatchLine line;
    line.kind = BatchLine::Kind::refused;
    line.refusal = std::move(reason);
    return line;
}

// How long a word of the line may be where a refusal quotes it.
constexpr std::size_t quoted_word_length = 40;

std::string quoted(std::string_view word) { return visible_text(word, quoted_word_length); }

// The length of the UTF-8 sequence at the start of `text` when it is a printable character (not a
// C1 control, no overlong form, no surrogate), 0 otherwise.
std::size_t printable_utf8_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, least = 0xA0;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) return 0;
        code = code << 6 | (byte(i) & 0x3Fu);
    }
    if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

std::string escape(unsigned char c) {
    switch (c) {
        case '\0':
            return "\\0";
        case '\t':
            return "\\t";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        default: {
            static constexpr char digits[] = "0123456789abcdef";
            return std::string{'\\', 'x', digits[c >> 4], digits[c & 0xF]};
        }
    }
}

std::string suite_program_list() {
    std::string list;
    for (std::string_view name : suite_console_programs) list += std::string(name) + ".exe, ";
    return list + "notepad.exe";
}

// A whole number of at most nine digits, with a minus sign when `signed_number`.
[[nodiscard]] bool read_number(std::string_view word, bool signed_number, int& number) {
    const bool negative = signed_number && word.starts_with('-');
    if (negative) word.remove_prefix(1);
    if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    number = 0;
    for (char digit : word) number = number * 10 + (digit - '0');
    if (negative) number = -number;
    return true;
}

// "if [not] errorlevel LEVEL exit /b STATUS", words compared as the interpreter does, without
// regard to case. Other forms of "if" are refused.
BatchLine parse_exit_check(const std::vector<std::string_view>& words) {
    BatchLine line;
    line.kind = BatchLine::Kind::exit_check;
    std::size_t at = 1;
    line.check.negated = words.size() > at && lower(words[at]) == "not";
    if (line.check.negated) ++at;
    if (words.size() != at + 5 || lower(words[at]) != "errorlevel" || lower(words[at + 2]) != "exit" ||
        lower(words[at + 3]) != "/b" || !read_number(words[at + 1], true, line.check.level) ||
        !read_number(words[at + 4], false, line.check.status))
        return refused("the only condition understood is \"if [not] errorlevel LEVEL exit /b STATUS\"");
    return line;
}

// The redirection that `word` starts, if any: the field it fills and its operator.
std::string* redirection_of(std::string_view word, BatchCommand& command, std::string_view& operator_text) {
    if (word.starts_with("2>")) {
        operator_text = "2>";
        return &command.error;
    }
    if (word.starts_with(">")) {
        operator_text = ">";
        return &command.output;
    }
    if (word.starts_with("<")) {
        operator_text = "<";
        return &command.input;
    }
    return nullptr;
}

// Sorts the words into the program word, its arguments and the redirections. False, with why in
// `err`, when a redirection is malformed or given twice.
[[nodiscard]] bool sort_words(const std::vector<std::string_view>& words, BatchCommand& command,
                              std::string& program_word, std::string& err) {
    const auto refuse = [&err](std::string why) {
        err = std::move(why);
        return false;
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        std::string_view operator_text;
        std::string* target = redirection_of(word, command, operator_text);
        if (!target) {
            if (word.find_first_of("<>") != std::string_view::npos) {
                return refuse("a redirection must start a word: " + quoted(word));
            }
            if (program_word.empty())
                program_word = word;
            else
                command.arguments.emplace_back(word);
            continue;
        }
        std::string_view file = word.substr(operator_text.size());
        if (file.empty() && i + 1 < words.size()) file = words[++i];
        if (file.starts_with(">")) return refuse(">> (appending) is not supported");
        if (file.empty() || file.find_first_of("<>") != std::string_view::npos)
            return refuse(std::string(operator_text) + " needs a file name");
        if (!target->empty()) return refuse(std::string(operator_text) + " is given twice");
        *target = file;
    }
    return true;
}

// Names the program of `line` from its program word: the viewer or one of the suite's programs.
BatchLine name_program(const std::string& program_word, BatchLine line) {
    BatchCommand& command = line.command;
    if (program_word.empty()) return refused("it names no program");
    if (program_word.find_first_of("/\\:") != std::string::npos)
        return refused("a program is named without a folder: " + quoted(program_word));
    const std::string program = lower(program_word);
    if (program == "notepad.exe") {
        if (command.arguments.size() != 1) return refused("notepad.exe takes exactly one file name");
        if (!command.input.empty() || !command.output.empty() || !command.error.empty())
            return refused("notepad.exe takes no redirection");
        command.kind = BatchCommand::Kind::viewer;
        return line;
    }
    for (std::string_view name : suite_console_programs) {
        if (program == std::string(name) + ".exe") {
            command.program = name;
            return line;
        }
    }
    return refused(quoted(program_word) + " is not a program that can run here (only " +
                   suite_program_list() + ")");
}

}  // namespace

BatchLine parse_batch_line(std::string_view text) {
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (std::string err; !without_shell_syntax(text, err)) return refused(err);
    const std::vector<std::string_view> words = split_words(text);
    if (words.empty()) return {};
    if (lower(words[0]) == "if") return parse_exit_check(words);

    BatchLine line;
    line.kind = BatchLine::Kind::command;
    std::string program_word;
    if (std::string err; !sort_words(words, line.command, program_word, err)) return refused(err);
    return name_program(program_word, std::move(line));
}

BatchLineReader::Result BatchLineReader::next(std::string& line) {
    line.clear();
    // One byte more than the limit may be the CR of a CR LF.
    const auto fits = [&] {
        return line.size() <= max_length_ || (line.size() == max_length_ + 1 && line.back() == '\r');
    };
    for (;;) {
        const int c = std::getc(in_);
        if (c == EOF) {
            if (std::ferror(in_)) return Result::read_error;
            if (line.empty()) return Result::end;
            return fits() ? Result::line : Result::too_long;
        }
        if (c == '\n') return fits() ? Result::line : Result::too_long;
        if (line.size() > max_length_) return Result::too_long;
        line += static_cast<char>(c);
    }
}

std::string visible_text(std::string_view text, std::size_t max_length) {
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t consumed = 1;
        std::string piece;
        if (c >= 0x20 && c < 0x7F) {
            piece = std::string(1, text[i]);
        } else if (const std::size_t length = c >= 0x80 ? printable_utf8_length(text.substr(i)) : 0;
                   length > 0) {
            consumed = length;
            piece = std::string(text.substr(i, length));
        } else {
            piece = escape(c);
        }
        // An escape takes the room of its characters; a UTF-8 character that of one.
        const std::size_t width = consumed > 1 ? 1 : piece.size();
        if (shown + width > max_length) return out + "...";
        out += piece;
        shown += width;
        i += consumed;
    }
    return out;
}

}  // namespace runbat
