// Counts what the test process allocates, so that a test can tell work that grows faster than it should without timing
// it. Every operator new of the process goes through the count (under the address sanitizer, every allocation),
// which costs nothing while no count runs.
#pragma once

#include <cstddef>

namespace test {

/// The bytes asked of operator new, on any thread, since the count began.
class AllocatedBytes {
public:
    AllocatedBytes();
    ~AllocatedBytes();
    AllocatedBytes(const AllocatedBytes&) = delete;
    AllocatedBytes& operator=(const AllocatedBytes&) = delete;

    std::size_t count() const;

private:
    std::size_t mStart;
};

} // namespace test
