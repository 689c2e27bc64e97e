#pragma once
// The most memory this test process has held at once, in kilobytes. A test
// that bounds what one call may take compares it after the call with the
// mark taken before it, which first sets the mark back to what the process
// holds now: an earlier test's peak would hide the call's own.

#include <sys/resource.h>

#include <cstdio>

inline long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

inline void ResetPeakKilobytes() {
    if (std::FILE* file = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", file);
        std::fclose(file);
    }
}

// The mark set back to what the process holds now, in kilobytes.
inline long MarkPeakKilobytes() {
    ResetPeakKilobytes();
    return PeakKilobytes();
}
