#pragma once
// Writes block references: one record holding a placed copy of every record
// of the block, the by-block colours taken from the reference. References
// inside a BLOCK wait in their stream until the block is first placed outside
// any block, when every block has been read; then they are resolved depth
// first, so a block may insert one defined after it, and a block never
// placed costs no copies.

#include "platform/mfc/CString.h"
#include "plugins/dxf/CDxfPendingInsert.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CDxfBlockList;
class CDxfCurveBudget;
class CPorStream;
struct CDxfHeader;

class CDxfInsertEmitter {
public:
    // Nesting deeper than this is cut, as a reference to no block.
    static constexpr int MaxDepth = 64;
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
                      Copies budget = DefaultBudget, CDxfCurveBudget* curves = nullptr)
        : m_header(header), m_blocks(blocks), m_budget(budget), m_curves(curves) {}

    void SetBudget(const Copies& budget) { m_budget = budget; }
    // In a BLOCK the reference waits; elsewhere it is written when its block
    // exists and holds records once its references are resolved, which this
    // does when they wait, and dropped otherwise (false). Copies beyond the
    // budget throw std::length_error.
    bool WriteInsert(const CDxfPendingInsert& insert, const CString& layer, const CString& id,
                     CPorStream& target);
    // References inside blocks cut for nesting too deep or for closing a
    // cycle: the drawing loses what they place, so the user is told.
    std::size_t LeftOut() const { return m_cut; }

private:
    static bool IsCut(const CPorStream* inserted, int depth,
                      const std::vector<const CPorStream*>& open);
    // Adds copies to be made to the tally; beyond the budget it throws
    // std::length_error.
    void Take(const Copies& copies);
    // The named block, its references resolved, when it holds records. The
    // copies of resolving it are reckoned before any is made.
    const CPorStream* Prepared(std::string_view name);
    Copies Expanded(const CPorStream& block, int depth, std::vector<const CPorStream*>& open);
    // Writes every waiting reference into its block, on layer "0" without an
    // identifier. References to no block, or that would make a block contain
    // itself, are dropped.
    void Resolve(CPorStream& block, int depth);
    void Write(const CDxfPendingInsert& insert, const CPorStream& block, const CString& layer,
               const CString& id, CPorStream& target);

    const CDxfHeader& m_header;
    const CDxfBlockList& m_blocks;
    Copies m_budget;
    CDxfCurveBudget* m_curves;
    // Every copy is taken from the budget before it is made.
    Copies m_taken;
    std::size_t m_cut = 0;
    // What each block reckoned holds once resolved.
    std::unordered_map<const CPorStream*, Copies> m_expanded;
    // Blocks being resolved (a cycle) and those already done.
    std::vector<const CPorStream*> m_open;
    std::unordered_set<const CPorStream*> m_done;
};
