#pragma once
// The report's numbers, byte for byte as the C library's printf writes them with "%W.02f",
// "% W.02f" and "%d", but without printf, which spends most of a report's time in its general
// floating-point conversion. Amounts are whole cents and are written from their digits. A real
// quotient is rounded as printf rounds it, from the exact binary value of its double to the
// nearest hundredth, a true tie to even: with 64-bit integer arithmetic on the double's bits
// below 2^54, and with std::to_chars, which rounds the same way, above that and for infinities.

#include <cstddef>

#include "card_engine/card.h"

namespace mervak {

/// The most that one call below writes: a sign, the 309 integer digits of the largest double and
/// ".00", or a width of up to this many columns.
inline constexpr std::size_t max_number_length = 320;

/// The dollars that the report prints for `cents`: cents ÷ 100 in extended precision, rounded once
/// to a double.
double dollars(Cents cents);

/// part ÷ whole × scale in extended precision, in that order, rounded once to a double. The
/// division by zero is decided here rather than left to the floating-point unit: 0 ÷ 0 is 0,
/// anything else ÷ 0 is an infinity of the part's sign, which is what the platform would print.
double ratio(Cents part, Cents whole, long double scale);

/// Writes `value` at `at` as printf's "%<width>.02f" (`blank` false) or "% <width>.02f" (`blank`
/// true: a blank where a minus sign would go), padded with blanks on the left to `width` columns,
/// never cut. Returns the end of what it wrote. `at` must have room for max_number_length bytes,
/// which it may also use past that end.
char* format_fixed2(char* at, double value, int width, bool blank);

/// format_fixed2 of dollars(cents). An amount below 2^51 cents is written from its digits: the
/// double of cents ÷ 100 is then within 0.002 of it, so printf's two decimals are exactly its
/// cents. Larger ones go through the double, as printf does, and print the double's digits.
char* format_dollars(char* at, Cents cents, int width, bool blank);

/// printf's "%d".
char* format_int(char* at, int value);

}  // namespace mervak
