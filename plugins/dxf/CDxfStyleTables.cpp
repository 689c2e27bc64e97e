/*
 * Looks the handle up in the block records, compared exactly, and returns that record's name.
 */
#include "plugins/dxf/CDxfStyleTables.h"

CString CDxfStyleTables::GetBlockNameByHandle(std::string_view handle) const {
    const CDxfBlockRecord* record = m_blockRecords.Find(handle);
    return record ? record->name : CString();
}
