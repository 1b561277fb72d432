#include "support/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<int> gCounts = 0;
std::atomic<std::size_t> gBytes = 0;

} // namespace

void* operator new(std::size_t size)
{
    if (gCounts.load(std::memory_order_relaxed) > 0)
        gBytes.fetch_add(size, std::memory_order_relaxed);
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
