// The countdown's settings file, written from the input and read back: a plain file within the
// limit is always read, as at most four lines; the texts read, written again, make the file of
// those texts each with CR LF (a CR or LF inside one as a blank), which reads back as them.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "countdown/settings.h"
#include "fuzz/input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::write_scratch_file(sendral::settings_file_name, {reinterpret_cast<const char*>(data), size});
    std::optional<std::vector<std::string>> lines;
    std::string err;
    const bool read = sendral::read_countdown_settings(fuzz::scratch_folder(), &lines, err);
    fuzz::check(read == (size <= sendral::settings_size_limit));
    if (!read) return 0;
    fuzz::check(lines && lines->size() <= 4);

    sendral::CountdownSettings texts;
    std::copy(lines->begin(), lines->end(), texts.begin());
    fuzz::check(sendral::write_countdown_settings(texts, fuzz::scratch_folder(), err));
    std::vector<std::string> written;
    std::string file;
    for (std::string text : texts) {
        std::replace(text.begin(), text.end(), '\r', ' ');
        written.push_back(text);
        file += text + "\r\n";
    }
    fuzz::check(fuzz::read_scratch_file(sendral::settings_file_name) == file);
    std::optional<std::vector<std::string>> again;
    fuzz::check(sendral::read_countdown_settings(fuzz::scratch_folder(), &again, err));
    fuzz::check(again == written);
    return 0;
}
