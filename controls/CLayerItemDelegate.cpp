/*
 * Paints each layer row itself instead of through the style's item painting. It draws a highlight
 * for selection, then a check box placed after the list's indent and taken from the model's check
 * state. The row's text and a focus frame follow. The box's place must stay in step with
 * CLayerCheckListBox::IsOnCheckBox, which judges clicks on it.
 */
#include "controls/CLayerItemDelegate.h"

#include "controls/CLayerCheckListBox.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

CLayerItemDelegate::CLayerItemDelegate(CLayerCheckListBox* list)
    : QStyledItemDelegate(list), m_list(list) {}

void CLayerItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyle* style = m_list->style();
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
        painter->fillRect(option.rect, option.palette.highlight());

    const int checkWidth = m_list->CheckBoxWidth();
    const int left = option.rect.left() + m_list->GetIndent();
    QStyleOptionButton box;
    // Example: indent 10 and box width 13 draw the box from left+11 to left+24, inside the click
    // zone left+7 < x < left+25.
    box.rect = QRect(left + 1, option.rect.top() + (option.rect.height() - checkWidth) / 2,
                     checkWidth, checkWidth);
    // The box is always drawn enabled; a disabled row differs only in its text colour.
    box.state = QStyle::State_Enabled |
                (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                       : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, m_list);

    // Text starts 5 pixels after the click zone's end, at left+30 in the example above.
    const QRect textRect = option.rect.adjusted(m_list->GetIndent() + checkWidth + 2 + 5, 0, 0, 0);
    const QPalette::ColorRole role = selected ? QPalette::HighlightedText
                                     : (option.state & QStyle::State_Enabled)
                                         ? QPalette::WindowText
                                         : QPalette::PlaceholderText;
    painter->setPen(option.palette.color(role));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.rect = option.rect;
        focus.palette = option.palette;
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_list);
    }
}

QSize CLayerItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Example: a natural width of 80 and indent 10 give 97; an extent of 200 widens it to 200,
    // while an extent of 0 never wins.
    size.rwidth() = std::max(size.width() + m_list->GetIndent() + 7, m_list->GetHorizontalExtent());
    return size;
}
