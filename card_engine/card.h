#pragma once
// The records that the dialogue fills and the month loop works on: cards, the card list and the
// budget, all money in whole cents.

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace mervak {

// Dollars become cents and interest is shared out through products in x87 extended precision; with
// a 53-bit long double (MSVC, ARM64) 11846.48 dollars would become 1184648 cents instead of
// 1184647, and most reports would differ by a cent somewhere.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the card engine needs long double with a 64-bit significand (x87 extended precision): "
              "build with g++ or clang for x86-64, or MinGW-w64");

/// Money in whole cents. Answers are limited to the signed 32-bit range, but interest can lift a
/// debt past it and sums over several cards exceed it easily, so the engine counts in 64 bits.
using Cents = std::int64_t;

struct Card {
    std::string name;        // one word of at most longest_answer bytes (dialogue.h)
    bool high_debt = false;  // "H": owed more than 500.00 before this month's interest
    bool priority = false;   // "P": this month's interest is more than 5.00
    Cents debt = 0;
    double rate = 0;     // percent per year, as typed
    Cents interest = 0;  // this month's interest
    Cents limit = 0;     // maximum charge: read and kept, used by no computation
    Cents payment = 0;   // what the card receives this month
};

/// The cards in the order they were entered. It only grows: a paid-off card stays with debt 0.
using CardList = std::vector<Card>;

/// The three budget answers, read once after the cards and never changed.
struct Budget {
    Cents monthly = 0;    // everything that is paid out each month
    Cents priority = 0;   // part of it reserved for cards with high interest
    Cents high_debt = 0;  // part of it reserved for cards with high debts
};

/// Ends a run with exit status 2: the answers do not make a run, or a computed amount leaves the
/// range the engine can hold. what() is the one-line message, without the program's name.
///
/// The one exception to the suite's rule that failures are returned: every sum of the month
/// arithmetic and every answer of the dialogue can end the run, dozens of places deep inside
/// expressions, and nothing between them and `mervak::run` could do anything but pass a failure
/// on. A returned status at each would double the arithmetic's code for no decision. Only
/// engine.cpp catches it: it adds the month, and `run` turns it into the message and the status.
class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace mervak
