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

// A block with its references as they are to be resolved.
struct CDxfInsertEmitter::Plan {
    // For each waiting reference of the block, in order: the plan of the
    // block it places, or the dimension's own drawing put in its place, or
    // neither when it is cut or places nothing.
    struct Step {
        Plan* placed = nullptr;
        const CPorStream* drawing = nullptr;
    };

    const CPorStream* block = nullptr;
    std::vector<Step> steps;
    // What the block holds once resolved.
    Copies held;
    // References cut inside it, those in the copies it holds included.
    std::size_t leftOut = 0;
    // The levels of references nested in it.
    int height = 0;
    bool cutForDepth = false;
    bool cutForCycle = false;
    // Made at its first placement; none for a block without references.
    std::unique_ptr<CPorStream> resolved;
};

CDxfInsertEmitter::CDxfInsertEmitter(const CDxfHeader& header, const CDxfBlockList& blocks,
                                     Copies budget, CDxfCurveBudget* curves)
    : m_header(header), m_blocks(blocks), m_budget(budget), m_curves(curves) {}

CDxfInsertEmitter::~CDxfInsertEmitter() = default;

bool CDxfInsertEmitter::WriteInsert(const CDxfPendingInsert& insert, const CString& layer,
                                    const CString& id, CPorStream& target) {
    if (target.IsBlock()) {
        target.AddPendingInsert(insert);
        return true;
    }
    const CPorStream* block = m_blocks.Find(insert.blockName.view());
    if (!block) {
        return false;
    }
    Path path;
    Plan& plan = PlanOf(*block, PorInsert::MaxNesting, path);
    m_cut = SaturatingAdd(m_cut, plan.leftOut);
    if (plan.held.bytes == 0) {
        return false;
    }
    Take(Placed(plan.held));
    Write(insert, Resolved(plan), layer, id, target);
    return true;
}

void CDxfInsertEmitter::Take(const Copies& copies) {
    m_taken += copies;
    if (m_taken.Exceed(m_budget)) {
        throw std::length_error("block references expand beyond the memory budget");
    }
}

// Blocks that insert the next many times over are refused from their sizes
// alone, before a byte is copied; copying up to the budget first would take
// seconds. A plan counts the copies with the records that hold them (a
// fan-out of small blocks is mostly those), and the drawings of dimensions
// whose block is missing or empty.
//
// A plan is kept for the next placement unless a cycle was cut inside it:
// on another path into the cycle the cut falls elsewhere.
CDxfInsertEmitter::Plan& CDxfInsertEmitter::PlanOf(const CPorStream& block, int levels,
                                                   Path& path) {
    if (const auto whole = m_whole.find(&block);
        whole != m_whole.end() && whole->second->height <= levels) {
        return *whole->second;
    }
    if (const auto cut = m_cutShort.find({&block, levels}); cut != m_cutShort.end()) {
        return *cut->second;
    }
    // Plans not kept are made again on each path: blocks placing each other
    // many times over cannot make them without end.
    if (m_plans.size() >= m_budget.records) {
        throw std::length_error("block references nest beyond the work budget");
    }
    auto plan = std::make_unique<Plan>();
    plan->block = &block;
    plan->held = Held(block);
    Copies copies;
    path.push_back(&block);
    for (const CDxfPendingInsert& insert : block.PendingInserts()) {
        Plan::Step& step = plan->steps.emplace_back();
        const CPorStream* inserted = m_blocks.Find(insert.blockName.view());
        if (inserted) {
            if (std::ranges::find(path, inserted) != path.end()) {
                plan->cutForCycle = true;
                plan->leftOut = SaturatingAdd(plan->leftOut, 1);
                continue;
            }
            if (levels == 0) {
                plan->cutForDepth = true;
                plan->leftOut = SaturatingAdd(plan->leftOut, 1);
                continue;
            }
            Plan& placed = PlanOf(*inserted, levels - 1, path);
            plan->leftOut = SaturatingAdd(plan->leftOut, placed.leftOut);
            plan->cutForDepth = plan->cutForDepth || placed.cutForDepth;
            plan->cutForCycle = plan->cutForCycle || placed.cutForCycle;
            // Resolving writes no reference to a block that stays empty.
            if (placed.held.bytes != 0) {
                step.placed = &placed;
                copies += Placed(placed.held);
                plan->height = std::max(plan->height, placed.height + 1);
                continue;
            }
        }
        if (insert.missingBlockDrawing) {
            // Drawn once, as the block's own records are.
            step.drawing = insert.missingBlockDrawing.get();
            plan->held += Held(*step.drawing);
        }
    }
    path.pop_back();
    plan->held += copies;
    // Their records count where the drawing places the block.
    Take({copies.bytes, 0});
    Plan& made = *m_plans.emplace_back(std::move(plan));
    if (made.cutForCycle) {
        return made;
    }
    if (made.cutForDepth) {
        m_cutShort.emplace(std::pair{&block, levels}, &made);
    } else {
        m_whole.insert_or_assign(&block, &made);
    }
    return made;
}

const CPorStream& CDxfInsertEmitter::Resolved(Plan& plan) {
    const CPorStream& block = *plan.block;
    if (block.PendingInserts().empty()) {
        return block;
    }
    if (!plan.resolved) {
        auto resolved = std::make_unique<CPorStream>();
        resolved->SetName(block.Name());
        resolved->AppendRecords(block);
        resolved->AddCurveWork(block.CurveWork(), block.CurveCount());
        for (std::size_t i = 0; i < plan.steps.size(); ++i) {
            const Plan::Step& step = plan.steps[i];
            if (step.placed) {
                Write(block.PendingInserts()[i], Resolved(*step.placed), CString("0"), CString(),
                      *resolved);
            } else if (step.drawing) {
                // As outside any block, a dimension whose block is missing or
                // empty is drawn from its own groups.
                resolved->AppendRecords(*step.drawing);
            }
        }
        plan.resolved = std::move(resolved);
    }
    return *plan.resolved;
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
