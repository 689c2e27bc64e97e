#pragma once
// The most memory this test process has held at once, in kilobytes. A test
// that bounds what one call may take compares it before and after.

#include <sys/resource.h>

inline long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
