/*
 * Keeps one enhanced metafile as a movable global-memory block, with its validated header cached
 * beside it. Loading reads a file whole and takes enhanced-metafile bytes as they are. Windows
 * metafiles, with or without a placeable header, go through the converter first, and SetBits then
 * copies the result in. Drawing locks the block, maps the target rectangle to device pixels and
 * plays the bytes there. Archiving writes a length word and then the bytes, and reading back
 * requires that length to equal the header's own file size.
 */
#include "entities/CMetaFile.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CEnhMetaFilePlayer.h"
#include "platform/gdi/CWinMetaFileConverter.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CArchiveException.h"
#include "platform/mfc/CFile.h"
#include "platform/win/GlobalMemory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

IMPLEMENT_SERIAL(CMetaFile, CObject, 1)

namespace {

constexpr DWORD kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeader = 22;
// A Windows metafile without a placeable header is taken as 10 x 10 mm.
constexpr LONG kPlainExtent = 1000;
// Files and archived blocks above 1 GiB are refused before any buffer is sized.
constexpr std::size_t kMaxFileSize = std::size_t{1} << 30;
constexpr int kScreenDpi = 96;
constexpr double kInchesPerHundredthMm = 0.0003937007874015748;

// Copies sizeof(T) bytes from that offset; the caller keeps offset plus sizeof(T) inside the
// vector, as the 22-byte size check before the placeable reads does.
template <class T> T ReadAt(const std::vector<BYTE>& bytes, std::size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

} // namespace

CMetaFile::~CMetaFile() {
    Free();
}

// Clears m_bits as well as freeing it, so IsEmpty, GetBits and Draw all see an empty object
// afterwards; SetBits, LoadFile and loading by Serialize each start here.
void CMetaFile::Free() {
    GlobalFree(m_bits);
    m_bits = nullptr;
    m_header.reset();
}

bool CMetaFile::SetBits(const std::vector<BYTE>& bytes) {
    Free();
    std::optional<CEmfHeader> header = CEmfHeader::Read(bytes.data(), bytes.size());
    if (!header)
        return false;
    // Only header->fileSize bytes are copied, so bytes after the metafile's own size are dropped.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, header->fileSize);
    void* data = GlobalLock(block);
    if (!data) {
        GlobalFree(block);
        return false;
    }
    std::memcpy(data, bytes.data(), header->fileSize);
    GlobalUnlock(block);
    m_bits = block;
    m_header = std::move(header);
    return true;
}

// The whole block as GlobalSize reports it, or an empty vector when nothing is loaded.
std::vector<BYTE> CMetaFile::GetBits() const {
    const auto* data = static_cast<const BYTE*>(GlobalLock(m_bits));
    if (!data)
        return {};
    std::vector<BYTE> bytes(data, data + GlobalSize(m_bits));
    GlobalUnlock(m_bits);
    return bytes;
}

int CMetaFile::LoadFile(const char* path) {
    Free();
    std::vector<BYTE> bytes;
    {
        CFile file;
        // A null path or a file that cannot be opened yields 0, as does a file above the size
        // limit or a short read.
        if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyNone))
            return 0;
        const ULONGLONG length = file.GetLength();
        if (length > kMaxFileSize)
            return 0;
        bytes.resize(static_cast<std::size_t>(length));
        if (file.Read(bytes.data(), static_cast<UINT>(length)) != length)
            return 0;
    }
    // Bytes that already carry an enhanced-metafile header are taken unchanged.
    if (CEmfHeader::Read(bytes.data(), bytes.size()))
        return SetBits(bytes) ? 1 : 0;
    if (bytes.size() >= kPlaceableHeader && ReadAt<DWORD>(bytes, 0) == kPlaceableKey) {
        const auto left = ReadAt<std::int16_t>(bytes, 6);
        const auto top = ReadAt<std::int16_t>(bytes, 8);
        const auto right = ReadAt<std::int16_t>(bytes, 10);
        const auto bottom = ReadAt<std::int16_t>(bytes, 12);
        const WORD inch = ReadAt<WORD>(bytes, 14);
        // A header without units per inch gives no size: the file is refused.
        if (inch == 0)
            return 0;
        // The header's extent is turned into hundredths of a millimetre: 1440 units at 1440 per
        // inch give 1440 * 2540 / 1440 = 2540.
        const LONG width = std::abs(right - left) * 2540 / inch;
        const LONG height = std::abs(bottom - top) * 2540 / inch;
        return SetBits(CWinMetaFileConverter::Convert(
                   bytes.data() + kPlaceableHeader, bytes.size() - kPlaceableHeader, width, height))
                   ? 1
                   : 0;
    }
    // Anything else is treated as a bare Windows metafile of 1000 x 1000 hundredths of a
    // millimetre; the converter's output decides success.
    return SetBits(CWinMetaFileConverter::Convert(bytes.data(), bytes.size(), kPlainExtent,
                                                  kPlainExtent))
               ? 1
               : 0;
}

SIZE CMetaFile::GetSizePixels() const {
    if (!m_header)
        return SIZE{0, 0};
    const RECT& frame = m_header->frame;
    const auto pixels = [](double hundredths) {
        // Hundredths of a millimetre become 96-dpi pixels, truncated, and one is added: a
        // 1000-wide frame gives 37.79, so 37 + 1 = 38.
        return static_cast<LONG>(std::trunc(hundredths * kScreenDpi * kInchesPerHundredthMm));
    };
    return SIZE{pixels(std::fabs(static_cast<double>(frame.right) - frame.left)) + 1,
                pixels(std::fabs(static_cast<double>(frame.bottom) - frame.top)) + 1};
}

int CMetaFile::Draw(CDC* dc, int x, int y, int width, int height) const {
    if (!m_bits || !dc)
        return 1;
    // Played where the bytes lie: the paint's bands play it at once.
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(m_bits));
    if (!bytes)
        return 1;
    // The corners go to device units and are reordered, so a mapping whose y grows upward still
    // gives left < right and top < bottom.
    POINT corners[2] = {{x, y}, {x + width, y + height}};
    dc->LPtoDP(corners, 2);
    const RECT target{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                      std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)};
    // COLORONCOLOR governs the stretching during playback; the previous mode is restored
    // afterwards.
    const int oldMode = dc->SetStretchBltMode(COLORONCOLOR);
    CEnhMetaFilePlayer player(bytes, GlobalSize(m_bits));
    player.Play(*dc, target);
    dc->SetStretchBltMode(oldMode);
    GlobalUnlock(m_bits);
    return 1;
}

void CMetaFile::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        const std::vector<BYTE> bytes = GetBits();
        // A length word followed by the raw bytes; an empty object writes only 0.
        ar << static_cast<LONG>(bytes.size());
        if (!bytes.empty())
            ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        return;
    }
    Free();
    LONG count = 0;
    ar >> count;
    // A zero count reads back as an empty object, matching what storing an empty one writes.
    if (count == 0)
        return;
    // A negative count or one above 1 GiB is refused before allocating.
    if (count < 0 || static_cast<std::size_t>(count) > kMaxFileSize)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<BYTE> bytes(static_cast<std::size_t>(count));
    if (ar.Read(bytes.data(), static_cast<UINT>(count)) != static_cast<UINT>(count))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // The count must be the metafile's own size: anything else means the
    // reader is no longer where the writer was.
    const std::optional<CEmfHeader> header = CEmfHeader::Read(bytes.data(), bytes.size());
    if (!header || header->fileSize != bytes.size() || !SetBits(bytes))
        AfxThrowArchiveException(CArchiveException::badIndex);
}
