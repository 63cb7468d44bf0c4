#pragma once
// What vemo_gui's About box says, from whichever of its windows F1 opens it.

#include <QString>

#include "window_kit/standard_keys.h"

namespace vemo_gui {

inline window_kit::ProgramAbout program_about() {
    return {
        QStringLiteral("vemo_gui"),
        QStringLiteral("Scores a roster on push-ups, sit-ups and a run, with the fitness test scorer vemo.")};
}

}  // namespace vemo_gui
