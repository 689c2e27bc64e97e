/*
 * Mirrors the layer list as a flat vector of row pointers for a Qt list view, recording the list's
 * generation at each Fill. Every read goes through Layer, which refuses any row once that
 * generation has moved. A view therefore never dereferences a layer deleted since the fill; data
 * and flags show such rows as empty and disabled.
 */
#include "app/CLayerListModel.h"

#include "app/CLayerList.h"
#include "entities/CRukLayer.h"

void CLayerListModel::Fill(const CLayerList* layers) {
    beginResetModel();
    m_list = layers;
    m_layers.clear();
    if (layers) {
        // A null list leaves m_generation as it was; Layer still rejects every row through the
        // null m_list.
        m_generation = layers->Generation();
        for (POSITION pos = layers->GetHeadPosition(); pos;)
            m_layers.push_back(layers->GetNext(pos));
    }
    endResetModel();
}

CRukLayer* CLayerListModel::Layer(int row) const {
    if (!m_list || m_list->Generation() != m_generation || row < 0 ||
        static_cast<std::size_t>(row) >= m_layers.size())
        return nullptr;
    return m_layers[static_cast<std::size_t>(row)];
}

void CLayerListModel::SetVisible(int row, bool visible) {
    if (CRukLayer* layer = Layer(row)) {
        // The flag is written straight into the layer. dataChanged for the check role alone lets
        // the view repaint just that row's box.
        layer->m_visible = visible ? 1 : 0;
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {Qt::CheckStateRole});
    }
}

int CLayerListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_layers.size());
}

QVariant CLayerListModel::data(const QModelIndex& index, int role) const {
    const CRukLayer* layer = Layer(index.row());
    if (!layer)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return layer->m_name.ToQString();
    case Qt::CheckStateRole:
        return static_cast<int>(layer->m_visible != 0 ? Qt::Checked : Qt::Unchecked);
    default:
        return {};
    }
}

Qt::ItemFlags CLayerListModel::flags(const QModelIndex& index) const {
    return Layer(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
