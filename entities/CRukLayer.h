#pragma once
// A named layer: its visible flag and the entities filed under it, with the
// document's three passes that draw them layer by layer. The list refers to
// entities the document owns; it never deletes them and is not archived.

#include "entities/CSharedString.h"
#include "platform/mfc/CArenaAllocated.h"
#include "platform/mfc/CObList.h"
#include "platform/mfc/CObject.h"
#include "platform/win/WinTypes.h"

#include <cstddef>

class CDC;
class CDrawDefaults;
class CDrawnEntitySink;
class CEntityDocument;
class CRukEntity;

// From the arena, as the entities: a drawing may bring a layer for each of
// its lines.
class CRukLayer : public CObject, public CArenaAllocated {
    DECLARE_SERIAL(CRukLayer)

public:
    CRukLayer() = default;

    // The name, then the visible flag.
    void Serialize(CArchive& ar) override;

    POSITION GetHeadPosition() const { return m_entities.GetHeadPosition(); }

    // The screen pass's entities of the layer from the position on, at most
    // count of them looked at, handed to the sink in order with their box,
    // dash factor and draw-black flag when their device box meets the clip
    // rectangle; the position moves past those looked at (null at the
    // layer's end) and their number is returned. It changes nothing, so
    // threads may walk runs of one layer at once.
    std::size_t CollectRun(POSITION& position, std::size_t count, const CEntityDocument* document,
                           const RECT& clip, int originX, int originY, double scale,
                           double patternFactor, const CDrawDefaults* settings,
                           CDrawnEntitySink& sink) const;
    // Printing in printer units (DrawB) of every entity, in the print colour
    // mode; the rectangle is not used.
    void DrawEntitiesFiltered(CEntityDocument* document, CDC* dc, const RECT& unused,
                              int unitDivisor, double scale, double patternFactor,
                              const CDrawDefaults* settings);
    // Styled output (DrawStyled) of the entities that meet the clip
    // rectangle, in the print colour mode.
    void DrawEntitiesClipped(CEntityDocument* document, CDC* dc, const RECT& clip, int originX,
                             int originY, double scale, double patternFactor,
                             const CDrawDefaults* settings);

    // The entity's device box grown by one unit meets the clip rectangle.
    static bool MeetsClip(const CRukEntity& entity, const RECT& clip, int originX, int originY,
                          double scale);
    // The same for a device box already taken.
    static bool BoxMeetsClip(const RECT& box, const RECT& clip);

    CObList m_entities{10};
    // Shared with the entities filed under it.
    CSharedString m_name;
    int m_visible = 1;
    // Colour mode 3 draws the entities of a layer with this flag black.
    int m_monochrome = 0;

private:
    static double PatternFactorOf(const CRukEntity& entity, const CEntityDocument* document,
                                  double patternFactor);
};
