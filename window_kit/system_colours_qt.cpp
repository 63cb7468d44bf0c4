#include <QApplication>
#include <QPalette>

#include "window_kit/system_colours.h"

namespace window_kit {

namespace {

struct PaletteRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Where there is no system colour table, each Windows index maps to the role of the application's
// palette that paints the same part of the screen, so that the colours follow the desktop's theme.
constexpr PaletteRole palette_roles[] = {
    {QPalette::Active, QPalette::Button},           // 0  scroll bar
    {QPalette::Active, QPalette::Window},           // 1  desktop
    {QPalette::Active, QPalette::Highlight},        // 2  active title bar
    {QPalette::Inactive, QPalette::Highlight},      // 3  inactive title bar
    {QPalette::Active, QPalette::Window},           // 4  menu
    {QPalette::Active, QPalette::Base},             // 5  window background
    {QPalette::Active, QPalette::Shadow},           // 6  window frame
    {QPalette::Active, QPalette::WindowText},       // 7  menu text
    {QPalette::Active, QPalette::Text},             // 8  window text
    {QPalette::Active, QPalette::HighlightedText},  // 9  active title bar text
    {QPalette::Active, QPalette::Window},           // 10 active border
    {QPalette::Inactive, QPalette::Window},         // 11 inactive border
    {QPalette::Active, QPalette::Mid},              // 12 application workspace
    {QPalette::Active, QPalette::Highlight},        // 13 selected item
    {QPalette::Active, QPalette::HighlightedText},  // 14 selected item text
    {QPalette::Active, QPalette::Button},           // 15 button face
    {QPalette::Active, QPalette::Dark},             // 16 button shadow
    {QPalette::Disabled, QPalette::Text},           // 17 grey text
    {QPalette::Active, QPalette::ButtonText},       // 18 button text
    {QPalette::Inactive, QPalette::WindowText},     // 19 inactive title bar text
    {QPalette::Active, QPalette::Light},            // 20 button highlight
    {QPalette::Active, QPalette::Shadow},           // 21 dark 3-D shadow
    {QPalette::Active, QPalette::Midlight},         // 22 light 3-D edge
    {QPalette::Active, QPalette::ToolTipText},      // 23 tooltip text
    {QPalette::Active, QPalette::ToolTipBase},      // 24 tooltip background
};

}  // namespace

QColor system_colour(int index) {
    constexpr int count = sizeof palette_roles / sizeof palette_roles[0];
    if (index < 0 || index >= count) index = 5;
    const PaletteRole& entry = palette_roles[index];
    return QApplication::palette().color(entry.group, entry.role);
}

}  // namespace window_kit
