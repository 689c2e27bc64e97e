/*
 * Renders a file into a kSide square filled with a background colour. Files with a .wmf or .emf
 * extension are played as metafiles; any other file is read as a raster image and stretched in.
 * Fitted keeps the picture's proportions and centres it, and a file that cannot be read leaves
 * only the background.
 */
#include "controls/CImageThumbnail.h"

#include "entities/CMetaFile.h"
#include "image/CRasterImage.h"
#include "platform/gdi/CImageDC.h"
#include "platform/mfc/CException.h"
#include "platform/mfc/CFile.h"
#include "platform/win/PathFunctions.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The largest rectangle of the picture's shape centred in the thumbnail.
QRect Fitted(int width, int height) {
    const int side = CImageThumbnail::kSide;
    // Zero or negative sizes take the whole square.
    if (width <= 0 || height <= 0)
        return QRect(0, 0, side, side);
    // Example: 400 by 200 gives scale kSide/400, so a rectangle kSide wide and kSide/2 high,
    // placed kSide/4 from the top.
    const double scale =
        std::min(static_cast<double>(side) / width, static_cast<double>(side) / height);
    // At least one pixel, so a very thin picture still shows as a line.
    const int w = std::max(1, static_cast<int>(width * scale));
    const int h = std::max(1, static_cast<int>(height * scale));
    return QRect((side - w) / 2, (side - h) / 2, w, h);
}

// False when the file is no picture the program reads.
bool LoadRaster(const CString& path, CRasterImage& image) {
    try {
        CFile file(path.c_str(), CFile::modeRead);
        return image.LoadFile(file, 1) != 0;
    } catch (const CException&) {
        return false;
    }
}

bool IsMetafileName(const CString& path) {
    return HasExtension(path, ".wmf") || HasExtension(path, ".emf");
}

} // namespace

QImage CImageThumbnail::Make(const CString& path, QColor background) {
    QImage thumbnail(kSide, kSide, QImage::Format_RGB32);
    thumbnail.fill(background);
    if (IsMetafileName(path)) {
        CMetaFile metafile;
        if (!metafile.LoadFile(path.c_str()))
            return thumbnail;
        const SIZE size = metafile.GetSizePixels();
        const QRect target = Fitted(size.cx, size.cy);
        CImageDC dc(thumbnail);
        metafile.Draw(&dc, target.left(), target.top(), target.width(), target.height());
        return thumbnail;
    }
    CRasterImage image;
    if (!LoadRaster(path, image))
        return thumbnail;
    // Stretched as a view paints it, reading only what the thumbnail's
    // pixels show: a large scan is never converted whole.
    const int height = std::abs(image.GetHeight());
    const QRect target = Fitted(image.GetWidth(), height);
    CImageDC dc(thumbnail);
    // HALFTONE averages the source pixels that each target pixel covers when shrinking.
    dc.SetStretchBltMode(HALFTONE);
    dc.StretchDIBits(target.left(), target.top(), target.width(), target.height(), 0, 0,
                     image.GetWidth(), height, image.GetBits(),
                     reinterpret_cast<const BITMAPINFO*>(image.GetHeader()), DIB_RGB_COLORS,
                     SRCCOPY);
    return thumbnail;
}
