#include "support/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int> gCounts = 0;
std::atomic<std::size_t> gBytes = 0;

void count(std::size_t size)
{
    if (gCounts.load(std::memory_order_relaxed) > 0)
        gBytes.fetch_add(size, std::memory_order_relaxed);
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)

// The address sanitizer owns every operator new and delete, and tells of mismatched pairs: its hooks see each
// allocation instead, malloc's as well.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace {

const int gHooked = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void*, std::size_t size) { count(size); }, [](const volatile void*) {});

} // namespace

#else

void* operator new(std::size_t size)
{
    count(size);
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept
{
    std::free(memory);
}

#endif

namespace test {

AllocatedBytes::AllocatedBytes() : mStart(gBytes.load())
{
    ++gCounts;
}

AllocatedBytes::~AllocatedBytes()
{
    --gCounts;
}

std::size_t AllocatedBytes::count() const
{
    return gBytes.load() - mStart;
}

} // namespace test
