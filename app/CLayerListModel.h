#pragma once
// The rows of the layer bar: one per layer of the document, in the layer
// list's order, each naming its layer by identity. A name CP932 cannot decode
// shows with U+FFFD, so two layers may show alike; a row still finds its own
// layer. The check of a row is its layer's visible flag, read when the row is
// drawn, so filling the rows costs nothing per layer but a pointer.
#include <QAbstractListModel>

#include <vector>

class CLayerList;
class CRukLayer;

class CLayerListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // The layers of the list, or none for null.
    void Fill(const CLayerList* layers);
    // The row's layer; null for a row out of range, or when a layer has left
    // the list since it was filled.
    CRukLayer* Layer(int row) const;
    // The row's layer takes the visible flag; the row is drawn anew.
    void SetVisible(int row, bool visible);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const CLayerList* m_list = nullptr;
    unsigned m_generation = 0;
    std::vector<CRukLayer*> m_layers;
};
