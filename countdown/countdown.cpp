// The countdown computation. Every number is a double, as the boxes may hold fractions (time-zone
// offsets of half hours) and the texts are read leniently; the calendar fields are only accepted
// when they are whole, so all calendar arithmetic stays exact.

#include "countdown/countdown.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace sendral {
namespace {

// Half-way cases go to the even neighbour whatever the floating-point rounding mode is set to.
double round_half_even(double value) { return value - std::remainder(value, 1.0); }

bool is_whole(double value) { return std::isfinite(value) && value == std::floor(value); }

bool is_skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// `length` characters from 1-based `position`, cut short at the end of the text.
std::string_view slice(std::string_view text, std::size_t position, std::size_t length) {
    if (position < 1 || position > text.size()) return {};
    return text.substr(position - 1, length);
}

// 1-based position of the first "/" at or after 1-based `from`, or 0 when there is none.
std::size_t slash_position(std::string_view text, std::size_t from) {
    const std::size_t found = text.find('/', from - 1);
    return found == std::string_view::npos ? 0 : found + 1;
}

struct Date {
    double month, day, year;
};

// The month is the first two characters, the day the two after the first "/", the year the four
// after the next "/": so both 1/5/2006 and 01/05/2006 read the same.
Date read_date(std::string_view text) {
    Date date{};
    date.month = leading_number(slice(text, 1, 2));
    std::size_t p = slash_position(text, 1) + 1;
    date.day = leading_number(slice(text, p, 2));
    p = slash_position(text, p) + 1;
    date.year = leading_number(slice(text, p, 4));
    return date;
}

// Fractional or negative months have no entry in the month tables and a fractional year would
// keep the month walk from ever meeting the target year, so such dates are refused up front.
bool has_whole_fields(const Date& date) {
    return is_whole(date.month) && is_whole(date.day) && is_whole(date.year) && date.month >= 1;
}

// A date is refused at the first rule that holds. The whole-field rule must come before the month
// lengths are looked up, as only months 1 to 12 have one.
bool rejected(const Date& start, const Date& target) {
    if (start.month > 12 || target.month > 12) return true;
    if (start.year > target.year) return true;
    if (start.year == target.year && start.month > target.month) return true;
    if (start.year == target.year && start.month == target.month && start.day > target.day) return true;
    if (target.month == 0 || target.day == 0 || start.month == 0 || start.day == 0) return true;
    if (!has_whole_fields(start) || !has_whole_fields(target)) return true;
    if (start.day > month_length(start.month, start.year)) return true;
    if (target.day > month_length(target.month, target.year)) return true;
    return false;
}

using MonthTable = std::array<int, 12>;

// Every year divisible by 4 is a leap year, centuries included. `year` must be whole.
const MonthTable& month_table(double year) {
    static constexpr MonthTable common{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    static constexpr MonthTable leap{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return std::fmod(year, 4.0) == 0 ? leap : common;
}

// Whole days strictly between the two dates (-1 for equal dates), one step per month: the window
// recomputes it every second, and three centuries stay cheap because the fields are known to be
// whole here, so a step is a table lookup and the leap test runs once a year.
double days_between(const Date& start, const Date& target) {
    double m = start.month;
    double d = start.day + 1;
    double y = start.year;
    const MonthTable* lengths = &month_table(y);
    const auto length_of = [&](double month) { return (*lengths)[static_cast<std::size_t>(month) - 1]; };
    double count = 0;
    if (y != target.year || m != target.month) {
        count = length_of(m) - d;
        d = 0;
        m = m + 1;
    }
    for (;;) {
        if (m == 13) {
            m = 1;
            y = y + 1;
            lengths = &month_table(y);
        }
        if (y == target.year && m == target.month) return count + (target.day - d);
        count = count + length_of(m);
        m = m + 1;
    }
}

}  // namespace

int month_length(double month, double year) {
    const double m = round_half_even(month);
    if (!(m >= 1 && m <= 12)) return 0;
    return month_table(round_half_even(year))[static_cast<std::size_t>(m) - 1];
}

double leading_number(std::string_view text) {
    std::size_t i = 0;
    // The next character that is not skipped, or '\0' at the end (never a digit, sign or point).
    const auto peek = [&]() -> char {
        while (i < text.size() && is_skipped(text[i])) ++i;
        return i < text.size() ? text[i] : '\0';
    };
    bool negative = false;
    if (peek() == '+' || peek() == '-') {
        negative = text[i] == '-';
        ++i;
    }
    std::string whole, fraction;
    while (is_digit(peek())) whole += text[i++];
    if (peek() == '.') {
        ++i;
        while (is_digit(peek())) fraction += text[i++];
    }
    if (whole.empty() && fraction.empty()) return 0;

    // from_chars rounds correctly however many digits there are; it wants no sign and no bare ".".
    std::string digits = whole.empty() ? "0" : whole;
    if (!fraction.empty()) digits += "." + fraction;
    double value = 0;
    const auto parsed =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    if (parsed.ec == std::errc::result_out_of_range) {
        // A whole part with a nonzero digit is at least 1, so it can only have overflowed.
        const bool overflow = whole.find_first_not_of('0') != std::string::npos;
        value = overflow ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::string number_text(double value) {
    if (std::isnan(value)) return " nan";
    if (std::isinf(value)) return value > 0 ? " inf" : "-inf";
    if (value == 0) return " 0";  // negative zero included: it is not below zero

    // "%.14e" rounds to 15 significant digits and tells where the point belongs; the digits are
    // then laid out in plain decimal form.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const std::string_view scientific(buffer);
    const std::size_t e = scientific.find('e');
    std::string mantissa = std::string(1, scientific[0]) + std::string(scientific.substr(2, e - 2));
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    int exponent = 0;
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'),
                    scientific.data() + scientific.size(), exponent);

    std::string text(1, value < 0 ? '-' : ' ');
    if (exponent < 0) {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += mantissa;
        return text;
    }
    const auto whole_digits = static_cast<std::size_t>(exponent) + 1;
    if (mantissa.size() <= whole_digits) {
        text += mantissa;
        text.append(whole_digits - mantissa.size(), '0');
    } else {
        text += mantissa.substr(0, whole_digits);
        text += '.';
        text += mantissa.substr(whole_digits);
    }
    return text;
}

std::string date_text(std::chrono::year_month_day date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%u/%u/%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return buffer;
}

namespace {

struct TimeLeft {
    double hours = 0;
    double minutes = 0;
    double seconds = 0;
};

// Time left until the next midnight of the clock.
TimeLeft time_to_midnight(const TimeOfDay& now) {
    TimeLeft left{24.0 - now.hour, 60.0 - now.minute, 60.0 - now.second};
    if (left.seconds < 60) {
        left.minutes = left.minutes - 1;
    } else {
        left.seconds = 0;
    }
    if (left.minutes < 60) {
        left.hours = left.hours - 1;
    } else {
        left.minutes = 0;
    }
    return left;
}

// The start date stands for the clock's own date (the zone shift moves a day into the count when
// the zones' dates differ), so it is renewed when the clock's day changes: the ten readings
// 00:00:00 to 00:00:09, a window wide enough for a tick that comes late. Judged on the shifted time
// instead, a start date that went stale at the clock's midnight would stay so until midnight in
// the target's zone, counting one day too many all that while.
bool renews_start(const TimeLeft& left) {
    return (left.hours == 24 && left.minutes == 0 && left.seconds == 0) ||
           (left.hours == 23 && left.minutes == 59 && left.seconds > 50);
}

// The clock runs in the start's zone; moves the end to midnight in the target's zone, carrying a
// whole day into or out of `count`.
void shift_to_target_zone(const CountdownInput& input, double& hours, double& count) {
    const double target_offset = leading_number(input.target_offset_text);
    const double start_offset = leading_number(input.start_offset_text);
    if (target_offset >= start_offset) {
        hours = hours - (target_offset - start_offset);
    } else {
        hours = (hours + start_offset) - target_offset;
    }

    if (hours > 24) {
        count = count + 1;
        hours = hours - 24;
    }
    if (hours < 0) {
        count = count - 1;
        hours = hours + 24;
    }
}

// The caption and the box's text, for `count` days and the time in `left` (hours in all).
void write_texts(const TimeLeft& left, double count, CountdownResult& result) {
    std::string countdown = number_text(left.hours) + number_text(left.minutes) + number_text(left.seconds);
    for (std::size_t k = 1; k < countdown.size(); ++k) {
        if (countdown[k] == ' ') countdown[k] = ':';
    }

    const std::string weeks = number_text(std::floor(count / 7));
    const std::string days = number_text(std::fmod(round_half_even(count), 7.0));
    const std::string total = number_text(std::floor(count));

    result.caption = "Sendral - (" + weeks + " Weeks and" + days + " days) (" + total + " days)";
    result.box_text = "Weeks:" + weeks + "\r\n" + "Days:" + days + "\r\n" + "Total Days:" + total + "\r\n" +
                      "Time Countdown: " + countdown;
}

}  // namespace

CountdownResult compute_countdown(const CountdownInput& input) {
    const TimeOfDay& now = input.now;
    if (now.hour < 0 || now.hour > 23 || now.minute < 0 || now.minute > 59 || now.second < 0 ||
        now.second > 59) {
        return {};
    }
    const Date start = read_date(input.start_text);
    const Date target = read_date(input.target_text);
    if (rejected(start, target)) return {};
    double count = days_between(start, target);

    TimeLeft left = time_to_midnight(now);
    CountdownResult result;
    result.renew_start = renews_start(left);
    shift_to_target_zone(input, left.hours, count);

    left.hours = left.hours + count * 24;
    if (!std::isfinite(left.hours)) return {};

    result.accepted = true;
    result.seconds_left = left.hours * 3600 + left.minutes * 60 + left.seconds;
    write_texts(left, count, result);
    return result;
}

}  // namespace sendral
