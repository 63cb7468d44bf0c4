#include <windows.h>

#include "window_kit/system_colours.h"

namespace window_kit {

// On Windows the index is the system's own colour table, so the user's colour scheme shows.
QColor system_colour(int index) {
    if (GetSysColorBrush(index) == nullptr) index = COLOR_WINDOW;
    COLORREF colour = GetSysColor(index);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace window_kit
