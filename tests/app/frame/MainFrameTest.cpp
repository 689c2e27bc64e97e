/*
 * Tests the main frame built on a document that the fixture hands it: which menu items and tool
 * bar buttons are enabled, unique mnemonics within each menu, right clicks on the bars, and bar
 * state and window placement written to the profile. It also checks the status bar's panes.
 * Members are built in declaration order and the frame is made last in the constructor body, so it
 * is destroyed first. Tests that reset the frame can therefore read what it wrote to the profile
 * while the rest still exists.
 */
#include "app/CMainFrame.h"
#include "app/CToolDlgBar.h"
#include "app/CZumeoApp.h"
#include "app/CZumeoView.h"
#include "app/CommandIds.h"
#include "controls/CHoverButton.h"
#include "platform/win/CProfile.h"
#include "tests/app/frame/FrameTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SplashOff.h"
#include "tests/support/TempProfile.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class MainFrameTest : public ::testing::Test {
protected:
    SplashOff m_splashOff;
    MainFrameTest() {
        frame = std::make_unique<CMainFrame>(app);
        frame->SetDocument(&document);
    }

    // UpdateMenu runs before each read so the item reflects the document as it is now.
    bool MenuEnabled(UINT id) {
        frame->UpdateMenu(frame->Menu());
        return frame->Menu().FindItem(id)->isEnabled();
    }

    TempProfile profile;
    ScriptedDialogs dialogs;
    CZumeoApp app;
    CZumeoDoc document;
    std::unique_ptr<CMainFrame> frame;
};

// With no objects, copy, fit and save are off and open is on. Adding an object enables copy and
// fit, but save stays off.
TEST_F(MainFrameTest, MenuFollowsTheDocument) {
    EXPECT_FALSE(MenuEnabled(CommandIds::kCopyAll));
    EXPECT_FALSE(MenuEnabled(CommandIds::kFit));
    EXPECT_FALSE(MenuEnabled(CommandIds::kFileSave));
    EXPECT_TRUE(MenuEnabled(CommandIds::kFileOpen));
    AddObject(document);
    EXPECT_TRUE(MenuEnabled(CommandIds::kCopyAll));
    EXPECT_TRUE(MenuEnabled(CommandIds::kFit));
    EXPECT_FALSE(MenuEnabled(CommandIds::kFileSave));
}

// The properties command has no handler yet: its item stays grey with a drawing.
TEST_F(MainFrameTest, CommandsWithoutAHandlerAreGrey) {
    // The menu item stays disabled even with an object, while the tool bar's copy-all button is
    // enabled after UpdateBars.
    AddObject(document);
    EXPECT_FALSE(MenuEnabled(CommandIds::kProperties));
    frame->UpdateBars();
    EXPECT_TRUE(frame->ToolBar()->Button(CToolDlgBar::kCopyAll)->isEnabled());
}

// The folder commands need no open drawing.
TEST_F(MainFrameTest, FolderCommandsAreAlwaysOffered) {
    EXPECT_TRUE(MenuEnabled(CommandIds::kBatchConvert));
    EXPECT_TRUE(MenuEnabled(CommandIds::kContinuousPrint));
    frame->UpdateBars();
    EXPECT_TRUE(frame->ToolBar()->Button(CToolDlgBar::kContinuousPrint)->isEnabled());
}

// Printing needs an object and a visible menu bar. Hiding the menu bar turns printing off while
// preview stays on.
TEST_F(MainFrameTest, PrintingNeedsADrawingAndTheMenu) {
    EXPECT_FALSE(frame->IsCommandEnabled(CommandIds::kFilePrint));
    EXPECT_FALSE(frame->IsCommandEnabled(CommandIds::kFilePrintPreview));
    AddObject(document);
    EXPECT_TRUE(frame->IsCommandEnabled(CommandIds::kFilePrint));
    EXPECT_TRUE(frame->IsCommandEnabled(CommandIds::kFilePrintPreview));
    frame->UpdateBars();
    EXPECT_TRUE(frame->ToolBar()->Button(CToolDlgBar::kPrint)->isEnabled());
    EXPECT_TRUE(frame->ToolBar()->Button(CToolDlgBar::kPreview)->isEnabled());
    frame->menuBar()->hide();
    EXPECT_FALSE(frame->IsCommandEnabled(CommandIds::kFilePrint));
    EXPECT_TRUE(frame->IsCommandEnabled(CommandIds::kFilePrintPreview));
}

// A letter two items of one menu share opens neither of them.
void ExpectOwnLetters(const QList<QAction*>& actions, const QString& menu) {
    // Maps each lowercased mnemonic to the item text that took it, so "&File" claims 'f' and a
    // later "&find" would fail. Each submenu recurses with its own map, so letters must differ
    // only within one menu.
    QMap<QChar, QString> letters;
    for (const QAction* action : actions) {
        const QString text = action->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        // A trailing '&' with no letter after it claims nothing.
        if (at >= 0 && at + 1 < text.size()) {
            const QChar letter = text.at(at + 1).toLower();
            EXPECT_FALSE(letters.contains(letter))
                << menu.toStdString() << ": " << letters.value(letter).toStdString() << " and "
                << text.toStdString();
            letters.insert(letter, text);
        }
        if (action->menu())
            ExpectOwnLetters(action->menu()->actions(), text);
    }
}

TEST_F(MainFrameTest, NoTwoItemsOfAMenuShareTheirLetter) {
    ExpectOwnLetters(frame->menuBar()->actions(), QStringLiteral("menu bar"));
}

TEST_F(MainFrameTest, ARightClickOnTheBarsOpensNoMenu) {
    frame->resize(800, 600);
    frame->show();
    // The same check runs for the tool bar window and the menu bar.
    for (QWidget* bar : {frame->ToolBarWindow(), static_cast<QWidget*>(frame->menuBar())}) {
        QWidget* opened = nullptr;
        // A menu would run its own loop: the timer notes it and closes it.
        QTimer::singleShot(0, [&opened] {
            opened = QApplication::activePopupWidget();
            if (opened)
                opened->close();
        });
        const QPoint point(2, 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, bar->mapToGlobal(point));
        QCoreApplication::sendEvent(bar, &event);
        // When no menu opened, the timer runs here instead, and opened stays null.
        QCoreApplication::processEvents();
        EXPECT_EQ(opened, nullptr) << bar->objectName().toStdString();
    }
}

TEST_F(MainFrameTest, HiddenBarsStayHiddenAtTheNextStart) {
    // Both toggles hide bars that start shown. Destroying the frame writes their state, and the
    // default 9 tells a missing key apart from a stored 0 or 1.
    frame->ActivateFrame();
    frame->OnCommand(CommandIds::kViewLayerBar);
    frame->OnCommand(CommandIds::kViewStatusBar);
    frame.reset();
    EXPECT_EQ(CProfile::GetProfileInt("ToolBarState", "ToolBar", 9), 1u);
    EXPECT_EQ(CProfile::GetProfileInt("ToolBarState", "LayerBar", 9), 0u);
    EXPECT_EQ(CProfile::GetProfileInt("ToolBarState", "StatusBar", 9), 0u);

    // A new frame must read the stored state back and show only the tool bar.
    frame = std::make_unique<CMainFrame>(app);
    frame->ActivateFrame();
    EXPECT_TRUE(frame->ToolBarWindow()->isVisible());
    EXPECT_FALSE(frame->LayerBarWindow()->isVisible());
    EXPECT_FALSE(frame->statusBar()->isVisible());
}

TEST_F(MainFrameTest, MovingTheMouseOverTheDrawingShowsWhereItIs) {
    AddObject(document);
    frame->resize(800, 600);
    frame->show();
    QWidget* view = frame->GetActiveView();
    // Moves to the view's centre. Pane 1 must then hold two numbers, each with an optional minus
    // sign and three decimals, separated by a space, for example "12.500 -3.000".
    const QPointF point(view->width() / 2.0, view->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, point, view->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?\\d+\\.\\d{3} -?\\d+\\.\\d{3}$"))
                    .match(frame->GetStatusText(1))
                    .hasMatch())
        << frame->GetStatusText(1).toStdString();
}

TEST_F(MainFrameTest, TheViewsStatusTextReachesTheSecondPane) {
    // Text the view sets in pane 1 must appear in the frame's pane 1.
    frame->GetActiveView()->SetStatusText(1, "12.500 3.000");
    EXPECT_EQ(frame->GetStatusText(1), QStringLiteral("12.500 3.000"));
}

TEST_F(MainFrameTest, BarCommandsToggleTheBarAndItsCheck) {
    frame->show();
    ASSERT_TRUE(frame->ToolBarWindow()->isVisible());
    // The toggle hides the tool bar and, after UpdateMenu, unticks only its own item. The layer
    // bar's item stays ticked.
    frame->OnCommand(CommandIds::kViewToolBar);
    EXPECT_FALSE(frame->ToolBarWindow()->isVisible());
    frame->UpdateMenu(frame->Menu());
    EXPECT_FALSE(frame->Menu().FindItem(CommandIds::kViewToolBar)->isChecked());
    EXPECT_TRUE(frame->Menu().FindItem(CommandIds::kViewLayerBar)->isChecked());
    frame->OnCommand(CommandIds::kViewLayerBar);
    EXPECT_FALSE(frame->LayerBarWindow()->isVisible());
}

TEST_F(MainFrameTest, StatusPanesHoldTheirTexts) {
    frame->SetStatusText(0, "ready");
    frame->SetStatusText(1, "1:100");
    EXPECT_EQ(frame->GetStatusText(0), QStringLiteral("ready"));
    EXPECT_EQ(frame->GetStatusText(1), QStringLiteral("1:100"));
}

TEST_F(MainFrameTest, PlacementIsSavedWhenTheFrameGoes) {
    frame->ActivateFrame();
    frame->setWindowState(Qt::WindowNoState);
    // A geometry of x 30, y 40, 500 by 300 is stored as left, top, right and bottom, four digits
    // each: 30, 40, 30+500 = 530 and 40+300 = 340. MAX and ICON default to 1 here, so reading 0
    // shows that both were written.
    frame->setGeometry(30, 40, 500, 300);
    frame.reset();
    EXPECT_EQ(CProfile::GetProfileString("MAINWINDOW", "RECT").ToQString(),
              QStringLiteral("0030 0040 0530 0340"));
    EXPECT_EQ(CProfile::GetProfileInt("MAINWINDOW", "MAX", 1), 0u);
    EXPECT_EQ(CProfile::GetProfileInt("MAINWINDOW", "ICON", 1), 0u);
}

} // namespace
