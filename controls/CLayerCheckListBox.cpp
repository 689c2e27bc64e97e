#include "controls/CLayerCheckListBox.h"

#include "controls/CLayerItemDelegate.h"

#include <QMouseEvent>
#include <QStyle>

CLayerCheckListBox::CLayerCheckListBox(QWidget* parent) : QListView(parent) {
    setItemDelegate(new CLayerItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows of one height let the view lay out a list of any length without
    // measuring each row.
    setUniformItemSizes(true);
}

void CLayerCheckListBox::SetIndent(int indent) {
    m_indent = indent;
    viewport()->update();
}

void CLayerCheckListBox::SetHorizontalExtent(int width) {
    m_horizontalExtent = width;
    // The rows' size is taken again.
    doItemsLayout();
}

int CLayerCheckListBox::Count() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

bool CLayerCheckListBox::GetCheck(int row) const {
    return model() &&
           model()->index(row, 0, rootIndex()).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

QRect CLayerCheckListBox::RowRect(int row) const {
    return model() ? visualRect(model()->index(row, 0, rootIndex())) : QRect();
}

bool CLayerCheckListBox::IsOnCheckBox(int x, int left, int indent, int checkWidth) {
    return left + indent / 2 + 2 < x && x < left + indent + checkWidth + 2;
}

int CLayerCheckListBox::CheckBoxWidth() const {
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
}

void CLayerCheckListBox::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !(index.flags() & Qt::ItemIsEnabled))
        return;
    const QRect rect = visualRect(index);
    if (event->button() == Qt::LeftButton &&
        IsOnCheckBox(pos.x(), rect.left(), m_indent, CheckBoxWidth()) && m_onCheckTurned)
        m_onCheckTurned(index.row());
    // The row is selected either way, and the release reports the click, as
    // a list box does.
    QListView::mousePressEvent(event);
}
