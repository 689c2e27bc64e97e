#pragma once
// The BLOCK definitions of one conversion, each a record stream of its own,
// in file order.

#include "platform/mfc/SeededHash.h"
#include "plugins/dxf/CPorStream.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDxfBlockList {
public:
    void Add(std::unique_ptr<CPorStream> block);
    // The first block of the name, compared byte for byte.
    CPorStream* Find(std::string_view name) const;
    // The blocks in file order.
    std::size_t Count() const { return m_blocks.size(); }
    const CPorStream& At(std::size_t index) const { return *m_blocks[index]; }

private:
    std::vector<std::unique_ptr<CPorStream>> m_blocks;
    // Drawings hold thousands of blocks and many more references to them.
    SeededTextMap<CPorStream*> m_byName;
};
