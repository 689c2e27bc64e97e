#pragma once
// Walks over records that are changed in place, one after the other as a
// block or an insert holds them. A record that does not frame ends the walk:
// nothing after it can be found.

#include "plugins/dxf/PorWordAt.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"

#include <cstddef>
#include <span>

// Hands each of the first count records of the span to visit.
template <typename Visit>
void ForEachPorRecord(std::span<BYTE> records, std::size_t count, Visit&& visit) {
    for (std::size_t i = 0; i < count; ++i) {
        const auto record = PorRecord::Frame(records);
        if (!record) {
            return;
        }
        visit(records.first(record->Size()));
        records = records.subspan(record->Size());
    }
}

// Hands each child record of an insert record to visit.
template <typename Visit> void ForEachPorChild(std::span<BYTE> insert, Visit&& visit) {
    const auto count = LoadPorWordAt(insert, PorByteOf(PorInsert::Children.word));
    if (count && *count > 0) {
        ForEachPorRecord(insert.subspan(PorByteOf(PorInsert::Children.word + 1)),
                         static_cast<std::size_t>(*count), visit);
    }
}
