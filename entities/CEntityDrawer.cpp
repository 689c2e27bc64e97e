/*
 * Holds one view mapping, clip rectangle and set of settings, and sends each entity it is given to
 * DrawA with them.
 */
#include "entities/CEntityDrawer.h"

#include "entities/CRukEntity.h"

CEntityDrawer::CEntityDrawer(const CEntityDocument* document, CDC* dc, const RECT& clip,
                             int originX, int originY, double scale, const CDrawDefaults* settings)
    : m_document(document), m_dc(dc), m_clip(clip), m_originX(originX), m_originY(originY),
      m_scale(scale), m_settings(settings) {}

// The box is not used here: the drawer's own clip bounds the output, and the call goes straight to
// Draw.
void CEntityDrawer::Add(const CRukEntity& entity, const RECT&, double patternFactor,
                        BOOL drawBlack) {
    Draw(entity, patternFactor, drawBlack);
}

void CEntityDrawer::Draw(const CRukEntity& entity, double patternFactor, BOOL drawBlack) const {
    // Entities that set no pixel at this mapping are skipped before DrawA does any work.
    if (entity.SetsNoPixelOnScreen(m_dc, m_originX, m_originY, m_scale, m_settings))
        return;
    entity.DrawA(m_document, m_dc, m_originX, m_originY, m_scale, patternFactor, m_settings,
                 drawBlack, m_clip);
}
