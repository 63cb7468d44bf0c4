#include "card_engine/dialogue.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "platform/c_blank.h"

namespace mervak {

namespace {

const char hint[] =
    "Put -1 in most fields to get information on the field\n"
    "Suggested you run the program as mervak >out.txt\n";

struct Question {
    const char* text;
    const char* help;  // written byte for byte, without a line feed of its own
};

const Question interest_question{
    "Interest:",
    "\nThis is the Interest rate that is done over the period of a year, but is calculated monthly\n"};
const Question debt_question{
    "Debt:",
    "\nThis is actual debt you have. This assumes the next month has already passed, and "
    "interest is\nadded on it before the algorythmn begins\n"};
const Question limit_question{
    "Limit (max Charge):",
    "\nThis is the maxminum charge that a card is capable of making. Not all features are added yet.\n"};
const Question monthly_question{
    "Amount to pay with per month:",
    "\nThis is the actual amount you are willing to put aside to pay your bills with\n"
    "Priority and High bills are taken from this total."};
const Question priority_question{
    "Amount of pay that is Priority:",
    "\nPriority: This amount looks for any and all bills that have an inerest of $5 or more. Next to "
    "your\nCard you will see a 'P' on the right side if it's in effect in this part. Which might explain "
    "why it has more money in it.\n\nTo change this, Call the program again, as\n'mervak [pri] [high]' "
    "and it will use it's values instead of it's defaults\n"};
const Question high_debt_question{
    "Amount for high bills distribution:",
    "\nHigh Bills: This amount is set aside for any BIG bills you have. If you have a debt of $500 or "
    "more,\nIt is in effect. You will see a 'H' on the right side if it is working on that bill.\nTo "
    "change this, Call the program again, as\n'mervak [pri] [high]' and it will use it's values instead "
    "of it's defaults\n"};

const char cards_question[] = "Number of cards:";
const char name_question[] = "Card Name:";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A decimal floating-point number and nothing else: optional sign, digits with an optional decimal
// point (at least one digit), optional exponent. Infinities, NaNs and hexadecimal forms are no
// answers to a money question, so they are refused here before the C library could accept them.
bool is_decimal_number(const std::string& word) {
    std::size_t i = 0;
    const std::size_t n = word.size();
    if (i < n && (word[i] == '+' || word[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && is_digit(word[i])) ++i, ++digits;
    if (i < n && word[i] == '.') {
        ++i;
        while (i < n && is_digit(word[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < n && (word[i] == '+' || word[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < n && is_digit(word[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    return i == n;
}

// The number of cards in the C library's integer convention: decimal, 0x hexadecimal, leading-0
// octal, with an optional sign. Values beyond the 64-bit range are held at its ends; no input can
// hold that many cards anyway.
std::optional<std::int64_t> parse_card_count(const std::string& word) {
    std::size_t i = 0;
    const std::size_t n = word.size();
    bool negative = false;
    if (i < n && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    int base = 10;
    if (i + 1 < n && word[i] == '0' && (word[i + 1] == 'x' || word[i + 1] == 'X')) {
        base = 16;
        i += 2;
    } else if (i < n && word[i] == '0') {
        base = 8;
    }
    if (i == n) return std::nullopt;
    constexpr std::uint64_t ceiling = std::numeric_limits<std::int64_t>::max();
    std::uint64_t value = 0;
    for (; i < n; ++i) {
        const char c = word[i];
        int digit;
        if (base == 16 && is_hex_digit(c)) {
            digit = is_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        } else if (is_digit(c) && c - '0' < base) {
            digit = c - '0';
        } else {
            return std::nullopt;
        }
        value = value > (ceiling - digit) / base ? ceiling : value * base + digit;
    }
    const auto magnitude = static_cast<std::int64_t>(value);
    return negative ? -magnitude : magnitude;
}

class Dialogue {
public:
    Dialogue(std::FILE* in, std::FILE* prompts) : in_(in), prompts_(prompts) {}

    Answers run() {
        Answers answers;
        ask(cards_question);
        const std::string count_word = answer(cards_question);
        const std::optional<std::int64_t> count = parse_card_count(count_word);
        if (!count) throw not_a_number(count_word, cards_question);
        if (*count < 0) {
            throw RunError("the answer \"" + count_word + "\" to \"" + cards_question + "\" is negative");
        }
        std::fputs(hint, prompts_);

        // No room is reserved from the count: a count far beyond the answers that follow ends at
        // the end of the input, not in an allocation.
        for (std::int64_t i = 0; i < *count; ++i) {
            card_ = i + 1;
            Card card;
            ask(name_question);
            card.name = answer(name_question);
            card.rate = ask_number(interest_question);
            card.debt = ask_amount(debt_question);
            card.limit = ask_amount(limit_question);
            answers.cards.push_back(std::move(card));
        }
        card_ = 0;
        answers.budget.monthly = ask_amount(monthly_question);
        answers.budget.priority = ask_amount(priority_question);
        answers.budget.high_debt = ask_amount(high_debt_question);
        return answers;
    }

private:
    void ask(const char* question) {
        std::fputs(question, prompts_);
        std::fputc('\n', prompts_);
    }

    // The next white-space separated item.
    std::string answer(const char* question) {
        int c;
        do c = std::getc(in_);
        while (c != EOF && platform::is_c_blank(c));
        if (c == EOF)
            throw RunError("no answer to \"" + std::string(question) + "\"" + which_card() +
                           ": the input ended");
        std::string word;
        do {
            if (word.size() == longest_answer) {
                throw RunError("the answer to \"" + std::string(question) + "\"" + which_card() +
                               " is longer than " + std::to_string(longest_answer) + " bytes");
            }
            word.push_back(static_cast<char>(c));
            c = std::getc(in_);
        } while (c != EOF && !platform::is_c_blank(c));
        return word;
    }

    // Asks until an answer other than -1 comes; every -1 brings up the help.
    double ask_number(const Question& question) {
        for (;;) {
            ask(question.text);
            last_word_ = answer(question.text);
            if (!is_decimal_number(last_word_)) throw not_a_number(last_word_, question.text);
            // Out-of-range magnitudes come back as infinity or zero, as formatted input reads them.
            const double value = std::strtod(last_word_.c_str(), nullptr);
            if (value != -1.0) return value;
            std::fputs(question.help, prompts_);
        }
    }

    // Dollars to cents, truncated toward zero, not rounded. The product is taken in extended
    // precision: 500.01 is stored as a double just below 500.01, and its extended product stays just
    // below 50001, so it becomes 50000 cents (in double precision it would round up to 50001). The
    // cents decide the high-debt and priority thresholds, so the difference shows in the report.
    Cents ask_amount(const Question& question) {
        const long double cents = static_cast<long double>(ask_number(question)) * 100.0L;
        if (!(cents > -2147483649.0L && cents < 2147483648.0L)) {
            throw RunError("the answer \"" + last_word_ + "\" to \"" + question.text + "\"" + which_card() +
                           " does not fit in 32-bit cents (-2147483648 to 2147483647)");
        }
        return static_cast<Cents>(cents);
    }

    RunError not_a_number(const std::string& word, const char* question) const {
        return RunError("the answer \"" + word + "\" to \"" + question + "\"" + which_card() +
                        " is not a number");
    }

    std::string which_card() const { return card_ == 0 ? "" : " for card " + std::to_string(card_); }

    std::FILE* in_;
    std::FILE* prompts_;
    std::int64_t card_ = 0;  // the card being asked about, from 1; 0 outside the card questions
    std::string last_word_;
};

}  // namespace

Answers run_dialogue(std::FILE* in, std::FILE* prompts) { return Dialogue(in, prompts).run(); }

}  // namespace mervak
