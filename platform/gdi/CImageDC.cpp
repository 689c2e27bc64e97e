/*
 * Reads back pixels from the image the context paints on, held to the context's part when it has
 * one.
 */
#include "platform/gdi/CImageDC.h"

#include <QImage>

IMPLEMENT_DYNAMIC(CImageDC, CPainterDC)

CImageDC::CImageDC(QImage& image)
    : CPainterDC(image, CDeviceCaps::FromPaintDevice(image, DT_RASDISPLAY)), m_image(image) {}

CImageDC::CImageDC(QImage& image, const QRect& part)
    : CPainterDC(image, CDeviceCaps::FromPaintDevice(image, DT_RASDISPLAY), part), m_image(image) {}

CDC::SourcePixels CImageDC::SourceImage() const {
    const QRect whole = m_image.rect();
    // The part is cut to the image, so a part reaching past the image's edge yields only pixels
    // that exist.
    return {&m_image, Part() ? Part()->intersected(whole) : whole};
}

COLORREF CImageDC::OnGetPixel(const QPoint& point) const {
    // A point off the image, outside the clip or beyond the part reads as CLR_INVALID.
    if (!IsOnDevice(point) || !IsInsideClip(point) || !IsInPart(point))
        return CLR_INVALID;
    const QRgb pixel = m_image.pixel(point);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}
