/*
 * Gives no text for any bytes, since 8-bit text here is already UTF-8.
 */
#include "platform/system_code_page.h"

namespace platform {

std::optional<std::u16string> text_in_system_code_page(std::string_view) { return std::nullopt; }

}  // namespace platform
