#pragma once
// Runs work(index) for every index below count on several threads and
// returns when all are done. The threads are Qt's global pool, or in a
// ThreadSanitizer build threads of its own, whose hand-overs the sanitizer
// sees.

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <numeric>
#include <thread>
#include <vector>

template <typename Work> void ParallelFor(std::size_t count, Work work) {
#if defined(ZUMEO_PLAIN_THREADS)
    const auto threads = std::min<std::size_t>(
        count,
        static_cast<std::size_t>(std::max(1, QThreadPool::globalInstance()->maxThreadCount())));
    std::atomic<std::size_t> next = 0;
    const auto take = [&] {
        for (std::size_t index = next++; index < count; index = next++)
            work(index);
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
    QtConcurrent::blockingMap(order, [&work](std::size_t index) { work(index); });
#endif
}
