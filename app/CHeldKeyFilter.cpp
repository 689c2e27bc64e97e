/*
 * For as long as it lives, it filters events for the whole application and swallows auto-repeated
 * key presses aimed at the window or at any widget inside it.
 */
#include "app/CHeldKeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

// On the application: key events go to the focused control, not the window.
CHeldKeyFilter::CHeldKeyFilter(const QWidget& window) : m_window(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

CHeldKeyFilter::~CHeldKeyFilter() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool CHeldKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the event through; only repeated key presses are considered for
    // stopping.
    if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget && (widget == &m_window || m_window.isAncestorOf(widget));
}
