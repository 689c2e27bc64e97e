#include "plugins/dxf/CDxfInsertEmitter.h"

#include "plugins/dxf/CDxfBlockList.h"
#include "plugins/dxf/CDxfCurveBudget.h"
#include "plugins/dxf/CDxfHeader.h"
#include "plugins/dxf/CPorControlPolygons.h"
#include "plugins/dxf/CPorStream.h"
#include "plugins/dxf/CPorTransform.h"
#include "plugins/dxf/DxfBlockColor.h"
#include "plugins/dxf/DxfGeometry.h"
#include "plugins/dxf/PorRecordsInPlace.h"
#include "por/PorRecordBuilder.h"
#include "por/PorRecords.h"

#include <algorithm>
#include <limits>
#include <span>
#include <stdexcept>

namespace {

std::size_t SaturatingAdd(std::size_t a, std::size_t b) {
    return b > std::numeric_limits<std::size_t>::max() - a ? std::numeric_limits<std::size_t>::max()
                                                           : a + b;
}

// The record that holds a resolved reference's copy, beside the copy.
CDxfInsertEmitter::Copies Reference() {
    static const std::size_t bytes = [] {
        PorRecordBuilder record(PorInsert::Type);
        record.Append(PorInsert::Children, std::span<const BYTE>());
        record.Set(PorInsert::Id, CString());
        record.Set(PorInsert::Layer, CString("0"));
        return record.Size();
    }();
    return {bytes, 1};
}

// A copy of the block in its reference.
CDxfInsertEmitter::Copies Placed(const CDxfInsertEmitter::Copies& block) {
    CDxfInsertEmitter::Copies copies = block;
    return copies += Reference();
}

CDxfInsertEmitter::Copies Held(const CPorStream& block) {
    return {block.ByteCount(), block.NestedRecordCount()};
}

} // namespace

CDxfInsertEmitter::Copies& CDxfInsertEmitter::Copies::operator+=(const Copies& other) {
    bytes = SaturatingAdd(bytes, other.bytes);
    records = SaturatingAdd(records, other.records);
    return *this;
}

CDxfInsertEmitter::Copies CDxfInsertEmitter::BudgetFor(std::size_t fileBytes) {
    Copies budget = DefaultBudget;
    const std::size_t largest = std::numeric_limits<std::size_t>::max() / 32;
    return budget += {std::min(fileBytes, largest) * 32, fileBytes / 4};
}

bool CDxfInsertEmitter::WriteInsert(const CDxfPendingInsert& insert, const CString& layer,
                                    const CString& id, CPorStream& target) {
    if (target.IsBlock()) {
        target.AddPendingInsert(insert);
        return true;
    }
    const CPorStream* block = Prepared(insert.blockName.view());
    if (!block) {
        return false;
    }
    Take(Placed(Held(*block)));
    Write(insert, *block, layer, id, target);
    return true;
}

// A reference nested too deep, or closing a cycle, is dropped.
bool CDxfInsertEmitter::IsCut(const CPorStream* inserted, int depth,
                              const std::vector<const CPorStream*>& open) {
    return depth >= MaxDepth || std::ranges::find(open, inserted) != open.end();
}

void CDxfInsertEmitter::Take(const Copies& copies) {
    m_taken += copies;
    if (m_taken.Exceed(m_budget)) {
        throw std::length_error("block references expand beyond the memory budget");
    }
}

// Blocks that insert the next many times over are refused from their sizes
// alone, before a byte is copied; copying up to the budget first would take
// seconds.
const CPorStream* CDxfInsertEmitter::Prepared(std::string_view name) {
    CPorStream* block = m_blocks.Find(name);
    if (!block) {
        return nullptr;
    }
    if (!m_done.contains(block)) {
        std::vector<const CPorStream*> open;
        Expanded(*block, 0, open);
        Resolve(*block, 0);
    }
    return block->ByteCount() != 0 ? block : nullptr;
}

// What the block will hold once its references are resolved, cut where
// Resolve cuts them: the copies with the records that hold them (a fan-out
// of small blocks is mostly those), and the drawings of dimensions whose
// block is missing or empty. The copies that resolving a block not yet
// reckoned makes are taken from the budget, each one's size as Write will
// find it.
CDxfInsertEmitter::Copies CDxfInsertEmitter::Expanded(const CPorStream& block, int depth,
                                                      std::vector<const CPorStream*>& open) {
    if (const auto known = m_expanded.find(&block); known != m_expanded.end()) {
        return known->second;
    }
    Copies total = Held(block);
    Copies copies;
    open.push_back(&block);
    for (const CDxfPendingInsert& insert : block.PendingInserts()) {
        const CPorStream* inserted = m_blocks.Find(insert.blockName.view());
        if (inserted && IsCut(inserted, depth, open)) {
            continue;
        }
        // Resolve writes no reference to a block that stays empty.
        const Copies copy = inserted ? Expanded(*inserted, depth + 1, open) : Copies{};
        if (copy.bytes != 0) {
            copies += Placed(copy);
        } else if (insert.missingBlockDrawing) {
            // Drawn once, as the block's own records are.
            total += Held(*insert.missingBlockDrawing);
        }
    }
    open.pop_back();
    total += copies;
    m_expanded.emplace(&block, total);
    // Their records count where the drawing places the block.
    Take({copies.bytes, 0});
    return total;
}

void CDxfInsertEmitter::Resolve(CPorStream& block, int depth) {
    if (m_done.contains(&block)) {
        return;
    }
    m_open.push_back(&block);
    for (const CDxfPendingInsert& insert : block.TakePendingInserts()) {
        CPorStream* inserted = m_blocks.Find(insert.blockName.view());
        if (inserted && IsCut(inserted, depth, m_open)) {
            ++m_cut;
            continue;
        }
        if (inserted) {
            Resolve(*inserted, depth + 1);
        }
        if (inserted && inserted->ByteCount() != 0) {
            Write(insert, *inserted, CString("0"), CString(), block);
        } else if (insert.missingBlockDrawing) {
            // As outside any block, a dimension whose block is missing or
            // empty is drawn from its own groups.
            block.AppendRecords(*insert.missingBlockDrawing);
        }
    }
    m_open.pop_back();
    m_done.insert(&block);
}

void CDxfInsertEmitter::Write(const CDxfPendingInsert& insert, const CPorStream& block,
                              const CString& layer, const CString& id, CPorStream& target) {
    const double scale = m_header.scale;
    const double x = scale * insert.x;
    const double y = scale * insert.y;
    const CPorBounds& bounds = block.Bounds();
    if (!bounds.empty) {
        // All four corners: under rotation any of them may be outermost.
        for (POINT corner : {POINT{bounds.minX, bounds.minY}, POINT{bounds.maxX, bounds.minY},
                             POINT{bounds.maxX, bounds.maxY}, POINT{bounds.minX, bounds.maxY}}) {
            RotateScalePoint(corner, x, y, insert.xScale, insert.yScale, insert.rotation,
                             m_header.scale);
            target.ExtendBounds(corner.x, corner.y);
        }
    }

    const std::span<BYTE> copy = target.AppendReference(block, id, layer);
    CPorStream::Place(
        copy, block.RecordCount(),
        CPorTransform(x, y, insert.xScale, insert.yScale, insert.rotation, m_header.scale));
    if (target.IsBlock()) {
        target.AddCurveWork(block.CurveWork(), block.CurveCount());
    } else if (m_curves && block.CurveCount() != 0 &&
               !m_curves->TakeWork(block.CurveWork(), block.CurveCount())) {
        CPorControlPolygons::Draw(copy, block.RecordCount());
    }
    ForEachPorRecord(copy, block.RecordCount(), [&](std::span<BYTE> record) {
        PushDownBlockColor(insert.color, record, false);
    });
}
