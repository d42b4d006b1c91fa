#include "Allocations.hpp"

#include <cstdlib>
#include <new>

namespace {

// The replaced operator new below has nowhere else to count.
thread_local std::size_t count = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace

std::size_t bench::allocations() {
    return count;
}

// The sanitizers bring their own, and their timings mean nothing anyway.
#ifndef __SANITIZE_ADDRESS__
void* operator new(std::size_t size) {
    ++count;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
#endif
