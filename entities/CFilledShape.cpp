/*
 * Draws a fillable closed shape through a CShapeOutput, which traces it either plainly or dashed.
 * DrawA and DrawB differ only in the background given to colour resolution and in the pen width.
 * Both lead into Draw, which sets the text colour, background mode, raster operation, fill brush
 * and pen, and traces the outline once, or twice for a translucent fill. It then puts every one of
 * these back before returning.
 */
#include "entities/CFilledShape.h"

#include "entities/CFillBrushScope.h"
#include "entities/CRukEntity.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "settings/CDrawDefaults.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kTranslucentFill = 1;
constexpr int kSolidFill = 3;

} // namespace

void CFilledShape::DrawA(const CRukEntity& entity, CDC* dc, const CDrawDefaults* settings,
                         BOOL drawBlack, const CShapeOutput& output) {
    COLORREF penColor = 0;
    COLORREF fillColor = 0;
    COLORREF thirdColor = 0;
    entity.ResolveColors(dc, &penColor, &fillColor, &thirdColor, settings->m_bkColor, drawBlack);
    Draw(entity, dc, settings, penColor, fillColor, thirdColor,
         CRukEntity::GetDeviceLineWidth(dc, entity.m_lineWidth, settings), output);
}

void CFilledShape::DrawB(const CRukEntity& entity, CDC* dc, const CDrawDefaults* settings,
                         BOOL drawBlack, const CShapeOutput& output) {
    COLORREF penColor = 0;
    COLORREF fillColor = 0;
    COLORREF thirdColor = 0;
    entity.ResolveColors(dc, &penColor, &fillColor, &thirdColor, kWhite, drawBlack);
    Draw(entity, dc, settings, penColor, fillColor, thirdColor, entity.m_lineWidth, output);
}

void CFilledShape::Draw(const CRukEntity& entity, CDC* dc, const CDrawDefaults* settings,
                        COLORREF penColor, COLORREF fillColor, COLORREF thirdColor, int width,
                        const CShapeOutput& output) {
    const COLORREF oldTextColor = dc->SetTextColor(thirdColor);
    const bool translucent = entity.m_fillType == kTranslucentFill;
    CFillBrushScope brush(dc, entity.m_fillType, entity.m_transparent, fillColor, thirdColor);

    // In transparent mode, the gaps of a hatched brush leave what is below them unpainted;
    // translucent fills and transparent entities both use it.
    const int oldBkMode =
        dc->SetBkMode(translucent || entity.m_transparent != 0 ? TRANSPARENT : OPAQUE);
    // R2_MASKPEN combines the fill with what is already drawn, which is what makes the translucent
    // fill see-through.
    const int oldRop = dc->SetROP2(translucent ? R2_MASKPEN : R2_COPYPEN);
    const bool showInvisible = settings->m_outlineInvisibleLines != 0;
    // Styled pens are used only with the NT flag set and off a metafile; otherwise line types
    // other than 0 go through the dash emulation below.
    const bool styledPens = settings->m_bWindowsNT && !dc->IsMetafile();
    CPen pen;
    if (styledPens) {
        // Line type 0 draws no visible outline unless the settings show invisible lines, in which
        // case it draws solid.
        if (entity.m_lineType == 0 && showInvisible)
            pen.CreatePen(PS_SOLID, width, penColor);
        else
            output.LinePen(&pen, penColor, width);
    } else {
        // Translucent fills and fill types 3 to 9 get a pass with a null pen first, except for
        // line type 1, because the emulated outline traced afterwards does not fill the interior.
        if ((translucent || (entity.m_fillType >= kSolidFill && entity.m_fillType <= 9)) &&
            entity.m_lineType != 1) {
            // The interior first: the emulated outline does not fill it.
            CPen fillPen;
            fillPen.CreatePen(PS_NULL, width, penColor);
            CPen* previous = dc->SelectObject(&fillPen);
            output.Trace();
            dc->SelectObject(previous);
        }
        pen.CreatePen(entity.m_lineType != 0 || showInvisible ? PS_SOLID : PS_NULL, width,
                      penColor);
    }
    CPen* oldPen = dc->SelectObject(&pen);
    // Emulated dashing applies only without styled pens; with them the pen itself carries the line
    // type.
    const bool dashed = !styledPens && entity.m_lineType != 0;
    if (dashed)
        output.Dashed();
    else
        output.Trace();

    // After the brush is dropped, the second pass in copy mode draws only the outline, in its own
    // colour, over the masked fill.
    if (translucent) {
        // The outline once more, unmasked, over the masked fill.
        dc->SetROP2(R2_COPYPEN);
        brush.DropBrush();
        if (dashed)
            output.Dashed();
        else
            output.Trace();
    }

    dc->SetTextColor(oldTextColor);
    dc->SetBkMode(oldBkMode);
    dc->SetROP2(oldRop);
    brush.RestoreBkColor();
    dc->SelectObject(oldPen);
}
