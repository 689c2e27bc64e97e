#pragma once
// The layer list: a view of one row per layer with a check box for its
// visibility, drawn an indent to the right. The rows and their checks come
// from the model, so the list costs by the rows it shows, not by the rows it
// has. A click on a box reports that the user turned the row's check (the
// owner turns it) before it selects the row as any click does.
#include <QListView>
#include <functional>

class CLayerCheckListBox : public QListView {
public:
    explicit CLayerCheckListBox(QWidget* parent = nullptr);

    void SetIndent(int indent);
    int GetIndent() const { return m_indent; }
    // The width every row offers the horizontal scroll; 0 for the rows' own.
    void SetHorizontalExtent(int width);
    int GetHorizontalExtent() const { return m_horizontalExtent; }
    int Count() const;
    bool GetCheck(int row) const;
    // The rectangle of the row in the viewport.
    QRect RowRect(int row) const;
    // Called with the row whose box a click turned.
    void SetCheckTurnedHandler(std::function<void(int)> handler) {
        m_onCheckTurned = std::move(handler);
    }
    // Whether a click at x (item coordinates) lies on the box of an item
    // whose left edge is left.
    static bool IsOnCheckBox(int x, int left, int indent, int checkWidth);
    int CheckBoxWidth() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_indent = 0;
    int m_horizontalExtent = 0;
    std::function<void(int)> m_onCheckTurned;
};
