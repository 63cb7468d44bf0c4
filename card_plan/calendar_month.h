#pragma once
// The plan's months in the calendar, for saying when a plan is paid off. No Qt.

#include <cstddef>
#include <string>

namespace card_plan {

/// A month of the calendar: its year, and the month from 1 (January) to 12.
struct CalendarMonth {
    int year = 0;
    int month = 1;
    friend bool operator==(const CalendarMonth&, const CalendarMonth&) = default;
};

/// The calendar month of the plan's month `n` (from 1) for a run made in `run`: month 1 is the
/// month after the run's.
CalendarMonth plan_month(CalendarMonth run, std::size_t n);

/// The month in words: "July 2030".
std::string month_text(CalendarMonth month);

}  // namespace card_plan
