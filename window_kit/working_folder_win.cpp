#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "window_kit/working_folder.h"

namespace window_kit {
namespace {

// The folder of the suite under the user's local application data, as the installer names it.
constexpr std::wstring_view suite_folder = L"Calculator Suite";

[[nodiscard]] bool known_folder(REFKNOWNFOLDERID id, std::filesystem::path& folder) {
    PWSTR path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path);
    if (SUCCEEDED(result)) folder = path;
    CoTaskMemFree(path);
    return SUCCEEDED(result) && folder.is_absolute();
}

}  // namespace

bool find_user_data(std::string_view program, UserData& found, std::string& err) {
    std::filesystem::path local;
    if (!known_folder(FOLDERID_LocalAppData, local)) {
        err = "cannot tell where the user's local application data folder is";
        return false;
    }
    found.folder = local / suite_folder / std::filesystem::path(program);
    // Earlier installs' shortcuts started the programs in "%USERPROFILE%\Documents", as written,
    // which is that folder even where the Documents library has been moved elsewhere.
    std::filesystem::path profile;
    found.earlier =
        known_folder(FOLDERID_Profile, profile) ? profile / L"Documents" : std::filesystem::path();
    return true;
}

}  // namespace window_kit
