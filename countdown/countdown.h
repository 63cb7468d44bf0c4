#pragma once
// The countdown of sendral as one pure computation: from the texts of the four date and offset
// boxes and the time of day it produces everything the window shows, so the window only applies
// the result and the whole behaviour can be tested without one.

#include <chrono>
#include <string>
#include <string_view>

namespace sendral {

/// A reading of the local clock: hour 0-23, minute 0-59, second 0-59.
struct TimeOfDay {
    int hour;
    int minute;
    int second;
};

/// The inputs of one timer tick, as the boxes hold them.
struct CountdownInput {
    std::string start_text, start_offset_text, target_text, target_offset_text;
    TimeOfDay now;
};

/// What one tick shows. When `accepted` is false nothing else is set and the window must keep
/// showing what it showed before.
struct CountdownResult {
    bool accepted = false;
    std::string caption, box_text;  // box_text: four lines joined by CR LF, no final line end
    bool renew_start = false;
    // The countdown as one number: seconds until the target date begins in the target's zone,
    // below zero once it has begun. It reads as the box's hours:minutes:seconds do.
    double seconds_left = 0;
};

/// Days left before the target date begins in the target's zone, the time countdown to that
/// moment, and the flag that renews the start date at the clock's midnight. Dates are read
/// month/day/year; a date is rejected when its month is outside 1-12, a field is not whole, its
/// day is 0 or beyond the month's length, or the start comes after the target. Other fields are
/// taken as they read: a negative day counts back from the month's start, a missing year is read
/// from the start of the text ("1/5" is January 5 of year 1) and one that is no number reads 0.
/// A countdown whose hours cannot be represented (absurdly large offsets) is rejected as well,
/// and so is a clock reading outside 0-23, 0-59, 0-59, which no clock gives. Reads no clock.
CountdownResult compute_countdown(const CountdownInput& input);

/// The plain decimal number at the start of `text`: blanks, tabs and line feeds are skipped
/// wherever they stand, then an optional sign, digits, at most one "." and more digits are taken
/// up to the first other character. No digits there gives 0. Exponents and hexadecimal or octal
/// prefixes are not understood ("1e3" is 1, "0x1A" is 0, "010" is 10). A value too large for a
/// double gives an infinity of its sign.
double leading_number(std::string_view text);

/// `value` as the outputs show it: one blank before a value of zero or more (negative zero
/// included), "-" before a negative one, then plain decimal digits, never an exponent. At most 15
/// significant digits are shown; beyond them a whole number is filled with zeros. A fraction is
/// shown after "." without trailing zeros, with a leading zero below 1 (" 0.5", "-0.5").
/// Infinities and NaN, which the countdown never shows, come out as " inf", "-inf" and " nan".
std::string number_text(double value);

/// `date` as month/day/four-digit year without leading zeros in month and day ("8/1/2006",
/// "1/2/0005"): the form compute_countdown reads, whatever the user's locale.
std::string date_text(std::chrono::year_month_day date);

/// Days in `month` of `year`, both rounded to whole numbers (halves to even). Every year divisible
/// by 4 is a leap year, centuries included. A month outside 1-12 after rounding has no length
/// and gives 0.
int month_length(double month, double year);

}  // namespace sendral
