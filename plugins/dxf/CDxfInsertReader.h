#pragma once
// Reads the entities that place a block: INSERT, DIMENSION (drawn through
// its anonymous block, or from its own groups where that block is missing)
// and LEADER (a polyline with an arrowhead that is a block reference or a
// small filled triangle).

#include "geometry/Geometry.h"
#include "plugins/dxf/CDxfDimensionDrawer.h"

struct CDxfEntityGroups;
class CDxfEntityStyle;
struct CDxfDimStyle;
class CDxfFile;
class CDxfInsertEmitter;
class CDxfPrimitiveEmitter;
class CDxfStyleTables;
class CDxfTextDecoder;
class CDxfTextEmitter;
class CPorStream;

class CDxfInsertReader {
public:
    CDxfInsertReader(const CDxfPrimitiveEmitter& emitter, CDxfEntityStyle& style,
                     const CDxfTextDecoder& decoder, CDxfInsertEmitter& inserts,
                     const CDxfStyleTables& tables, const CDxfTextEmitter& texts)
        : m_emitter(emitter), m_style(style), m_decoder(decoder), m_inserts(inserts),
          m_tables(tables), m_dimensions(emitter, texts, decoder) {}

    // Each reads the groups after the entity's name up to the next code-0
    // group, which is pushed back.
    void Insert(CDxfFile& file, CPorStream& target, const DPOINT& base);
    void Dimension(CDxfFile& file, CPorStream& target, const DPOINT& base);
    void Leader(CDxfFile& file, CPorStream& target, const DPOINT& base);

private:
    // A dimension style's colour: by block or by layer, the entity's own
    // (the block's colour where a block reference places the same block).
    COLORREF StyleColor(COLORREF color, const CDxfEntityGroups& groups) const;
    // The dimension drawn from its own groups; its points are relative to
    // the block base.
    void DrawOwn(const CDxfDimension& dimension, const CDxfEntityGroups& groups,
                 const CDxfDimStyle* dimStyle, CPorStream& target) const;

    const CDxfPrimitiveEmitter& m_emitter;
    CDxfEntityStyle& m_style;
    const CDxfTextDecoder& m_decoder;
    CDxfInsertEmitter& m_inserts;
    const CDxfStyleTables& m_tables;
    CDxfDimensionDrawer m_dimensions;
};
