/*
 * DrawA and DrawB differ only in the mapping they build, view or printer; both hand the box and
 * the fill colour to the subclass's Fill and leave the settings unused.
 */
#include "entities/CHatchFill.h"

void CHatchFill::DrawA(CDC* dc, int originX, int originY, double scale, const CDrawDefaults*,
                       const CHatchBox& box, COLORREF fillColor) const {
    Fill(dc, CHatchMapping::ForView(dc, originX, originY, scale), box, fillColor);
}

void CHatchFill::DrawB(CDC* dc, int unitDivisor, double scale, const CDrawDefaults*,
                       const CHatchBox& box, COLORREF fillColor) const {
    Fill(dc, CHatchMapping::ForPrint(dc, unitDivisor, scale), box, fillColor);
}
