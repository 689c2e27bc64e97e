/*
 * Serializes values and object graphs through a buffered byte stream over a CFile, either storing
 * or loading, and throws CArchiveException carrying the file's name on every error. Write and Read
 * go through one fixed buffer; Flush writes out pending bytes, or when loading seeks the file back
 * over bytes not yet read. Classes and objects share one index space: when storing, m_storeMap
 * gives each pointer the next index, and when loading, m_loadArray holds the matching entries from
 * index 0, which is null, so later tags can refer back. ReadObjectImpl tracks nesting in m_reading
 * and records counts per entry through NoteGiven and NoteBuiltObject.
 */
#include "platform/mfc/CArchive.h"
#include "platform/mfc/Cp932.h"

#include <algorithm>
#include <string>

namespace {

// A tag word with the high bit set refers to a class, a word of 0x7FFF is followed by a full DWORD
// tag, and 0xFFFF introduces a new class.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr WORD kBigObjectTag = 0x7FFF;
// Both storing and loading refuse to give out an index at or above this limit.
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
// Class names of 64 characters or more are refused, as the class library does.
constexpr WORD kMaxClassNameLength = 64;
// Strings are read in pieces of this size, so that a corrupt length costs no
// more memory than the data that is really there.
constexpr UINT kStringChunk = 0x10000;

} // namespace

// The buffer is at least 16 bytes. The buffer argument is not used, and the file's path is kept
// for exception messages.
CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void* /*buffer*/)
    : m_pFile(file), m_nMode(mode), m_nBufSize(static_cast<UINT>(std::max(bufferSize, 16))) {
    if (!file)
        throw CArchiveException(CArchiveException::genericException);
    m_strFileName = file->GetFilePath();
    m_buffer.resize(m_nBufSize);
}

// Close may throw while flushing, and the destructor swallows that. Abort then clears both maps
// whether or not Close ran.
CArchive::~CArchive() {
    if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (...) {
        }
    }
    Abort();
}

void CArchive::Throw(int cause) const {
    throw CArchiveException(cause, m_strFileName);
}

void CArchive::CheckOpen() const {
    if (!m_pFile)
        Throw(CArchiveException::genericException);
}

void CArchive::CheckStoring() const {
    CheckOpen();
    if (!IsStoring())
        Throw(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const {
    CheckOpen();
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
}

// When loading, empty means every byte read into the buffer has been consumed. When storing, it
// means nothing is waiting to be written.
BOOL CArchive::IsBufferEmpty() const {
    if (IsLoading())
        return m_nBufCur == m_nBufMax ? TRUE : FALSE;
    return m_nBufMax == 0 ? TRUE : FALSE;
}

// The schema can be read once: afterwards it becomes UINT max until ReadClass or ReadObjectImpl
// sets it again.
UINT CArchive::GetObjectSchema() {
    UINT schema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return schema;
}

// ---- raw bytes ----

void CArchive::FlushStoreBuffer() {
    if (m_nBufMax == 0)
        return;
    UINT n = m_nBufMax;
    // The count is cleared before the file write, so if that write throws, a later flush does not
    // write the same bytes again.
    m_nBufMax = 0;
    m_pFile->Write(m_buffer.data(), n);
}

void CArchive::Write(const void* buffer, UINT count) {
    CheckStoring();
    if (count == 0)
        return;
    const auto* p = static_cast<const BYTE*>(buffer);
    // For example, with a 16-byte buffer holding 10 bytes, 4 bytes are copied in. 8 bytes first
    // flush the 10 and are then buffered, and 20 bytes flush the 10 and go straight to the file,
    // so the order of bytes is kept.
    if (count <= m_nBufSize - m_nBufMax) {
        std::memcpy(m_buffer.data() + m_nBufMax, p, count);
        m_nBufMax += count;
        return;
    }
    FlushStoreBuffer();
    if (count >= m_nBufSize) {
        m_pFile->Write(p, count);
    } else {
        std::memcpy(m_buffer.data(), p, count);
        m_nBufMax = count;
    }
}

UINT CArchive::Read(void* buffer, UINT count) {
    CheckLoading();
    auto* p = static_cast<BYTE*>(buffer);
    UINT done = 0;
    // Runs until the request is filled or the file runs dry, and then returns a short count
    // instead of throwing. ReadExact turns a short count into endOfFile.
    while (done < count) {
        if (m_nBufCur < m_nBufMax) {
            UINT n = std::min(count - done, m_nBufMax - m_nBufCur);
            std::memcpy(p + done, m_buffer.data() + m_nBufCur, n);
            m_nBufCur += n;
            done += n;
            continue;
        }
        UINT left = count - done;
        if (left >= m_nBufSize) {
            // Large pieces go straight from the file.
            UINT n = m_pFile->Read(p + done, left);
            done += n;
            // After a direct read the buffer is still fully consumed, so m_nBufCur equals
            // m_nBufMax and the next call refills it.
            break;
        }
        m_nBufCur = 0;
        // A refill of zero bytes means the end of the file and ends the loop with done below
        // count.
        m_nBufMax = m_pFile->Read(m_buffer.data(), m_nBufSize);
        if (m_nBufMax == 0)
            break;
    }
    return done;
}

void CArchive::ReadExact(void* buffer, UINT count) {
    if (Read(buffer, count) != count)
        Throw(CArchiveException::endOfFile);
}

void CArchive::Flush() {
    CheckOpen();
    if (IsLoading()) {
        // The file is moved back by the bytes buffered but not yet consumed. For example, if 16
        // were buffered and 10 consumed, it seeks back 6, leaving the file at the archive's
        // logical position.
        if (m_nBufMax != m_nBufCur)
            m_pFile->Seek(-static_cast<LONGLONG>(m_nBufMax - m_nBufCur), CFile::current);
        m_nBufCur = m_nBufMax = 0;
    } else {
        FlushStoreBuffer();
    }
}

void CArchive::Close() {
    if (!m_pFile)
        return;
    // m_pFile is cleared whether or not the flush throws, so the archive counts as closed in both
    // cases.
    try {
        Flush();
    } catch (...) {
        m_pFile = nullptr;
        throw;
    }
    m_pFile = nullptr;
}

// Drops the pending buffer without writing it.
void CArchive::Abort() {
    m_pFile = nullptr;
    m_nBufCur = m_nBufMax = 0;
    m_storeMap.clear();
    m_loadArray.clear();
}

// ---- counts ----

void CArchive::WriteCount(DWORD_PTR count) {
    // Values below 0xFFFF take one word. 0xFFFF itself means a wider value follows, so for example
    // 70000 is written as 0xFFFF and then a DWORD of 70000.
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
        return;
    }
    *this << static_cast<WORD>(0xFFFF);
    if (count < 0xFFFFFFFFu) {
        *this << static_cast<DWORD>(count);
    } else {
        *this << static_cast<DWORD>(0xFFFFFFFFu);
        *this << static_cast<ULONGLONG>(count);
    }
}

DWORD_PTR CArchive::ReadCount() {
    WORD w;
    *this >> w;
    // Mirrors WriteCount, escaping from word to DWORD to 64-bit value.
    if (w != 0xFFFF)
        return w;
    DWORD d;
    *this >> d;
    if (d != 0xFFFFFFFFu)
        return d;
    ULONGLONG q;
    *this >> q;
    return static_cast<DWORD_PTR>(q);
}

// ---- objects ----

void CArchive::CheckCount() const {
    if (NextMapIndex() >= kMaxMapCount)
        Throw(CArchiveException::badIndex);
}

DWORD CArchive::NextMapIndex() const {
    // When loading, the count includes the null entry at index 0.
    return IsStoring() ? m_nStoreCount : static_cast<DWORD>(m_loadArray.size());
}

void CArchive::InitLoadMap() {
    // Index 0 is the null entry, so a tag of 0 reads back as a null pointer.
    if (m_loadArray.empty())
        m_loadArray.push_back({EntryKind::Null, nullptr}); // index 0 is null
}

void CArchive::MapObject(const CObject* object) {
    CheckOpen();
    if (IsStoring()) {
        // When storing, a pointer already mapped keeps its index. When loading, each call appends
        // a new entry, even for the same pointer.
        if (object && m_storeMap.find(object) == m_storeMap.end()) {
            CheckCount();
            m_storeMap.emplace(object, m_nStoreCount++);
        }
    } else {
        InitLoadMap();
        if (object) {
            CheckCount();
            m_loadArray.push_back({EntryKind::Object, object});
        }
    }
}

void CArchive::WriteClass(const CRuntimeClass* cls) {
    CheckStoring();
    // A class whose schema is 0xFFFF or whose name is null cannot be written.
    if (!cls || cls->m_wSchema == 0xFFFF || !cls->m_lpszClassName)
        Throw(CArchiveException::badClass);
    auto it = m_storeMap.find(cls);
    if (it != m_storeMap.end()) {
        DWORD index = it->second;
        // For example, index 3 is written as 0x8003. From 0x7FFF upward, the escape word is
        // followed by the index with bit 31 set.
        if (index < kBigObjectTag) {
            *this << static_cast<WORD>(kClassTag | index);
        } else {
            *this << kBigObjectTag;
            *this << static_cast<DWORD>(kBigClassTag | index);
        }
        return;
    }
    // Names of 64 characters or more are refused on writing as well as on reading, so every stored
    // name fits the reader's buffer.
    std::size_t length = std::strlen(cls->m_lpszClassName);
    if (length >= kMaxClassNameLength)
        Throw(CArchiveException::badClass);
    *this << kNewClassTag;
    *this << static_cast<WORD>(cls->m_wSchema & ~VERSIONABLE_SCHEMA);
    *this << static_cast<WORD>(length);
    Write(cls->m_lpszClassName, static_cast<UINT>(length));
    CheckCount();
    // The class takes an index of its own, right after its name, and ReadClass appends its entry
    // at the same point.
    m_storeMap.emplace(cls, m_nStoreCount++);
}

void CArchive::WriteObject(const CObject* object) {
    CheckStoring();
    // Null is written as tag 0, which the reader's entry at index 0 turns back into null.
    if (!object) {
        *this << kNullTag;
        return;
    }
    // An object already written is stored only as its index, without the class bit, using the
    // escape word from 0x7FFF upward.
    auto it = m_storeMap.find(object);
    if (it != m_storeMap.end()) {
        DWORD index = it->second;
        if (index < kBigObjectTag) {
            *this << static_cast<WORD>(index);
        } else {
            *this << kBigObjectTag;
            *this << index;
        }
        return;
    }
    WriteClass(object->GetRuntimeClass());
    CheckCount();
    // The object is mapped before Serialize, so a reference back to itself from inside Serialize
    // is written as an index and does not recurse.
    m_storeMap.emplace(object, m_nStoreCount++);
    const_cast<CObject*>(object)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* expected, UINT* schema,
                                         DWORD* objectTag) {
    CheckLoading();
    InitLoadMap();

    WORD wTag;
    DWORD tag;
    *this >> wTag;
    // The class bit of a word tag moves to bit 31. For example, 0x8003 becomes 0x80000003, meaning
    // class index 3, and 0xFFFF becomes 0x80007FFF.
    if (wTag == kBigObjectTag)
        *this >> tag;
    else
        tag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);

    // A tag without the class bit refers to an object. Only callers that pass objectTag can accept
    // that, and others get badIndex.
    if (!(tag & kBigClassTag)) {
        if (!objectTag)
            Throw(CArchiveException::badIndex);
        *objectTag = tag;
        return nullptr;
    }

    const CRuntimeClass* cls = nullptr;
    UINT storedSchema = 0;
    if (wTag == kNewClassTag) {
        WORD wSchema;
        WORD length;
        *this >> wSchema >> length;
        storedSchema = wSchema;
        // A length below 64 leaves room for the terminator in name, and an embedded zero byte is
        // refused so that the lookup sees the whole name.
        if (length >= kMaxClassNameLength)
            Throw(CArchiveException::badClass);
        char name[kMaxClassNameLength];
        ReadExact(name, length);
        if (std::memchr(name, '\0', length))
            Throw(CArchiveException::badClass);
        name[length] = '\0';
        cls = CRuntimeClass::FromName(name);
        if (!cls || !cls->IsSerializable())
            Throw(CArchiveException::badClass);
        // A schema that differs is accepted only for a class marked VERSIONABLE_SCHEMA, which gets
        // the stored schema to handle itself.
        if ((cls->m_wSchema & ~VERSIONABLE_SCHEMA) != storedSchema &&
            !(cls->m_wSchema & VERSIONABLE_SCHEMA))
            Throw(CArchiveException::badSchema);
        CheckCount();
        m_loadArray.push_back({EntryKind::Class, cls, storedSchema});
    } else {
        DWORD index = tag & ~kBigClassTag;
        // Index 0 and entries that are not classes are refused, so an object index cannot be read
        // back as a class.
        if (index == 0 || index >= static_cast<std::size_t>(m_loadArray.size()) ||
            m_loadArray[index].kind != EntryKind::Class)
            Throw(CArchiveException::badIndex);
        cls = static_cast<const CRuntimeClass*>(m_loadArray[index].ptr);
        storedSchema = m_loadArray[index].schema;
    }

    if (expected && !cls->IsDerivedFrom(expected))
        Throw(CArchiveException::badClass);

    // With no schema out-parameter, the schema is left for GetObjectSchema to return.
    if (schema)
        *schema = storedSchema;
    else
        m_nObjectSchema = storedSchema;
    if (objectTag)
        *objectTag = tag;
    return cls;
}

void CArchive::SerializeClass(const CRuntimeClass* cls) {
    if (IsStoring())
        WriteClass(cls);
    else
        ReadClass(cls);
}

CObject* CArchive::ReadObject(const CRuntimeClass* expected) {
    return ReadObjectImpl(expected, nullptr, Reference::Any);
}

CObject* CArchive::ReadObjectIf(bool (*accept)(const CObject*)) {
    return ReadObjectImpl(nullptr, accept, Reference::Any);
}

CObject* CArchive::ReadOwnedObjectIf(bool (*accept)(const CObject*)) {
    return ReadObjectImpl(nullptr, accept, Reference::None);
}

CObject* CArchive::ReadWholeObjectIf(bool (*accept)(const CObject*)) {
    return ReadObjectImpl(nullptr, accept, Reference::Whole);
}

CObject* CArchive::ReadObjectImpl(const CRuntimeClass* expected, bool (*accept)(const CObject*),
                                  Reference reference) {
    // Any accepts references back to objects already read. None (owned) refuses every reference
    // back, and its entry is marked Owned so that later references to it fail too. Whole refuses a
    // reference to an object whose Serialize is still running.
    const bool owned = reference == Reference::None;
    UINT schema = 0;
    DWORD tag = 0;
    const CRuntimeClass* cls = ReadClass(expected, &schema, &tag);

    // A tag of 0 finds the null entry and returns null without counting anything.
    if (!cls) {
        // A reference to an object read before (or null).
        if (tag >= static_cast<std::size_t>(m_loadArray.size()))
            Throw(CArchiveException::badIndex);
        const LoadEntry& entry = m_loadArray[tag];
        // Class, Owned and Failed entries all fail here, so only null and shared objects can be
        // referred to again.
        if (entry.kind != EntryKind::Null && entry.kind != EntryKind::Object)
            Throw(CArchiveException::badIndex);
        if (owned || (reference == Reference::Whole && entry.reading))
            Throw(CArchiveException::badIndex);
        auto* object = static_cast<CObject*>(const_cast<void*>(entry.ptr));
        if (object && expected && !object->IsKindOf(expected))
            Throw(CArchiveException::badClass);
        if (object && accept && !accept(object))
            Throw(CArchiveException::badClass);
        if (object)
            NoteGiven(tag, reference);
        return object;
    }

    // Each nested object's Serialize runs inside its holder's, so this caps how deep the recursion
    // can go.
    if (m_reading.size() >= static_cast<std::size_t>(kMaxObjectDepth))
        Throw(CArchiveException::badIndex);
    CObject* object = cls->CreateObject();
    if (!object)
        Throw(CArchiveException::badClass);
    // The object is tested by accept before any of its data is read, and a rejected one is
    // deleted.
    if (accept && !accept(object)) {
        delete object;
        Throw(CArchiveException::badClass);
    }
    try {
        CheckCount();
    } catch (...) {
        delete object;
        throw;
    }
    const auto index = static_cast<std::size_t>(m_loadArray.size());
    // Before Serialize, so that references back to it resolve (or, owned, fail).
    m_loadArray.push_back({owned ? EntryKind::Owned : EntryKind::Object, object, 0, true});

    // The holder's schema is saved, so after nested reads it is restored for the holder's
    // remaining fields.
    UINT savedSchema = m_nObjectSchema;
    m_nObjectSchema = schema;
    m_reading.push_back(index);
    try {
        object->Serialize(*this);
    } catch (...) {
        m_reading.pop_back();
        m_nObjectSchema = savedSchema;
        // A failed object's entry becomes Failed before the object is deleted, so a later tag
        // pointing at it throws instead of giving out a freed pointer.
        if (index < static_cast<std::size_t>(m_loadArray.size()))
            m_loadArray[index] = {EntryKind::Failed, nullptr};
        delete object;
        throw;
    }
    m_reading.pop_back();
    m_nObjectSchema = savedSchema;
    // Only once Serialize is done may a Whole reference name this object.
    m_loadArray[index].reading = false;
    NoteGiven(index, reference);
    return object;
}

void CArchive::NoteGiven(std::size_t index, Reference reference) {
    LoadEntry& entry = m_loadArray[index];
    // Any raises given and None records nothing. Both counts and the height stop at their limits
    // instead of overflowing.
    if (reference == Reference::Any) {
        entry.given = std::min(entry.given + 1, kCountLimit);
        return;
    }
    if (reference != Reference::Whole)
        return;
    entry.held = std::min(entry.held + 1, kCountLimit);
    // Whole, the object's own chain is complete: its holder's grows by it.
    if (m_reading.empty())
        return;
    // For example, a Whole object of height 0 read inside a holder raises the holder's height to
    // at least 1, and one of height 2 raises it to at least 3.
    LoadEntry& holder = m_loadArray[m_reading.back()];
    holder.height =
        static_cast<WORD>(std::max<int>(holder.height, std::min(entry.height + 1, kHeightLimit)));
}

void CArchive::NoteBuiltObject(CObject* object) {
    m_builtObjects.push_back(object);
    // An object built during reading makes the object being read at that moment at least height 1.
    if (!m_reading.empty()) {
        LoadEntry& holder = m_loadArray[m_reading.back()];
        holder.height = std::max<WORD>(holder.height, 1);
    }
}

std::vector<CObject*> CArchive::GetLoadedObjects() const {
    std::vector<CObject*> objects;
    ForEachLoaded([&objects](const LoadedObject& loaded) { objects.push_back(loaded.object); });
    return objects;
}

// ---- strings ----

void AfxWriteStringLength(CArchive& ar, UINT_PTR length, BOOL unicode) {
    // The Unicode marker is the byte 0xFF followed by the word 0xFFFE, and then the length is
    // encoded again from the start.
    if (unicode) {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0xFFFE);
    }
    // 0xFFFE and 0xFFFF cannot go in the word tier, since the reader takes them as the Unicode
    // marker and the escape. They move to the DWORD tier. For example, 300 is written as 0xFF and
    // then 0x012C.
    if (length < 0xFF) {
        ar << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(length);
    } else if (length < 0xFFFFFFFFu) {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0xFFFF);
        ar << static_cast<DWORD>(length);
    } else {
        ar << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0xFFFF);
        ar << static_cast<DWORD>(0xFFFFFFFFu);
        ar << static_cast<ULONGLONG>(length);
    }
}

UINT_PTR AfxReadStringLength(CArchive& ar, int& charSize) {
    // charSize tells the caller how many bytes each character takes, so the byte count is length
    // times charSize.
    charSize = 1;
    BYTE b;
    ar >> b;
    if (b < 0xFF)
        return b;
    WORD w;
    ar >> w;
    if (w == 0xFFFE) {
        // Unicode text: the length starts over.
        charSize = 2;
        ar >> b;
        if (b < 0xFF)
            return b;
        ar >> w;
    }
    if (w < 0xFFFF)
        return w;
    DWORD d;
    ar >> d;
    if (d < 0xFFFFFFFFu)
        return d;
    ULONGLONG q;
    ar >> q;
    // Lengths in the 64-bit tier above 0x7FFFFFFF are refused.
    if (q > 0x7FFFFFFFu)
        AfxThrowArchiveException(CArchiveException::genericException,
                                 ar.GetFile() ? ar.GetFile()->GetFilePath().c_str() : nullptr);
    return static_cast<UINT_PTR>(q);
}

namespace {

// Reads exactly `bytes` bytes, growing the text only as data arrives.
void ReadBytes(CArchive& ar, std::string& out, std::size_t bytes) {
    out.clear();
    while (out.size() < bytes) {
        // For example, 150000 bytes are read as 65536, 65536 and then 18928.
        auto chunk = static_cast<UINT>(std::min<std::size_t>(kStringChunk, bytes - out.size()));
        std::size_t old = out.size();
        out.resize(old + chunk);
        // A short read throws before the next piece is added, so the text never grows past the
        // data actually there.
        if (ar.Read(out.data() + old, chunk) != chunk)
            AfxThrowArchiveException(CArchiveException::endOfFile,
                                     ar.GetFile() ? ar.GetFile()->GetFilePath().c_str() : nullptr);
    }
}

} // namespace

CArchive& operator<<(CArchive& ar, const CString& text) {
    // Text is always written with one byte per character, never with the Unicode marker.
    auto length = static_cast<UINT_PTR>(text.GetLength());
    AfxWriteStringLength(ar, length, FALSE);
    ar.Write(text.c_str(), static_cast<UINT>(length));
    return ar;
}

CArchive& operator<<(CArchive& ar, const char* text) {
    return ar << CString(text);
}

CArchive& operator>>(CArchive& ar, CString& text) {
    int charSize = 1;
    UINT_PTR length = AfxReadStringLength(ar, charSize);
    std::string bytes;
    ReadBytes(ar, bytes, static_cast<std::size_t>(length) * static_cast<std::size_t>(charSize));
    if (charSize == 1) {
        text = CString(std::move(bytes));
        return ar;
    }
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // Each character is two bytes, low byte first, and the text is converted through Cp932.
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i]) |
                                         (static_cast<BYTE>(bytes[2 * i + 1]) << 8));
    text = CString(Cp932::FromUtf16(units));
    return ar;
}

CArchive& operator<<(CArchive& ar, const CObject* object) {
    ar.WriteObject(object);
    return ar;
}

// ---- points, sizes, rectangles ----

CArchive& operator<<(CArchive& ar, const POINT& v) {
    // Points are written x then y, sizes cx then cy, and rectangles left, top, right, bottom, and
    // each reader takes the fields in the same order.
    return ar << v.x << v.y;
}
CArchive& operator>>(CArchive& ar, POINT& v) {
    return ar >> v.x >> v.y;
}
CArchive& operator<<(CArchive& ar, const SIZE& v) {
    return ar << v.cx << v.cy;
}
CArchive& operator>>(CArchive& ar, SIZE& v) {
    return ar >> v.cx >> v.cy;
}
CArchive& operator<<(CArchive& ar, const RECT& v) {
    return ar << v.left << v.top << v.right << v.bottom;
}
CArchive& operator>>(CArchive& ar, RECT& v) {
    return ar >> v.left >> v.top >> v.right >> v.bottom;
}
