#pragma once
// The bytes the process holds on the heap now, beyond those it held when the
// count began: what the objects made meanwhile keep, without the blocks
// taken and given back on the way. Seen through the sanitizers' allocator,
// so only in a sanitizer build (./test.sh builds one); a build without it
// fails each count with a message.

#include <gtest/gtest.h>

#include <cstddef>

extern "C" {
// The sanitizers' allocator interface (g++ ships no header for it). Weak,
// so that a build without a sanitizer still links.
__attribute__((weak)) std::size_t __sanitizer_get_current_allocated_bytes();
}

class LiveHeap {
public:
    LiveHeap() : m_start(Now()) {}
    LiveHeap(const LiveHeap&) = delete;
    LiveHeap& operator=(const LiveHeap&) = delete;

    // The bytes held now beyond those held at the start; none when fewer.
    std::size_t Bytes() const {
        const std::size_t now = Now();
        return now > m_start ? now - m_start : 0;
    }

private:
    static std::size_t Now() {
        if (!__sanitizer_get_current_allocated_bytes) {
            ADD_FAILURE() << "the heap is counted only in a sanitizer build (./test.sh)";
            return 0;
        }
        return __sanitizer_get_current_allocated_bytes();
    }

    std::size_t m_start;
};
