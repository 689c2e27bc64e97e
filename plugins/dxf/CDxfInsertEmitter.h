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
// depths its nesting fits in, and one more for each depth that cuts it; so
// planning costs what the file holds, and copying what the drawing places.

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
class CPorStream;
struct CDxfHeader;

class CDxfInsertEmitter {
public:
    using Copies = CDxfCopies;
    // What all block references of one conversion may copy; a drawing that
    // asks for more (blocks that insert the next many times over) is refused
    // with std::length_error rather than exhausting the memory and the time.
    // The program makes an object of every record placed, at about a
    // microsecond and 400 bytes each: half a million open within a second
    // and 200 MB, whatever a small file asks. The records also bound the
    // work of planning: the references classified and reckoned with.
    static constexpr Copies DefaultBudget{std::size_t{64} << 20, 500000};
    // The budget of a drawing of that many bytes: beyond the default, a
    // quarter of a record and 32 bytes of copies for each byte of the file.
    // A large drawing holds its many references itself, each of 40 bytes at
    // least (writers spend some 150): it may place ten records with each,
    // and opens in a time that grows with its size.
    static Copies BudgetFor(std::size_t fileBytes);

    // With a curve budget, each placement of a block outside any block
    // takes the work of the block's curves from it; a placement beyond it
    // draws them as their control polygons.
    CDxfInsertEmitter(const CDxfHeader& header, const CDxfBlockList& blocks,
                      Copies budget = DefaultBudget, CDxfCurveBudget* curves = nullptr);
    ~CDxfInsertEmitter();

    void SetBudget(const Copies& budget) { m_budget = budget; }
    // In a BLOCK the reference waits; elsewhere it is written when its block
    // exists and holds records once its references are resolved, which this
    // does when they wait, and dropped otherwise (false). Copies beyond the
    // budget throw std::length_error.
    bool WriteInsert(const CDxfPendingInsert& insert, const CString& layer, const CString& id,
                     CPorStream& target);
    // References inside blocks cut for nesting too deep or for closing a
    // loop, in every copy placed: the drawing loses what they place, so the
    // user is told.
    std::size_t LeftOut() const { return m_cut; }
    // The work of planning so far: each waiting reference classified, each
    // block a plan reckons with and each step a plan resolves.
    std::size_t Planned() const { return SaturatingSum(m_graph.Classified(), m_planned); }
    // The copies taken from the budget so far.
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
        // Made at its first placement; none for a block whose references
        // place nothing.
        std::unique_ptr<CPorStream> resolved;
    };

    // Adds copies to be made to the tally; beyond the budget it throws
    // std::length_error.
    void Take(const Copies& copies);
    // Adds planning work to the tally, likewise.
    void Reckon(std::size_t work);
    void CheckWork() const;
    // What the block holds, its references resolved with so many levels of
    // nesting left below it, reckoned before any copy is made. The copies
    // its resolving makes are taken from the budget.
    Plan& PlanOf(std::size_t node, std::size_t levels);
    // The block's records with its references written as planned, on layer
    // "0" without an identifier.
    const CPorStream& Resolved(Plan& plan);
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
    // By block and the levels left below it, those beyond its height
    // counted as its height: one plan serves them all.
    std::unordered_map<std::size_t, Plan> m_plans;
};
