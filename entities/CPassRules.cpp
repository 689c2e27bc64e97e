#include "entities/CPassRules.h"

#include "entities/CRukEntity.h"
#include "entities/CRukLayer.h"
#include "entities/EntityKinds.h"
#include "settings/CDrawDefaults.h"

namespace {

// Child flags: a child of an insert, the outline and a hole of a cut-out.
constexpr int kChildOfInsert = 1;
constexpr int kCutOutline = 3;
constexpr int kCutHole = 4;

// The colour mode that makes everything black on the screen and in print.
constexpr int kScreenAllBlack = 1;
constexpr int kPrintAllBlack = 0;
constexpr int kBlackButRedlines = 2;
constexpr int kBlackByLayer = 3;

} // namespace

CPassRules::CPassRules(int colourMode, int allBlackMode, Children children)
    : m_colourMode(colourMode), m_allBlackMode(allBlackMode), m_children(children) {}

CPassRules CPassRules::Screen(const CDrawDefaults& settings, Children children) {
    return CPassRules(settings.m_mono, kScreenAllBlack, children);
}

CPassRules CPassRules::Print(const CDrawDefaults& settings, Children children) {
    return CPassRules(settings.m_printColorMode, kPrintAllBlack, children);
}

bool CPassRules::Draws(const CRukEntity& object) const {
    // A block placement sets no pixel itself: its children are entities of
    // the document and draw through their layers, so a paint of placements
    // costs the lines they hold.
    if (object.IsVisible() != 1 || object.GetKind() == kKindInsert)
        return false;
    const int flag = object.m_childFlag;
    switch (m_children) {
    case Children::Kept:
        return true;
    case Children::OfCutOuts:
        return flag != kCutOutline && flag != kCutHole;
    case Children::Owned:
        return flag != kChildOfInsert && flag != kCutOutline && flag != kCutHole;
    }
    return true;
}

BOOL CPassRules::DrawsBlack(const CRukLayer* layer, const CRukEntity& object) const {
    if (m_colourMode == m_allBlackMode)
        return TRUE;
    if (m_colourMode == kBlackButRedlines)
        return object.m_redline == 0 ? TRUE : FALSE;
    if (m_colourMode == kBlackByLayer)
        return layer && layer->m_monochrome != 0 ? TRUE : FALSE;
    return FALSE;
}
