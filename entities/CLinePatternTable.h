#pragma once
// The document's own line types by number. An entity of such a line type
// looks its pattern up each time it is drawn, so they are found through an
// index, not a walk.

#include "entities/CLinePattern.h"

#include <unordered_map>
#include <utility>
#include <vector>

class CLinePatternTable {
public:
    // Adds the pattern unless the number has one: the first one counts.
    void Add(int id, std::vector<LONG> lengths) {
        m_patterns.try_emplace(id, id, std::move(lengths));
    }
    // The pattern of that number; null when there is none.
    const CLinePattern* Find(int id) const {
        const auto found = m_patterns.find(id);
        return found != m_patterns.end() ? &found->second : nullptr;
    }
    void RemoveAll() { m_patterns.clear(); }

private:
    std::unordered_map<int, CLinePattern> m_patterns;
};
