/*
 * Tests CStatusProgress, which puts a caption label and a progress bar into the message area of a
 * QStatusBar and answers progress-bar messages sent with SendMessage to the handle GetSafeHwnd
 * gives. The fixture owns the status bar and a CStatusProgress built on it, and finds the bar and
 * caption as children of the status bar, so both lookups give null before ShowInPane and after
 * DestroyWindow. ShowInPane returns 1 only when it creates the bar, and only for pane 0. A new
 * stage needs DestroyWindow first, since a second ShowInPane changes nothing.
 */
#include "app/CStatusProgress.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QStatusBar>

namespace {

// "読み込み中・・・" in CP932.
const char* const kReading = "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x92\x86\x81\x45\x81\x45\x81\x45";

class CStatusProgressTest : public ::testing::Test {
protected:
    // findChild gives the first matching descendant, so these assume at most one bar and one label
    // under the status bar.
    QProgressBar* Bar() const { return m_statusBar.findChild<QProgressBar*>(); }
    QLabel* Caption() const { return m_statusBar.findChild<QLabel*>(); }

    // Declared before m_progress, so the status bar is built first and destroyed after the
    // progress object that refers to it.
    QStatusBar m_statusBar;
    CStatusProgress m_progress{&m_statusBar};
};

TEST_F(CStatusProgressTest, ShowsTheCaptionAndTheBarInTheStatusBar) {
    // A message set beforehand, so the later check proves ShowInPane clears it.
    m_statusBar.showMessage("Ready");
    ASSERT_EQ(m_progress.ShowInPane(0, kReading, 0), 1);
    ASSERT_NE(Bar(), nullptr);
    EXPECT_TRUE(Bar()->isVisibleTo(&m_statusBar));
    EXPECT_EQ(Caption()->text(), QString::fromUtf8("読み込み中・・・"));
    EXPECT_TRUE(Caption()->isVisibleTo(&m_statusBar));
    EXPECT_TRUE(m_statusBar.currentMessage().isEmpty());
    // A maximum of 0 leaves the bar with range 0 to 0, which a QProgressBar draws as a busy
    // indicator rather than a fill.
    EXPECT_EQ(Bar()->maximum(), 0);
    // While shown, the handle is the progress object's own address; without a bar it is null.
    EXPECT_EQ(m_progress.GetSafeHwnd(), &m_progress);
}

TEST_F(CStatusProgressTest, ShowingItAgainChangesNothing) {
    ASSERT_EQ(m_progress.ShowInPane(0, "first", 100), 1);
    // A second call returns 0 and keeps the first caption, maximum and width: 100 stays rather
    // than 50.
    EXPECT_EQ(m_progress.ShowInPane(0, "second", 50), 0);
    EXPECT_EQ(m_statusBar.findChildren<QProgressBar*>().size(), 1);
    EXPECT_EQ(Caption()->text(), "first");
    EXPECT_EQ(Bar()->maximum(), 100);
    // A positive maximum also caps the bar's width in pixels, here 100.
    EXPECT_EQ(Bar()->maximumWidth(), 100);
}

TEST_F(CStatusProgressTest, OnlyTheMessagePaneTakesTheBar) {
    EXPECT_EQ(m_progress.ShowInPane(1, kReading, 10), 0);
    EXPECT_EQ(m_progress.SetPaneText(1, "text"), 0);
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(m_progress.GetSafeHwnd(), nullptr);
}

// Counts what Qt warns of while it lives.
class QtWarnings {
public:
    // The handler goes in through the initialiser and the shared count restarts; the destructor
    // puts the previous handler back.
    QtWarnings() : m_previous(qInstallMessageHandler(&QtWarnings::Count)) { s_count = 0; }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    int Count() const { return s_count; }

private:
    // Only warnings are counted, and nothing is passed on to the previous handler while this one
    // is installed.
    static void Count(QtMsgType type, const QMessageLogContext&, const QString&) {
        if (type == QtWarningMsg)
            ++s_count;
    }

    // Static because a Qt message handler is a plain function with no object to count into; one
    // instance at a time shares it.
    static inline int s_count = 0;
    QtMessageHandler m_previous;
};

struct WidthCase {
    int maximum;
    int least;
    int most;
};

TEST_F(CStatusProgressTest, PositiveMaximumLimitsTheWidthInPixels) {
    // 50 fits inside the 600-pixel bar, so the width is at most 50; 0 and any maximum wider than
    // the pane let the bar fill what the caption leaves.
    const WidthCase cases[] = {
        {50, 1, 50},
        {0, 300, 600}, // the rest of the pane behind the caption
        {100000, 300, 600},
        {QWIDGETSIZE_MAX + 1, 300, 600}, // a file longer than 16 MB
    };
    // The status bar's width bounds the bar's, which sets the 600 limit in the cases.
    m_statusBar.resize(600, 24);
    const QtWarnings warnings;
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.maximum);
        ASSERT_EQ(m_progress.ShowInPane(0, kReading, c.maximum), 1);
        // Activating both layouts sizes the widgets without showing a window or running an event
        // loop.
        m_statusBar.layout()->activate();
        Bar()->parentWidget()->layout()->activate();
        EXPECT_GE(Bar()->width(), c.least);
        EXPECT_LE(Bar()->width(), c.most);
        // Removes the bar so the next round's ShowInPane creates one again and returns 1.
        m_progress.DestroyWindow();
    }
    // A width Qt rejects, such as one beyond QWIDGETSIZE_MAX, shows up as a warning and fails
    // here.
    EXPECT_EQ(warnings.Count(), 0) << "a width Qt refuses";
}

struct PositionCase {
    int position;
    int shown;
};

TEST_F(CStatusProgressTest, PositionsStayInsideTheRange) {
    ASSERT_EQ(m_progress.ShowInPane(0, kReading, 0), 1);
    HWND window = m_progress.GetSafeHwnd();
    // wParam carries the low end and lParam the high end of the range.
    SendMessage(window, PBM_SETRANGE32, 10, 1000);
    EXPECT_EQ(Bar()->minimum(), 10);
    EXPECT_EQ(Bar()->maximum(), 1000);
    // Positions clamp to the range: 5000 shows as 1000 and -3 as 10.
    const PositionCase cases[] = {{250, 250}, {1000, 1000}, {5000, 1000}, {-3, 10}, {10, 10}};
    for (const PositionCase& c : cases) {
        SCOPED_TRACE(c.position);
        const LRESULT previous = SendMessage(window, PBM_GETPOS, 0, 0);
        // SETPOS returns the position before the change. -3 wraps to a huge WPARAM yet shows as
        // 10, so the value is read back as a signed int.
        EXPECT_EQ(SendMessage(window, PBM_SETPOS, static_cast<WPARAM>(c.position), 0), previous);
        EXPECT_EQ(Bar()->value(), c.shown);
        EXPECT_EQ(SendMessage(window, PBM_GETPOS, 0, 0), c.shown);
    }
}

TEST_F(CStatusProgressTest, NarrowerRangePullsThePositionIn) {
    ASSERT_EQ(m_progress.ShowInPane(0, kReading, 1000), 1);
    HWND window = m_progress.GetSafeHwnd();
    EXPECT_EQ(SendMessage(window, PBM_GETPOS, 0, 0), 0);
    // 800 fits the first range of 0 to 1000; narrowing it to 0 to 100 pulls the position down to
    // 100.
    SendMessage(window, PBM_SETPOS, 800, 0);
    SendMessage(window, PBM_SETRANGE32, 0, 100);
    EXPECT_EQ(SendMessage(window, PBM_GETPOS, 0, 0), 100);
    // TRUE asks for the low end and FALSE for the high end.
    EXPECT_EQ(SendMessage(window, PBM_GETRANGE, TRUE, 0), 0);
    EXPECT_EQ(SendMessage(window, PBM_GETRANGE, FALSE, 0), 100);
}

TEST_F(CStatusProgressTest, ClearingThePaneTextHidesTheCaption) {
    ASSERT_EQ(m_progress.ShowInPane(0, kReading, 0), 1);
    // Empty text hides only the caption; the bar stays shown.
    EXPECT_EQ(m_progress.SetPaneText(0, ""), 1);
    EXPECT_FALSE(Caption()->isVisibleTo(&m_statusBar));
    EXPECT_TRUE(Bar()->isVisibleTo(&m_statusBar));
}

TEST_F(CStatusProgressTest, PaneTextWithoutTheBarIsTheStatusMessage) {
    // With no bar, pane text goes to the status bar's message, and empty text clears it.
    EXPECT_EQ(m_progress.SetPaneText(0, kReading), 1);
    EXPECT_EQ(m_statusBar.currentMessage(), QString::fromUtf8("読み込み中・・・"));
    EXPECT_EQ(m_progress.SetPaneText(0, ""), 1);
    EXPECT_TRUE(m_statusBar.currentMessage().isEmpty());
}

TEST_F(CStatusProgressTest, DestroyingRemovesTheBarAndAllowsTheNextStage) {
    ASSERT_EQ(m_progress.ShowInPane(0, kReading, 0), 1);
    m_progress.DestroyWindow();
    EXPECT_EQ(Bar(), nullptr);
    EXPECT_EQ(Caption(), nullptr);
    EXPECT_EQ(m_progress.GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_progress.ShowInPane(0, "next", 400), 1);
    EXPECT_EQ(Bar()->maximum(), 400);
}

TEST(CStatusProgressWithoutBarTest, NothingIsShownWithoutAStatusBar) {
    // With no status bar, every call returns 0 and the handle is null; a message sent to that null
    // handle also returns 0.
    CStatusProgress progress(nullptr);
    EXPECT_EQ(progress.ShowInPane(0, kReading, 0), 0);
    EXPECT_EQ(progress.SetPaneText(0, ""), 0);
    EXPECT_EQ(progress.GetSafeHwnd(), nullptr);
    EXPECT_EQ(SendMessage(progress.GetSafeHwnd(), PBM_SETPOS, 5, 0), 0);
}

TEST(CStatusProgressWithoutBarTest, StatusBarGoingAwayLeavesAHarmlessHandle) {
    auto* statusBar = new QStatusBar;
    CStatusProgress progress(statusBar);
    ASSERT_EQ(progress.ShowInPane(0, kReading, 100), 1);
    HWND window = progress.GetSafeHwnd();
    // Deleting the status bar deletes the bar and caption with it, as Qt children. The handle kept
    // from before then answers 0, GetSafeHwnd turns null, and DestroyWindow must not touch the
    // deleted widgets.
    delete statusBar;
    EXPECT_EQ(SendMessage(window, PBM_SETPOS, 5, 0), 0);
    EXPECT_EQ(progress.GetSafeHwnd(), nullptr);
    progress.DestroyWindow();
}

} // namespace
