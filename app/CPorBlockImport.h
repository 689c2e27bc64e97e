#pragma once
// Hands the records of a POR block to the document, with the parsing
// progress in the status bar. The block is walked once when the object is
// made, so that a block whose header refuses it is known before the
// document is touched, and again when its records are handed over: a list
// of the records would cost memory in step with the drawing.

#include "platform/win/WinTypes.h"
#include "por/PorRecord.h"
#include "por/PorRecords.h"
#include "por/PorStopReason.h"

#include <cstddef>
#include <span>

class CDrawDefaults;
class CZumeoDoc;
class QStatusBar;

class CPorBlockImport {
public:
    enum class Mode {
        // The header, layer states, line-type scale and line types become
        // the document's.
        Import,
        // Only entities and line types are added; the first layer record
        // may name the layer that takes every merged entity.
        Merge,
    };

    // What Escape does to the walk.
    enum class Escape {
        Ignored,
        // Pressed or held, it ends the walk with the records handed over so
        // far.
        Stops,
        // It stopped the reading already: the walk hands over no more than
        // it would after a press of its own.
        Stopped,
    };

    // The spent bytes of a block go back in steps of this many, as each
    // costs a call into the system.
    static constexpr std::size_t DiscardStep = std::size_t{4} << 20;
    // Escape is asked after this many bytes of objects' records: often
    // enough to stop at once, seldom enough to cost nothing, and a block
    // reference weighs as much as what it draws. A stop hands over at least
    // that much, so that it always leaves a drawing to look at, and no more
    // than that after the key.
    static constexpr std::size_t EscapeBytes = std::size_t{64} << 10;

    // The block must stay valid while the object is used.
    explicit CPorBlockImport(std::span<const BYTE> block);

    // Nothing of a refused block may be used.
    bool Refused() const { return IsPorRefusal(m_stop); }
    PorStopReason StopReason() const { return m_stop; }
    // The items of the drawing its plug-in left out, as its header says.
    std::size_t LeftOut() const { return m_leftOut; }
    // Whether the block holds any record of a drawing object.
    bool HasObjects() const { return m_hasObjects; }
    // Whether the drawing's file ended before its end mark, as its header says.
    bool CutShort() const { return (m_partial & PorHeader::EndsEarly) != 0; }
    // Whether its plug-in cut placements beyond what the program can hold,
    // as its header says.
    bool PlacesTooMuch() const { return (m_partial & PorHeader::PlacesTooMuch) != 0; }
    // Whether its plug-in cut references nested deeper than it draws, or
    // placing their own block, as its header says.
    bool NestsTooDeep() const { return (m_partial & PorHeader::NestsTooDeep) != 0; }

    // With the handle of the block the bytes lie in, the records already
    // turned into entities go back to the system during the walk, so that a
    // large drawing's block and its entities are not held at once; the
    // block's bytes are of no use afterwards. True when Escape ended the
    // walk early; the caption says at once that it is stopping.
    bool Run(CZumeoDoc& document, Mode mode, const CDrawDefaults& settings, QStatusBar* statusBar,
             HGLOBAL spentBlock = nullptr, Escape escape = Escape::Ignored) const;

    // Tests stand in for the system running out of memory with this: the
    // next walk to reach the object of the number, counted from 1 in every
    // walk, throws std::bad_alloc where it would make it; 0 never.
    static void FailAllocationAt(std::size_t object);

private:
    static void TakeHeader(CZumeoDoc& document, const PorRecord& record);
    static void TakeLayer(CZumeoDoc& document, const PorRecord& record);
    static void TakeMergeLayer(CZumeoDoc& document, const PorRecord& record,
                               const CDrawDefaults& settings);
    static void TakeLineTypeScale(CZumeoDoc& document, const PorRecord& record);
    static void TakeLineType(CZumeoDoc& document, const PorRecord& record);

    std::span<const BYTE> m_block;
    PorStopReason m_stop = PorStopReason::Walking;
    std::size_t m_leftOut = 0;
    bool m_hasObjects = false;
    LONG m_partial = 0;
    // The layer records, so that their states take one array.
    std::size_t m_layerRecords = 0;
};
