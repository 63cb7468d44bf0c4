// The scorer window's settings file, written from the input and read back; what was read, saved
// and read again is the same text.

#include <optional>
#include <string>
#include <string_view>

#include "fitness_scores/files.h"
#include "fuzz/input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::write_scratch_file(fitness_scores::settings_file_name, {reinterpret_cast<const char*>(data), size});
    std::optional<std::string> loaded;
    std::string err;
    if (!fitness_scores::load_settings(fuzz::scratch_folder(), &loaded, err) || !loaded) return 0;
    fuzz::check(fitness_scores::save_settings(*loaded, fuzz::scratch_folder(), err));
    std::optional<std::string> again;
    fuzz::check(fitness_scores::load_settings(fuzz::scratch_folder(), &again, err));
    fuzz::check(again == loaded);
    return 0;
}
