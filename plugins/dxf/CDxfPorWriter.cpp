/*
 * Builds the header records into a block writer of their own, then takes the drawing's records out
 * of the stream and works on them in place. It recolours their by-block colours, puts the header
 * records in front and an end record behind, and hands the whole over as one global block.
 */
#include "plugins/dxf/CDxfPorWriter.h"

#include "geometry/Geometry.h"
#include "plugins/dxf/CDxfHeader.h"
#include "plugins/dxf/CDxfLayerTable.h"
#include "plugins/dxf/CDxfLineTypeTable.h"
#include "plugins/dxf/CPorStream.h"
#include "plugins/dxf/DxfBlockColor.h"
#include "plugins/dxf/DxfColor.h"
#include "por/PorBlockWriter.h"
#include "por/PorRecord.h"
#include "por/PorRecordBuilder.h"
#include "por/PorRecords.h"

#include <vector>

namespace {

// Dash lengths travel in ten-thousandths.
constexpr double DashUnits = 10000.0;

PorRecordBuilder HeaderRecord(const CDxfHeader& header, LONG leftOut, LONG partial) {
    PorRecordBuilder record(PorHeader::Type);
    record.Set(PorHeader::Magic, PorHeader::MagicValue);
    record.Set(PorHeader::Version, CDxfPorWriter::Version);
    record.Set(PorHeader::Scale, static_cast<LONG>(header.scale));
    record.Set(PorHeader::LeftOut, leftOut);
    record.Set(PorHeader::Partial, partial);
    record.Set(PorHeader::Factor, 1000);
    return record;
}

// The scale written is trunc(header scale × line-type scale): a scale of 100 and a line-type scale
// of 0.5 give 50.
PorRecordBuilder LineTypeScaleRecord(const CDxfHeader& header) {
    PorRecordBuilder record(PorLineTypeScale::Type);
    record.Set(
        PorLineTypeScale::Scale,
        static_cast<DWORD>(TruncInt(static_cast<double>(header.scale) * header.lineTypeScale)));
    record.Set(PorLineTypeScale::Measurement, header.measurement);
    return record;
}

// Each dash length is scaled to ten-thousandths and truncated: 0.25 becomes 2500. The record has
// one value per element, in the line type's own order.
PorRecordBuilder LineTypeRecord(const CDxfLineType& lineType) {
    std::vector<LONG> dashes;
    dashes.reserve(lineType.elements.size());
    for (double element : lineType.elements) {
        dashes.push_back(TruncInt(element * DashUnits));
    }
    PorRecordBuilder record(PorLineType::Type);
    record.Set(PorLineType::LineTypeId, lineType.number);
    record.Set(PorLineType::Dashes, dashes);
    return record;
}

PorRecordBuilder LayerRecord(const CDxfLayer& layer) {
    PorRecordBuilder record(PorLayer::Type);
    record.Set(PorLayer::Color, layer.color);
    record.Set(PorLayer::LineType, layer.lineType);
    record.Set(PorLayer::Visible, layer.visible);
    record.Set(PorLayer::Name, layer.name);
    return record;
}

// Outside every block reference a by-block colour has no block to take its
// colour from: it becomes the foreground colour, as the marker would read as
// white on the program's white sheet.
void ResolveByBlock(std::span<BYTE> records) {
    const COLORREF foreground = AciToColor(7);
    // Frame yields the record at the front of the span. Each record is recoloured over its own
    // bytes, and the span then moves past it. The loop ends when no whole record is left.
    while (const auto record = PorRecord::Frame(records)) {
        PushDownBlockColor(foreground, records.first(record->Size()), false);
        records = records.subspan(record->Size());
    }
}

} // namespace

HGLOBAL CDxfPorWriter::Write(const CDxfHeader& header, LONG leftOut, LONG partial,
                             const CDxfLineTypeTable& lineTypes, const CDxfLayerTable& layers,
                             CPorStream& drawing) {
    // The header records are collected apart from the drawing's records. The drawing's records are
    // then used as the block itself, so they need not be copied behind the header.
    PorBlockWriter head;
    head.Append(HeaderRecord(header, leftOut, partial));
    head.Append(LineTypeScaleRecord(header));
    for (const CDxfLineType& lineType : lineTypes.LineTypes()) {
        // The solid line needs no pattern.
        if (lineType.number != CDxfLineTypeTable::Solid) {
            head.Append(LineTypeRecord(lineType));
        }
    }
    for (const CDxfLayer& layer : layers.Layers()) {
        head.Append(LayerRecord(layer));
    }

    // The drawing's records are most of the block: it is built around them.
    PorBlockWriter block = drawing.TakeRecords();
    // This runs before Prepend, so only the drawing's records are walked for by-block colours and
    // the header records are left as they are.
    ResolveByBlock(block.MutableData());
    block.Prepend(head.Data());
    // The end record closes the block after the drawing's last record.
    block.Append(PorRecordBuilder(PorEnd::Type));
    return block.ReleaseGlobalBlock();
}
