#pragma once
// Draws the picture that explains the payoff report: the report in a text viewer's window on a
// gradient, with red notes joined to red ellipses around the items they name.

#include <QImage>
#include <QStringList>

#include "tools/picture_generator/report_layout.h"

namespace mervak_win {

/// The 800 x 600 picture for an excerpt of the header and (at least) three monthly blocks, drawn
/// for a screen with `ratio` device pixels to the pixel: an image of 800 x 600 times `ratio` with
/// that device pixel ratio, laid out the same at every ratio.
/// `warnings` receives one line for every note line that crosses another note and one when the text
/// does not fit the viewer window, so that a change of fonts or numbers that spoils the layout is
/// seen when the picture is regenerated.
QImage draw_howto_read(const ReportExcerpt& excerpt, QStringList& warnings, qreal ratio = 1.0);

}  // namespace mervak_win
