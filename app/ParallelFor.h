#pragma once
// Runs work(index) for every index below count on several threads and
// returns when all are done. The threads are Qt's global pool, or in a
// ThreadSanitizer build threads of its own, whose hand-overs the sanitizer
// sees.
//
// The first exception any work throws (a paint that runs out of memory)
// comes back to the caller as it was thrown, once every thread has stopped;
// the indices not yet begun are skipped.

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

template <typename Work> void ParallelFor(std::size_t count, Work work) {
    std::exception_ptr failure;
    std::mutex failureLock;
    std::atomic<bool> failed = false;
    const auto guarded = [&](std::size_t index) {
        if (failed)
            return;
        try {
            work(index);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            failed = true;
        }
    };
#if defined(ZUMEO_PLAIN_THREADS)
    const auto threads = std::min<std::size_t>(
        count,
        static_cast<std::size_t>(std::max(1, QThreadPool::globalInstance()->maxThreadCount())));
    std::atomic<std::size_t> next = 0;
    const auto take = [&] {
        for (std::size_t index = next++; index < count; index = next++)
            guarded(index);
    };
    std::vector<std::thread> pool;
    for (std::size_t i = 1; i < threads; ++i)
        pool.emplace_back(take);
    take();
    for (std::thread& thread : pool)
        thread.join();
#else
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    QtConcurrent::blockingMap(order, guarded);
#endif
    if (failure)
        std::rethrow_exception(failure);
}
