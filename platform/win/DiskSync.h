#pragma once
// Every sync of a file or folder to the disk goes through here, so that the
// syncs the program makes can be counted: they are its slowest calls.

#include <cstdint>

// fsync of the descriptor; its result and errno as fsync gives them.
int SyncToDisk(int descriptor);
// The syncs made since the program started, by every thread.
std::uint64_t DiskSyncCount();
