/*
 * Counts what one block stream holds: its bytes, its nested records, and the held and drawn price
 * of its records. += and Times combine each field on its own through SaturatingSum and
 * SaturatingProduct.
 */
#include "plugins/dxf/CDxfCopies.h"

#include "plugins/dxf/CPorStream.h"
#include "plugins/dxf/SaturatingCount.h"
#include "por/PorRecordPrice.h"

CDxfCopies CDxfCopies::Of(const CPorStream& stream) {
    // The price is taken over RecordCount records, while the records field takes
    // NestedRecordCount.
    const PorRecordPrice price = PorRecordPrice::OfRecords(stream.Data(), stream.RecordCount());
    return {stream.ByteCount(), stream.NestedRecordCount(), price.held, price.drawn};
}

CDxfCopies& CDxfCopies::operator+=(const CDxfCopies& other) {
    bytes = SaturatingSum(bytes, other.bytes);
    records = SaturatingSum(records, other.records);
    held = SaturatingSum(held, other.held);
    drawn = SaturatingSum(drawn, other.drawn);
    return *this;
}

CDxfCopies CDxfCopies::Times(std::size_t count) const {
    return {SaturatingProduct(bytes, count), SaturatingProduct(records, count),
            SaturatingProduct(held, count), SaturatingProduct(drawn, count)};
}
