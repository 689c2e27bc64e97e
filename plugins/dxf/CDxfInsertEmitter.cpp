#include "plugins/dxf/CDxfInsertEmitter.h"

#include "plugins/dxf/CDxfBlockList.h"
#include "plugins/dxf/CDxfCurveBudget.h"
#include "plugins/dxf/CDxfHeader.h"
#include "plugins/dxf/CDxfProgress.h"
#include "plugins/dxf/CPorControlPolygons.h"
#include "plugins/dxf/CPorStream.h"
#include "plugins/dxf/CPorTransform.h"
#include "plugins/dxf/DxfBlockColor.h"
#include "plugins/dxf/DxfGeometry.h"
#include "plugins/dxf/MachineMemory.h"
#include "plugins/dxf/PorRecordsInPlace.h"
#include "plugins/dxf/SaturatingCount.h"
#include "por/PorRecordBuilder.h"
#include "por/PorRecordPrice.h"
#include "por/PorRecords.h"

#include <algorithm>
#include <span>
#include <stdexcept>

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
    const PorRecordPrice price = PorRecordPrice::Of(PorInsert::Type, bytes);
    return {bytes, 1, price.held, price.drawn};
}

// A copy of the block in its reference.
CDxfInsertEmitter::Copies Placed(const CDxfInsertEmitter::Copies& block) {
    CDxfInsertEmitter::Copies copies = block;
    return copies += Reference();
}

constexpr std::size_t Depths = PorInsert::MaxNesting + 1;

// A block's records, its references still to be written.
std::unique_ptr<CPorStream> OwnRecordsOf(const CPorStream& block) {
    auto records = std::make_unique<CPorStream>();
    records->SetName(block.Name());
    records->AppendRecords(block);
    records->AddCurveWork(block.CurveWork(), block.CurveCount());
    return records;
}

} // namespace

CDxfInsertEmitter::Copies CDxfInsertEmitter::BudgetOf(std::size_t memory) {
    return {memory / 4, memory / RecordCost, memory / 2, PaintWork};
}

std::size_t CDxfInsertEmitter::MemoryFor(std::size_t machineMemory) {
    constexpr std::size_t TwoMillionObjects = std::size_t{1} << 30;
    // Where nothing tells the memory, the least machine's.
    if (machineMemory == 0)
        return TwoMillionObjects;
    return std::max(machineMemory / 8, std::min(TwoMillionObjects, machineMemory / 4));
}

CDxfInsertEmitter::Copies CDxfInsertEmitter::DefaultBudget() {
    return BudgetOf(MemoryFor(MachineMemory()));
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
    if (m_progress && m_progress->Cancelled()) {
        return false;
    }
    // What a placement cut would have drawn, counted in elements; one whose
    // plan is beyond the work budget counts as the one element it is.
    std::size_t elements = 1;
    try {
        const std::size_t node = m_graph.Walked(*block);
        CheckWork();
        Plan& plan = PlanOf(node, PorInsert::MaxNesting);
        if (plan.held.bytes == 0) {
            m_cut = SaturatingSum(m_cut, plan.leftOut);
            return false;
        }
        const Copies placed = Placed(plan.held);
        elements = placed.records;
        // Once a placement did not fit, the rest are cut too: what the
        // drawing shows of its placements is the first of them in file order.
        if (m_beyondBudget == 0 && Fits(Cost(plan, true))) {
            Take(placed);
            Place(insert, plan, true, layer, id, target);
            m_cut = SaturatingSum(m_cut, plan.leftOut);
            return true;
        }
        if (m_beyondBudget == 0) {
            m_cutForRecords = SaturatingSum(m_taken.records, elements) > m_budget.records;
            // The first that does not fit keeps what fits of it.
            const std::size_t before = m_taken.records;
            std::unique_ptr<CPorStream> part = ResolvePart(plan, PartLevels);
            if (part) {
                Write(insert, *part, layer, id, target);
            }
            const std::size_t kept = m_taken.records - before;
            m_beyondBudget = SaturatingSum(m_beyondBudget, elements - std::min(elements, kept));
            return part != nullptr;
        }
    } catch (const std::length_error&) {
        // Nothing of the placement was written. Planning is bounded by the
        // record limit.
        m_cutForRecords = m_cutForRecords || m_beyondBudget == 0;
    } catch (const Stop&) {
        // Nor here: the copies are asked before the target's is made.
        return false;
    }
    m_beyondBudget = SaturatingSum(m_beyondBudget, elements);
    return false;
}

bool CDxfInsertEmitter::Fits(const Copies& copies) const {
    Copies sum = m_taken;
    sum += copies;
    return !sum.Exceed(m_budget);
}

void CDxfInsertEmitter::Take(const Copies& copies) {
    if (!Fits(copies)) {
        throw std::length_error("block references expand beyond the memory budget");
    }
    m_taken += copies;
}

CDxfInsertEmitter::Copies CDxfInsertEmitter::Cost(const Plan& plan, bool shared) const {
    Copies cost = Placed(plan.held);
    if (shared && !plan.resolved && !m_graph.At(plan.node).steps.empty()) {
        cost += {plan.held.bytes, 0};
    }
    return cost;
}

void CDxfInsertEmitter::Reckon(std::size_t work) {
    m_planned = SaturatingSum(m_planned, work);
    CheckWork();
}

void CDxfInsertEmitter::AskToGoOn(std::size_t records) {
    m_unasked = SaturatingSum(m_unasked, records);
    if (!m_progress || m_unasked < RecordsPerQuestion) {
        return;
    }
    m_unasked = 0;
    if (!m_progress->Continue()) {
        throw Stop();
    }
}

void CDxfInsertEmitter::CheckWork() const {
    if (Planned() > m_budget.records) {
        throw std::length_error("block references nest beyond the work budget");
    }
}

// Blocks that insert the next many times over are cut from their sizes
// alone, before a byte is copied; copying up to the budget first would take
// seconds. A plan counts the copies with the records that hold them (a
// fan-out of small blocks is mostly those), and the drawings of dimensions
// whose block is missing or empty.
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
    plan.made = true;
    return plan;
}

void CDxfInsertEmitter::Place(const CDxfPendingInsert& reference, Plan& plan, bool shared,
                              const CString& layer, const CString& id, CPorStream& target) {
    const CDxfBlockGraph::Node& node = m_graph.At(plan.node);
    if (node.steps.empty()) {
        Write(reference, *node.block, layer, id, target);
        return;
    }
    if (!plan.resolved && shared) {
        // Kept as long as the conversion: its bytes count as the copies do.
        Take({plan.held.bytes, 0});
        plan.resolved = Resolve(plan);
    }
    if (plan.resolved) {
        Write(reference, *plan.resolved, layer, id, target);
        return;
    }
    const std::unique_ptr<CPorStream> once = Resolve(plan);
    Write(reference, *once, layer, id, target);
}

std::unique_ptr<CPorStream> CDxfInsertEmitter::Resolve(const Plan& plan) {
    const CDxfBlockGraph::Node& node = m_graph.At(plan.node);
    const CPorStream& block = *node.block;
    Reckon(node.steps.size());
    std::unique_ptr<CPorStream> resolved = OwnRecordsOf(block);
    for (const CDxfBlockGraph::Step& step : node.steps) {
        const CDxfPendingInsert& reference = block.PendingInserts()[step.reference];
        if (step.target != CDxfBlockGraph::NoTarget) {
            // None where nesting is cut.
            if (plan.levels == 0) {
                continue;
            }
            const CDxfBlockGraph::Target& target = node.targets[step.target];
            Plan& inserted = PlanOf(target.node, plan.levels - 1);
            if (inserted.held.bytes != 0) {
                Place(reference, inserted, target.references > 1, CString("0"), CString(),
                      *resolved);
                continue;
            }
        }
        // As outside any block, a dimension whose block is missing or empty
        // is drawn from its own groups.
        if (reference.missingBlockDrawing) {
            resolved->AppendRecords(*reference.missingBlockDrawing);
        }
    }
    return resolved;
}

std::unique_ptr<CPorStream> CDxfInsertEmitter::ResolvePart(const Plan& plan, std::size_t levels) {
    const CDxfBlockGraph::Node& node = m_graph.At(plan.node);
    const CPorStream& block = *node.block;
    // The block's own records and the reference that holds them go whole.
    Copies own = node.own;
    own += Reference();
    if (!Fits(own)) {
        return nullptr;
    }
    const Copies before = m_taken;
    Take(own);
    Reckon(node.steps.size());
    std::unique_ptr<CPorStream> part = OwnRecordsOf(block);
    for (const CDxfBlockGraph::Step& step : node.steps) {
        const CDxfPendingInsert& reference = block.PendingInserts()[step.reference];
        if (step.target == CDxfBlockGraph::NoTarget) {
            // Its drawing came with the block's own records.
            if (reference.missingBlockDrawing) {
                part->AppendRecords(*reference.missingBlockDrawing);
            }
            continue;
        }
        if (plan.levels == 0) {
            continue;
        }
        const CDxfBlockGraph::Target& target = node.targets[step.target];
        Plan& inserted = PlanOf(target.node, plan.levels - 1);
        if (inserted.held.bytes == 0) {
            if (!reference.missingBlockDrawing) {
                continue;
            }
            const Copies drawing = Copies::Of(*reference.missingBlockDrawing);
            if (!Fits(drawing)) {
                break;
            }
            Take(drawing);
            part->AppendRecords(*reference.missingBlockDrawing);
            continue;
        }
        const bool shared = target.references > 1;
        if (Fits(Cost(inserted, shared))) {
            Take(Placed(inserted.held));
            Place(reference, inserted, shared, CString("0"), CString(), *part);
            continue;
        }
        // The first reference that does not fit keeps what fits of it; the
        // rest of the block is cut.
        if (levels > 1) {
            if (std::unique_ptr<CPorStream> inner = ResolvePart(inserted, levels - 1)) {
                Write(reference, *inner, CString("0"), CString(), *part);
            }
        }
        break;
    }
    // A reference with nothing in it would draw nothing.
    if (part->RecordCount() == 0) {
        m_taken = before;
        return nullptr;
    }
    return part;
}

void CDxfInsertEmitter::Write(const CDxfPendingInsert& insert, const CPorStream& block,
                              const CString& layer, const CString& id, CPorStream& target) {
    AskToGoOn(block.NestedRecordCount());
    const double scale = m_header.scale;
    const double x = scale * insert.x;
    const double y = scale * insert.y;
    const std::span<BYTE> copy = target.AppendReference(block, id, layer);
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
