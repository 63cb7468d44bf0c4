#include "window_kit/geometry.h"

#include <QWidget>

namespace window_kit {

QRect twips_rect(int left, int top, int width, int height) {
    return {to_pixels(left), to_pixels(top), to_pixels(width), to_pixels(height)};
}

QSize twips_size(int width, int height) { return {to_pixels(width), to_pixels(height)}; }

void place(QWidget& control, int left, int top, int width, int height) {
    control.setGeometry(twips_rect(left, top, width, height));
}

void set_fixed_client_size(QWidget& window, int width, int height, bool dialog_frame) {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (!dialog_frame) flags |= Qt::WindowMinimizeButtonHint;
    window.setWindowFlags(flags);
    window.setFixedSize(twips_size(width, height));
}

}  // namespace window_kit
