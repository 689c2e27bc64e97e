#pragma once
// The BLOCK definitions of one conversion, each a record stream of its own,
// in file order.

#include "platform/mfc/SeededHash.h"
#include "plugins/dxf/CPorStream.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDxfBlockList {
public:
    void Add(std::unique_ptr<CPorStream> block);
    // The first block of the name, compared byte for byte.
    CPorStream* Find(std::string_view name) const;

private:
    std::vector<std::unique_ptr<CPorStream>> m_blocks;
    // Drawings hold thousands of blocks and many more references to them.
    SeededTextMap<CPorStream*> m_byName;
};
