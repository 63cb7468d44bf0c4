// The printf-per-line baseline that bench/mervak_bench.sh measures mervak against: the same
// dialogue and months, with each report line written as mervak wrote it before it formatted its
// own numbers: one fprintf per line into a large stdio buffer, the amounts and quotients converted
// by the C library. Its report is byte for byte mervak's, which the script checks.

#include <cstdio>

#include "card_engine/dialogue.h"
#include "card_engine/engine.h"
#include "card_engine/number_format.h"
#include "card_engine/report.h"
#include "platform/console_streams.h"

namespace {

// The header and card line formats give text the blank flag ("% 15s"), which the C library ignores
// and compilers warn about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"

void print_header(std::FILE* out) {
    std::fprintf(out, "% 15s\t% 9s\t% 9s\t(%%% s):\t% 9s %c%c\n", "CardName", "Debt", "Interest", " of Int",
                 "Paying", 'H', 'P');
}

class PrintfLines final : public mervak::ReportLines {
public:
    explicit PrintfLines(std::FILE* out) : out_(out) {}

    void separator() override { std::fputs("\n\n", out_); }

    void never_pays_off(mervak::Cents month_interest) override {
        std::fprintf(out_, "Sorry, but you will never pay it off at this rate. Interest %7.02f\n",
                     mervak::dollars(month_interest));
    }

    void card_line(const mervak::Card& card, mervak::Cents month_interest) override {
        std::fprintf(out_, "% 15s\t% 9.02f\t% 9.02f\t(%%% 6.02f):\t% 9.02f %c%c\n", card.name.c_str(),
                     mervak::dollars(card.debt), mervak::dollars(card.interest),
                     mervak::ratio(card.interest, month_interest, 100.0L), mervak::dollars(card.payment),
                     card.high_debt ? 'H' : ' ', card.priority ? 'P' : ' ');
    }

    void totals(const mervak::Totals& totals) override {
        std::fprintf(out_,
                     "Total Interest: % 9.02f\tAccumulated Interest: % 8.02f\tAverage Interest: % 5.02f\n"
                     "Total Debt: % 15.02f\t       Total Gainway: % 8.02f\t\tSequence:%d\n",
                     mervak::dollars(totals.interest), mervak::dollars(totals.accumulated_interest),
                     mervak::ratio(totals.interest, totals.total_debt, 1200.0L),
                     mervak::dollars(totals.total_debt), mervak::dollars(totals.gainway), totals.sequence);
    }

private:
    std::FILE* out_;
};

#pragma GCC diagnostic pop

}  // namespace

int main() {
    // The streams as mervak sets them, so that both read and write the same bytes on Windows too.
    platform::use_binary_mode_unless_terminal(stdin);
    platform::use_binary_mode(stdout);
    platform::use_binary_mode(stderr);
    static char report_buffer[1 << 20];
    std::setvbuf(stdout, report_buffer, _IOFBF, sizeof report_buffer);
    int status = mervak::run_bad;
    try {
        mervak::Answers answers = mervak::run_dialogue(stdin, stderr);
        print_header(stdout);
        PrintfLines lines(stdout);
        status = mervak::run_months(answers.cards, answers.budget, lines);
    } catch (const mervak::RunError& error) {
        std::fprintf(stderr, "mervak_printf_baseline: %s\n", error.what());
    }
    return std::fflush(stdout) == 0 ? status : mervak::run_report_lost;
}
