#include "countdown/alert_schedule.h"

#include <limits>
#include <string_view>

namespace sendral {

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The three texts that fix the moment counted to; the start date stands for today and is renewed
// at midnight, so it is not one of them.
std::string target_of(const CountdownInput& input) {
    return input.target_text + '\n' + input.target_offset_text + '\n' + input.start_offset_text;
}

}  // namespace

double seconds_to_zero(CountdownInput input, const CountdownResult& shown, const std::string& today) {
    if (input.start_text == today) return shown.seconds_left;
    input.start_text = today;
    const CountdownResult from_today = compute_countdown(input);
    // The dates were accepted with the box's start date, so only a target before today is refused.
    return from_today.accepted ? from_today.seconds_left : -std::numeric_limits<double>::infinity();
}

bool ZeroWatch::passed(const CountdownInput& input, double seconds_left) {
    std::string target = target_of(input);
    const bool passed = last_ && last_->target == target && last_->seconds_left > 0 && seconds_left <= 0;
    last_ = Reading{std::move(target), seconds_left};
    return passed;
}

AlertText alert_text(const CountdownInput& input) {
    // The offset as the countdown reads it, so the body holds digits only: a notification service
    // may read markup in the body, and the summary, which never is, carries the text as typed.
    const double offset = leading_number(input.target_offset_text);
    std::string zone = number_text(offset);
    zone.front() = offset < 0 ? '-' : '+';
    return {std::string(trimmed(input.target_text)) + " has come",
            "The target date began at midnight in its time zone (UTC" + zone + ")."};
}

}  // namespace sendral
