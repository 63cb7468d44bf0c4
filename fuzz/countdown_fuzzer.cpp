// The countdown on any four box texts and any clock reading (the window passes only readings in
// range; the computation must refuse the rest), the number reading and writing on the texts, and
// on an accepted tick the alert's seconds and words, whose body holds nothing typed.

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "countdown/alert_schedule.h"
#include "countdown/countdown.h"
#include "fuzz/input.h"

namespace {

int take_int(std::string_view& rest) {
    int value = 0;
    const std::size_t taken = rest.size() < sizeof value ? rest.size() : sizeof value;
    std::memcpy(&value, rest.data(), taken);
    rest.remove_prefix(taken);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    sendral::CountdownInput input;
    input.now = {take_int(rest), take_int(rest), take_int(rest)};
    // The four texts are separated by NUL bytes, which no box can hold.
    for (std::string* text :
         {&input.start_text, &input.start_offset_text, &input.target_text, &input.target_offset_text}) {
        const std::size_t end = rest.find('\0');
        *text = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    const sendral::CountdownResult result = sendral::compute_countdown(input);
    if (result.accepted) {
        // Today is the start date, a day on, or the target date, as the clock may have it.
        for (const std::string& today : {input.start_text, std::string("12/31/2026"), input.target_text}) {
            sendral::seconds_to_zero(input, result, today);
        }
        sendral::ZeroWatch watch;
        watch.passed(input, 1);
        watch.passed(input, result.seconds_left);
        const sendral::AlertText text = sendral::alert_text(input);
        if (text.body.find_first_of("<>&\r\n") != std::string::npos) std::abort();
    }
    const double month = sendral::leading_number(input.start_text);
    const double year = sendral::leading_number(input.target_text);
    sendral::number_text(month);
    sendral::month_length(month, year);
    return 0;
}
