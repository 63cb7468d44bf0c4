/*
 * Builds what the About box says, shared by the program's windows: its name, a one-line account of
 * what it plans, and a paragraph of keys that the window kit shows under "Keys:" when F1 is
 * pressed.
 */
#pragma once
// What mervak_win's About box says, from whichever of its windows F1 opens it.

#include <QString>

#include "window_kit/standard_keys.h"

namespace mervak_win {

// Made anew at each call. The card window's keys lead the paragraph, and the file window test
// looks for those exact words.
inline window_kit::ProgramAbout program_about() {
    return {
        QStringLiteral("mervak_win"),
        QStringLiteral(
            "Plans the payoff of up to six credit cards from a monthly budget, with the engine mervak."),
        QStringLiteral("In the card window, Ctrl+S saves the cards and the budget to a file, and Ctrl+O "
                       "opens such a file or a spreadsheet's list of cards, as does a file dropped on the "
                       "window; Ctrl+Z then brings back what the open replaced. In the plan window, Ctrl+S "
                       "saves the plan and Ctrl+C copies the table. Ctrl+W or Esc closes the plan window "
                       "or the explanation window, F1 shows this box and Ctrl+Q quits.")};
}

}  // namespace mervak_win
