#pragma once
// The question-and-answer dialogue that builds the card list and the budget.

#include <cstddef>
#include <cstdio>

#include "card_engine/card.h"

namespace mervak {

/// The longest answer read, in bytes: far beyond any name or number a person types, and it keeps
/// the memory of a reading bounded when the input is one endless word (/dev/zero).
inline constexpr std::size_t longest_answer = 4096;

struct Answers {
    CardList cards;
    Budget budget;
};

/// Writes every question, the start-up hint and any help asked for to `prompts`, and reads the
/// answers from `in` as white-space separated items. An answer of exactly -1 to a rate or amount
/// question writes that question's help and asks it again.
///
/// Throws RunError naming the question when the input ends, when an item is not a number where
/// one is asked, when the number of cards is negative, when an amount's cents do not fit in a
/// signed 32-bit integer, or when an answer is longer than longest_answer. The card list grows
/// with the answers read, never with the number of cards announced. Nothing is written to the
/// report before all answers are in, so such a run prints no report at all.
Answers run_dialogue(std::FILE* in, std::FILE* prompts);

}  // namespace mervak
