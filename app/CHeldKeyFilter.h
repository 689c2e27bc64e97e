#pragma once
// While it lives, the key presses that only repeat a held key do not reach
// the given window or its controls. A key held down from before the window
// opened (Escape held to stop a long run, Enter that answered the previous
// question) would otherwise answer it before it could be read.

#include <QObject>

class QWidget;

class CHeldKeyFilter final : public QObject {
public:
    explicit CHeldKeyFilter(const QWidget& window);
    ~CHeldKeyFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget& m_window;
};
