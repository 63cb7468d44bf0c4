#include "card_engine/number_format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace mervak {

namespace {

// Below this many cents, |cents ÷ 100| < 2^45, where a double's spacing is 2^-8: rounding the
// quotient to a double (twice, through extended precision) moves it by less than 2^-9 + 2^-19,
// well inside the 0.005 that would change its two decimals.
constexpr Cents digits_exact = Cents{1} << 51;

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Copies [text, end) to `at` behind the blanks that widen it to `width`.
char* pad_left(char* at, const char* text, const char* end, int width) {
    const auto length = static_cast<int>(end - text);
    if (length < width) {
        std::memset(at, ' ', static_cast<std::size_t>(width - length));
        at += width - length;
    }
    std::memcpy(at, text, static_cast<std::size_t>(length));
    return at + length;
}

// Writes `value`'s decimal digits so that they end at `end`; returns where they start.
char* digits_before(char* end, std::uint64_t value) {
    for (; value >= 100; value /= 100) {
        end -= 2;
        std::memcpy(end, digit_pairs + 2 * (value % 100), 2);
    }
    if (value >= 10) {
        end -= 2;
        std::memcpy(end, digit_pairs + 2 * value, 2);
        return end;
    }
    *--end = static_cast<char>('0' + value);
    return end;
}

// `hundredths` ÷ 100 with two decimals behind `sign` (none when 0), padded to `width`.
char* write_hundredths(char* at, std::uint64_t hundredths, char sign, int width) {
    // At most a sign, 20 digits, the point and 2 decimals: 24 bytes, copied whole below.
    constexpr int longest = 24;
    char text[2 * longest];
    char* const end = text + longest;
    char* start = end - 2;
    std::memcpy(start, digit_pairs + 2 * (hundredths % 100), 2);
    *--start = '.';
    start = digits_before(start, hundredths / 100);
    if (sign != 0) *--start = sign;
    const auto length = static_cast<int>(end - start);
    if (width > 16) return pad_left(at, start, end, width);
    // Copies of a fixed size are a few stores each, where a copy of the exact length would be a
    // call; the bytes past the end are scratch, inside the room every caller gives.
    std::memcpy(at, "                ", 16);
    if (length < width) at += width - length;
    std::memcpy(at, start, longest);
    return at + length;
}

// |value| × 100 rounded to a whole number as printf rounds it to two decimals: its exact binary
// value to the nearest, a true tie to even. False for infinities, NaN and magnitudes from 2^54 on,
// which to_chars takes.
[[nodiscard]] bool to_hundredths(double value, std::uint64_t& hundredths) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased_exponent = static_cast<int>(bits >> 52 & 0x7ff);
    if (biased_exponent == 0x7ff) return false;
    std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;  // |value| = significand × 2^exponent
    if (biased_exponent != 0) {
        significand |= std::uint64_t{1} << 52;
        exponent = biased_exponent - 1075;
    }
    const std::uint64_t scaled = significand * 100;  // below 2^60
    if (exponent >= 0) {
        if (exponent > 1) return false;
        hundredths = scaled << exponent;
        return true;
    }
    if (exponent < -63) {  // below 2^60 / 2^64: less than a half
        hundredths = 0;
        return true;
    }
    const int shift = -exponent;
    const std::uint64_t whole = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    hundredths = whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
    return true;
}

}  // namespace

double dollars(Cents cents) { return static_cast<double>(static_cast<long double>(cents) / 100.0L); }

double ratio(Cents part, Cents whole, long double scale) {
    if (whole == 0) return part == 0 ? 0.0 : std::copysign(HUGE_VAL, static_cast<double>(part));
    return static_cast<double>(static_cast<long double>(part) / static_cast<long double>(whole) * scale);
}

char* format_fixed2(char* at, double value, int width, bool blank) {
    // printf's blank flag stands where the sign would; a minus is written for -0.0 and for
    // negative values that round to 0.00 too.
    const char sign = std::signbit(value) ? '-' : blank ? ' ' : 0;
    std::uint64_t hundredths;
    if (to_hundredths(value, hundredths)) return write_hundredths(at, hundredths, sign, width);
    char text[max_number_length];
    char* start = text;
    if (sign == ' ') *start++ = ' ';  // to_chars writes the minus itself
    const char* end = std::to_chars(start, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
    return pad_left(at, text, end, width);
}

char* format_dollars(char* at, Cents cents, int width, bool blank) {
    if (cents <= -digits_exact || cents >= digits_exact)
        return format_fixed2(at, dollars(cents), width, blank);
    const char sign = cents < 0 ? '-' : blank ? ' ' : 0;
    return write_hundredths(at, static_cast<std::uint64_t>(cents < 0 ? -cents : cents), sign, width);
}

char* format_int(char* at, int value) { return std::to_chars(at, at + max_number_length, value).ptr; }

}  // namespace mervak
