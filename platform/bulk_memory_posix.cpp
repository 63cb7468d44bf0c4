#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

#include "platform/bulk_memory.h"

namespace platform {

namespace {

// Below this, the C library's own allocation is as good.
constexpr std::size_t bulk_threshold = std::size_t{4} << 20;
// The size of a huge page on x86-64 and the usual size elsewhere; a mapping aligned to it can
// be backed by them.
constexpr std::size_t huge_page = std::size_t{2} << 20;

std::size_t mapped_size(std::size_t bytes) { return (bytes + huge_page - 1) / huge_page * huge_page; }

}  // namespace

void* allocate_bulk(std::size_t bytes) {
    if (bytes < bulk_threshold) return std::malloc(bytes == 0 ? 1 : bytes);
    const std::size_t size = mapped_size(bytes);
    // One huge page more than needed, so that an aligned stretch of `size` lies within; the rest
    // is given back at once.
    void* mapped =
        ::mmap(nullptr, size + huge_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + huge_page - 1) / huge_page * huge_page;
    if (aligned > start) ::munmap(mapped, aligned - start);
    if (const std::size_t after = start + size + huge_page - (aligned + size); after > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), after);
    void* memory = reinterpret_cast<void*>(aligned);
    // Both are requests: a system without huge pages or without prefaulting serves the memory as
    // ordinary pages on first touch.
#ifdef MADV_HUGEPAGE
    ::madvise(memory, size, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    ::madvise(memory, size, MADV_POPULATE_WRITE);
#endif
    return memory;
}

void free_bulk(void* memory, std::size_t bytes) noexcept {
    if (memory == nullptr) return;
    if (bytes < bulk_threshold) return std::free(memory);
    ::munmap(memory, mapped_size(bytes));
}

}  // namespace platform
