#pragma once
// The LAYER table in file order; names are compared exactly and the first
// entry of a name wins.

#include "plugins/dxf/CDxfLayer.h"
#include "plugins/dxf/CDxfTable.h"

#include <deque>
#include <string_view>

class CDxfLayerTable {
public:
    // The colour of an entity whose layer is not in the table.
    static constexpr COLORREF UnknownLayerColor = 0xFFFFFF;

    void Add(CDxfLayer layer) { m_layers.Add(std::move(layer)); }
    const std::deque<CDxfLayer>& Layers() const { return m_layers.Entries(); }

    const CDxfLayer* Find(std::string_view name) const { return m_layers.Find(name); }
    COLORREF GetLayerColor(std::string_view name) const;
    // 0 for a layer that is not in the table.
    int GetLayerLineWeight(std::string_view name) const;

private:
    CDxfTable<CDxfLayer> m_layers{&CDxfLayer::name, CDxfNameIndex::Match::Exact};
};
