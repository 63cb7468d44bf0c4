#pragma once
// The explanation window: a picture of a report in the text viewer with notes on what its
// numbers mean. No controls.

#include <QImage>
#include <QWidget>

namespace mervak_win {

class Form2 final : public QWidget {
    Q_OBJECT

public:
    /// A top-level window that deletes itself when closed.
    Form2();

    /// The picture for a screen with `ratio` device pixels to the pixel: drawn for that ratio where
    /// the program ships such a drawing, else the next finer one scaled down.
    static QImage picture(qreal ratio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace mervak_win
