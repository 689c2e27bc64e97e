#pragma once
// Fetches the objects of a list into the cache a few nodes ahead of a walk:
// a large drawing's objects lie scattered in memory, and the wait for each
// then overlaps the work on the ones before it.

#include "platform/mfc/CObList.h"

class CFetchAhead {
public:
    static constexpr int kDistance = 8;

    // Starts ahead of a walk that starts at the position.
    CFetchAhead(const CObList& list, POSITION position) : m_list(list), m_ahead(position) {
        for (int i = 0; i < kDistance && m_ahead; ++i)
            __builtin_prefetch(m_list.GetNext(m_ahead));
    }

    // The walk takes one more object.
    void Step() {
        if (m_ahead)
            __builtin_prefetch(m_list.GetNext(m_ahead));
    }

private:
    const CObList& m_list;
    POSITION m_ahead;
};
