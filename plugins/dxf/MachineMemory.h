#pragma once
// The machine's physical memory, which bounds what one conversion takes on.

#include <cstddef>

// In bytes; 0 when the system does not tell.
std::size_t MachineMemory();
