#pragma once
// The entries of one SXF table (or the composite curves) in the order read,
// found by their code through an index: every feature names its layer, font
// and width by code. The first entry of a code is the one found.

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename T> class CSxfCodeTable {
public:
    // Takes the entry; its code (GetId) is fixed from then on.
    void Add(std::unique_ptr<T> entry) {
        m_byCode.try_emplace(entry->GetId(), entry.get());
        m_entries.push_back(std::move(entry));
    }
    // The first entry of the code; null when there is none.
    T* Find(int code) const {
        const auto found = m_byCode.find(code);
        return found != m_byCode.end() ? found->second : nullptr;
    }
    const std::vector<std::unique_ptr<T>>& Entries() const { return m_entries; }

private:
    std::vector<std::unique_ptr<T>> m_entries;
    std::unordered_map<int, T*> m_byCode;
};
