#include <cstdlib>

#include "window_kit/working_folder.h"

namespace window_kit {

// Earlier versions here kept their files where they were started, as they still do without
// "--user-data": there is nothing to take over.
bool find_user_data(std::string_view program, UserData& found, std::string& err) {
    found.folder = user_data_folder(program, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    found.earlier.clear();
    if (!found.folder.empty()) return true;
    err = "cannot tell where the user's data folder is: neither XDG_DATA_HOME nor HOME is an absolute path";
    return false;
}

}  // namespace window_kit
