#include "card_plan/calendar_month.h"

namespace card_plan {

CalendarMonth plan_month(CalendarMonth run, std::size_t n) {
    // Counted from year 0 so that the sum stays whole however far off the month is.
    const long long months =
        static_cast<long long>(run.year) * 12 + (run.month - 1) + static_cast<long long>(n);
    return {static_cast<int>(months / 12), static_cast<int>(months % 12) + 1};
}

std::string month_text(CalendarMonth month) {
    static constexpr const char* names[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
    return std::string(names[(month.month - 1) % 12]) + " " + std::to_string(month.year);
}

}  // namespace card_plan
