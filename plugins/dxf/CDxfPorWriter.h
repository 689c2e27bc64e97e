#pragma once
// Assembles the POR block that a conversion hands to the program: header,
// line-type scale, line types, layers, the drawing's records, end.

#include "platform/win/WinTypes.h"

struct CDxfHeader;
class CDxfLayerTable;
class CDxfLineTypeTable;
class CPorStream;

class CDxfPorWriter {
public:
    static constexpr LONG Version = 3003;

    // An unlocked global memory block owned by the caller, also for a
    // drawing without records; null when the memory cannot be had. The drawing's
    // records become the block in place: the stream is left without them.
    // leftOut: the items of the file the conversion left out, for the header;
    // partial: why the drawing is only a part of the file (PorHeader's flags).
    static HGLOBAL Write(const CDxfHeader& header, LONG leftOut, LONG partial,
                         const CDxfLineTypeTable& lineTypes, const CDxfLayerTable& layers,
                         CPorStream& drawing);
};
