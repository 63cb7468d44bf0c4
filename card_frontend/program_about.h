#pragma once
// What mervak_win's About box says, from whichever of its windows F1 opens it.

#include <QString>

#include "window_kit/standard_keys.h"

namespace mervak_win {

inline window_kit::ProgramAbout program_about() {
    return {QStringLiteral("mervak_win"),
            QStringLiteral(
                "Plans the payoff of up to six credit cards from a monthly budget, with the engine mervak.")};
}

}  // namespace mervak_win
