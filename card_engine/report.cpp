#include "card_engine/report.h"

#include <cmath>

namespace mervak {

namespace {

double dollars(Cents cents) { return static_cast<double>(static_cast<long double>(cents) / 100.0L); }

// part ÷ whole × scale in extended precision, in that order. The division by zero is decided here
// rather than left to the floating-point unit: 0 ÷ 0 is 0, anything else ÷ 0 is an infinity of
// the part's sign, which is what the platform would print.
double ratio(Cents part, Cents whole, long double scale) {
    if (whole == 0) return part == 0 ? 0.0 : std::copysign(HUGE_VAL, static_cast<double>(part));
    return static_cast<double>(static_cast<long double>(part) / static_cast<long double>(whole) * scale);
}

}  // namespace

// The header and card line formats give text the blank flag ("% 15s"). The C library ignores the
// flag for text, so it changes nothing, but compilers warn about it; the formats stay as they are,
// byte for byte, and only these two calls silence the warning.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"

void write_header(std::FILE* out) {
    std::fprintf(out, "% 15s\t% 9s\t% 9s\t(%%% s):\t% 9s %c%c\n", "CardName", "Debt", "Interest", " of Int",
                 "Paying", 'H', 'P');
}

void write_card_line(std::FILE* out, const Card& card, Cents month_interest) {
    std::fprintf(out, "% 15s\t% 9.02f\t% 9.02f\t(%%% 6.02f):\t% 9.02f %c%c\n", card.name.c_str(),
                 dollars(card.debt), dollars(card.interest), ratio(card.interest, month_interest, 100.0L),
                 dollars(card.payment), card.high_debt ? 'H' : ' ', card.priority ? 'P' : ' ');
}

#pragma GCC diagnostic pop

void write_separator(std::FILE* out) { std::fputs("\n\n", out); }

void write_never_pays_off(std::FILE* out, Cents month_interest) {
    std::fprintf(out, "Sorry, but you will never pay it off at this rate. Interest %7.02f\n",
                 dollars(month_interest));
}

void write_totals(std::FILE* out, const Totals& totals) {
    std::fprintf(out,
                 "Total Interest: % 9.02f\tAccumulated Interest: % 8.02f\tAverage Interest: % 5.02f\n"
                 "Total Debt: % 15.02f\t       Total Gainway: % 8.02f\t\tSequence:%d\n",
                 dollars(totals.interest), dollars(totals.accumulated_interest),
                 ratio(totals.interest, totals.total_debt, 1200.0L), dollars(totals.total_debt),
                 dollars(totals.gainway), totals.sequence);
}

}  // namespace mervak
