#include "plugins/dxf/CDxfBlockGraph.h"

#include "plugins/dxf/CDxfBlockList.h"
#include "plugins/dxf/CPorStream.h"

#include <algorithm>

std::size_t CDxfBlockGraph::Walked(const CPorStream& block) {
    // A block without references closes no loop: walking the blocks before
    // it would change nothing of it.
    if (!block.PendingInserts().empty()) {
        while (!IsWalked(block) && m_nextRoot < m_blocks.Count()) {
            const CPorStream& root = m_blocks.At(m_nextRoot++);
            if (!root.PendingInserts().empty() && !m_index.contains(&root)) {
                Walk(root);
            }
        }
    }
    if (!IsWalked(block)) {
        Walk(block);
    }
    return m_index.at(&block);
}

bool CDxfBlockGraph::IsWalked(const CPorStream& block) const {
    const auto found = m_index.find(&block);
    return found != m_index.end() && m_nodes[found->second].walked;
}

std::size_t CDxfBlockGraph::Open(const CPorStream& block) {
    const std::size_t index = m_nodes.size();
    Node& node = m_nodes.emplace_back();
    node.block = &block;
    node.own = CDxfCopies::Of(block);
    m_index.emplace(&block, index);
    return index;
}

// Without recursion: a chain of blocks may be as long as the file allows.
void CDxfBlockGraph::Walk(const CPorStream& root) {
    struct Frame {
        explicit Frame(std::size_t opened) : node(opened) {}

        std::size_t node;
        // The next of the block's references to classify.
        std::size_t next = 0;
        // Where each block its references place stands among its targets.
        std::unordered_map<std::size_t, std::size_t> targets;
    };
    std::vector<Frame> open;
    open.emplace_back(Open(root));
    while (!open.empty()) {
        Frame& frame = open.back();
        Node& node = m_nodes[frame.node];
        const std::vector<CDxfPendingInsert>& references = node.block->PendingInserts();
        if (frame.next == references.size()) {
            for (const Target& target : node.targets) {
                node.height = std::max(node.height, m_nodes[target.node].height + 1);
            }
            node.walked = true;
            open.pop_back();
            continue;
        }
        const CDxfPendingInsert& reference = references[frame.next];
        if (const CPorStream* placed = m_blocks.Find(reference.blockName.view())) {
            const auto known = m_index.find(placed);
            if (known == m_index.end()) {
                // Walked first; the reference is classified on the way back.
                const std::size_t opened = Open(*placed);
                open.emplace_back(opened);
                continue;
            }
            if (!m_nodes[known->second].walked) {
                ++node.loops;
            } else {
                const auto [slot, added] =
                    frame.targets.try_emplace(known->second, node.targets.size());
                if (added) {
                    node.targets.emplace_back().node = known->second;
                }
                Target& target = node.targets[slot->second];
                ++target.references;
                if (reference.missingBlockDrawing) {
                    target.drawings += CDxfCopies::Of(*reference.missingBlockDrawing);
                }
                node.steps.push_back({frame.next, slot->second});
            }
        } else if (reference.missingBlockDrawing) {
            // Drawn once, as the block's own records are.
            node.own += CDxfCopies::Of(*reference.missingBlockDrawing);
            node.steps.push_back({frame.next, NoTarget});
        }
        ++frame.next;
        ++m_classified;
    }
}
