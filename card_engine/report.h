#pragma once
// The payoff report: a header line, then per month a separator, one line per card and two totals
// lines, or the never-pays-off message that ends it. Money is printed in dollars.

#include "card_engine/card.h"

#include <cstdio>

namespace mervak {

/// The month's figures on its two totals lines.
struct Totals {
    Cents interest = 0;              // this month's interest
    Cents accumulated_interest = 0;  // all months so far, this one included
    Cents total_debt = 0;            // after this month's interest, before payments
    Cents gainway = 0;               // paid out beyond the interest
    int sequence = 0;                // months reported in full, this one included
};

void write_header(std::FILE* out);

/// Two line feeds: before every month's block or never-pays-off message.
void write_separator(std::FILE* out);

/// The line that ends a run whose payments do not cover the month's interest.
void write_never_pays_off(std::FILE* out, Cents month_interest);

/// One card's line. Its share column is 100 × its interest ÷ the month's interest; a month
/// without interest (0 ÷ 0) prints 0.00 there.
void write_card_line(std::FILE* out, const Card& card, Cents month_interest);

/// The two totals lines. Average Interest is 1200 × interest ÷ total debt, 0.00 for 0 ÷ 0.
void write_totals(std::FILE* out, const Totals& totals);

}  // namespace mervak
