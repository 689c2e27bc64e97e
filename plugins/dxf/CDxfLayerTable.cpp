/*
 * Gives a layer's colour or line weight, found by exact name, or the table's fallback when no
 * layer matches.
 */
#include "plugins/dxf/CDxfLayerTable.h"

COLORREF CDxfLayerTable::GetLayerColor(std::string_view name) const {
    const CDxfLayer* layer = Find(name);
    return layer ? layer->color : UnknownLayerColor;
}

int CDxfLayerTable::GetLayerLineWeight(std::string_view name) const {
    const CDxfLayer* layer = Find(name);
    return layer ? layer->lineWeight : 0;
}
