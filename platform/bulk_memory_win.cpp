#include <cstdlib>

#include "platform/bulk_memory.h"

namespace platform {

// Windows grants large pages only to accounts given a privilege for it; its ordinary allocation
// serves.
void* allocate_bulk(std::size_t bytes) { return std::malloc(bytes == 0 ? 1 : bytes); }

void free_bulk(void* memory, std::size_t) noexcept { std::free(memory); }

}  // namespace platform
