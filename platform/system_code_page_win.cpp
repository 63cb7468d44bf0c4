/*
 * Reads bytes in the machine's configured ANSI code page, not the process's own, which its
 * manifest sets to UTF-8. Nothing is returned when that page can't be read or is UTF-8, and
 * nothing when the conversion fails.
 */
#include <windows.h>

#include "platform/system_code_page.h"

namespace platform {
namespace {

// The system's own ANSI code page: GetACP answers for this process, whose manifest made it UTF-8.
UINT system_code_page() {
    DWORD code_page = 0;
    // The buffer size is counted in wchar_t units, so the DWORD offers 2; LOCALE_RETURN_NUMBER
    // stores the page number there, and a failure returns 0.
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&code_page), sizeof code_page / sizeof(wchar_t)) == 0)
        return 0;
    return code_page;
}

}  // namespace

std::optional<std::u16string> text_in_system_code_page(std::string_view bytes) {
    const UINT code_page = system_code_page();
    if (code_page == 0 || code_page == CP_UTF8) return std::nullopt;
    // An empty input gives empty text rather than nothing, since a zero-length conversion would
    // fail.
    if (bytes.empty()) return std::u16string();
    const int size = static_cast<int>(bytes.size());
    // The first call, with no buffer, only measures the output length.
    const int length = MultiByteToWideChar(code_page, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(code_page, 0, bytes.data(), size, text.data(), length);
    // wchar_t is 16 bits on Windows, so each unit carries over to char16_t unchanged.
    return std::u16string(text.begin(), text.end());
}

}  // namespace platform
