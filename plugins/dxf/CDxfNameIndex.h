#pragma once
// The positions of a table's entries by name: a drawing may hold tens of
// thousands of entries in one table, and every entity looks names up in it.
// The first entry of a name is the one found, as a walk from the head would
// find it.

#include "platform/mfc/SeededHash.h"

#include <QByteArrayView>
#include <QHash>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class CDxfNameIndex {
public:
    enum class Match {
        Exact,  // byte for byte
        NoCase, // as CString::CompareNoCase compares
    };

    explicit CDxfNameIndex(Match match) : m_match(match) {}

    // An exact index views the name: its bytes must stay where they are as
    // long as the index is used.
    void Add(std::string_view name, std::size_t position);
    std::optional<std::size_t> Find(std::string_view name) const;

private:
    Match m_match;
    // Exact names: views in arrays of entries, no heap block per name.
    QHash<QByteArrayView, std::optional<std::size_t>> m_exact;
    // The keys (NoCaseKey) of names compared without regard to case.
    SeededTextMap<std::size_t> m_noCase;
};
