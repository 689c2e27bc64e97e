#pragma once
// The memory this process is given, which bounds what one conversion takes
// on: the machine's, or less where a cgroup or the process's own limits say
// so.

#include <cstddef>

// In bytes; 0 when the system does not tell.
std::size_t MachineMemory();
