// The countdown's settings file, written from the input and read back.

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
    sendral::read_countdown_settings(fuzz::scratch_folder(), &lines, err);
    fuzz::check(!lines || lines->size() <= 4);
    return 0;
}
