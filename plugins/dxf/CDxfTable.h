#pragma once
// A table's entries in file order, found by one of their texts (a name or a
// handle) through an index; the first entry of a text wins. The entries never
// move once added, so the index views their texts.

#include "platform/mfc/CString.h"
#include "plugins/dxf/CDxfNameIndex.h"

#include <deque>
#include <string_view>
#include <utility>

template <typename Entry> class CDxfTable {
public:
    CDxfTable(CString Entry::*key, CDxfNameIndex::Match match) : m_key(key), m_index(match) {}
    // A copy's index would view the texts of the entries copied from.
    CDxfTable(const CDxfTable&) = delete;
    CDxfTable& operator=(const CDxfTable&) = delete;
    CDxfTable(CDxfTable&&) = default;
    CDxfTable& operator=(CDxfTable&&) = default;

    void Add(Entry entry) {
        m_entries.push_back(std::move(entry));
        m_index.Add((m_entries.back().*m_key).view(), m_entries.size() - 1);
    }
    const Entry* Find(std::string_view key) const {
        const auto found = m_index.Find(key);
        return found ? &m_entries[*found] : nullptr;
    }
    const std::deque<Entry>& Entries() const { return m_entries; }

private:
    CString Entry::*m_key;
    std::deque<Entry> m_entries;
    CDxfNameIndex m_index;
};
