#pragma once
// The one place that decides the font of mervak_win's windows.

class QApplication;

namespace mervak_win {

/// Makes the application's default font fit the design's boxes.
void use_application_font(QApplication& app);

}  // namespace mervak_win
