/*
 * Wraps fsync in a relaxed atomic counter, so any thread can count syncs without ordering other
 * memory.
 */
#include "platform/win/DiskSync.h"

#include <atomic>

#include <unistd.h>

namespace {

std::atomic<std::uint64_t> g_syncs{0};

} // namespace

int SyncToDisk(int descriptor) {
    g_syncs.fetch_add(1, std::memory_order_relaxed);
    return ::fsync(descriptor);
}

std::uint64_t DiskSyncCount() {
    return g_syncs.load(std::memory_order_relaxed);
}
