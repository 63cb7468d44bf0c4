/*
 * Turns window designs in twips into Qt pixel geometry and picks where a second window opens on
 * the screen. twips_rect and twips_size round each value on its own through to_pixels; place,
 * place_in_tab_order and set_fixed_client_size apply the results to controls and windows. The
 * placing functions work on pixel rectangles only and keep no state.
 */
#include "window_kit/geometry.h"

#include <algorithm>

#include <QWidget>

namespace window_kit {

// Each value is rounded separately, so 1440 twips give (1440 + 7) / 15 = 96 pixels, and 7 twips
// give 0.
QRect twips_rect(int left, int top, int width, int height) {
    return {to_pixels(left), to_pixels(top), to_pixels(width), to_pixels(height)};
}

QSize twips_size(int width, int height) { return {to_pixels(width), to_pixels(height)}; }

void place(QWidget& control, int left, int top, int width, int height) {
    control.setGeometry(twips_rect(left, top, width, height));
}

void place_in_tab_order(std::span<QWidget* const> controls, std::span<const Placement> design) {
    Q_ASSERT(controls.size() == design.size());
    for (std::size_t i = 0; i < design.size(); ++i) {
        const Placement& p = design[i];
        QWidget& control = *controls[i];
        control.setObjectName(QString::fromLatin1(p.name));
        place(control, p.left, p.top, p.width, p.height);
        // Each text pointer is read, so all three must point to a string, empty where the property
        // stays unset.
        if (*p.tooltip != '\0') control.setToolTip(QString::fromUtf8(p.tooltip));
        if (*p.accessible_name != '\0') control.setAccessibleName(QString::fromUtf8(p.accessible_name));
        if (*p.accessible_description != '\0')
            control.setAccessibleDescription(QString::fromUtf8(p.accessible_description));
        // Each control is chained after the one before it, so index 0 comes first in the tab
        // order.
        if (i > 0) QWidget::setTabOrder(controls[i - 1], &control);
    }
}

void set_fixed_client_size(QWidget& window, int width, int height, bool dialog_frame) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // No flag sets a maximise box, and setFixedSize below stops resizing, so only a fixed single
    // border keeps the minimise box.
    if (!dialog_frame) flags |= Qt::WindowMinimizeButtonHint;
    window.setWindowFlags(flags);
    window.setFixedSize(twips_size(width, height));
}

QPoint place_beside(const QRect& anchor, const QSize& size, const QRect& available, int gap) {
    // QRect's right and bottom are its last pixels; these ends are one past them.
    const int screen_end_x = available.left() + available.width();
    const int screen_end_y = available.top() + available.height();
    // The anchor's top is pulled up just enough to keep the window's bottom on screen, never above
    // its top: with 1080 rows, height 300 and anchor top 900, top is 780.
    const int top = std::max(available.top(), std::min(anchor.top(), screen_end_y - size.height()));
    const int right = anchor.left() + anchor.width() + gap;
    if (right + size.width() <= screen_end_x) return {right, top};
    const int left = anchor.left() - gap - size.width();
    if (left >= available.left()) return {left, top};
    // Neither side fits: the window ends at the screen's right edge, or starts at its left edge
    // when it is wider than the screen.
    return {std::max(available.left(), screen_end_x - size.width()), top};
}

namespace {

// `place` moved the least that puts a window of `size` wholly on `available` (its top-left corner
// where it is larger).
QPoint clamped(QPoint place, const QSize& size, const QRect& available) {
    // Below, the lower bound is applied last, so a window larger than the screen lands at its
    // top-left corner.
    const int end_x = available.left() + available.width() - size.width();
    const int end_y = available.top() + available.height() - size.height();
    return {std::max(available.left(), std::min(place.x(), end_x)),
            std::max(available.top(), std::min(place.y(), end_y))};
}

long long covered(const QRect& window, const QRect& other) {
    const QRect both = window.intersected(other);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

}  // namespace

QPoint place_clear_of(const QRect& anchor, const QRect& keep_free, const QSize& size, const QRect& available,
                      int gap) {
    const int after_x = anchor.left() + anchor.width() + gap;
    const int after_y = anchor.top() + anchor.height() + gap;
    const int screen_end_x = available.left() + available.width() - size.width();
    const int screen_end_y = available.top() + available.height() - size.height();
    const QPoint places[] = {
        {after_x, anchor.top()},
        {anchor.left() - gap - size.width(), anchor.top()},
        {anchor.left(), after_y},
        {anchor.left(), anchor.top() - gap - size.height()},
        {available.left(), available.top()},
        {screen_end_x, available.top()},
        {available.left(), screen_end_y},
        {screen_end_x, screen_end_y},
    };
    // The first place by what it covers: least of keep_free, then least of the anchor.
    QPoint best;
    // Pairs compare keep_free cover first and anchor cover second; the strict comparison keeps the
    // earliest place on ties.
    std::pair<long long, long long> best_cover{-1, -1};
    for (const QPoint& wanted : places) {
        const QRect window(clamped(wanted, size, available), size);
        const std::pair<long long, long long> cover{covered(window, keep_free), covered(window, anchor)};
        if (best_cover.first < 0 || cover < best_cover) {
            best = window.topLeft();
            best_cover = cover;
        }
    }
    return best;
}

QSize fit_within(const QSize& size, const QSize& minimum, const QRect& available) {
    // Shrinking comes first, so `minimum` wins wherever it exceeds the screen.
    return size.boundedTo(available.size()).expandedTo(minimum);
}

}  // namespace window_kit
