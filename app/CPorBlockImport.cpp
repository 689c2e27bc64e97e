/*
 * Turns a POR block into document state in two walks with the same record reader. The constructor
 * walks once without touching any document; it keeps the last header's left-out count and partial
 * flags, the number of layer records, whether any object record appears, and the reader's stop
 * reason. Run refuses a refused block at once. Otherwise it walks again and sends each record by
 * type to a Take helper, or makes an entity of it for any other type. Along the way it drives the
 * status-bar progress, gives spent bytes back and watches Escape.
 */
#include "app/CPorBlockImport.h"

#include "app/CStatusProgress.h"
#include "app/CZumeoDoc.h"
#include "entities/CLineType.h"
#include "entities/CRukLayer.h"
#include "platform/win/CKeyState.h"
#include "platform/win/GlobalMemory.h"
#include "por/PorBlockReader.h"
#include "por/PorRecords.h"
#include "settings/CDrawDefaults.h"

#include <algorithm>
#include <new>

namespace {

// CP932 "解析中・・・".
constexpr const char* kParsing = "\x89\xF0\x90\xCD\x92\x86\x81\x45\x81\x45\x81\x45";

// Line-type dashes are stored in ten-thousandths.
constexpr double kDashUnit = 0.0001;
// Header factors are stored in thousandths.
constexpr double kHeaderFactorUnit = 0.001;
constexpr int kProgressSteps = 100;

// The object number at which the next walk throws, set by FailAllocationAt and cleared to 0 once
// it fires, so only one walk fails.
std::size_t failAllocationAt = 0;

} // namespace

CPorBlockImport::CPorBlockImport(std::span<const BYTE> block) : m_block(block) {
    PorBlockReader reader(block);
    while (const auto record = reader.Next()) {
        // As the import, a later header counts instead of an earlier one.
        if (record->Type() == PorHeader::Type) {
            // A negative left-out count is clamped to 0 before the cast to size_t, so -3 reads as
            // 0 rather than as a huge count.
            m_leftOut = static_cast<std::size_t>(std::max(*record->Get(PorHeader::LeftOut), 0));
            m_partial = *record->Get(PorHeader::Partial);
        } else if (record->Type() == PorLayer::Type)
            ++m_layerRecords;
        else if (record->Type() != PorLineTypeScale::Type && record->Type() != PorLineType::Type)
            m_hasObjects = true;
    }
    m_stop = reader.StopReason();
}

bool CPorBlockImport::Run(CZumeoDoc& document, Mode mode, const CDrawDefaults& settings,
                          QStatusBar* statusBar, HGLOBAL spentBlock, Escape escape) const {
    if (Refused())
        return false;
    // Global blocks stay below 2 GB: the length fits the bar's int range.
    const std::size_t length = m_block.size();
    // The bar moves about once per hundredth of the block: for 1,000,000 bytes a step is 10,000.
    // Below 100 bytes the step is 0, so every record past offset 0 updates it.
    const std::size_t step = length / kProgressSteps;
    std::size_t nextMark = 0;
    std::size_t discarded = 0;
    // Only an import keeps layer states, so only it reserves room for them, using the count from
    // the first walk.
    if (mode == Mode::Import)
        document.m_drawingLayers.Reserve(m_layerRecords);
    CStatusProgress progress(statusBar);
    progress.ShowInPane(0, escape == Escape::Stopped ? CStatusProgress::kStopping : kParsing,
                        static_cast<int>(length));
    PorBlockReader reader(m_block);
    std::size_t handedOver = 0;
    std::size_t objects = 0;
    bool stopped = false;
    while (const auto next = reader.Next()) {
        const PorRecord& record = *next;
        // The record's offset in the block serves both the bar and the giving back of spent bytes.
        const auto position = static_cast<std::size_t>(record.Bytes().data() - m_block.data());
        // Each update moves the mark by one step only, so after a record longer than a step the
        // bar is set again on the following records until the mark passes the position.
        if (progress.GetSafeHwnd() && position > nextMark) {
            nextMark += step;
            SendMessage(progress.GetSafeHwnd(), PBM_SETPOS, static_cast<WPARAM>(position), 0);
        }
        // A record never looks back at the ones before it.
        if (spentBlock && position >= discarded + DiscardStep) {
            // With DiscardStep at 4 MiB, the first give-back happens at the first record starting
            // at or after offset 4,194,304, and every byte before that record goes.
            GlobalDiscardHead(spentBlock, position);
            discarded = position;
        }
        switch (record.Type()) {
        case PorHeader::Type:
            if (mode == Mode::Import)
                TakeHeader(document, record);
            break;
        case PorLayer::Type:
            if (mode == Mode::Import)
                TakeLayer(document, record);
            else
                TakeMergeLayer(document, record, settings);
            break;
        case PorLineTypeScale::Type:
            if (mode == Mode::Import)
                TakeLineTypeScale(document, record);
            break;
        case PorLineType::Type:
            TakeLineType(document, record);
            break;
        default:
            // Every record of a type not named above counts as an object, in the order met.
            if (++objects == failAllocationAt) {
                failAllocationAt = 0;
                throw std::bad_alloc();
            }
            document.CreateEntityFromRecord(record, settings.m_dxfPenWidth);
            handedOver += record.Size();
            // Escape is asked only after at least EscapeBytes of object records have passed since
            // the last ask. A Stopped walk ends at its first ask, so it hands over just over 64 KB
            // of objects.
            if (escape != Escape::Ignored && handedOver >= EscapeBytes) {
                handedOver = 0;
                stopped = escape == Escape::Stopped ||
                          (GetAsyncKeyState(VK_ESCAPE) & kKeyDownOrPressed) != 0;
            }
            break;
        }
        if (stopped)
            break;
    }
    if (stopped)
        progress.ShowStopping();
    progress.SetPaneText(0, "");
    progress.DestroyWindow();
    return stopped;
}

void CPorBlockImport::FailAllocationAt(std::size_t object) {
    failAllocationAt = object;
}

void CPorBlockImport::TakeHeader(CZumeoDoc& document, const PorRecord& record) {
    // The reader yields a header only with its whole fixed part.
    document.m_unit = static_cast<UINT>(*record.Get(PorHeader::Scale));
    document.m_paperSize =
        SIZE{*record.Get(PorHeader::SheetWidth), *record.Get(PorHeader::SheetHeight)};
    document.m_paperOrigin =
        POINT{*record.Get(PorHeader::OriginX), *record.Get(PorHeader::OriginY)};
    document.m_headerLeftOut = *record.Get(PorHeader::LeftOut);
    document.m_headerPartial = *record.Get(PorHeader::Partial);
    // A stored factor of 1500 becomes 1.5.
    document.m_headerFactor = *record.Get(PorHeader::Factor) * kHeaderFactorUnit;
    document.m_headerWord = *record.Get(PorHeader::HeaderWord);
}

void CPorBlockImport::TakeLayer(CZumeoDoc& document, const PorRecord& record) {
    // A layer record without its fixed part adds no state, so the array may hold fewer states than
    // the records counted in the first walk.
    if (!record.HasFixedPart())
        return;
    // A name that does not lie inside the record is read as empty.
    document.m_drawingLayers.Add(record.Get(PorLayer::Name), *record.Get(PorLayer::Visible));
}

void CPorBlockImport::TakeMergeLayer(CZumeoDoc& document, const PorRecord& record,
                                     const CDrawDefaults& settings) {
    // The flag decides the merge layer. 0 clears it, and 1 with a name uses that name. Otherwise,
    // including flag 1 with an empty name, the first layer record with a fixed part names it,
    // because later ones find the name already set.
    if (settings.m_insertLayerFlag == 0)
        document.m_importLayerName.Empty();
    else if (settings.m_insertLayerFlag == 1 && !settings.m_insertLayerName.IsEmpty())
        document.m_importLayerName = settings.m_insertLayerName;
    else if (document.m_importLayerName.IsEmpty() && record.HasFixedPart())
        document.m_importLayerName = record.Get(PorLayer::Name);
}

void CPorBlockImport::TakeLineTypeScale(CZumeoDoc& document, const PorRecord& record) {
    // The scale is divided by the unit the document holds when this record comes, as set by a
    // header met earlier: 500 over a unit of 100 gives 5.0.
    if (!record.HasFixedPart())
        return;
    // The header refuses a zero unit.
    document.m_scale = static_cast<double>(*record.Get(PorLineTypeScale::Scale)) /
                       static_cast<double>(document.m_unit);
    document.m_scaleMode = *record.Get(PorLineTypeScale::Measurement);
}

void CPorBlockImport::TakeLineType(CZumeoDoc& document, const PorRecord& record) {
    const auto id = record.Get(PorLineType::LineTypeId);
    // A count of more dashes than the record holds gives nothing.
    const auto dashes = record.Get(PorLineType::Dashes);
    // Without an id, or with no dashes, no line type is added.
    if (!id || !dashes || dashes->empty())
        return;
    auto* lineType = new CLineType;
    lineType->m_id = *id;
    // A stored dash of 25000 becomes 2.5.
    for (LONG dash : *dashes)
        lineType->m_dashes.push_back(dash * kDashUnit);
    // The document's list keeps the pointer allocated above.
    document.m_lineTypes.AddTail(lineType);
}
