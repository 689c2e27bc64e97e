#include "app/CObjectListReader.h"

#include "app/CFileReadProgress.h"
#include "entities/CChildForest.h"
#include "platform/mfc/CArchiveException.h"
#include "platform/mfc/CFile.h"

#include <algorithm>

namespace {

// The progress is asked after this many objects: often enough for a bar
// that moves smoothly, seldom enough to cost nothing.
constexpr std::size_t kProgressObjects = 1024;

} // namespace

CObjectListReader::~CObjectListReader() {
    if (m_finished)
        return;
    // No object read deletes another, so each is freed once here; the
    // parts old bodies built are named by no entry of the archive.
    for (CObject* object : m_ar.GetLoadedObjects())
        delete object;
    for (CObject* object : m_ar.GetBuiltObjects())
        delete object;
}

void CObjectListReader::Read(std::vector<CObject*>& objects, Accept accept) {
    DWORD_PTR count = m_ar.ReadCount();
    // Room for all at once, as far as the file can hold them (an object takes
    // two bytes at least): a list grown step by step leaves its earlier
    // buffers behind as holes in the heap.
    if (const CFile* file = m_ar.GetFile())
        objects.reserve(objects.size() + static_cast<std::size_t>(
                                             std::min<ULONGLONG>(count, file->GetLength() / 2)));
    for (; count > 0; --count) {
        // The document owns and deletes every object of its lists.
        CObject* object = m_ar.ReadObjectIf(accept);
        if (!object)
            Refuse();
        objects.push_back(object);
        if (m_progress && ++m_read % kProgressObjects == 0)
            m_progress->Poll();
    }
}

void CObjectListReader::Finish() {
    if (!IsSound())
        Refuse();
    m_finished = true;
}

void CObjectListReader::Refuse() const {
    AfxThrowArchiveException(CArchiveException::badClass,
                             m_ar.GetFile() ? m_ar.GetFile()->GetFilePath().c_str() : nullptr);
}

bool CObjectListReader::IsSound() {
    // Each object in one list once: only the lists were read with
    // ReadObjectIf, the child lists give whole objects.
    bool sound = true;
    m_judged = 0;
    m_ar.ForEachLoaded([&](const CArchive::LoadedObject& object) {
        ++m_judged;
        sound = sound && object.given <= 1 && CChildForest::IsSound(object);
    });
    return sound;
}
