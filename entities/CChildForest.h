#pragma once
// Judges the child lists of the entities an archive read, before anything
// walks them: forwarding operations pass down the child lists, so a child
// shared by two lists (or listed twice) is visited once per path, and a very
// deep chain exhausts the stack of the recursive walks. No list can come to
// hold its own holder: the archive gives a child only once it is read to its
// end. The archive notes as it reads what the judgement needs, so a reader
// judges each object it read once, whatever the shape of the lists.

#include "platform/mfc/CArchive.h"

class CChildForest {
public:
    // Far above the few levels of groups and markups a drawing holds.
    static constexpr int kMaxDepth = 256;

    // True when the object stands in one child list at most and there once,
    // and no chain of children below it is longer than kMaxDepth.
    static bool IsSound(const CArchive::LoadedObject& object) {
        return object.held <= 1 && object.height <= kMaxDepth;
    }
};
