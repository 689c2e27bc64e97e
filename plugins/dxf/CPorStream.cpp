/*
 * Builds the byte stream of one section's POR records and keeps two counts beside the bytes:
 * top-level records, and records including those copied inside block references. Each append
 * raises both counts together, and TakeRecords resets them along with the bytes. AppendReference
 * copies a whole block into a new reference record and returns the copy for the caller to place.
 */
#include "plugins/dxf/CPorStream.h"

#include "platform/mfc/Cp932.h"
#include "plugins/dxf/CPorTransform.h"
#include "plugins/dxf/PorRecordsInPlace.h"
#include "por/PorLayout.h"
#include "por/PorRecords.h"
#include "por/PorWord.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

void CPorStream::AppendRecord(const PorRecordBuilder& record) {
    m_body.Append(record);
    ++m_recordCount;
    ++m_nestedRecordCount;
}

void CPorStream::AppendRecordBytes(std::span<const BYTE> record) {
    m_body.Append(record);
    ++m_recordCount;
    ++m_nestedRecordCount;
}

void CPorStream::AppendRecords(const CPorStream& other) {
    m_body.Append(other.Data());
    m_recordCount += other.RecordCount();
    m_nestedRecordCount += other.NestedRecordCount();
    // Only a box that holds a point is merged, by its two opposite corners.
    if (!other.m_bounds.empty) {
        m_bounds.Extend(other.m_bounds.minX, other.m_bounds.minY);
        m_bounds.Extend(other.m_bounds.maxX, other.m_bounds.maxY);
    }
}

PorBlockWriter CPorStream::TakeRecords() {
    m_recordCount = 0;
    m_nestedRecordCount = 0;
    // Bounds, pending inserts and infinite lines stay; only the bytes and the counts go.
    return std::exchange(m_body, {});
}

void CPorStream::Fit() {
    m_body.Fit();
    m_pending.shrink_to_fit();
    m_infiniteLines.shrink_to_fit();
}

void CPorStream::AddPendingInsert(CDxfPendingInsert insert) {
    const std::string_view name = insert.blockName.view();
    std::size_t kept = 0;
    // The cut falls between whole CP932 characters: with a limit of 8 and a two-byte character
    // starting at byte 7, that character would end past 8, so 7 bytes are kept.
    while (kept < name.size()) {
        const auto length = static_cast<std::size_t>(Cp932::CharLength(name, kept));
        if (kept + length > static_cast<std::size_t>(CDxfPendingInsert::MaxNameLength)) {
            break;
        }
        kept += length;
    }
    insert.blockName = CString(name.substr(0, kept));
    m_pending.push_back(std::move(insert));
}

void CPorStream::ExtendBounds(const CPorBounds& box, const CPorTransform& transform) {
    // All four corners are needed, since a rotation can carry any of them to the new extremes.
    for (POINT corner : {POINT{box.minX, box.minY}, POINT{box.maxX, box.minY},
                         POINT{box.maxX, box.maxY}, POINT{box.minX, box.maxY}}) {
        transform.Place(corner);
        m_bounds.Extend(corner);
    }
}

std::vector<BYTE> CPorStream::Transform(const CPorTransform& transform) const {
    std::vector<BYTE> copy(Data().begin(), Data().end());
    Place(copy, m_recordCount, transform);
    return copy;
}

void CPorStream::Place(std::span<BYTE> records, unsigned count, const CPorTransform& transform) {
    ForEachPorRecord(records, count, [&](std::span<BYTE> record) { transform.Apply(record); });
}

std::span<BYTE> CPorStream::AppendReference(const CPorStream& block, const CString& id,
                                            const CString& layer) {
    // The reference without its children, then their room: they go between
    // the fixed part and the strings, moving the size and every string up.
    PorRecordBuilder shell(PorInsert::Type);
    shell.SetLong(PorInsert::Children.word, static_cast<LONG>(block.RecordCount()));
    shell.Set(PorInsert::Id, id);
    shell.Set(PorInsert::Layer, layer);
    const std::span<const BYTE> empty = shell.Bytes();
    const std::size_t children = block.ByteCount();
    // The whole record's size must fit in the LONG size word.
    if (children > static_cast<std::size_t>(std::numeric_limits<LONG>::max()) - empty.size()) {
        throw std::length_error("POR record too large");
    }
    std::array<BYTE, PorInsert::FixedSize> head;
    std::copy_n(empty.begin(), head.size(), head.begin());
    const auto moveUp = [&](int word) {
        BYTE* at = head.data() + PorByteOf(word);
        StorePorWord(at, LoadPorWord(at) + static_cast<LONG>(children));
    };
    // With a 40-byte block, a size of 100 becomes 140, and each string field's offset word rises
    // by 40, as the children now sit in front of the strings.
    moveUp(1); // the size
    for (const PorFieldInfo& field : FindPorLayout(PorInsert::Type)->fields) {
        if (field.kind == PorFieldKind::String) {
            moveUp(field.word + 1);
        }
    }
    const std::size_t start = m_body.Data().size() + head.size();
    m_body.Append(head);
    m_body.Append(block.Data());
    m_body.Append(empty.subspan(head.size()));
    ++m_recordCount;
    // The reference counts once at top level; in the nested count it adds itself plus every record
    // nested in the block.
    m_nestedRecordCount += 1 + block.NestedRecordCount();
    return m_body.MutableData().subspan(start, children);
}
