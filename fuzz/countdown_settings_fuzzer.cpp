// The countdown's settings file, written from the input and read back.

#include "countdown/settings.h"
#include "fuzz/input.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::write_scratch_file(sendral::settings_file_name, {reinterpret_cast<const char*>(data), size});
    const sendral::SettingsLines read = sendral::read_countdown_settings(fuzz::scratch_folder());
    fuzz::check(!read.lines || read.lines->size() <= 4);
    return 0;
}
