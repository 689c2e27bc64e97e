/*
 * Exercises the custom Qt controls directly, without an event loop. It covers the hover button's
 * image fallback and the image it shows in each state, background tiling in four window classes
 * through one typed suite, alpha-to-opacity for a window, the checkbox hit range of the layer list
 * and what a click there reports and selects, and building a menu from templates. Widgets are
 * built on the stack, then sized and grabbed as images or clicked through LeftClick from
 * FrameTestSupport.h.
 */
#include "controls/CBitmapMenu.h"
#include "controls/CBkDialog.h"
#include "controls/CBkDialogBar.h"
#include "controls/CBkStatusBar.h"
#include "controls/CBkTabCtrl.h"
#include "controls/CHoverButtonEx.h"
#include "controls/CLayerCheckListBox.h"
#include "controls/LayeredWindow.h"
#include "tests/app/frame/FrameTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The colour is compared through QImage, since two pixmaps are not compared by their pixels.
QPixmap Filled(const QColor& colour) {
    QPixmap pixmap(8, 8);
    pixmap.fill(colour);
    return pixmap;
}

TEST(HoverButton, MissingImagesFallBackToTheNormalImage) {
    CHoverButton button;
    EXPECT_TRUE(button.LoadBitmaps(Filled(Qt::red)));
    for (CHoverButton::Image image :
         {CHoverButton::kHover, CHoverButton::kPressed, CHoverButton::kDisabled})
        EXPECT_EQ(button.Bitmap(image).toImage(), Filled(Qt::red).toImage());
    // A null pixmap is refused.
    EXPECT_FALSE(button.LoadBitmaps(QPixmap()));
}

TEST(HoverButton, ShowsTheImageOfItsState) {
    CHoverButtonEx button;
    button.LoadBitmaps(Filled(Qt::white), Filled(Qt::yellow), Filled(Qt::blue), Filled(Qt::gray));
    EXPECT_EQ(button.CurrentImage(), CHoverButton::kNormal);
    // A latched button shows the pressed image. After unlatching, a disabled button shows the
    // disabled image.
    button.SetLatched(true);
    EXPECT_EQ(button.CurrentImage(), CHoverButton::kPressed);
    button.SetLatched(false);
    button.setEnabled(false);
    EXPECT_EQ(button.CurrentImage(), CHoverButton::kDisabled);
}

// The typed suite runs each test once for every class in BkWindows.
template <class Window> class BkWindow : public ::testing::Test {};

using BkWindows = ::testing::Types<CBkDialog, CBkDialogBar, CBkStatusBar, CBkTabCtrl>;
TYPED_TEST_SUITE(BkWindow, BkWindows);

TYPED_TEST(BkWindow, TilesItsBitmapAcrossTheWindow) {
    TypeParam window;
    QPixmap tile(4, 4);
    tile.fill(Qt::white);
    {
        QPainter painter(&tile);
        // Only pixel (0,0) of each 4x4 tile is red. The painter ends with this scope, before the
        // tile is handed on.
        painter.fillRect(0, 0, 1, 1, Qt::red);
    }
    window.SetBkBitmapHandle(tile);
    window.resize(40, 30);
    const QImage shot = window.grab().toImage();
    // With tiles laid from the window's origin, (16,12) falls on the corner of a tile and is red,
    // while (17,12) is white.
    EXPECT_EQ(shot.pixelColor(16, 12), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(17, 12), QColor(Qt::white));
}

TYPED_TEST(BkWindow, WithoutABitmapPaintsAsItsBase) {
    TypeParam window;
    // A missing file makes SetBkBitmap return 1 and leaves the bitmap null.
    EXPECT_EQ(window.SetBkBitmap(QStringLiteral("/nonexistent.png")), 1);
    EXPECT_TRUE(window.GetBkBitmap().isNull());
    window.resize(40, 30);
    EXPECT_NE(window.grab().toImage().pixelColor(16, 12), QColor(Qt::red));
}

TEST(LayeredWindow, AlphaSetsTheOpacity) {
    QWidget window;
    SetWindowAlpha(51, &window);
    // An alpha of 51 out of 255 is an opacity of 0.2.
    EXPECT_NEAR(window.windowOpacity(), 0.2, 0.005);
    SetWindowAlpha(0, nullptr);
}

struct HitCase {
    int x;
    bool onBox;
};

class CheckBoxHit : public ::testing::TestWithParam<HitCase> {};

// Left edge 0, indent 11, box 13 wide: the box takes 7 < x < 26.
TEST_P(CheckBoxHit, FollowsTheIndentedBox) {
    EXPECT_EQ(CLayerCheckListBox::IsOnCheckBox(GetParam().x, 0, 11, 13), GetParam().onBox);
}

// Both ends are outside the box: x 7 and 26 miss it, while 8 and 25 hit it.
INSTANTIATE_TEST_SUITE_P(Edges, CheckBoxHit,
                         ::testing::Values(HitCase{6, false}, HitCase{7, false}, HitCase{8, true},
                                           HitCase{25, true}, HitCase{26, false}));

// A list of one ticked row "A".
class LayerCheckListBoxTest : public ::testing::Test {
protected:
    // One checked row "A", indented 11 and shown, so RowRect has a real position. Every row the
    // list reports as turned is recorded.
    LayerCheckListBoxTest() {
        auto* item = new QStandardItem(QStringLiteral("A"));
        item->setData(Qt::Checked, Qt::CheckStateRole);
        rows.appendRow(item);
        list.SetIndent(11);
        list.setModel(&rows);
        list.resize(200, 100);
        list.show();
        list.SetCheckTurnedHandler([this](int row) { turned.push_back(row); });
    }
    void ClickAt(int x) {
        const QRect rect = list.RowRect(0);
        // The click lands x pixels right of the row's left edge, at its vertical centre.
        LeftClick(list.viewport(), QPoint(rect.left() + x, rect.center().y()));
    }

    QStandardItemModel rows;
    CLayerCheckListBox list;
    std::vector<int> turned;
};

TEST_F(LayerCheckListBoxTest, AClickLeftOfTheBoxSelectsWithoutTurning) {
    // 11 / 2 + 2 is 7, left of the box.
    ClickAt(11 / 2 + 2);
    EXPECT_TRUE(list.GetCheck(0));
    EXPECT_TRUE(turned.empty());
    EXPECT_TRUE(list.selectionModel()->isRowSelected(0));
}

// The owner turns the check: the list only reports the click, then selects
// the row as any click does.
TEST_F(LayerCheckListBoxTest, AClickOnTheBoxReportsItsRowAndSelectsIt) {
    // 15 lies inside the box range 8 to 25.
    ClickAt(11 + 4);
    EXPECT_EQ(turned, std::vector<int>{0});
    // The row stays checked because the list only reports the click.
    EXPECT_TRUE(list.GetCheck(0));
    EXPECT_TRUE(list.selectionModel()->isRowSelected(0));
}

TEST(BitmapMenu, ItemsCarryMnemonicAndAccelerator) {
    QMenuBar bar;
    CBitmapMenu menu;
    std::vector<UINT> commands;
    menu.SetCommandHandler([&](UINT id) { commands.push_back(id); });
    // One top menu holds print with an icon and Ctrl+P, a separator made from a default item, and
    // delete with Del.
    menu.LoadMenu(&bar, {CMenuTemplateItem{
                            0,
                            "ファイル(&F)",
                            QPixmap(),
                            {CMenuTemplateItem{57607, "印刷(&P)...\tCtrl+P", Filled(Qt::red), {}},
                             CMenuTemplateItem{},
                             CMenuTemplateItem{57632, "削除(&D)\tDel", QPixmap(), {}}}}});
    QAction* print = menu.FindItem(57607);
    ASSERT_NE(print, nullptr);
    // The text is split at the tab: the label keeps its mnemonic and the part after the tab
    // becomes the shortcut.
    EXPECT_EQ(print->text(), QStringLiteral("印刷(&P)..."));
    EXPECT_EQ(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_FALSE(print->icon().isNull());
    // GetMenuText gives back the full text, tab and accelerator included.
    EXPECT_EQ(menu.GetMenuText(57632), QStringLiteral("削除(&D)\tDel"));
    print->trigger();
    // Triggering the action passes its command id to the handler.
    EXPECT_EQ(commands, std::vector<UINT>{57607});

    EXPECT_TRUE(menu.ModifyODMenu(QStringLiteral("元に戻す(&U) 線分\tCtrl+Z"), 57632));
    EXPECT_EQ(menu.GetMenuText(57632), QStringLiteral("元に戻す(&U) 線分\tCtrl+Z"));
    // Id 1 is in no item, so nothing changes and the call returns false.
    EXPECT_FALSE(menu.ModifyODMenu(QStringLiteral("x"), 1));
}

} // namespace
