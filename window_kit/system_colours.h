#pragma once
// Colours that window designs name by the index of a system colour rather than by value.

#include <QColor>

namespace window_kit {

/// The system colour with the given index (the indexes of the Windows colour table: 5 is the
/// background of windows, 15 the face of buttons, 19 the text of inactive title bars, ...).
/// An unknown index gives the window background colour.
QColor system_colour(int index);

}  // namespace window_kit
