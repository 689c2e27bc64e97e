#pragma once
// The STYLE, DIMSTYLE and BLOCK_RECORD tables in file order; the first entry
// of a name wins.

#include "plugins/dxf/CDxfBlockRecord.h"
#include "plugins/dxf/CDxfDimStyle.h"
#include "plugins/dxf/CDxfTable.h"
#include "plugins/dxf/CDxfTextStyle.h"

#include <string_view>
#include <vector>

class CDxfStyleTables {
public:
    void Add(CDxfTextStyle style) { m_textStyles.Add(std::move(style)); }
    void Add(CDxfDimStyle style) { m_dimStyles.Add(std::move(style)); }
    void Add(CDxfBlockRecord record) { m_blockRecords.Add(std::move(record)); }

    // Names compared without regard to case.
    const CDxfTextStyle* FindTextStyle(std::string_view name) const {
        return m_textStyles.Find(name);
    }
    // Names compared exactly.
    const CDxfDimStyle* FindDimStyle(std::string_view name) const { return m_dimStyles.Find(name); }
    // The name of the block whose record has the handle; empty when none.
    CString GetBlockNameByHandle(std::string_view handle) const;

private:
    CDxfTable<CDxfTextStyle> m_textStyles{&CDxfTextStyle::name, CDxfNameIndex::Match::NoCase};
    CDxfTable<CDxfDimStyle> m_dimStyles{&CDxfDimStyle::name, CDxfNameIndex::Match::Exact};
    CDxfTable<CDxfBlockRecord> m_blockRecords{&CDxfBlockRecord::handle,
                                              CDxfNameIndex::Match::Exact};
};
