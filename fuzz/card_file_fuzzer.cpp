// The card window's file: any bytes are read or refused with a sentence naming a line of the input
// (or the place after its last), leaving the window's rows as they were; what is read is at most
// six rows, and saved it reads back to the same rows. The bytes taken as the boxes' texts, saved,
// read back to the same texts too.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "card_plan/card_file.h"
#include "fuzz/input.h"

namespace {

using card_plan::CardFile;

void check_saved_reads_back(const CardFile& file) {
    CardFile again;
    std::string err;
    fuzz::check(card_plan::parse_card_file(card_plan::card_file_csv(file), again, err));
    fuzz::check(again == file);
}

void check_refusal(std::string_view bytes, const std::string& err) {
    fuzz::check(err.rfind("line ", 0) == 0 && err.back() == '.');
    std::size_t named = 0;
    for (std::size_t at = 5; at < err.size() && err[at] >= '0' && err[at] <= '9'; ++at)
        named = named * 10 + static_cast<std::size_t>(err[at] - '0');
    const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    fuzz::check(named >= 1 && named <= lines);
}

// The bytes cut at each 0x01 into the texts of the boxes, row by row, then the budget; each row's
// first byte, if any, ticks it when odd.
CardFile boxes_of(std::string_view bytes) {
    std::vector<std::string> texts(1);
    for (const char c : bytes) {
        if (c == '\x01')
            texts.emplace_back();
        else
            texts.back() += c;
    }
    CardFile file;
    std::size_t next = 0;
    const auto take = [&]() -> std::string { return next < texts.size() ? texts[next++] : std::string(); };
    const std::size_t rows = std::min<std::size_t>(texts.size() / 4, card_plan::card_file_rows);
    for (std::size_t row = 0; row < rows; ++row) {
        card_plan::CardRow& card = file.rows.emplace_back();
        card.name = take();
        card.ticked = !card.name.empty() && (static_cast<unsigned char>(card.name.front()) & 1) != 0;
        card.rate = take();
        card.debt = take();
        card.limit = take();
    }
    if (next < texts.size()) file.payments = take();
    if (next < texts.size()) file.high_priority = take();
    if (next < texts.size()) file.high_debts = take();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CardFile before{{{true, "kept", "1", "2", "3"}}, "4", std::nullopt, "5"};
    CardFile file = before;
    std::string err;
    if (card_plan::parse_card_file(bytes, file, err)) {
        fuzz::check(file.rows.size() <= card_plan::card_file_rows);
        check_saved_reads_back(file);
    } else {
        fuzz::check(file == before);
        check_refusal(bytes, err);
    }
    // The window's boxes hold text; the reader refuses other bytes, so only text goes round.
    const CardFile boxes = boxes_of(bytes);
    CardFile again;
    if (card_plan::parse_card_file(card_plan::card_file_csv(boxes), again, err))
        fuzz::check(again == boxes);
    else
        fuzz::check(err.find("is not UTF-8 text") != std::string::npos);
    return 0;
}
