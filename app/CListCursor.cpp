/*
 * Searches an object list outward from the last found position, alternating one step forward and
 * one back, then remembers where the object lay.
 */
#include "app/CListCursor.h"

int CListCursor::Find(const CObList& list, const CObject* object) {
    // An index at or past the count shows the list has shrunk, so the search restarts at the head.
    if (!m_position || m_index >= list.GetCount()) {
        m_position = list.GetHeadPosition();
        m_index = 0;
    }
    POSITION ahead = m_position;
    int aheadIndex = m_index;
    POSITION behind = m_position;
    int behindIndex = m_index;
    if (behind)
        list.GetPrev(behind);
    // behindIndex drops below the start even when there is no previous element; it is then never
    // returned.
    --behindIndex;
    while (ahead || behind) {
        if (ahead) {
            const POSITION here = ahead;
            if (list.GetNext(ahead) == object)
                return RestOn(here, aheadIndex);
            ++aheadIndex;
        }
        if (behind) {
            const POSITION here = behind;
            if (list.GetPrev(behind) == object)
                return RestOn(here, behindIndex);
            --behindIndex;
        }
    }
    return -1;
}

int CListCursor::RestOn(POSITION position, int index) {
    m_position = position;
    m_index = index;
    return index;
}
