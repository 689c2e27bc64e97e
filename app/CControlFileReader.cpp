/*
 * Loads a control file into a document. The file may start with a 16-byte versioned header and,
 * from a later version on, a preamble that is read and discarded; after that come the save-group
 * list and the redline list. The lists are appended to the document only after the whole read
 * succeeds, and m_fileVersion is set to the header's version, or 0 when there is no header.
 */
#include "app/CControlFileReader.h"

#include "app/CCommonDoc.h"
#include "app/CObjectListReader.h"
#include "entities/CRukEntity.h"
#include "entities/CRukSaveGroup.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CException.h"
#include "platform/mfc/CFile.h"
#include "platform/win/PathFunctions.h"

#include <cstring>
#include <vector>

namespace {

constexpr UINT kHeaderSize = 16;

// Reads four bytes as a little-endian unsigned value.
UINT ReadUInt32(const BYTE* bytes) {
    return static_cast<UINT>(bytes[0]) | static_cast<UINT>(bytes[1]) << 8 |
           static_cast<UINT>(bytes[2]) << 16 | static_cast<UINT>(bytes[3]) << 24;
}

// The version of the header at the start of the file, the file left behind
// it; 0, the file back at its start, for a file without one.
UINT ReadHeader(CFile& file) {
    BYTE header[kHeaderSize] = {};
    const UINT read = file.Read(header, kHeaderSize);
    // The buffer starts zeroed, so a short read gives a version built from zeros or partial bytes,
    // which the read-count check then rejects.
    const UINT version = ReadUInt32(header + 4);
    if (read == kHeaderSize && std::memcmp(header, "RukC", 4) == 0 &&
        version >= CControlFileReader::kFirstVersion)
        return version;
    file.SeekToBegin();
    return 0;
}

bool IsSaveGroup(const CObject* object) {
    return dynamic_cast<const CRukSaveGroup*>(object) != nullptr;
}

// Any entity that is not a save group counts as a redline object.
bool IsRedlineObject(const CObject* object) {
    return dynamic_cast<const CRukEntity*>(object) && !IsSaveGroup(object);
}

void ReadLists(CArchive& ar, UINT version, CCommonDoc& document, std::vector<CObject*>& saveGroups,
               std::vector<CObject*>& drawOrder) {
    // The document is attached before any object is read from the archive.
    ar.m_pDocument = &document;
    if (version >= CControlFileReader::kPreambleVersion) {
        int unit = 0;
        int reserved1 = 0;
        int reserved2 = 0;
        CString text1;
        CString text2;
        // The preamble values are read only to move past them and are then dropped.
        ar >> unit >> reserved1 >> reserved2 >> text1 >> text2;
    }
    CObjectListReader lists(ar);
    lists.Read(saveGroups, IsSaveGroup);
    lists.Read(drawOrder, IsRedlineObject);
    // The lists are judged while the archive is still open on its file, so
    // a refusal names the file.
    lists.Finish();
    ar.Close();
}

} // namespace

CControlFileReader::Result CControlFileReader::Read(const CString& path, CCommonDoc& document) {
    if (!FileExists(path))
        return Result::Missing;
    CFile file;
    // Other openers may still read the file but cannot write it while it is being loaded.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return Result::Failed;
    std::vector<CObject*> saveGroups;
    std::vector<CObject*> drawOrder;
    UINT version = 0;
    try {
        CArchive ar(&file, CArchive::load);
        version = ReadHeader(file);
        ReadLists(ar, version, document, saveGroups, drawOrder);
    } catch (const CException&) {
        return Result::Failed;
    }
    // Nothing is added to the document unless every step above finished without an exception.
    for (CObject* saveGroup : saveGroups)
        document.m_saveGroups.AddTail(saveGroup);
    for (CObject* redline : drawOrder)
        document.m_drawOrder.AddTail(redline);
    document.m_fileVersion = version;
    return Result::Read;
}
