/*
 * Tests the splash window's static interface. Every call reaches class-level state that the whole
 * program shares, so the fixture turns the splash on before each test and hides it afterwards.
 * Each test shows the splash over a plain widget. It then ends the splash in one of four ways: by
 * waiting, by passing events to PreTranslateAppMessage, by turning the splash off first, or by
 * deleting the widget it was shown over.
 */
#include "app/CSplashWnd.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class SplashTest : public ::testing::Test {
protected:
    // The enable switch is class state, so each test starts with it on, whatever an earlier test
    // left.
    SplashTest() { CSplashWnd::EnableSplashScreen(true); }
    // Hiding in teardown keeps a splash left up by a failing test from reaching the next one.
    ~SplashTest() override { CSplashWnd::HideSplashScreen(); }

    QWidget frame;
};

// The wait has a deadline of its own: a splash that never hides by itself
// is hidden after ten seconds, and the test fails.
TEST_F(SplashTest, HidesByItselfAfterItsTime) {
    QElapsedTimer clock;
    clock.start();
    CSplashWnd::ShowSplashScreen(&frame);
    ASSERT_TRUE(CSplashWnd::IsActive());
    bool overdue = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&overdue] {
        overdue = true;
        CSplashWnd::HideSplashScreen();
    });
    deadline.start(10000);
    CSplashWnd::WaitUntilHidden();
    EXPECT_FALSE(overdue) << "the splash was still shown after 10 s";
    EXPECT_FALSE(CSplashWnd::IsActive());
    // A lower bound: a busy machine only makes the wait longer.
    EXPECT_GE(clock.elapsed(), CSplashWnd::kShowMilliseconds - 50);
}

TEST_F(SplashTest, TheFirstKeyPressHidesItAndIsConsumed) {
    CSplashWnd::ShowSplashScreen(&frame);
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // True means the press was consumed. The repeated call returns false because no splash remains
    // to take it.
    EXPECT_TRUE(CSplashWnd::PreTranslateAppMessage(&press));
    EXPECT_FALSE(CSplashWnd::IsActive());
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&press));
}

TEST_F(SplashTest, KeyReleasesAndMovesLeaveItShown) {
    CSplashWnd::ShowSplashScreen(&frame);
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    const QEvent move(QEvent::MouseMove);
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&release));
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(&move));
    EXPECT_TRUE(CSplashWnd::IsActive());
}

TEST_F(SplashTest, NothingShowsWhenTurnedOff) {
    CSplashWnd::EnableSplashScreen(false);
    CSplashWnd::ShowSplashScreen(&frame);
    EXPECT_FALSE(CSplashWnd::IsActive());
}

TEST_F(SplashTest, GoesWithItsFrame) {
    auto* owner = new QWidget;
    CSplashWnd::ShowSplashScreen(owner);
    // Only the owner's deletion happens here; no hide call is made before the check.
    delete owner;
    EXPECT_FALSE(CSplashWnd::IsActive());
}

} // namespace
