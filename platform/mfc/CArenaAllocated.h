#pragma once
// A base that gives a class the shared small-object arena as its operators
// new and delete: for objects a drawing brings by the hundred thousand.

#include "platform/mfc/CSmallBlockArena.h"

#include <cstddef>

class CArenaAllocated {
public:
    static void* operator new(std::size_t size) { return CSmallBlockArena::AllocateShared(size); }
    static void operator delete(void* memory, std::size_t size) {
        CSmallBlockArena::FreeShared(memory, size);
    }
};
