/*
 * Builds the report's lines by hand in one memory block and hands whole blocks to the output
 * stream. Each line method asks room() for an upper bound on what it may write, writes through a
 * raw pointer with put() and the number formatters, and then commit() records where the line
 * ended. room() flushes first when the block lacks space, and grows the block only for a line
 * larger than the whole block.
 */
#include "card_engine/report.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "card_engine/number_format.h"

namespace mervak {

namespace {

// What the header's format makes of its constant arguments: "%s" ignores the blank flag, and the
// names are shorter than their widths.
constexpr std::string_view header_text = "       CardName\t     Debt\t Interest\t(% of Int):\t   Paying HP\n";
constexpr std::string_view never_pays_off_text =
    "Sorry, but you will never pay it off at this rate. Interest ";

// A card line is its name and four numbers; this is the room for the rest of it.
constexpr std::size_t card_line_beyond_name = 15 + 4 * max_number_length + 32;
// Five numbers of up to max_number_length each, plus the labels and the "%d" sequence, which come
// to well under 160 bytes.
constexpr std::size_t totals_length = 5 * max_number_length + 160;

char* put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

}  // namespace

ReportWriter::ReportWriter(std::FILE* out, std::size_t block_size)
    : out_(out), block_(new char[block_size]), size_(block_size) {}

ReportWriter::~ReportWriter() { flush(); }

void ReportWriter::flush() {
    // A short write leaves the stream's error flag set, which the run reads at its end.
    if (used_ != 0) {
        // Cleared so that a failed fwrite that sets no errno is recorded as EIO rather than as a
        // stale value.
        errno = 0;
        if (std::fwrite(block_.get(), 1, used_, out_) != used_ && write_error_ == 0)
            write_error_ = errno != 0 ? errno : EIO;
    }
    // Reset even after a failed write: those bytes are dropped and never retried.
    used_ = 0;
}

char* ReportWriter::room(std::size_t bytes) {
    if (size_ - used_ < bytes) {
        // The block's bytes go to the stream before reset() frees it.
        flush();
        if (size_ < bytes) {
            block_.reset(new char[bytes]);
            size_ = bytes;
        }
    }
    return block_.get() + used_;
}

void ReportWriter::header() { commit(put(room(header_text.size()), header_text)); }

void ReportWriter::separator() { commit(put(room(2), "\n\n")); }

void ReportWriter::never_pays_off(Cents month_interest) {
    // The message, one number and the line feed; the formatters may also write scratch bytes past
    // their end, which max_number_length covers.
    char* at = put(room(never_pays_off_text.size() + max_number_length + 1), never_pays_off_text);
    at = format_dollars(at, month_interest, 7, false);
    *at++ = '\n';
    commit(at);
}

void ReportWriter::card_line(const Card& card, Cents month_interest) {
    // strlen stops at the first NUL, as "%s" does: a name "ab\0c" prints as "ab" behind 13 blanks.
    const std::size_t name_length = std::strlen(card.name.c_str());
    char* at = room(name_length + card_line_beyond_name);
    if (name_length < 15) {
        std::memset(at, ' ', 15 - name_length);
        at += 15 - name_length;
    }
    at = put(at, {card.name.data(), name_length});
    *at++ = '\t';
    at = format_dollars(at, card.debt, 9, true);
    *at++ = '\t';
    at = format_dollars(at, card.interest, 9, true);
    at = put(at, "\t(%");
    at = format_fixed2(at, ratio(card.interest, month_interest, 100.0L), 6, true);
    at = put(at, "):\t");
    at = format_dollars(at, card.payment, 9, true);
    *at++ = ' ';
    *at++ = card.high_debt ? 'H' : ' ';
    *at++ = card.priority ? 'P' : ' ';
    *at++ = '\n';
    commit(at);
}

void ReportWriter::totals(const Totals& totals) {
    char* at = put(room(totals_length), "Total Interest: ");
    at = format_dollars(at, totals.interest, 9, true);
    at = put(at, "\tAccumulated Interest: ");
    at = format_dollars(at, totals.accumulated_interest, 8, true);
    at = put(at, "\tAverage Interest: ");
    // 1200 turns a month's interest share into a yearly percent: 10.00 on 1010.00 gives 1000 ÷
    // 101000 × 1200 = 11.88.
    at = format_fixed2(at, ratio(totals.interest, totals.total_debt, 1200.0L), 5, true);
    at = put(at, "\nTotal Debt: ");
    at = format_dollars(at, totals.total_debt, 15, true);
    at = put(at, "\t       Total Gainway: ");
    at = format_dollars(at, totals.gainway, 8, true);
    at = put(at, "\t\tSequence:");
    at = format_int(at, totals.sequence);
    *at++ = '\n';
    commit(at);
}

}  // namespace mervak
