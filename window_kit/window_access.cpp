#include "window_kit/window_access.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPainter>
#include <QSet>
#include <QStyleHints>
#include <QStyleOptionButton>

namespace window_kit {

namespace {

QSet<QString>& window_classes() {
    static QSet<QString> names;
    return names;
}

// Asked for every class of an object from the most derived one up, before Qt's own factory gets to
// QWidget or QFrame, which would make a pane or a frame of it.
QAccessibleInterface* interface_with_role(const QString& class_name, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (class_name == QLatin1String(Separator::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Separator);
    if (window_classes().contains(class_name) && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

void install_roles() {
    static const bool installed = (QAccessible::installFactory(interface_with_role), true);
    Q_UNUSED(installed);
}

class EnterPresses final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // A held key presses once, as a held space bar does.
        if (!key->isAutoRepeat()) static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

// Between a button's edge and the ring drawn inside it, and between a check box and the ring
// drawn around it.
constexpr int ring_gap = 1;

}  // namespace

void expose_as_window(QWidget& window) {
    install_roles();
    window_classes().insert(QString::fromLatin1(window.metaObject()->className()));
}

Separator::Separator(QWidget* parent) : QFrame(parent) {
    install_roles();
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

void press_on_enter(QAbstractButton& button) { button.installEventFilter(new EnterPresses(&button)); }

// A QFocusFrame because the accessibility tree leaves those out: a screen reader must not meet the
// ring as a control of its own.
FocusRing::FocusRing(QWidget& window) : QFocusFrame(&window), window_(window) {
    setObjectName(QStringLiteral("focus_ring"));
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* focused) {
    auto* button = qobject_cast<QAbstractButton*>(focused);
    if (!button || button->window() != &window_) {
        target_ = nullptr;
        hide();
        return;
    }
    target_ = button;
    QRect ring;
    if (auto* check = qobject_cast<QCheckBox*>(button)) {
        // Around the box and its caption, or around the box alone when it has none; outside them,
        // so that the tick stays clear, but within the window.
        QRect shown = check->rect();
        if (check->text().isEmpty()) {
            QStyleOptionButton option;
            option.initFrom(check);
            shown &= check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
        }
        const int out = thickness + ring_gap;
        ring = QRect(check->mapTo(&window_, shown.topLeft()), shown.size()).adjusted(-out, -out, out, out);
        ring &= window_.rect();
    } else {
        // Inside a push button: the designs put buttons against the window's edges.
        ring = QRect(button->mapTo(&window_, QPoint(0, 0)), button->size())
                   .adjusted(ring_gap + 1, ring_gap + 1, -(ring_gap + 1), -(ring_gap + 1));
    }
    setGeometry(ring);
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
    const int w = width();
    const int h = height();
    painter.fillRect(0, 0, w, thickness, colour);
    painter.fillRect(0, h - thickness, w, thickness, colour);
    painter.fillRect(0, 0, thickness, h, colour);
    painter.fillRect(w - thickness, 0, thickness, h, colour);
}

bool FocusSelection::focus_in(Qt::FocusReason reason) {
    first_click_selects_ = false;
    switch (reason) {
        case Qt::PopupFocusReason:  // back from a menu of the box itself
            return false;
        case Qt::ActiveWindowFocusReason:
            // The window's first activation, or one after a program gave this box the focus while
            // the window was inactive; coming back to the box the user left keeps the cursor. The
            // user has not been in the box yet, so a first click into it still selects, as a click
            // that brings the focus does: without that, clicking into the box that a window manager
            // focused at the start would put the cursor behind the placeholder.
            first_click_selects_ = !had_focus_when_window_left_;
            return first_click_selects_;
        case Qt::MouseFocusReason:
            click_brought_focus_ = true;
            return true;
        default:
            return true;
    }
}

void FocusSelection::window_deactivated(bool had_focus) { had_focus_when_window_left_ = had_focus; }

bool FocusSelection::pressed(bool window_active, QPoint at) {
    pressed_at_ = at;
    if (std::exchange(first_click_selects_, false)) click_brought_focus_ = true;
    if (!window_active && !had_focus_when_window_left_) {
        // The click gives this box the window's focus; the window's activation that follows it
        // leaves the selection alone.
        had_focus_when_window_left_ = true;
        click_brought_focus_ = true;
    }
    return click_brought_focus_;
}

bool FocusSelection::released(QPoint at) {
    if (!std::exchange(click_brought_focus_, false)) return false;
    // A drag across the text is a selection of the user's own.
    return (at - pressed_at_).manhattanLength() < QGuiApplication::styleHints()->startDragDistance();
}

}  // namespace window_kit
