#pragma once
// A window's control reached as a user's tools reach it: by the object name the window gives it.
// The windows keep their controls to themselves, so the tests see the names a screen reader and a
// style sheet see, and a renamed control fails every test that uses it.

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace test_support {

/// The control named `name` under `window`, of type T; ends the test program when there is none,
/// since every later step would only dereference a null pointer.
template <typename T>
T* control(const QObject& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(window.objectName()), T::staticMetaObject.className(),
               qPrintable(name));
    return found;
}

}  // namespace test_support
