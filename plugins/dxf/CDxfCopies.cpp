#include "plugins/dxf/CDxfCopies.h"

#include "plugins/dxf/CPorStream.h"
#include "plugins/dxf/SaturatingCount.h"

CDxfCopies CDxfCopies::Of(const CPorStream& stream) {
    return {stream.ByteCount(), stream.NestedRecordCount()};
}

CDxfCopies& CDxfCopies::operator+=(const CDxfCopies& other) {
    bytes = SaturatingSum(bytes, other.bytes);
    records = SaturatingSum(records, other.records);
    return *this;
}

CDxfCopies CDxfCopies::Times(std::size_t count) const {
    return {SaturatingProduct(bytes, count), SaturatingProduct(records, count)};
}
