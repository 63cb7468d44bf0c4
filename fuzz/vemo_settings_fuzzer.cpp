// The scorer window's settings file, written from the input and read back; what was read, saved
// and read again is the same text.

#include "fitness_frontend/files.h"
#include "fuzz/input.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::write_scratch_file(vemo_gui::settings_file_name, {reinterpret_cast<const char*>(data), size});
    const vemo_gui::LoadedSettings loaded = vemo_gui::load_settings(fuzz::scratch_folder());
    if (!loaded.text)
        return 0;
    fuzz::check(vemo_gui::save_settings(*loaded.text, fuzz::scratch_folder()).empty());
    const vemo_gui::LoadedSettings again = vemo_gui::load_settings(fuzz::scratch_folder());
    fuzz::check(again.text == loaded.text);
    return 0;
}
