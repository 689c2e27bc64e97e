#pragma once
// A clock of the CPU time the calling thread has used, for the few bounds
// that no count of the code's work can stand in for. The process's other
// threads do not count, and neither does a machine busy with other builds,
// except through the caches and memory its cores share: a bound on it
// stands at least ten times above what the call takes on a quiet machine in
// the sanitizer build, so only an endless loop or a walk of a higher order
// crosses it.

#include <chrono>
#include <ctime>

struct CpuClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<CpuClock>;
    static constexpr bool is_steady = true;

    static time_point now() {
        timespec spent{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
        return time_point(std::chrono::seconds(spent.tv_sec) +
                          std::chrono::nanoseconds(spent.tv_nsec));
    }
};
