#include "fitness_scorer/roster_run.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "fitness_scorer/scoring.h"
#include "platform/c_blank.h"
#include "platform/console_streams.h"

namespace vemo {

namespace {

enum class Field { name, age, sex, pushups, situps, run_minutes, run_seconds };

constexpr std::array<std::string_view, 7> field_prompts{
    "Name:", "Age:", "Sex M/F:", "Pushups:", "Situps:", "Runtime Minutes:", "Runtime Seconds:"};
constexpr std::array<std::string_view, 7> field_labels{
    "Name", "Age", "Sex", "Pushups", "Situps", "Runtime Minutes", "Runtime Seconds"};

std::string_view prompt_of(Field field) { return field_prompts[static_cast<std::size_t>(field)]; }
std::string_view label_of(Field field) { return field_labels[static_cast<std::size_t>(field)]; }

/// One person as read. Each word is kept whole up to longest_word bytes; a longer one ends the run.
struct RosterEntry {
    std::string name;
    std::int32_t age = 0;
    std::string sex;
    std::int32_t pushups = 0;
    std::int32_t situps = 0;
    std::int32_t run_minutes = 0;
    std::int32_t run_seconds = 0;
};

/// Collects output in a large block so that a long report costs few writes; `flush` hands
/// everything collected to the stream and the stream to the system.
class Output {
public:
    explicit Output(std::FILE* file) : file_(file) { buffer_.reserve(block_size); }

    Output& operator<<(std::string_view text) {
        buffer_.append(text);
        if (buffer_.size() >= block_size) write_block();
        return *this;
    }

    Output& operator<<(std::int64_t number) {
        std::array<char, 24> digits;
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        return *this << std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
    }

    void flush() {
        write_block();
        if (std::fflush(file_) != 0) failed_ = true;
    }

    bool failed() const { return failed_ || std::ferror(file_) != 0; }

private:
    static constexpr std::size_t block_size = 64 * 1024;

    void write_block() {
        if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
            failed_ = true;
        }
        buffer_.clear();
    }

    std::FILE* file_;
    std::string buffer_;
    bool failed_ = false;
};

enum class Word { read, missing, too_long };

/// Reads the next run of characters without white space into `word`: missing at the end of the
/// input, too long (and read no further) beyond longest_word. One character at a time from the
/// stream's own buffer, so a console line is scored as soon as it is typed, without waiting for
/// more input.
Word read_word(std::FILE* in, std::string& word) {
    int c = platform::fast_getc(in);
    while (c != EOF && platform::is_c_blank(c)) c = platform::fast_getc(in);
    if (c == EOF) return Word::missing;
    word.clear();
    do {
        if (word.size() == longest_word) return Word::too_long;
        word.push_back(static_cast<char>(c));
        c = platform::fast_getc(in);
    } while (c != EOF && !platform::is_c_blank(c));
    return Word::read;
}

/// A whole word of an optional sign and decimal digits whose value fits in 32 bits. Unlike
/// formatted input, trailing characters ("12x") make the word no number at all.
std::optional<std::int32_t> parse_int32(std::string_view word) {
    std::size_t at = 0;
    bool negative = false;
    if (!word.empty() && (word[0] == '+' || word[0] == '-')) {
        negative = word[0] == '-';
        at = 1;
    }
    if (at == word.size()) return std::nullopt;
    constexpr std::int64_t max_magnitude = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; at < word.size(); ++at) {
        const char c = word[at];
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > max_magnitude) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

class RosterRun {
public:
    RosterRun(std::FILE* roster, std::FILE* prompts, std::FILE* report, const RunOptions& options)
        : roster_(roster), prompts_(prompts), report_(report), options_(options) {}

    int run() {
        int status = run_ok;
        for (;;) {
            ask(Field::name);
            if (const Word got = read_word(roster_, entry_.name); got != Word::read) {
                not_read(Field::name, got);
                status = run_bad_roster;
                break;
            }
            if (entry_.name == "quit") break;
            if (!read_fields()) {
                status = run_bad_roster;
                break;
            }
            score_entry();
            line_complete();
        }
        if (persons_ != 0) report_ << "Average: " << sum_of_totals_ / persons_ << "\r\n";
        prompts_.flush();
        report_.flush();
        return report_.failed() ? run_report_unwritable : status;
    }

private:
    void ask(Field field) {
        prompts_ << prompt_of(field);
        if (options_.prompt_at_once) prompts_.flush();
    }

    /// Reads the six fields after the name. On failure the report gets a line naming the person
    /// and the field, and nothing of the person is scored.
    bool read_fields() {
        ask(Field::age);
        if (!read_number(Field::age, entry_.age)) return false;
        ask(Field::sex);
        if (const Word got = read_word(roster_, entry_.sex); got != Word::read)
            return not_read(Field::sex, got);
        const std::array<std::pair<Field, std::int32_t*>, 4> numbers{
            {{Field::pushups, &entry_.pushups},
             {Field::situps, &entry_.situps},
             {Field::run_minutes, &entry_.run_minutes},
             {Field::run_seconds, &entry_.run_seconds}}};
        for (const auto& [field, target] : numbers) {
            ask(field);
            if (!read_number(field, *target)) return false;
        }
        return true;
    }

    bool read_number(Field field, std::int32_t& target) {
        if (const Word got = read_word(roster_, word_); got != Word::read) return not_read(field, got);
        const std::optional<std::int32_t> value = parse_int32(word_);
        if (!value) {
            report_ << "Name:" << entry_.name << ", " << label_of(field) << ": \"" << word_
                    << "\" is not a whole number from -2147483648 to 2147483647, the roster is read no "
                       "further\r\n\r\n";
            return false;
        }
        target = *value;
        return true;
    }

    /// The report line for a field that could not be read; false, for the caller to stop on. A
    /// name is not known while it is the field.
    bool not_read(Field field, Word got) {
        if (field != Field::name) report_ << "Name:" << entry_.name << ", ";
        report_ << label_of(field);
        if (got == Word::missing) {
            report_ << ": missing, the roster ends without \"quit\"\r\n\r\n";
        } else {
            report_ << ": longer than " << std::int64_t{longest_word}
                    << " bytes, the roster is read no further\r\n\r\n";
        }
        return false;
    }

    void score_entry() {
        const RosterEntry& e = entry_;
        const PersonScore score = score_person(e.age, e.sex, e.pushups, e.situps, e.run_minutes,
                                               e.run_seconds, options_.cap_at_100);
        report_ << "Name:" << e.name << ", Age:" << std::int64_t{e.age} << " Sex:" << e.sex << ", ";
        switch (score.refusal) {
            case Refusal::age_without_band:
                report_ << "not scored: the age must be from 0 to 99\r\n\r\n";
                return;
            case Refusal::sex_without_table:
                report_ << "not scored: the sex must begin with M or F\r\n\r\n";
                return;
            case Refusal::none:
                break;
        }
        ++persons_;
        sum_of_totals_ += score.total;
        report_ << "Pushups: " << std::int64_t{e.pushups} << " (" << std::int64_t{score.pushup_points}
                << "), Situps: " << std::int64_t{e.situps} << " (" << std::int64_t{score.situp_points}
                << "), Run: " << score.run.minutes << ":" << score.run.seconds << " ("
                << std::int64_t{score.run_points} << ") : Total (" << score.total << ")\r\n\r\n";
    }

    void line_complete() {
        if (!options_.report_at_once) return;
        // Prompts first, so that a console showing both streams keeps them in order.
        prompts_.flush();
        report_.flush();
    }

    std::FILE* roster_;
    Output prompts_;
    Output report_;
    RunOptions options_;
    RosterEntry entry_;
    std::string word_;
    std::int64_t persons_ = 0;
    std::int64_t sum_of_totals_ = 0;  // 64 bits: a long roster of high totals overflows 32
};

}  // namespace

int run_roster(std::FILE* roster, std::FILE* prompts, std::FILE* report, const RunOptions& options) {
    return RosterRun(roster, prompts, report, options).run();
}

}  // namespace vemo
