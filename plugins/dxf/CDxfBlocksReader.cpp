/*
 * Reads a BLOCKS section group by group. Each BLOCK starts a record stream: its header gives the
 * name and base point, and every entity up to ENDBLK goes to the entity reader. A block is kept
 * only when IsBlock() holds and it has bytes or waiting references. A stop from the progress poll
 * ends the reading at once.
 */
#include "plugins/dxf/CDxfBlocksReader.h"

#include "plugins/dxf/CDxfBlockList.h"
#include "plugins/dxf/CDxfEntityReader.h"
#include "plugins/dxf/CDxfFile.h"
#include "plugins/dxf/CDxfProgress.h"
#include "plugins/dxf/CDxfTextDecoder.h"
#include "plugins/dxf/DxfNumber.h"

#include <memory>

void CDxfBlocksReader::Read() {
    CDxfGroup group;
    while (m_progress.Poll(m_file.GetPosition()) && m_file.ReadGroup(group)) {
        if (group.code != 0) {
            continue;
        }
        if (group.value == "ENDSEC") {
            return;
        }
        if (group.value == "SECTION" || group.value == "EOF") {
            // The section lost its end: what follows belongs to the caller.
            m_file.UngetGroup();
            return;
        }
        if (group.value != "BLOCK") {
            continue;
        }
        auto block = std::make_unique<CPorStream>(CPorStream::BlockStep);
        // The base stays at the origin when the header has no code 10 or 20.
        DPOINT base{0.0, 0.0};
        ReadHeader(*block, base);
        // The block is still kept after a stop, when it holds anything.
        const bool goOn = ReadEntities(*block, base);
        if (block->IsBlock() && (block->ByteCount() != 0 || !block->PendingInserts().empty())) {
            block->Fit();
            m_blocks.Add(std::move(block));
        }
        if (!goOn) {
            return;
        }
    }
}

void CDxfBlocksReader::ReadHeader(CPorStream& block, DPOINT& base) {
    CDxfGroup group;
    while (m_file.ReadGroup(group)) {
        switch (group.code) {
        case 0:
            // Code 0 opens the first entity or ENDBLK; it is put back so that ReadEntities sees
            // it.
            m_file.UngetGroup();
            return;
        case 2:
            // A name is set only while IsBlock() is false.
            if (!block.IsBlock()) {
                block.SetName(m_decoder.Decode(group.value));
            }
            break;
        case 10:
            base.x = DxfToDouble(group.value);
            break;
        case 20:
            base.y = DxfToDouble(group.value);
            break;
        default:
            break;
        }
    }
}

bool CDxfBlocksReader::ReadEntities(CPorStream& block, const DPOINT& base) {
    CDxfGroup group;
    while (m_file.ReadGroup(group)) {
        // Polled on every group, so a stop takes effect even inside a long block.
        if (!m_progress.Poll(m_file.GetPosition())) {
            return false;
        }
        if (group.code != 0) {
            continue;
        }
        if (group.value == "ENDBLK") {
            return true;
        }
        if (group.value == "BLOCK" || group.value == "ENDSEC" || group.value == "EOF") {
            // The block lost its end.
            m_file.UngetGroup();
            return true;
        }
        // Any other code-0 group starts an entity, read with the block's base point.
        m_entities.Read(group.value, m_file, block, base);
    }
    // Running out of groups is no stop: the block is kept, and Read() goes back to its own loop.
    return true;
}
