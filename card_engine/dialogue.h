#pragma once
// The question-and-answer dialogue that builds the card list and the budget.

#include "card_engine/card.h"

#include <cstdio>

namespace mervak {

struct Answers {
    CardList cards;
    Budget budget;
};

/// Writes every question, the start-up hint and any help asked for to `prompts`, and reads the
/// answers from `in` as white-space separated items. An answer of exactly -1 to a rate or amount
/// question writes that question's help and asks it again.
///
/// Throws RunError naming the question when the input ends, when an item is not a number where
/// one is asked, when the number of cards is negative, or when an amount's cents do not fit in a
/// signed 32-bit integer. Nothing is written to the report before all answers are in, so such a
/// run prints no report at all.
Answers run_dialogue(std::FILE* in, std::FILE* prompts);

}  // namespace mervak
