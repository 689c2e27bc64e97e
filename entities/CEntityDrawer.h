#pragma once
// Draws each entity handed to it on the screen (DrawA) at one view mapping
// and clip rectangle. It reads the document and the entities only, so that
// the bands of one picture may each draw with one of their own.

#include "entities/CDrawnEntitySink.h"

class CDC;
class CDrawDefaults;
class CEntityDocument;

class CEntityDrawer final : public CDrawnEntitySink {
public:
    CEntityDrawer(const CEntityDocument* document, CDC* dc, const RECT& clip, int originX,
                  int originY, double scale, const CDrawDefaults* settings);

    void Add(const CRukEntity& entity, const RECT& box, double patternFactor,
             BOOL drawBlack) override;
    void Draw(const CRukEntity& entity, double patternFactor, BOOL drawBlack) const;

private:
    const CEntityDocument* m_document;
    CDC* m_dc;
    RECT m_clip;
    int m_originX;
    int m_originY;
    double m_scale;
    const CDrawDefaults* m_settings;
};
