#pragma once
// The local date and time of day, behind an interface so that tests can set the clock.

#include <QDateTime>

namespace window_kit {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace window_kit
