#pragma once
// Memory for a large array that is filled once, such as the months of a long payoff plan (tens of
// megabytes). Touched for the first time page by page, such memory costs a fault per 4 KiB page;
// on a virtual machine those faults took longer than reading the report itself. Where the system
// allows, it is handed over in huge pages and made present in one call instead.

#include <cstddef>
#include <new>

namespace platform {

/// At least `bytes` of memory aligned for any type, or nullptr when there is none.
void* allocate_bulk(std::size_t bytes);
/// Gives back what allocate_bulk(bytes) gave, with the same `bytes`.
void free_bulk(void* memory, std::size_t bytes) noexcept;

/// A std::vector's allocator over allocate_bulk.
template <class T>
struct BulkAllocator {
    using value_type = T;

    BulkAllocator() = default;
    template <class U>
    BulkAllocator(const BulkAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        void* memory = allocate_bulk(count * sizeof(T));
        if (memory == nullptr) throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t count) noexcept { free_bulk(memory, count * sizeof(T)); }

    template <class U>
    friend bool operator==(const BulkAllocator&, const BulkAllocator<U>&) noexcept {
        return true;
    }
};

}  // namespace platform
