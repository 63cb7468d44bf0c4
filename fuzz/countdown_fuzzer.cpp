// The countdown on any four box texts and any clock reading (the window passes only readings in
// range; the computation must refuse the rest), and the number reading and writing on the texts.

#include <cstring>
#include <string>
#include <string_view>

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
    sendral::compute_countdown(input);
    const double month = sendral::leading_number(input.start_text);
    const double year = sendral::leading_number(input.target_text);
    sendral::number_text(month);
    sendral::month_length(month, year);
    return 0;
}
