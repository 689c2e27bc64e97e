#pragma once
// Writes block references: one record holding a placed copy of every record
// of the block, the by-block colours taken from the reference. References
// inside a BLOCK wait in their stream until the block is first placed outside
// any block, when every block has been read; then they are resolved depth
// first, so a block may insert one defined after it, and a block never
// placed costs no copies.
//
// A reference that would make a block contain itself is cut once for all
// placements (CDxfBlockGraph). Nesting is counted along each path from the
// reference outside any block: references more than PorInsert::MaxNesting
// levels below it are left out, wherever the path enters the blocks and in
// whatever order the drawing places them. Both cuts count as left out in
// every copy. A block has one plan, shared by every placement, for all the
// depths its nesting fits in, and one more for each depth that cuts it; a
// plan is made only where a placement reaches it. Its resolved records are
// kept only where they are copied more than once: for a placement outside
// any block, and for a block its plan places several times; elsewhere they
// are written for the one copy and let go. So planning costs what the file
// holds and what the drawing places, and the copies kept are no more than
// those the drawing holds.
//
// What the placements outside any block copy is bounded by a budget of what
// the program can hold and draw: the copies' bytes, their records, the bytes
// of the objects the program makes of them and the work of painting those
// (PorRecordPrice). The placements are kept in file order while they fit.
// The first that does not keeps what fits of it: its block's records, then
// its references in the block's order while they fit, the first that does
// not likewise down to PartLevels levels, and nothing after that. Every
// later placement is cut. What is cut is counted by the elements it would
// have drawn.
//
// Escape, asked now and then while the copies are made, ends the placement
// being made with nothing of it written; it and every later one are cut.

#include "platform/mfc/CString.h"
#include "plugins/dxf/CDxfBlockGraph.h"
#include "plugins/dxf/CDxfCopies.h"
#include "plugins/dxf/CDxfPendingInsert.h"
#include "plugins/dxf/SaturatingCount.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

class CDxfBlockList;
class CDxfCurveBudget;
class CDxfProgress;
class CPorStream;
struct CDxfHeader;

class CDxfInsertEmitter {
public:
    using Copies = CDxfCopies;
    // A budget of so much memory holds one record for each this many bytes
    // of it, the copies' bytes up to a quarter of it and the program's
    // objects made of them up to half.
    static constexpr std::size_t RecordCost = 512;
    // The paint of what the placements copy, in points stroked: some six
    // seconds of a core at the zoom that shows it all, on any machine.
    static constexpr std::size_t PaintWork = 30'000'000;
    static Copies BudgetOf(std::size_t memory);
    // The memory the copies of one conversion may take: an eighth of what
    // the process is given, and never less than a plain drawing of two
    // million objects takes, 1 GiB, where a quarter of it holds that.
    static std::size_t MemoryFor(std::size_t machineMemory);
    static Copies DefaultBudget();

    // With a curve budget, each placement of a block outside any block
    // takes the work of the block's curves from it; a placement beyond it
    // draws them as their control polygons.
    CDxfInsertEmitter(const CDxfHeader& header, const CDxfBlockList& blocks,
                      Copies budget = DefaultBudget(), CDxfCurveBudget* curves = nullptr);
    ~CDxfInsertEmitter();
    // The conversion whose Escape ends the placements.
    void StopOn(CDxfProgress& progress) { m_progress = &progress; }
    // The levels of references a placement too large for what is left of
    // the budget keeps part of: each level copies the part below it once
    // more, so a deep chain of parts would copy the budget over and over.
    static constexpr std::size_t PartLevels = 4;
    // Records copied between two questions of Escape: a question costs a
    // call into the key state, a copy of a record far less.
    static constexpr std::size_t RecordsPerQuestion = 4096;

    // In a BLOCK the reference waits; elsewhere it is written when its block
    // exists and holds records once its references are resolved, which this
    // does when they wait, and dropped otherwise (false). Of a placement
    // that does not fit in what is left of the budget, what fits is kept
    // (false when nothing does); every later one is cut (false).
    bool WriteInsert(const CDxfPendingInsert& insert, const CString& layer, const CString& id,
                     CPorStream& target);
    // References inside blocks cut for nesting too deep or for closing a
    // loop, in every copy placed, and the elements of the placements cut for
    // the budget: the drawing loses what they place, so the user is told.
    std::size_t LeftOut() const { return SaturatingSum(m_cut, m_beyondBudget); }
    // The elements the placements cut because the budget could not hold
    // them would have drawn, their references included.
    std::size_t BeyondBudget() const { return m_beyondBudget; }
    // Whether the first placement cut for the budget was beyond its record
    // limit, rather than only its bytes, objects or paint.
    bool CutForRecords() const { return m_cutForRecords; }
    // The references cut inside blocks for nesting too deep or closing a loop.
    std::size_t NestingCut() const { return m_cut; }
    // The work of planning so far: each waiting reference classified, each
    // block a plan reckons with and each step a resolving takes.
    std::size_t Planned() const { return SaturatingSum(m_graph.Classified(), m_planned); }
    const Copies& Budget() const { return m_budget; }
    // The copies taken from the budget so far: those in the drawing and the
    // resolved blocks kept for them.
    const Copies& Taken() const { return m_taken; }

private:
    // A block with its references as they are to be resolved.
    struct Plan {
        std::size_t node = 0;
        // The levels of nesting left below the block, at most its height.
        std::size_t levels = 0;
        // What the block holds once resolved.
        Copies held;
        // References cut inside it, those in the copies it holds included.
        std::size_t leftOut = 0;
        bool made = false;
        // Kept where it is copied more than once; none for a block whose
        // references place nothing.
        std::unique_ptr<CPorStream> resolved;
    };

    // Whether copies to be made fit in what is left of the budget.
    bool Fits(const Copies& copies) const;
    // Adds copies to be made to the tally; beyond the budget it throws
    // std::length_error and adds nothing.
    void Take(const Copies& copies);
    // What a placement of the plan takes: its copies and their reference,
    // and the plan's records kept for it where it is shared and not yet kept.
    Copies Cost(const Plan& plan, bool shared) const;
    // Adds planning work to the tally, likewise.
    void Reckon(std::size_t work);
    void CheckWork() const;
    // Counts records about to be copied and asks Escape once
    // RecordsPerQuestion were counted since the last question; throws Stop
    // when the conversion is to end.
    void AskToGoOn(std::size_t records);
    struct Stop {};
    // What the block holds, its references resolved with so many levels of
    // nesting left below it, reckoned before any copy is made.
    Plan& PlanOf(std::size_t node, std::size_t levels);
    // Writes a reference to the plan's block, its references resolved: from
    // the records kept for the plan when it is copied more than once
    // (shared), else from records resolved for this copy alone.
    void Place(const CDxfPendingInsert& reference, Plan& plan, bool shared, const CString& layer,
               const CString& id, CPorStream& target);
    // The block's records with its references written as planned, on layer
    // "0" without an identifier.
    std::unique_ptr<CPorStream> Resolve(const Plan& plan);
    // The part of the plan's block that fits in what is left of the budget,
    // taken from it, with the reference that will hold it, parts of
    // references kept to so many levels; none when it would hold nothing.
    std::unique_ptr<CPorStream> ResolvePart(const Plan& plan, std::size_t levels);
    void Write(const CDxfPendingInsert& insert, const CPorStream& block, const CString& layer,
               const CString& id, CPorStream& target);

    const CDxfHeader& m_header;
    const CDxfBlockList& m_blocks;
    CDxfBlockGraph m_graph;
    Copies m_budget;
    CDxfCurveBudget* m_curves;
    // Every copy is taken from the budget before it is made.
    Copies m_taken;
    std::size_t m_planned = 0;
    std::size_t m_cut = 0;
    std::size_t m_beyondBudget = 0;
    bool m_cutForRecords = false;
    CDxfProgress* m_progress = nullptr;
    // Records copied since Escape was asked last.
    std::size_t m_unasked = 0;
    // By block and the levels left below it, those beyond its height
    // counted as its height: one plan serves them all.
    std::unordered_map<std::size_t, Plan> m_plans;
};
