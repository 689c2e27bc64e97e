/*
 * Holds one packed DIB in a global block and moves it between memory, BMP, JPEG and TIFF files,
 * archives and device contexts. Every way a block comes in ends in Attach, which normalises the
 * header against the block's size and lets CDibLayout::Read check it, so a held header always fits
 * its bytes. The block stays locked while held, so m_header points into it; Free releases it,
 * while Detach hands it over unlocked. Create, LoadFile and Serialize call Free first, so they
 * leave the image empty when they fail.
 */
#include "image/CRasterImage.h"

#include "image/CBmpFile.h"
#include "image/JpegCodec.h"
#include "platform/gdi/CBlankDib.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CDibLayout.h"
#include "platform/gdi/RectFunctions.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CArchiveException.h"
#include "platform/mfc/CFile.h"
#include "platform/tiff/TiffDib.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/PathFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

IMPLEMENT_SERIAL(CRasterImage, CObject, 1)

namespace {

// Cycled through the 4- and 8-bit tables of CreateBlankDib, with entry i taking colour i % 16, so
// a 256-entry table holds these sixteen times.
constexpr DWORD kStandardColors[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                       0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                       0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Fills in the image size and colour count and cuts an image size the
// block cannot hold.
void Normalise(BITMAPINFOHEADER& header, SIZE_T blockSize) {
    // Only a bottom-up header (positive height) gets a computed image size. The product is capped
    // at 0xFFFFFFFF before narrowing, so a huge width times height cannot wrap to a small size.
    if (header.biSizeImage == 0 && header.biHeight > 0)
        header.biSizeImage = static_cast<DWORD>(
            std::min<std::size_t>(CDibLayout::RowBytes(header.biBitCount, header.biWidth) *
                                      static_cast<std::size_t>(header.biHeight),
                                  0xFFFFFFFF));
    if (header.biClrUsed == 0 && header.biBitCount <= 8)
        header.biClrUsed = static_cast<DWORD>(CDibLayout::ColorCount(header));
    // This cap runs after the fill-in, so a computed size larger than the block is cut as well,
    // and readers of the rows stop at the block's end.
    if (header.biSizeImage > blockSize)
        header.biSizeImage = static_cast<DWORD>(blockSize);
}

// Adding 0.5 and truncating gives 2.4 -> 2 and 2.5 -> 3. The clamp keeps the cast within LONG.
LONG Rounded(double value) {
    return static_cast<LONG>(std::clamp(value + 0.5, -2147483648.0, 2147483647.0));
}

// Adds in 64 bits and saturates, so a box corner near 2147483647 stays there instead of wrapping
// negative.
LONG Sum(LONG a, LONG b) {
    return static_cast<LONG>(
        std::clamp<long long>(static_cast<long long>(a) + b, -2147483647 - 1, 2147483647));
}

} // namespace

// Sizes beyond CDibLayout's side and pixel limits are refused before anything is allocated. The
// pixel product is taken in long long so it cannot overflow int.
BITMAPINFOHEADER* CreateBlankDib(int bitCount, int width, int height) {
    if (width <= 0 || height <= 0 || width > CDibLayout::kMaxSide ||
        height > CDibLayout::kMaxSide ||
        static_cast<long long>(width) * height > CDibLayout::kMaxPixels)
        return nullptr;
    if (CDibLayout::RowBytes(bitCount, width) == 0 ||
        (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
         bitCount != 32))
        return nullptr;
    // A header that holds only the depth is enough for ColorCount to size the table: 0 entries
    // above 8 bits.
    BITMAPINFOHEADER depth{};
    depth.biBitCount = static_cast<WORD>(bitCount);
    std::vector<RGBQUAD> table(CDibLayout::ColorCount(depth));
    for (std::size_t i = 0; i < table.size(); ++i) {
        const DWORD color =
            bitCount == 1 ? (i == 0 ? 0x000000 : 0xFFFFFF) : kStandardColors[i % 16];
        std::memcpy(&table[i], &color, sizeof color);
    }
    // The caller recovers the block from this pointer through GlobalHandle, as Create does.
    return static_cast<BITMAPINFOHEADER*>(
        GlobalLock(CBlankDib::New(bitCount, width, height, table)));
}

CRasterImage::~CRasterImage() {
    Free();
}

// Free runs first, so a refused block also leaves the image empty. Every failure after a non-null
// block is given frees it, so the caller never owns the block after the call.
BOOL CRasterImage::Attach(HGLOBAL block) {
    Free();
    if (!block)
        return FALSE;
    const SIZE_T size = GlobalSize(block);
    auto* data = static_cast<BYTE*>(GlobalLock(block));
    if (!data || size < sizeof(BITMAPINFOHEADER)) {
        GlobalFree(block);
        return FALSE;
    }
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(data);
    // The check sees the filled-in sizes, the same header that HeaderAsHeld builds for hashing and
    // comparison.
    Normalise(*header, size);
    if (!CDibLayout::Read(data, size)) {
        GlobalFree(block);
        return FALSE;
    }
    m_block = block;
    m_header = header;
    return TRUE;
}

HGLOBAL CRasterImage::Detach() {
    HGLOBAL block = m_block;
    if (block)
        GlobalUnlock(block);
    m_block = nullptr;
    m_header = nullptr;
    return block;
}

void CRasterImage::Free() {
    if (!m_block)
        return;
    GlobalUnlock(m_block);
    GlobalFree(m_block);
    m_block = nullptr;
    m_header = nullptr;
}

int CRasterImage::Create(int width, int height, int bitCount) {
    Free();
    BITMAPINFOHEADER* header = CreateBlankDib(bitCount, width, height);
    if (!header)
        return 0;
    HGLOBAL block = GlobalHandle(header);
    // The lock taken by CreateBlankDib is dropped, so the one taken by Attach is the only one,
    // balanced later by Free or Detach.
    GlobalUnlock(block);
    if (!Attach(block))
        return 0;
    // Setting all bits makes each pixel the last table entry at 1, 4 and 8 bits: for 8 bits, index
    // 255 takes colour 255 % 16 = 15, the same as index 15 at 4 bits.
    std::memset(GetBits(), 0xFF, m_header->biSizeImage);
    return 1;
}

const RGBQUAD* CRasterImage::GetColors() const {
    if (!m_header)
        return nullptr;
    // The table starts after biSize bytes, so a header longer than BITMAPINFOHEADER is honoured.
    return reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(m_header) +
                                            m_header->biSize);
}

const BYTE* CRasterImage::GetBits() const {
    if (!m_header)
        return nullptr;
    return reinterpret_cast<const BYTE*>(m_header) + CDibLayout::InfoBytes(*m_header);
}

BYTE* CRasterImage::GetBits() {
    return const_cast<BYTE*>(static_cast<const CRasterImage*>(this)->GetBits());
}

// A BMP is recognised by its file header whatever its name. Other files are chosen by extension,
// and the file is closed first because those readers take the path.
int CRasterImage::LoadFile(CFile& file, int tiffOption) {
    Free();
    BITMAPFILEHEADER fileHeader{};
    const UINT got = file.Read(&fileHeader, sizeof fileHeader);
    if (got == sizeof fileHeader && fileHeader.bfType == BITMAP_FILE_TYPE) {
        const ULONGLONG length = file.GetLength();
        // The length is checked before the whole file is allocated.
        if (length > CBmpFile::kMaxFileSize)
            return 0;
        std::vector<BYTE> bytes(static_cast<std::size_t>(length));
        // The header already read is put back in front, so CBmpFile::Read sees the file as it was
        // on disk.
        std::memcpy(bytes.data(), &fileHeader, sizeof fileHeader);
        const UINT rest = static_cast<UINT>(bytes.size() - sizeof fileHeader);
        if (file.Read(bytes.data() + sizeof fileHeader, rest) != rest)
            return 0;
        return Attach(CBmpFile::Read(bytes.data(), bytes.size())) ? 1 : 0;
    }
    const CString path = file.GetFilePath();
    if (HasExtension(path, ".jpg")) {
        file.Close();
        return Attach(ReadJpegFile(path)) ? 1 : 0;
    }
    if (HasExtension(path, ".tif") || HasExtension(path, ".tiff")) {
        file.Close();
        return Attach(TiffReadDib(path, tiffOption)) ? 1 : 0;
    }
    return 0;
}

int CRasterImage::WriteBmpFile(CFile& file) {
    if (!m_header)
        return 0;
    const std::vector<BYTE> bytes = CBmpFile::Write(*m_header);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return 1;
}

std::span<const BYTE> CRasterImage::Bytes() const {
    if (!m_header)
        return {};
    // The span covers the whole block as GlobalSize reports it, which is what hashing and IsMadeOf
    // compare.
    return {reinterpret_cast<const BYTE*>(m_header), GlobalSize(m_block)};
}

BITMAPINFOHEADER CRasterImage::HeaderAsHeld(std::span<const BYTE> packed) {
    BITMAPINFOHEADER header{};
    if (packed.size() < sizeof header)
        return header;
    std::memcpy(&header, packed.data(), sizeof header);
    Normalise(header, packed.size());
    return header;
}

bool CRasterImage::IsMadeOf(std::span<const BYTE> packed) const {
    const std::span<const BYTE> held = Bytes();
    // A held image is never shorter than a header, because Attach refuses such blocks, so equal
    // sizes make the offsets below valid.
    if (held.empty() || packed.size() != held.size())
        return false;
    // The held header was normalised on Attach, so the copy made from the bytes is normalised too.
    // Bytes with biSizeImage 0 therefore match the picture attached from them; the rest is
    // compared byte for byte.
    const BITMAPINFOHEADER header = HeaderAsHeld(packed);
    return std::memcmp(&header, held.data(), sizeof header) == 0 &&
           std::equal(packed.begin() + sizeof header, packed.end(), held.begin() + sizeof header);
}

void CRasterImage::Store(CArchive& ar) const {
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = BITMAP_FILE_TYPE;
    const SIZE_T size = GlobalSize(m_block);
    fileHeader.bfSize = static_cast<DWORD>(size + sizeof fileHeader);
    if (m_header)
        fileHeader.bfOffBits =
            static_cast<DWORD>(CDibLayout::InfoBytes(*m_header) + sizeof fileHeader);
    ar.Write(&fileHeader, sizeof fileHeader);
    if (m_header)
        ar.Write(m_header, static_cast<UINT>(size));
}

void CRasterImage::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        Store(ar);
        return;
    }
    Free();
    BITMAPFILEHEADER fileHeader{};
    if (ar.Read(&fileHeader, sizeof fileHeader) != sizeof fileHeader)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    // A file header that counts only itself stands for an empty image: no body follows, and the
    // image stays empty.
    if (fileHeader.bfType != BITMAP_FILE_TYPE || fileHeader.bfSize == sizeof fileHeader)
        return;
    // A size the archive cannot hold is not allocated: the body is bad.
    if (fileHeader.bfSize < sizeof fileHeader + sizeof(BITMAPINFOHEADER) ||
        fileHeader.bfSize > CBmpFile::kMaxFileSize)
        AfxThrowArchiveException(CArchiveException::badIndex);
    const UINT bodySize = fileHeader.bfSize - static_cast<UINT>(sizeof fileHeader);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bodySize);
    void* data = GlobalLock(block);
    if (!data) {
        GlobalFree(block);
        AfxThrowArchiveException(CArchiveException::genericException);
    }
    const UINT got = ar.Read(data, bodySize);
    // The block is unlocked before the check, so it is unlocked both when it is freed and when
    // Attach locks it again.
    GlobalUnlock(block);
    if (got != bodySize) {
        GlobalFree(block);
        AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    if (!Attach(block))
        AfxThrowArchiveException(CArchiveException::badIndex);
}

int CRasterImage::Draw(CDC* dc, int x, int y, int width, int height, DWORD rop, BOOL halftone,
                       double sourceScaleX, double sourceScaleY, POINT sourceOrigin) const {
    // Writing !(scale > 0) also rejects NaN scales.
    if (!m_header || !dc || !(sourceScaleX > 0) || !(sourceScaleY > 0))
        return 0;
    const int oldMode = dc->SetStretchBltMode(halftone ? HALFTONE : COLORONCOLOR);
    // The whole picture is stretched over its box, which the scales and the
    // origin give, and the destination only cuts out the part to fill: a
    // part keeps the place the whole picture's mapping gives it, to a
    // fraction of a source pixel, however little of the picture it holds.
    const LONG pixelsAcross = GetWidth();
    const LONG pixelsUp = std::abs(GetHeight());
    // For example, 200 pixels across at 0.5 source pixels per unit give a box 400 units wide.
    const LONG boxWidth = Rounded(pixelsAcross / sourceScaleX);
    const LONG boxHeight = Rounded(pixelsUp / sourceScaleY);
    const RECT box{sourceOrigin.x, sourceOrigin.y, Sum(sourceOrigin.x, boxWidth),
                   Sum(sourceOrigin.y, boxHeight)};
    const RECT part = NormalizedRect(RECT{x, y, Sum(x, width), Sum(y, height)});
    // The picture is clipped only when the destination leaves out part of the box. The clip is set
    // inside a saved DC state, so the caller's clip region is restored afterwards.
    const bool cut = part.left > box.left || part.top > box.top || part.right < box.right ||
                     part.bottom < box.bottom;
    const int saved = cut ? dc->SaveDC() : 0;
    if (cut)
        dc->IntersectClipRect(&part);
    // The rows run upwards from the box's lower edge; a destination whose
    // height runs the other way (a metafile's) starts at the upper one.
    const bool upwards = height >= 0;
    // A 16-bit picture goes as it is too: the screen widens only the
    // pixels it shows to 24 bits.
    dc->StretchDIBits(box.left, upwards ? box.top : box.bottom, boxWidth,
                      upwards ? boxHeight : -boxHeight, 0, pixelsUp, pixelsAcross, -pixelsUp,
                      GetBits(), reinterpret_cast<const BITMAPINFO*>(m_header), DIB_RGB_COLORS,
                      rop);
    if (cut)
        dc->RestoreDC(saved);
    // The caller's stretch mode is restored whichever mode was used.
    dc->SetStretchBltMode(oldMode);
    return 1;
}
