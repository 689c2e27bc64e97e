#pragma once
// The layer states a drawing brings (its layer records, or the layers stored
// in the own drawing file): a name and a visible flag each, in the order
// read, applied to the document's layers by name without regard to case.
// Plain values in one array, as a drawing may bring one for every one of
// its lines.

#include "platform/mfc/CString.h"

#include <cstddef>
#include <vector>

class CLayerList;

class CLayerStates {
public:
    struct State {
        CString name;
        int visible = 1;
    };

    void Reserve(std::size_t count) { m_states.reserve(count); }
    void Add(const CString& name, int visible) { m_states.push_back({name, visible}); }
    void RemoveAll() { m_states.clear(); }

    // Each layer takes the state of the first stored name equal to its own
    // as _mbsicmp compares, and 1 when there is none.
    void ApplyTo(CLayerList& layers) const;

private:
    std::vector<State> m_states;
};
