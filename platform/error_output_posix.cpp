// POSIX: a window program inherits standard error from the terminal or the desktop session that
// started it, which keep what it writes; there is nothing to do.

#include "platform/error_output.h"

namespace platform {

void keep_standard_error() {}

}  // namespace platform
