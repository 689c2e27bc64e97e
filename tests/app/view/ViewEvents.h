#pragma once
// Mouse and wheel events sent to a widget as the window system sends them.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

// A press, move or release; a move reports the button as held.
inline void SendMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, QPoint point) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(point), widget.mapToGlobal(QPointF(point)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// A turn of the wheel at the point: a positive delta turns it away from
// the user.
inline void SendWheel(QWidget& widget, QPoint point, int delta) {
    QWheelEvent event(QPointF(point), widget.mapToGlobal(QPointF(point)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}
