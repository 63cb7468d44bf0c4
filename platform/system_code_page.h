#pragma once
// The suite's 8-bit text is UTF-8 everywhere: its Windows programs run with UTF-8 as their code
// page (their application manifest). Files that earlier versions wrote on Windows (the settings
// files) hold text in the system's ANSI code page instead, the one the machine is set up with,
// which the process itself no longer uses; here it is read that way.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Windows: `bytes` read in the system's ANSI code page (Windows-1252 on a Western system);
/// nothing when the system's code page is itself UTF-8. Elsewhere, where 8-bit text has been UTF-8
/// all along, nothing.
std::optional<std::u16string> text_in_system_code_page(std::string_view bytes);

}  // namespace platform
