#pragma once
// The input bytes handed to iconv for conversion on the calling thread while
// a count lives: the program's conversions and the plug-ins' alike, seen by
// standing in for iconv itself. A conversion that hands the same input over
// again and again shows as a count of a higher order than its text.
//
// The header defines the stand-in: one source of a test program includes it.

#include <cstddef>

#include <dlfcn.h>
#include <iconv.h>

namespace iconvcount {

inline thread_local std::size_t t_offered = 0;

} // namespace iconvcount

extern "C" std::size_t iconv(iconv_t cd, char** in, std::size_t* inLeft, char** out,
                             std::size_t* outLeft) {
    using Real = std::size_t (*)(iconv_t, char**, std::size_t*, char**, std::size_t*);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "iconv"));
    if (in && *in && inLeft)
        iconvcount::t_offered += *inLeft;
    return real(cd, in, inLeft, out, outLeft);
}

class IconvCount {
public:
    IconvCount() : m_start(iconvcount::t_offered) {}
    IconvCount(const IconvCount&) = delete;
    IconvCount& operator=(const IconvCount&) = delete;

    // The bytes offered since the count began.
    std::size_t Offered() const { return iconvcount::t_offered - m_start; }

private:
    std::size_t m_start;
};
