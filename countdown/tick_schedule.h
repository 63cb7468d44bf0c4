#pragma once
// When the next countdown tick is due. A repeating one-second timer drifts against the clock, so
// now and then a second would be shown twice or skipped; instead each tick is scheduled for just
// after the clock's next whole second.

namespace sendral {

/// How long after a whole second a tick is due: timers may fire a little early, and a tick that
/// came before the second changed would show the old second once more.
inline constexpr int tick_margin_ms = 10;

/// Milliseconds from a clock reading `millisecond` milliseconds into its second (0-999) until just
/// after the next whole second; always more than the margin and at most one second plus it.
constexpr int milliseconds_to_next_second(int millisecond) { return 1000 - millisecond + tick_margin_ms; }

}  // namespace sendral
