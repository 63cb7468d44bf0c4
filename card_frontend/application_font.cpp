#include "card_frontend/application_font.h"

#include <QApplication>
#include <QFont>

namespace mervak_win {

namespace {

// The design places its controls in pixels (15 twips each); its longest caption, "How to Read the
// output", needs a font of this many pixels or fewer to fit its button with the desktop's usual
// sans-serif fonts. Given in pixels, not points, so that it keeps fitting at any font DPI setting.
constexpr int font_pixel_size = 10;

}  // namespace

void use_application_font(QApplication& app) {
    QFont font = app.font();  // the platform's default family; only the size changes
    font.setPixelSize(font_pixel_size);
    app.setFont(font);
}

}  // namespace mervak_win
