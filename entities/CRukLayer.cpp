/*
 * Holds one layer's entities and runs the document's three passes over them. CollectRun gathers
 * screen candidates into a sink without drawing anything. DrawEntitiesFiltered prints each entity
 * through DrawB, and DrawEntitiesClipped draws those meeting the clip through DrawStyled. Every
 * pass filters entities with CPassRules and takes each entity's dash factor from PatternFactorOf.
 * Only the name and the visible flag are archived.
 */
#include "entities/CRukLayer.h"

#include "entities/CDashRules.h"
#include "entities/CDrawnEntitySink.h"
#include "entities/CEntityDocument.h"
#include "entities/CFetchAhead.h"
#include "entities/CPassRules.h"
#include "entities/CRukEntity.h"
#include "platform/mfc/CArchive.h"
#include "settings/CDrawDefaults.h"

#include <algorithm>
#include <cstdint>
#include <limits>

IMPLEMENT_SERIAL(CRukLayer, CObject, 0)

void CRukLayer::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_name << m_visible;
    else
        ar >> m_name >> m_visible;
}

bool CRukLayer::MeetsClip(const CRukEntity& entity, const RECT& clip, int originX, int originY,
                          double scale) {
    RECT box;
    entity.GetDeviceRectEx(&box, originX, originY, scale);
    return BoxMeetsClip(box, clip);
}

// The 64-bit sums stop growing an edge at LONG's limits from overflowing. Strict comparisons
// require a shared area: box 10..20 against clip 21..30 grows to 9..21, max 21 is not below min
// 21, so it misses; against clip 20..30 it meets. A box of zero width at 5 still spans 4..6.
bool CRukLayer::BoxMeetsClip(const RECT& box, const RECT& clip) {
    // The box grown by one unit (saturating) shares an area with the clip;
    // spelled out, as it runs for every entity of every paint.
    const auto grown = [](LONG edge, int by) {
        return std::clamp<std::int64_t>(std::int64_t{edge} + by, std::numeric_limits<LONG>::min(),
                                        std::numeric_limits<LONG>::max());
    };
    return std::max<std::int64_t>(grown(box.left, -1), clip.left) <
               std::min<std::int64_t>(grown(box.right, 1), clip.right) &&
           std::max<std::int64_t>(grown(box.top, -1), clip.top) <
               std::min<std::int64_t>(grown(box.bottom, 1), clip.bottom);
}

// A redline that does not follow the drawing's scale ignores the passed factor and takes one from
// the document's scale and scale mode.
double CRukLayer::PatternFactorOf(const CRukEntity& entity, const CEntityDocument* document,
                                  double patternFactor) {
    // Redline objects that do not follow the drawing's scale take the fixed factor.
    if (entity.m_redline && document->m_scaleMarkups == 0)
        return CDashRules::PatternFactor(document->m_scale, document->m_scaleMode, 0);
    return patternFactor;
}

std::size_t CRukLayer::CollectRun(POSITION& position, std::size_t count,
                                  const CEntityDocument* document, const RECT& clip, int originX,
                                  int originY, double scale, double patternFactor,
                                  const CDrawDefaults* settings, CDrawnEntitySink& sink) const {
    // The rules are built once for the whole run, not once per entity.
    const CPassRules rules = CPassRules::Screen(*settings, CPassRules::Children::OfCutOuts);
    CFetchAhead ahead(m_entities, position);
    std::size_t looked = 0;
    // count limits entities looked at, rejected or null ones included: count 64 with 10 left
    // returns 10 and leaves position null.
    for (; position && looked < count; ++looked) {
        // Stepped once per entity, before GetNext moves the position.
        ahead.Step();
        const auto* entity = static_cast<const CRukEntity*>(m_entities.GetNext(position));
        // A null entry still counts toward looked.
        if (!entity)
            continue;
        // The box test first: it reads only the start of the entity.
        RECT box;
        entity->GetDeviceRectEx(&box, originX, originY, scale);
        // The cheap box test runs first. Redlines are dropped when settings hide them.
        if (!BoxMeetsClip(box, clip) || !rules.Draws(*entity) ||
            (entity->m_redline && settings->m_showRedlines == 0))
            continue;
        // The box already taken goes to the sink, so it need not be worked out again.
        sink.Add(*entity, box, PatternFactorOf(*entity, document, patternFactor),
                 rules.DrawsBlack(this, *entity));
    }
    return looked;
}

void CRukLayer::DrawEntitiesFiltered(CEntityDocument* document, CDC* dc, const RECT&,
                                     int unitDivisor, double scale, double patternFactor,
                                     const CDrawDefaults* settings) {
    // A hidden layer prints nothing in either print pass; CollectRun does not test this flag.
    if (m_visible == 0)
        return;
    // Print rules keep children, where the screen pass rules use OfCutOuts.
    const CPassRules rules = CPassRules::Print(*settings, CPassRules::Children::Kept);
    for (POSITION position = m_entities.GetHeadPosition(); position;) {
        auto* entity = static_cast<CRukEntity*>(m_entities.GetNext(position));
        if (!entity || !rules.Draws(*entity))
            continue;
        entity->DrawB(document, dc, unitDivisor, scale,
                      PatternFactorOf(*entity, document, patternFactor), settings,
                      rules.DrawsBlack(this, *entity));
    }
}

void CRukLayer::DrawEntitiesClipped(CEntityDocument* document, CDC* dc, const RECT& clip,
                                    int originX, int originY, double scale, double patternFactor,
                                    const CDrawDefaults* settings) {
    if (m_visible == 0)
        return;
    const CPassRules rules = CPassRules::Print(*settings, CPassRules::Children::Kept);
    for (POSITION position = m_entities.GetHeadPosition(); position;) {
        auto* entity = static_cast<CRukEntity*>(m_entities.GetNext(position));
        // The clip test runs before the rules, skipping entities outside the rectangle early.
        if (!entity || !MeetsClip(*entity, clip, originX, originY, scale) || !rules.Draws(*entity))
            continue;
        entity->DrawStyled(document, dc, originX, originY, scale,
                           PatternFactorOf(*entity, document, patternFactor), settings,
                           rules.DrawsBlack(this, *entity), clip);
    }
}
