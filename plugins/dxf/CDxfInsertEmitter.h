#pragma once
// Writes block references: one record holding a placed copy of every record
// of the block, the by-block colours taken from the reference. References
// inside a BLOCK wait in their stream until the block is first placed outside
// any block, when every block has been read; then they are resolved depth
// first, so a block may insert one defined after it, and a block never
// placed costs no copies.
//
// Nesting is counted along each path from the reference outside any block:
// references more than PorInsert::MaxNesting levels below it, or that would
// make a block contain itself, are left out and counted, wherever the path
// enters the blocks and in whatever order the drawing places them. A block
// is resolved once for all the depths its nesting fits in, and once more
// for each depth that cuts it.

#include "platform/mfc/CString.h"
#include "plugins/dxf/CDxfPendingInsert.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CDxfBlockList;
class CDxfCurveBudget;
class CPorStream;
struct CDxfHeader;

class CDxfInsertEmitter {
public:
    // What copies of blocks take: their bytes, and the records the drawing
    // holds in them, nested ones included, each an object the program makes.
    // Sums saturate.
    struct Copies {
        std::size_t bytes = 0;
        std::size_t records = 0;

        Copies& operator+=(const Copies& other);
        bool Exceed(const Copies& budget) const {
            return bytes > budget.bytes || records > budget.records;
        }
    };
    // What all block references of one conversion may copy; a drawing that
    // asks for more (blocks that insert the next many times over) is refused
    // with std::length_error rather than exhausting the memory and the time.
    // The program makes an object of every record placed, at about a
    // microsecond and 400 bytes each: half a million open within a second
    // and 200 MB, whatever a small file asks.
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
    // cycle, in every copy placed: the drawing loses what they place, so the
    // user is told.
    std::size_t LeftOut() const { return m_cut; }

private:
    struct Plan;
    using Path = std::vector<const CPorStream*>;

    // Adds copies to be made to the tally; beyond the budget it throws
    // std::length_error.
    void Take(const Copies& copies);
    // What the block holds, its references resolved with so many levels of
    // nesting left below it, reckoned before any copy is made. The copies
    // its resolving makes are taken from the budget. The path holds the
    // blocks it lies in.
    Plan& PlanOf(const CPorStream& block, int levels, Path& path);
    // The block's records with its references written as planned, on layer
    // "0" without an identifier.
    const CPorStream& Resolved(Plan& plan);
    void Write(const CDxfPendingInsert& insert, const CPorStream& block, const CString& layer,
               const CString& id, CPorStream& target);

    const CDxfHeader& m_header;
    const CDxfBlockList& m_blocks;
    Copies m_budget;
    CDxfCurveBudget* m_curves;
    // Every copy is taken from the budget before it is made.
    Copies m_taken;
    std::size_t m_cut = 0;
    std::vector<std::unique_ptr<Plan>> m_plans;
    // Plans without a cut for depth: good at every depth their height fits.
    std::unordered_map<const CPorStream*, Plan*> m_whole;
    // Plans cut for depth, by the levels left below the block.
    std::map<std::pair<const CPorStream*, int>, Plan*> m_cutShort;
};
