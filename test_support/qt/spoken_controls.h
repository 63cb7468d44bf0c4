#pragma once
// What a screen reader learns of a window, read through Qt's accessibility interface as assistive
// technology reads it: the window's role and name, and each control's name and description.

#include <QAccessible>
#include <QMap>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace test_support {

struct Spoken {
    QString name;
    QString description;
    friend bool operator==(const Spoken&, const Spoken&) = default;
};

// What a failed comparison prints: what is heard, and for a window's controls one line each,
// led by the control's object name.
inline QString spoken_text(const Spoken& spoken) {
    return QStringLiteral("name \"%1\", description \"%2\"").arg(spoken.name, spoken.description);
}

inline char* toString(const Spoken& spoken) { return qstrdup(spoken_text(spoken).toUtf8().constData()); }

inline char* toString(const QMap<QString, Spoken>& controls) {
    QString text;
    for (auto control = controls.cbegin(); control != controls.cend(); ++control)
        text += QStringLiteral("\n    %1: %2").arg(control.key(), spoken_text(control.value()));
    return qstrdup(text.toUtf8().constData());
}

/// The window's controls, by object name, as its accessible children.
inline QMap<QString, Spoken> spoken_controls(QWidget& window) {
    QMap<QString, Spoken> controls;
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&window);
    for (int i = 0; i < tree->childCount(); ++i) {
        QAccessibleInterface* child = tree->child(i);
        controls[child->object()->objectName()] = {child->text(QAccessible::Name),
                                                   child->text(QAccessible::Description)};
    }
    return controls;
}

/// The window itself: its role and its name.
inline Spoken spoken_window(QWidget& window, QAccessible::Role* role) {
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&window);
    *role = tree->role();
    return {tree->text(QAccessible::Name), tree->text(QAccessible::Description)};
}

}  // namespace test_support
