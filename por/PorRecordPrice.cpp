#include "por/PorRecordPrice.h"

#include "por/PorLayout.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"
#include "por/PorWord.h"

#include <algorithm>
#include <iterator>

namespace {

struct Rate {
    LONG type;
    // The object with its list nodes, index entry and heap blocks.
    std::size_t object;
    std::size_t perPoint;
    // The paint call's fixed work, then each point's, in points stroked.
    std::size_t call;
    std::size_t pointWork;
};

constexpr std::size_t Stroked = 1;
// A point of an outline the paint fills.
constexpr std::size_t Filled = 2;
// A point of a curve the paint samples.
constexpr std::size_t Sampled = 8;

// A paint stroke of a point takes some 0.2 us of a core; a line's call some
// twenty-five times that, a small hatch's some two hundred and fifty.
constexpr Rate Rates[] = {
    {PorLine::Type, 512, 0, 24, 0},
    {PorPolyline::Type, 512, 24, 40, Stroked},
    {PorPolygon::Type, 512, 24, 40, Filled},
    {PorBezier::Type, 512, 24, 40, Sampled},
    {PorCircle::Type, 448, 0, 128, 0},
    {PorEllipse::Type, 448, 0, 128, 0},
    {PorArc::Type, 448, 0, 128, 0},
    {PorEArc::Type, 448, 0, 128, 0},
    {PorText::Type, 1024, 8, 256, 0},
    {PorIFrame::Type, 1024, 8, 256, 0},
    {PorDot::Type, 512, 0, 24, 0},
    {PorGroup::Type, 512, 8, 1, 0},
    {PorSpline::Type, 512, 24, 40, Sampled},
    {PorCSpline::Type, 512, 24, 40, Sampled* Filled},
    {PorInsert::Type, 448, 0, 4, 0},
    {PorHatch::Type, 1536, 64, 256, Filled},
    {PorCBezier::Type, 512, 24, 40, Sampled* Filled},
    {PorNurbs::Type, 768, 24, 40, Sampled},
    {PorCNurbs::Type, 768, 24, 40, Sampled* Filled},
};

// What a type without an object of its own costs: its bytes, kept a while.
constexpr Rate Other{0, 64, 8, 0, 0};

const Rate& RateOf(LONG type) {
    const auto found = std::find_if(std::begin(Rates), std::end(Rates),
                                    [type](const Rate& rate) { return rate.type == type; });
    return found != std::end(Rates) ? *found : Other;
}

} // namespace

PorRecordPrice PorRecordPrice::Of(LONG type, std::size_t size) {
    const Rate& rate = RateOf(type);
    const PorLayout* layout = FindPorLayout(type);
    const std::size_t fixed = layout ? layout->fixedSize : 0;
    const std::size_t points = size > fixed ? (size - fixed) / 8 : 0;
    return {rate.object + rate.perPoint * points, rate.call + rate.pointWork * points};
}

PorRecordPrice PorRecordPrice::OfRecords(std::span<const BYTE> records, std::size_t count) {
    PorRecordPrice price;
    for (std::size_t i = 0; i < count; ++i) {
        const auto record = PorRecord::Frame(records);
        if (!record) {
            break;
        }
        if (record->Type() == PorInsert::Type) {
            price += Of(PorInsert::Type, PorInsert::FixedSize);
            const LONG children = record->Long(PorInsert::Children.word).value_or(0);
            const std::size_t start = PorByteOf(PorInsert::Children.word + 1);
            if (children > 0 && record->Size() > start) {
                price +=
                    OfRecords(record->Bytes().subspan(start), static_cast<std::size_t>(children));
            }
        } else {
            price += Of(record->Type(), record->Size());
        }
        records = records.subspan(record->Size());
    }
    return price;
}
