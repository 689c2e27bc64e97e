#pragma once
// Words of a record changed in place, by byte offset: a word that does not
// lie wholly inside the record is read as nothing and left alone.

#include "por/PorWord.h"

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
