#pragma once
// The payoff report: a header line, then per month a separator, one line per card and two totals
// lines, or the never-pays-off message that ends it. Money is printed in dollars.
//
// The lines are those of these printf formats, byte for byte:
//   header       "% 15s\t% 9s\t% 9s\t(%%% s):\t% 9s %c%c\n" (the column names, H and P)
//   card line    "% 15s\t% 9.02f\t% 9.02f\t(%%% 6.02f):\t% 9.02f %c%c\n"
//   totals       "Total Interest: % 9.02f\tAccumulated Interest: % 8.02f\tAverage Interest: % 5.02f\n"
//                "Total Debt: % 15.02f\t       Total Gainway: % 8.02f\t\tSequence:%d\n"
//   never pays   "Sorry, but you will never pay it off at this rate. Interest %7.02f\n"
// A name is printed up to its first NUL byte, as "%s" prints it.

#include <cstddef>
#include <cstdio>
#include <memory>

#include "card_engine/card.h"

namespace mervak {

/// The month's figures on its two totals lines.
struct Totals {
    Cents interest = 0;              // this month's interest
    Cents accumulated_interest = 0;  // all months so far, this one included
    Cents total_debt = 0;            // after this month's interest, before payments
    Cents gainway = 0;               // paid out beyond the interest
    int sequence = 0;                // months reported in full, this one included
};

/// What run_months writes of a month. ReportWriter is the program's; a benchmark puts the printf
/// calls of old behind it to compare.
class ReportLines {
public:
    virtual ~ReportLines() = default;

    /// Two line feeds: before every month's block or never-pays-off message.
    virtual void separator() = 0;

    /// The line that ends a run whose payments do not cover the month's interest.
    virtual void never_pays_off(Cents month_interest) = 0;

    /// One card's line. Its share column is 100 × its interest ÷ the month's interest; a month
    /// without interest (0 ÷ 0) prints 0.00 there.
    virtual void card_line(const Card& card, Cents month_interest) = 0;

    /// The two totals lines. Average Interest is 1200 × interest ÷ total debt, 0.00 for 0 ÷ 0.
    virtual void totals(const Totals& totals) = 0;

protected:
    ReportLines() = default;
    ReportLines(const ReportLines&) = default;
    ReportLines& operator=(const ReportLines&) = default;
};

/// Writes the report's lines into a block in memory and hands the stream a whole block at a time,
/// which is what makes a long report fast: a line costs no call into the C library. flush(), also
/// done on destruction, hands over what is collected; a write that fails shows on the stream
/// (ferror), as with any other write to it, and its reason is kept (write_error). The memory is one
/// block, whatever the report's length.
class ReportWriter final : public ReportLines {
public:
    /// `block_size`: the bytes collected before they go to the stream. A line longer than that (a
    /// very long name) widens the block to hold it.
    explicit ReportWriter(std::FILE* out, std::size_t block_size = 16 * 1024);
    ~ReportWriter();
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    void header();
    void separator() override;
    void never_pays_off(Cents month_interest) override;
    void card_line(const Card& card, Cents month_interest) override;
    void totals(const Totals& totals) override;

    void flush();

    /// The errno of the first write that failed, taken at that call; 0 while none has failed. A
    /// later call may change errno, and so may any call that succeeds.
    int write_error() const { return write_error_; }

private:
    // Room for `bytes` more at the end of the block, handing the block over first if need be.
    char* room(std::size_t bytes);
    void commit(char* end) { used_ = static_cast<std::size_t>(end - block_.get()); }

    std::FILE* out_;
    std::unique_ptr<char[]> block_;
    std::size_t size_;
    std::size_t used_ = 0;
    int write_error_ = 0;
};

}  // namespace mervak
