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
#include "plugins/dxf/SaturatingCount.h"
#include "por/PorRecordBuilder.h"
#include "por/PorRecords.h"

#include <algorithm>
#include <limits>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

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

constexpr std::size_t Depths = PorInsert::MaxNesting + 1;

} // namespace

CDxfInsertEmitter::Copies CDxfInsertEmitter::BudgetFor(std::size_t fileBytes) {
    Copies budget = DefaultBudget;
    const std::size_t largest = std::numeric_limits<std::size_t>::max() / 32;
    return budget += {std::min(fileBytes, largest) * 32, fileBytes / 4};
}

CDxfInsertEmitter::CDxfInsertEmitter(const CDxfHeader& header, const CDxfBlockList& blocks,
                                     Copies budget, CDxfCurveBudget* curves)
    : m_header(header), m_blocks(blocks), m_graph(blocks), m_budget(budget), m_curves(curves) {}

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
    const std::size_t node = m_graph.Walked(*block);
    CheckWork();
    Plan& plan = PlanOf(node, PorInsert::MaxNesting);
    m_cut = SaturatingSum(m_cut, plan.leftOut);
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

void CDxfInsertEmitter::Reckon(std::size_t work) {
    m_planned = SaturatingSum(m_planned, work);
    CheckWork();
}

void CDxfInsertEmitter::CheckWork() const {
    if (Planned() > m_budget.records) {
        throw std::length_error("block references nest beyond the work budget");
    }
}

// Blocks that insert the next many times over are refused from their sizes
// alone, before a byte is copied; copying up to the budget first would take
// seconds. A plan counts the copies with the records that hold them (a
// fan-out of small blocks is mostly those), and the drawings of dimensions
// whose block is missing or empty. It reckons with each block its
// references place once, however many of them place it.
CDxfInsertEmitter::Plan& CDxfInsertEmitter::PlanOf(std::size_t node, std::size_t levels) {
    const CDxfBlockGraph::Node& block = m_graph.At(node);
    levels = std::min(levels, block.height);
    Plan& plan = m_plans[node * Depths + levels];
    if (plan.made) {
        return plan;
    }
    Reckon(1 + block.targets.size());
    plan.node = node;
    plan.levels = levels;
    plan.held = block.own;
    plan.leftOut = block.loops;
    Copies copies;
    for (const CDxfBlockGraph::Target& target : block.targets) {
        if (levels == 0) {
            plan.leftOut = SaturatingSum(plan.leftOut, target.references);
            continue;
        }
        const Plan& placed = PlanOf(target.node, levels - 1);
        plan.leftOut =
            SaturatingSum(plan.leftOut, SaturatingProduct(placed.leftOut, target.references));
        // Resolving writes no reference to a block that stays empty.
        if (placed.held.bytes != 0) {
            copies += Placed(placed.held).Times(target.references);
        } else {
            plan.held += target.drawings;
        }
    }
    plan.held += copies;
    // Their records count where the drawing places the block.
    Take({copies.bytes, 0});
    plan.made = true;
    return plan;
}

const CPorStream& CDxfInsertEmitter::Resolved(Plan& plan) {
    const CDxfBlockGraph::Node& node = m_graph.At(plan.node);
    const CPorStream& block = *node.block;
    if (node.steps.empty()) {
        return block;
    }
    if (!plan.resolved) {
        Reckon(node.steps.size());
        // The plans of the blocks placed, none where nesting is cut.
        std::vector<Plan*> placed(node.targets.size());
        if (plan.levels != 0) {
            std::ranges::transform(node.targets, placed.begin(),
                                   [&](const CDxfBlockGraph::Target& target) {
                                       return &PlanOf(target.node, plan.levels - 1);
                                   });
        }
        auto resolved = std::make_unique<CPorStream>();
        resolved->SetName(block.Name());
        resolved->AppendRecords(block);
        resolved->AddCurveWork(block.CurveWork(), block.CurveCount());
        for (const CDxfBlockGraph::Step& step : node.steps) {
            const CDxfPendingInsert& reference = block.PendingInserts()[step.reference];
            Plan* inserted =
                step.target != CDxfBlockGraph::NoTarget ? placed[step.target] : nullptr;
            if (inserted && inserted->held.bytes != 0) {
                Write(reference, Resolved(*inserted), CString("0"), CString(), *resolved);
            } else if ((inserted || step.target == CDxfBlockGraph::NoTarget) &&
                       reference.missingBlockDrawing) {
                // As outside any block, a dimension whose block is missing or
                // empty is drawn from its own groups.
                resolved->AppendRecords(*reference.missingBlockDrawing);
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
