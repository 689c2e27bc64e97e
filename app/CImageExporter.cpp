/*
 * Renders a metafile into a white RGB32 canvas, centred at the size FitPicture gives. It then
 * copies the pixels into a 24-bit raster image and writes that image as BMP, TIFF or JPEG. Export
 * owns the metafile from entry and checks write protection first. Any failure after that shows a
 * single error box through Fail.
 */
#include "app/CImageExporter.h"

#include "image/CRasterImage.h"
#include "image/JpegCodec.h"
#include "platform/gdi/CEnhMetaFile.h"
#include "platform/gdi/CEnhMetaFilePlayer.h"
#include "platform/gdi/CImageDC.h"
#include "platform/mfc/CException.h"
#include "platform/mfc/CMemFile.h"
#include "platform/tiff/TiffDib.h"
#include "platform/win/CDialogService.h"
#include "platform/win/CReplacingFile.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// "イメージの出力エラー" in CP932.
constexpr const char* kExportError =
    "\x83\x43\x83\x81\x81\x5B\x83\x57\x82\xCC\x8F\x6F\x97\xCD\x83\x47\x83\x89\x81\x5B";

// Shows the export error and returns false, so a failure path can simply return Fail().
bool Fail() {
    AfxMessageBox(kExportError, MB_ICONEXCLAMATION);
    return false;
}

// The rows of the picture into the 24-bit image of the same size, bottom
// row first as bitmaps keep them.
void CopyPixels(const QImage& picture, CRasterImage& image) {
    const int width = picture.width();
    const int height = picture.height();
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 pixels needs 15 bytes,
    // rounded up to 16.
    const std::size_t stride = ((static_cast<std::size_t>(width) * 3 + 3) / 4) * 4;
    BYTE* bits = image.GetBits();
    for (int y = 0; y < height; ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        BYTE* row = bits + static_cast<std::size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            // The bytes are written blue, green, red, the order of 24-bit bitmap pixels.
            row[3 * x] = static_cast<BYTE>(qBlue(source[x]));
            row[3 * x + 1] = static_cast<BYTE>(qGreen(source[x]));
            row[3 * x + 2] = static_cast<BYTE>(qRed(source[x]));
        }
    }
}

bool WriteBmp(CRasterImage& image, const CString& path) {
    CMemFile memory;
    try {
        // The BMP is built in memory first, so a CException while building it leaves the target
        // file untouched.
        image.WriteBmpFile(memory);
    } catch (const CException&) {
        return false;
    }
    const auto size = static_cast<std::size_t>(memory.GetLength());
    // After Detach the buffer belongs to this function, which frees it below whether or not the
    // write succeeded.
    BYTE* data = memory.Detach();
    CReplacingFile file(path.c_str());
    // Commit runs only after the file opened and the whole buffer was written.
    const bool written = file.IsOpen() && file.Write(data, size) && file.Commit();
    std::free(data);
    return written;
}

} // namespace

// The cases compare against the enum's values, so index 2 gives Tiff and 3 gives Jpeg; 1, 0 or any
// other index gives Bmp.
CImageExporter::Format CImageExporter::FormatOfFilter(int index) {
    switch (index) {
    case static_cast<int>(Format::Tiff):
        return Format::Tiff;
    case static_cast<int>(Format::Jpeg):
        return Format::Jpeg;
    default:
        return Format::Bmp;
    }
}

const char* CImageExporter::ExtensionOf(Format format) {
    switch (format) {
    case Format::Tiff:
        return ".tif";
    case Format::Jpeg:
        return ".jpg";
    case Format::Bmp:
        break;
    }
    return ".bmp";
}

SIZE CImageExporter::FitPicture(SIZE source, SIZE output) {
    // Magnitudes are taken in 64 bits, so negative extents work and the product of two LONGs
    // cannot overflow.
    const std::int64_t sw = std::abs(std::int64_t{source.cx});
    const std::int64_t sh = std::abs(std::int64_t{source.cy});
    const std::int64_t w = std::max<std::int64_t>(output.cx, 1);
    const std::int64_t h = std::max<std::int64_t>(output.cy, 1);
    // A source with no width or no height fills the whole output.
    if (sw == 0 || sh == 0)
        return SIZE{static_cast<LONG>(w), static_cast<LONG>(h)};
    // A very long or very tall source still leaves one pixel across.
    if (sw * h >= w * sh)
        return SIZE{static_cast<LONG>(w),
                    static_cast<LONG>(std::max<std::int64_t>(w * sh / sw, 1))};
    return SIZE{static_cast<LONG>(std::max<std::int64_t>(h * sw / sh, 1)), static_cast<LONG>(h)};
}

bool CImageExporter::Write(CRasterImage& image, Format format, const CString& path) {
    switch (format) {
    case Format::Tiff:
        return TiffWriteDib(path.c_str(), image.GetHandle());
    case Format::Jpeg:
        return SaveImageAsJpeg(image.GetHandle(), kJpegQuality, path.c_str());
    case Format::Bmp:
        break;
    }
    return WriteBmp(image, path);
}

bool CImageExporter::Export(HENHMETAFILE metafile, SIZE source, SIZE output, Format format,
                            const CString& path) {
    // The handle is owned from the first line, so every return, the early ones included, deletes
    // the metafile.
    const std::unique_ptr<CEnhMetaFile, decltype(&DeleteEnhMetaFile)> owned(metafile,
                                                                            &DeleteEnhMetaFile);
    // Write protection is checked before anything is rendered and gets its own message rather than
    // the general error.
    if (CReplacingFile::IsWriteProtected(path.c_str())) {
        AfxMessageBox(CReplacingFile::WriteProtectedText(path), MB_ICONEXCLAMATION);
        return false;
    }
    if (!metafile)
        return Fail();
    const SIZE picture = FitPicture(source, output);
    // The image has the full output size; only the picture inside it is fitted, and the rest stays
    // white.
    const int width = std::max<int>(output.cx, 1);
    const int height = std::max<int>(output.cy, 1);
    CRasterImage image;
    if (!image.Create(width, height, 24))
        return Fail();
    QImage canvas(width, height, QImage::Format_RGB32);
    if (canvas.isNull())
        return Fail();
    canvas.fill(Qt::white);
    {
        // The DC and the player are scoped so that they finish drawing into the canvas before
        // CopyPixels reads it.
        CImageDC dc(canvas);
        CEnhMetaFilePlayer player(*metafile);
        // With the 200x200 example and a picture 50 high, top is (200 - 50) / 2 = 75.
        const LONG left = (width - picture.cx) / 2;
        const LONG top = (height - picture.cy) / 2;
        player.Play(dc, RECT{left, top, left + picture.cx, top + picture.cy});
    }
    CopyPixels(canvas, image);
    if (!Write(image, format, path))
        return Fail();
    return true;
}
