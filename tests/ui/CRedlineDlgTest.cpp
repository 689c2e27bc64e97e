// The redline palette on a host standing in for the view: what its buttons
// ask of the view and the document, and what it shows of the answers.
#include "ui/CRedlineDlg.h"

#include "entities/CRukEntity.h"
#include "entities/EntityKinds.h"
#include "settings/CDrawDefaults.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempProfile.h"
#include "ui/CPaletteStyle.h"
#include "ui/CRedShapePage.h"
#include "ui/CRedStylePage.h"
#include "ui/CRedTabCtrl.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>

#include <memory>
#include <vector>

namespace {

// A view and document of one layer with a selection of the given size;
// it records what the palette asks of it.
class FakeHost : public CRedlineHost {
public:
    const CDrawDefaults& Settings() const override { return m_settings; }
    // A fixed factor of 100: a logical size of 0.5 comes back as 50.
    int LogicalToDeviceSize(double value) const override { return static_cast<int>(value * 100); }
    bool EnsureRedlinesVisible() override { return true; }
    // Keeps the last request so the mode tests can check whether the view's redline tool is on.
    void SetRedlineTool(bool active) override { m_redlineTool = active; }
    void StartRedlineKind(int kind) override { m_startedKinds.push_back(kind); }
    void AskForImage() override {}
    void OnPaletteClosed() override { ++m_closed; }
    void Redraw() override {}
    void DoSettingsDialog(int) override {}
    bool HasPendingMarkup() const override { return false; }
    void RedrawPendingTrack() override {}
    void SetPendingLabel(const CString&) override {}
    void SetPendingFace(const CString&) override {}
    bool HasDocument() const override { return true; }
    // Keeps only each applied style's kind, which the update test compares with the fixture's kind
    // 10.
    void ApplyStyle(const CPaletteStyle& style) override { m_applied.push_back(style.m_kind); }
    int SelectionCount() const override { return m_selectionCount; }
    void ClearSelection() override { m_selectionCount = 0; }
    // The document holds a markup only while it is the one the test put in m_held; clearing m_held
    // makes the palette meet a markup that has gone.
    bool HoldsMarkup(CRukEntity* markup) const override { return markup == m_held; }
    UINT Unit() const override { return 1000; }
    double DrawingHeight() const override { return 1.0; }
    std::vector<CString> LayerNames() const override { return {CString("RED")}; }
    bool IsLayerHidden(const CString&) const override { return false; }
    void RestyleMarkup(CRukEntity* markup, const CPaletteStyle& style) override {
        m_restyled.push_back({markup, style.m_penColor});
    }
    // Counts each deletion and empties the selection, so a repeated deletion would show as a count
    // above 1.
    void DeleteSelection() override {
        ++m_deletions;
        m_selectionCount = 0;
    }
    std::vector<CString> FontNames() const override { return {}; }
    std::vector<CString> RecentTexts(RecentList) const override { return {}; }

    // One call to RestyleMarkup: which markup it was, and the pen colour of the style it was
    // given.
    struct Restyle {
        CRukEntity* markup;
        COLORREF penColor;
    };
    CDrawDefaults m_settings;
    bool m_redlineTool = false;
    std::vector<int> m_startedKinds;
    int m_closed = 0;
    std::vector<int> m_applied;
    int m_selectionCount = 0;
    CRukEntity* m_held = nullptr;
    std::vector<Restyle> m_restyled;
    int m_deletions = 0;
};

// A markup on the layer "RED" whose kind, 0x0A, is the same 10 the fixture gives the palette's
// style.
class Rectangle : public CRukEntity {
public:
    Rectangle() {
        m_kind = MarkupKind(0x0A);
        m_layerName = "RED";
    }
};

class RedlineDlgTest : public testing::Test {
protected:
    RedlineDlgTest() {
        // The palette takes the host through the unique_ptr; the fixture keeps a raw pointer to
        // inspect it, usable only while the palette lives.
        auto host = std::make_unique<FakeHost>();
        m_host = host.get();
        m_palette = new CRedlineDlg(std::move(host));
        m_palette->m_style.m_kind = 10;
        m_palette->m_style.m_layerName = "RED";
        // Create must succeed before a page can be shown; the palette then starts on the shape
        // page in draw mode 0.
        EXPECT_TRUE(m_palette->Create());
        m_palette->ShowPage(CPaletteStyle::kShapePage);
        m_palette->SetEditMode(0);
    }
    ~RedlineDlgTest() override {
        // Only while the palette is still the current one; after a close its window is already
        // gone. Posted deferred deletions are then run before the next test.
        if (CRedlinePalette::Current() == m_palette)
            m_palette->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QAbstractButton* Button(int id) const {
        // Controls are found by object names of the form id_<n>, n being the control's id.
        return m_palette->findChild<QAbstractButton*>(QStringLiteral("id_%1").arg(id));
    }
    // The markup selected alone, in edit mode.
    void Select(CRukEntity* markup) {
        // Host and palette must agree: the host sees one selected markup it still holds, and the
        // palette points at the same one before edit mode 1 is entered.
        m_host->m_held = markup;
        m_host->m_selectionCount = 1;
        m_palette->m_selected = markup;
        m_palette->SetEditMode(1);
    }

    TempProfile m_profile;
    ScriptedDialogs m_dialogs;
    FakeHost* m_host = nullptr;
    CRedlineDlg* m_palette = nullptr;
};

TEST_F(RedlineDlgTest, DeleteAsksAndHandsTheSelectionToTheViewOnce) {
    Rectangle markup;
    Select(&markup);
    ASSERT_TRUE(Button(CRedlineDlg::kDeleteButton)->isEnabled());
    // The first answer is No: nothing reaches the view and the selection survives.
    m_dialogs.Answer(IDNO);
    Button(CRedlineDlg::kDeleteButton)->click();
    EXPECT_EQ(m_host->m_deletions, 0);
    EXPECT_EQ(m_palette->m_selected, &markup);

    m_dialogs.Answer(IDYES);
    Button(CRedlineDlg::kDeleteButton)->click();
    // Both clicks asked, so two messages were recorded; the second is the confirmation text
    // matched below.
    ASSERT_EQ(m_dialogs.Messages().size(), 2u);
    EXPECT_EQ(m_dialogs.Messages().back().text,
              CString::FromUtf8("選択された朱書きを削除しますか？"));
    EXPECT_EQ(m_host->m_deletions, 1);
    EXPECT_EQ(m_palette->m_selected, nullptr);
    // After a deletion the palette drops its selection and its kind and falls back to draw mode 0.
    EXPECT_EQ(m_palette->m_style.m_kind, CPaletteStyle::kNoKind);
    EXPECT_EQ(m_palette->EditMode(), 0);
}

TEST_F(RedlineDlgTest, UpdateRestylesOnlyAMarkupTheDocumentStillHolds) {
    Rectangle markup;
    Select(&markup);
    // Clicking id_5004 on the shape page changes the style so that the restyle below carries pen
    // colour 0x00FF00.
    m_palette->TabCtrl()
        ->ShapePage()
        ->findChild<QAbstractButton*>(QStringLiteral("id_5004"))
        ->click();
    Button(CRedlineDlg::kUpdateButton)->click();
    ASSERT_EQ(m_host->m_restyled.size(), 1u);
    EXPECT_EQ(m_host->m_restyled[0].markup, &markup);
    EXPECT_EQ(m_host->m_restyled[0].penColor, 0x00FF00u);
    EXPECT_EQ(m_host->m_applied.back(), 10) << "the style became the document's first";

    // The document no longer holds the markup: an update must not restyle it and must forget the
    // selection.
    m_host->m_held = nullptr;
    m_palette->OnUpdate();
    EXPECT_EQ(m_host->m_restyled.size(), 1u);
    EXPECT_EQ(m_palette->m_selected, nullptr);
}

TEST_F(RedlineDlgTest, CloseEndsTheViewsToolOnceAndLetsThePaletteGo) {
    // Closing notifies the host once and leaves no current palette, so the fixture's destructor
    // then skips DestroyWindow.
    Button(CRedlineDlg::kCloseButton)->click();
    EXPECT_EQ(m_host->m_closed, 1);
    EXPECT_EQ(CRedlinePalette::Current(), nullptr);
}

TEST_F(RedlineDlgTest, EditModeLeavesTheRedlineToolAndDrawModeTakesItBack) {
    Rectangle markup;
    Select(&markup);
    // Select entered edit mode, which turned the view's redline tool off.
    EXPECT_FALSE(m_host->m_redlineTool);
    m_palette->m_style.m_kind = 10;
    m_palette->SetEditMode(0);
    EXPECT_TRUE(m_host->m_redlineTool);
    EXPECT_EQ(m_host->m_selectionCount, 0) << "draw mode clears the selection";
}

TEST(HistoryLabelTest, MendedLongTextsAreCutAtAHundredCharactersNotBytes) {
    // 100 copies of one wide character: the cut counts characters, so this fits exactly, while 101
    // is cut to 100 plus "...".
    const QString hundred(100, QChar(u'朱'));
    EXPECT_EQ(CRedStylePage::HistoryLabel(CString::FromQString(hundred)), hundred);
    EXPECT_EQ(CRedStylePage::HistoryLabel(CString::FromQString(hundred + QStringLiteral("書"))),
              hundred + QStringLiteral("..."));
    // The pilcrow and the CR LF pair each become a single space.
    EXPECT_EQ(CRedStylePage::HistoryLabel(CString::FromUtf8("一¶二\r\n三")),
              QStringLiteral("一 二 三"));
}

} // namespace
