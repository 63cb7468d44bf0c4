#pragma once
// When sendral alerts, and what the alert says: the count passing zero, judged from one tick to
// the next, and the words naming the date that has come. No clock and no window here, so every
// way a clock can move is tested with plain numbers.

#include <optional>
#include <string>

#include "countdown/countdown.h"

namespace sendral {

/// The seconds left at a tick whose countdown is `shown`, `today` being date_text of the clock's
/// date: until the target date begins in the target's zone, below zero after it. They count from
/// today, for which the start date stands, whatever the box holds: it still holds yesterday on the
/// tick that renews it, for a day when the clock skipped the renewal (a machine suspended over
/// midnight), and a later day when the clock was set back; each would put zero a day off.
/// A target date before today lies an infinity in the past.
double seconds_to_zero(CountdownInput input, const CountdownResult& shown, const std::string& today);

/// Watches the count from tick to tick and says when it passes zero: once per passing, however
/// far a tick jumps (a suspended machine, a stalled tick), again after the clock is set back above
/// zero and the count passes it anew, and never for a count that was past zero when watching
/// began. A new target date or zone begins a new count, as does forget().
class ZeroWatch {
public:
    /// True when the count, now `seconds_left` for the target of `input`, passed zero since the
    /// previous tick of the same target: from above zero to zero or below.
    bool passed(const CountdownInput& input, double seconds_left);

    /// The next tick begins a new count, as when counting starts.
    void forget() { last_.reset(); }

private:
    struct Reading {
        std::string target;  // the date and the two zones counted to
        double seconds_left;
    };
    std::optional<Reading> last_;
};

/// The words of the alert for the target of `input`, in the boxes' 8-bit encoding.
struct AlertText {
    std::string summary;  // the target date as typed, "12/21/2026 has come"
    std::string body;     // when it began and in which zone, free of anything typed
};

AlertText alert_text(const CountdownInput& input);

}  // namespace sendral
