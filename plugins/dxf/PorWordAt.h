#pragma once
// Words of a record changed in place, by byte offset: a word that does not
// lie wholly inside the record is read as nothing and left alone.

#include "por/PorWord.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

inline std::optional<LONG> LoadPorWordAt(std::span<const BYTE> record, std::size_t offset) {
    if (offset > record.size() || record.size() - offset < PorWordSize) {
        return std::nullopt;
    }
    return LoadPorWord(record.data() + offset);
}

inline void StorePorWordAt(std::span<BYTE> record, std::size_t offset, LONG value) {
    if (offset <= record.size() && record.size() - offset >= PorWordSize) {
        StorePorWord(record.data() + offset, value);
    }
}

// The count word at countOffset: as many items of itemSize bytes as it asks
// for and the record holds after it; 0 for a missing or negative count.
inline std::size_t PorCountAt(std::span<const BYTE> record, std::size_t countOffset,
                              std::size_t itemSize) {
    const auto count = LoadPorWordAt(record, countOffset);
    if (!count || *count <= 0) {
        return 0;
    }
    const std::size_t room = (record.size() - countOffset - PorWordSize) / itemSize;
    return std::min(static_cast<std::size_t>(*count), room);
}
