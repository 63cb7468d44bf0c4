#include "card_frontend/form2.h"

#include "platform/geometry.h"

#include <QPainter>

// The resources live in a static library, whose registration the linker would drop unless
// something refers to it; Q_INIT_RESOURCE must be called outside any namespace.
static void register_card_frontend_resources() { Q_INIT_RESOURCE(card_frontend); }

namespace mervak_win {

namespace {

constexpr int client_width = 12000;  // twips: 800 × 600 pixels, the picture's size
constexpr int client_height = 9000;

}  // namespace

Form2::Form2() {
    register_card_frontend_resources();
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Howto Read the output"));
    platform::set_fixed_client_size(*this, client_width, client_height, true);
    picture_.load(QStringLiteral(":/howto_read.png"));
}

void Form2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);  // unscaled, top-left corner at the client area's
}

}  // namespace mervak_win
