#pragma once
// The bytes the calling thread takes from the heap while a count lives,
// seen through the sanitizers' allocation hooks: the program's own blocks
// and those of Qt and the C libraries (libtiff, libjpeg) alike, whether
// freed since or not. A bound on them catches a copy made once per item, a
// decode or a read that should never have started, or a buffer sized from a
// hostile count, on any machine however busy. Other threads' blocks do not
// count.
//
// The hooks come with the sanitizer builds (./test.sh builds one); a build
// without them fails each count with a message.

#include <gtest/gtest.h>

#include <cstddef>

extern "C" {
// The sanitizers' allocator interface (g++ ships no header for it). Weak,
// so that a build without a sanitizer still links.
__attribute__((weak)) int
__sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                          void (*onFree)(const volatile void*));
}

namespace heapcount {

// The bytes the thread has allocated since the hooks came in.
inline thread_local std::size_t t_bytes = 0;

} // namespace heapcount

class HeapCount {
public:
    HeapCount() : m_start(heapcount::t_bytes) {
        if (!Installed())
            ADD_FAILURE() << "the heap is counted only in a sanitizer build (./test.sh)";
    }
    HeapCount(const HeapCount&) = delete;
    HeapCount& operator=(const HeapCount&) = delete;

    // The bytes allocated since the count began.
    std::size_t Bytes() const { return heapcount::t_bytes - m_start; }

private:
    static void OnMalloc(const volatile void*, std::size_t size) { heapcount::t_bytes += size; }
    // The sanitizers take hooks only in pairs.
    static void OnFree(const volatile void*) {}
    static bool Installed() {
        static const bool installed = __sanitizer_install_malloc_and_free_hooks &&
                                      __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
        return installed;
    }

    std::size_t m_start;
};
