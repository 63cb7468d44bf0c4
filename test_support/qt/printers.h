#pragma once
// What a failed QCOMPARE prints for the standard library's values that the window tests compare;
// without these it prints none. Qt finds them as specialisations of its own printer.

#include <optional>
#include <set>
#include <string>

#include <QByteArray>
#include <QTest>

template <>
inline char* QTest::toString(const std::string& text) {
    return QTest::toString(QByteArray::fromStdString(text));
}

template <>
inline char* QTest::toString(const std::optional<int>& number) {
    return qstrdup(number ? QByteArray::number(*number).constData() : "nothing");
}

template <>
inline char* QTest::toString(const std::nullopt_t&) {
    return qstrdup("nothing");
}

template <>
inline char* QTest::toString(const std::set<int>& numbers) {
    QByteArray text = "{";
    for (int number : numbers) text += (text.size() > 1 ? ", " : "") + QByteArray::number(number);
    return qstrdup(text + "}");
}
