#include "card_frontend/form2.h"

#include <iterator>

#include <QPainter>

#include "window_kit/geometry.h"
#include "window_kit/window_access.h"

// The resources live in a static library, whose registration the linker would drop unless
// something refers to it; Q_INIT_RESOURCE must be called outside any namespace.
static void register_card_frontend_resources() { Q_INIT_RESOURCE(card_frontend); }

namespace mervak_win {

namespace {

constexpr int client_width = 12000;  // twips: 800 × 600 pixels, the picture's size
constexpr int client_height = 9000;

struct ShippedPicture {
    qreal ratio;
    const char* path;
};

// Drawn by the picture generator for the usual screen scales, finest last.
constexpr ShippedPicture shipped_pictures[] = {
    {1.0, ":/howto_read.png"},
    {1.5, ":/howto_read@1.5x.png"},
    {2.0, ":/howto_read@2x.png"},
};

// What a screen reader says instead of showing the picture: its notes and what they point at.
const char* const picture_description =
    "A payoff report as the text viewer shows it, with notes on its numbers: Names of Debts, the card "
    "names; Current Debts, the Debt column; Interest this time, the Interest column; Actually Paid off, "
    "the Total Gainway; Suggested Payments, the Paying column; Percent of Interest, each card's share "
    "of the interest; Interest and Debt This time, the Total Interest and the Total Debt; Lost to "
    "Interest, the Accumulated Interest; The interest it would Be if they were all together, the "
    "Average Interest.";

}  // namespace

Form2::Form2() {
    window_kit::expose_as_window(*this);
    register_card_frontend_resources();
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Howto Read the output"));
    setAccessibleDescription(QString::fromUtf8(picture_description));
    window_kit::set_fixed_client_size(*this, client_width, client_height, true);
}

QImage Form2::picture(qreal ratio) {
    const ShippedPicture* source = std::prev(std::end(shipped_pictures));
    for (const ShippedPicture& shipped : shipped_pictures) {
        if (shipped.ratio >= ratio - 0.01) {
            source = &shipped;
            break;
        }
    }
    QImage image(QString::fromLatin1(source->path));
    const QSize pixels = window_kit::twips_size(client_width, client_height);
    const QSize device(qRound(pixels.width() * ratio), qRound(pixels.height() * ratio));
    if (!image.isNull() && image.size() != device)
        image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    return image;
}

void Form2::paintEvent(QPaintEvent*) {
    // Chosen when painting, as the window may move to a screen of another scale.
    const qreal ratio = devicePixelRatioF();
    if (picture_.isNull() || !qFuzzyCompare(picture_.devicePixelRatio(), ratio)) picture_ = picture(ratio);
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);  // unscaled, top-left corner at the client area's
}

}  // namespace mervak_win
