/*
 * Writes one picture frame record for an IMAGE and returns 1, or writes nothing and returns 0 when
 * the picture store has no bytes for the file. The record holds the frame's four corners, given
 * twice, then the line type and color. After those come the bitmap, the handle, the layer and the
 * image name, with the whole record padded to a four-byte multiple. Unlike the hatch, this record
 * widens the target's bounds.
 */
#include "plugins/dxf/CDxfImageEmitter.h"

#include "image/CPictureFiles.h"
#include "plugins/dxf/CDxfPrimitiveEmitter.h"
#include "plugins/dxf/CPorStream.h"
#include "por/PorRecordBuilder.h"
#include "por/PorRecords.h"

#include <span>

namespace {

// The bitmap starts right after the fixed part.
constexpr std::size_t kBitmapOffset = 140;

DPOINT Scaled(const DPOINT& vector, double count) {
    return {vector.x * count, vector.y * count};
}

DPOINT Sum(const DPOINT& a, const DPOINT& b) {
    return {a.x + b.x, a.y + b.y};
}

} // namespace

int CDxfImageEmitter::WriteImage(const CDxfImagePlacement& placement, const char* file,
                                 const CString& name, int lineType, COLORREF color,
                                 const CDxfEntityTag& tag, CPorStream& target) {
    const std::vector<BYTE>* picture = m_pictures.Place(file);
    if (!picture)
        return 0;
    // The frame's sides are the u and v direction vectors stretched by width and height.
    const DPOINT across = Scaled(placement.u, placement.width);
    const DPOINT up = Scaled(placement.v, placement.height);
    const POINT c1 = m_units.ToUnits(placement.insertion);
    const POINT c2 = m_units.ToUnits(Sum(placement.insertion, up));
    const POINT c3 = m_units.ToUnits(Sum(Sum(placement.insertion, across), up));
    const POINT c4 = m_units.ToUnits(Sum(placement.insertion, across));
    // The four corners are written twice over to fill the frame's eight points.
    const POINT corners[] = {c1, c2, c3, c4, c1, c2, c3, c4};

    // The bitmap, then the three strings with their NULs, rounded up to a
    // whole word.
    const std::size_t size = kBitmapOffset + picture->size() +
                             static_cast<std::size_t>(tag.handle.GetLength()) +
                             static_cast<std::size_t>(tag.layer.GetLength()) +
                             static_cast<std::size_t>(name.GetLength()) + 3;
    PorRecordBuilder record(PorIFrame::Type);
    // Example: 1001 bytes round up to 1004.
    record.Reserve((size + 3) / 4 * 4);
    record.Set(PorIFrame::Frame, corners);
    record.Set(PorIFrame::LineType, lineType);
    record.Set(PorIFrame::Color, color);
    record.PadTo(kBitmapOffset);
    record.Set(PorIFrame::Image, std::span<const BYTE>(*picture));
    record.Set(PorObjectRecord::Id, tag.handle);
    record.Set(PorIFrame::Layer, tag.layer);
    record.Set(PorIFrame::ImageName, name);
    // Pads the built record to the same four-byte multiple.
    record.PadTo((record.Size() + 3) / 4 * 4);
    target.AppendRecord(record);
    for (const POINT& corner : {c1, c2, c3, c4})
        target.ExtendBounds(corner.x, corner.y);
    return 1;
}
