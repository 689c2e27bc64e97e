/*
 * Records the caption, value and maximum each time a progress bar placed in the status bar changes
 * value, so a test can check the progress a task showed step by step.
 */
#pragma once

#include <QChildEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include <vector>

// A status bar that notes what the progress shown in it says at each step.
class RecordingStatusBar final : public QStatusBar {
public:
    struct Step {
        QString caption;
        int value;
        int maximum;
    };
    std::vector<Step> m_steps;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            // The bar and its label are searched for below the added child, not in the child
            // itself; a missing label is recorded as an empty caption.
            if (auto* bar = child->findChild<QProgressBar*>()) {
                const auto* caption = child->findChild<QLabel*>();
                connect(bar, &QProgressBar::valueChanged, this, [this, bar, caption](int value) {
                    m_steps.push_back(
                        {caption ? caption->text() : QString(), value, bar->maximum()});
                });
            }
        }
        return QStatusBar::event(event);
    }
};
