#pragma once
// Window designs give positions and sizes in twips (1/1440 inch). Qt places widgets in
// device-independent pixels, which are 1/96 inch, so 15 twips make one pixel at any screen scale.

#include <span>

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace window_kit {

inline constexpr int twips_per_pixel = 15;

/// Twips to device-independent pixels, rounded to the nearest pixel.
constexpr int to_pixels(int twips) {
    return twips >= 0 ? (twips + twips_per_pixel / 2) / twips_per_pixel
                      : -((-twips + twips_per_pixel / 2) / twips_per_pixel);
}

/// Device-independent pixels to twips.
constexpr int to_twips(int pixels) { return pixels * twips_per_pixel; }

QRect twips_rect(int left, int top, int width, int height);
QSize twips_size(int width, int height);

/// Places a child control at its design position, in twips from the top-left corner of its
/// parent's client area.
void place(QWidget& control, int left, int top, int width, int height);

/// One control of a window's design: its name, its place in twips, and what the window says of it
/// to a person (tooltip) and to a screen reader. An empty text leaves that property alone.
struct Placement {
    const char* name;
    int left, top, width, height;
    const char* tooltip;
    const char* accessible_name;
    const char* accessible_description;
};

/// Names, places and describes each of `controls` by the `design` entry at its index (the two
/// have the same length) and chains them in that tab order.
void place_in_tab_order(std::span<QWidget* const> controls, std::span<const Placement> design);

/// Gives a top-level window a client area of the design size that the user cannot resize.
/// `dialog_frame` also removes the minimise and maximise boxes (a fixed dialog frame); without it
/// the window keeps them (a fixed single border).
void set_fixed_client_size(QWidget& window, int width, int height, bool dialog_frame);

/// Where a window of `size` (its frame included) opens beside the window whose frame is `anchor`,
/// `gap` apart, wholly on the screen area `available`: at its right, else at its left, else as far
/// right as the screen allows; level with its top where the screen's height allows. A window larger
/// than the screen opens at the screen's top-left corner.
QPoint place_beside(const QRect& anchor, const QSize& size, const QRect& available, int gap);

/// As place_beside, and also below or above the anchor, or at a corner of the screen: the first of
/// these places, wholly on the screen, that leaves `keep_free` (a control of the anchor that must
/// stay reachable, such as its main button) uncovered, and the anchor itself where it can. Where
/// every place covers `keep_free`, the one that covers least of it.
QPoint place_clear_of(const QRect& anchor, const QRect& keep_free, const QSize& size, const QRect& available,
                      int gap);

/// `size` shrunk where it must be to fit `available`, never below `minimum`.
QSize fit_within(const QSize& size, const QSize& minimum, const QRect& available);

}  // namespace window_kit
