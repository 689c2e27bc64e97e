/*
 * Asks CMemoryLimit for the limit of this process, in bytes.
 */
#include "plugins/dxf/MachineMemory.h"

#include "plugins/dxf/CMemoryLimit.h"

std::size_t MachineMemory() {
    return CMemoryLimit::Of(CMemoryLimit::OfThisProcess());
}
