#pragma once
// The blocks of one conversion as a graph of the references waiting in them.
// One depth-first walk over the blocks, in the order they are defined,
// classifies each reference once: a reference to a block the walk is still
// inside closes a loop and is cut for good, wherever the drawing places the
// block; the others form no loop, so a block's references resolve alike on
// every path into it. A block is walked when it is first asked for, after
// the blocks defined before it, so what is cut does not hang on where or in
// what order the drawing places its blocks.

#include "plugins/dxf/CDxfCopies.h"

#include <cstddef>
#include <limits>
#include <unordered_map>
#include <vector>

class CDxfBlockList;
class CPorStream;

class CDxfBlockGraph {
public:
    // A step's target when its reference names a block no file defines.
    static constexpr std::size_t NoTarget = std::numeric_limits<std::size_t>::max();

    // A waiting reference that may place something, in the block's order.
    struct Step {
        // Among the block's waiting references.
        std::size_t reference = 0;
        // Among the block's targets, or NoTarget for a dimension whose block
        // no file defines, drawn from its own groups in its place.
        std::size_t target = NoTarget;
    };
    // A block the references of another place, with how many of them do.
    struct Target {
        std::size_t node = 0;
        std::size_t references = 0;
        // The drawings of the dimensions among them, drawn in their place
        // where the block places nothing.
        CDxfCopies drawings;
    };
    struct Node {
        const CPorStream* block = nullptr;
        std::vector<Step> steps;
        std::vector<Target> targets;
        // The block's records, and the drawings of its dimensions whose
        // block no file defines.
        CDxfCopies own;
        // References cut for closing a loop.
        std::size_t loops = 0;
        // The levels of references below the block.
        std::size_t height = 0;
        bool walked = false;
    };

    explicit CDxfBlockGraph(const CDxfBlockList& blocks) : m_blocks(blocks) {}

    // The node of a block of the list, its references classified.
    std::size_t Walked(const CPorStream& block);
    const Node& At(std::size_t node) const { return m_nodes[node]; }
    // The references classified so far: each once.
    std::size_t Classified() const { return m_classified; }

private:
    void Walk(const CPorStream& root);
    std::size_t Open(const CPorStream& block);
    bool IsWalked(const CPorStream& block) const;

    const CDxfBlockList& m_blocks;
    std::vector<Node> m_nodes;
    std::unordered_map<const CPorStream*, std::size_t> m_index;
    // The blocks before it in the list have been walked from.
    std::size_t m_nextRoot = 0;
    std::size_t m_classified = 0;
};
