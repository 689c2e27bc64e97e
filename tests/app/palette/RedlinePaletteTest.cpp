// The redline palette as the user meets it: opened by the redline tools,
// its pages' controls enabled by kind and fill, its checks and their
// messages, and its update and delete of the selected markups.
#include "PaletteFixture.h"

#include "app/UndoRecords.h"
#include "controls/CHoverButtonEx.h"
#include "markups/CRukMarkEllipse.h"
#include "platform/win/CProfile.h"
#include "ui/CSettingsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Drives the redline palette through the fixture: each test opens it with Open(kind), which shows
// the page for that kind. The test then clicks, types into or emits signals from controls, which
// Control finds by numeric id. It checks the palette's m_style, the document's style and the
// REDDLG keys of the profile. Parameterised suites list which controls a style enables, which
// typed values ValidatePage refuses and with what message, and how layers whose names look alike
// map to combo entries. Messages and answers pass through m_dialogs, so an answer is queued before
// the action that asks; IMPLEMENT_SERIAL registers PaletteMark as a serialisable CRukGroup.
IMPLEMENT_SERIAL(PaletteMark, CRukGroup, VERSIONABLE_SCHEMA | 0)

namespace {

// Flushes the profile first so pending writes reach the ini file, then reads the REDDLG key
// straight from that file. A key never written comes back as an invalid QVariant, which the tests
// use to show that nothing was stored.
QVariant StoredKey(const TempProfile& profile, const char* key) {
    CProfile::Flush();
    QSettings ini(profile.IniPath(), QSettings::IniFormat);
    return ini.value(QStringLiteral("REDDLG/") + QLatin1String(key));
}

using RedlinePaletteTest = PaletteFixture;

TEST_F(RedlinePaletteTest, ARedlineToolOpensThePageOfItsKindWithTheStoredStyle) {
    // Only the keys ending in 2 are written, so the shape page's style comes from them while the
    // text page's pen width keeps its default, as the second half checks.
    CProfile::WriteProfileString("REDDLG", "PENWIDTH2", "0.50");
    CProfile::WriteProfileInt("REDDLG", "PENCOLOR2", 0x00FF00);
    // Kind 7 opens on the shape page, index 1, and latches only its own kind button, not button
    // 11.
    CRedlineDlg* palette = Open(7);
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(palette->TabCtrl()->CurrentPage(), 1);
    EXPECT_EQ(m_view.m_toolMode, CZumeoView::kToolRedline);
    EXPECT_EQ(palette->m_style.m_penColor, 0x00FF00u);
    const CRedShapePage* page = palette->TabCtrl()->ShapePage();
    EXPECT_EQ(Control<QComboBox>(page, 1045)->currentText(), QStringLiteral("0.50"));
    EXPECT_TRUE(page->KindButton(7)->GetLatched());
    EXPECT_FALSE(page->KindButton(11)->GetLatched());

    // Opening for kind 2 shows the text page, index 0. With PENWIDTH1 never written, the pen width
    // is the default 0.15.
    palette = Open(2);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->TabCtrl()->CurrentPage(), 0);
    EXPECT_TRUE(palette->TabCtrl()->TextPage()->KindButton(2)->GetLatched());
    EXPECT_DOUBLE_EQ(palette->m_style.m_penWidth, 0.15) << "PENWIDTH1 absent";
}

TEST_F(RedlinePaletteTest, TheStoredTextSurvivesAChangeOfPageAndKind) {
    // Open(-1) asks for no kind, yet the palette still loads the stored text. That text must reach
    // the text page's combo 1061 and the shape page's note text 1037 unchanged.
    CRedlineDlg* palette = Open(-1);
    const CString anyText = CString::FromUtf8("任意文字列");
    EXPECT_EQ(palette->m_style.m_text, anyText);
    QTabBar* bar = palette->TabCtrl()->tabBar();
    // Clicking the centre of tab 0 switches to the text page as a user would.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    CRedTextPage* page = palette->TabCtrl()->TextPage();
    // The ellipse mark's class is found by name; the test links it in.
    ASSERT_NE(RUNTIME_CLASS(CRukMarkEllipse), nullptr);
    // The refresh lets the page enable kind 0, the ellipse mark, whose button is then clicked; the
    // text must survive the change of kind.
    page->RefreshControls();
    ASSERT_TRUE(page->KindButton(0)->isEnabled());
    page->KindButton(0)->click();
    EXPECT_EQ(palette->m_style.m_kind, 0);
    EXPECT_EQ(palette->m_style.m_text, anyText);
    EXPECT_EQ(Control<QComboBox>(page, 1061)->currentText(), anyText.ToQString());
    // Kind 5, the note, lives on the shape page, where the same text fills the plain text edit
    // 1037.
    palette = Open(5);
    EXPECT_EQ(Control<QPlainTextEdit>(palette->TabCtrl()->ShapePage(), 1037)->toPlainText(),
              anyText.ToQString());
}

TEST_F(RedlinePaletteTest, CancellingThePictureOfTheImageToolLeavesNoToolAndNoKind) {
    // Kind 13, the image tool, asks for a picture as soon as it opens. Here the picture is
    // cancelled, so the tool ends and the kind falls back to -1 while the shape page stays shown.
    CRedlineDlg* palette = Open(13);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(m_dialogs.DialogsShown(), 1) << "the picture is asked for at once";
    EXPECT_EQ(m_view.m_toolMode, CZumeoView::kToolNone);
    EXPECT_EQ(palette->m_style.m_kind, -1);
    EXPECT_EQ(palette->TabCtrl()->CurrentPage(), 1);
}

TEST_F(RedlinePaletteTest, ReopeningForTheLastToolKeepsThePaletteAndTheTool) {
    CRedlineDlg* palette = Open(7);
    // The tool is ended by hand first, so the check below shows OnLastRedlineTool bringing it
    // back.
    m_view.m_toolMode = CZumeoView::kToolNone;
    // The yes answer is queued before the call, because the call asks its question synchronously.
    m_dialogs.Answer(IDYES);
    m_view.OnLastRedlineTool();
    EXPECT_EQ(CRedlinePalette::Current(), palette);
    EXPECT_EQ(m_view.m_toolMode, CZumeoView::kToolRedline) << "the palette's kind is kept";
}

TEST_F(RedlinePaletteTest, ARefusedReadOnlyQuestionOpensNothing) {
    // No answer is queued before this call, and the one message it shows is the read-only
    // question, found by searching its text anywhere in the message. Its refusal leaves no palette
    // and no tool.
    m_view.BeginRedlineTool(7);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_NE(LastMessage().ToQString().indexOf(QStringLiteral("朱書き作成／編集を行いますか？")),
              -1);
    EXPECT_EQ(CRedlinePalette::Current(), nullptr);
    EXPECT_EQ(m_view.m_toolMode, CZumeoView::kToolNone);
}

TEST_F(RedlinePaletteTest, HiddenRedlinesAreShownOnlyWhenTheUserAgrees) {
    // With redlines hidden, the view asks a yes/no question. Without a yes, EnsureRedlinesVisible
    // returns false and the setting stays off.
    m_settings.m_showRedlines = 0;
    EXPECT_FALSE(m_view.EnsureRedlinesVisible());
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    bool shown = false;
    // The handler stands in for the layer box step the view runs when the user agrees. It is
    // passed keep false and turns the setting on, so the second call reports the redlines as
    // visible.
    m_view.SetLayerBoxesHandler([&](bool keep) {
        shown = !keep;
        m_settings.m_showRedlines = 1;
    });
    m_dialogs.Answer(IDYES);
    EXPECT_TRUE(m_view.EnsureRedlinesVisible());
    EXPECT_TRUE(shown);
}

TEST_F(RedlinePaletteTest, PreviewSizesFollowTheZoomAndTheTextScale) {
    m_view.ZoomFit(1);
    // The unit square of 1000 drawing units fills 200 pixels.
    EXPECT_NEAR(m_view.LogicalToDeviceSize(1.0), 200, 1);
    // Device size scales linearly with logical size, so a tenth of the unit gives a tenth of 200
    // pixels: 20.
    EXPECT_NEAR(m_view.LogicalToDeviceSize(0.1), 20, 1);
    // The text scale multiplies the result: 20 × 1.4 = 28.
    m_settings.m_textScale = 1.4;
    EXPECT_NEAR(m_view.LogicalToDeviceSize(0.1), 28, 1);
    // ZoomByFactor(0.5) halves the visible extent, which doubles pixels per unit: 28 × 2 = 56,
    // with a tolerance of 2 for rounding.
    m_view.ZoomByFactor(0.5);
    EXPECT_NEAR(m_view.LogicalToDeviceSize(0.1), 56, 2) << "zoomed in twice as far";
}

TEST_F(RedlinePaletteTest, DetailsOpenTheTextSizesOfTheSettingsAndNewSizesReachThePresets) {
    // Kind 0 opens the text page with the standard preset, entry 1, chosen; the assert pins that
    // before the settings change.
    CRedlineDlg* palette = Open(0);
    ASSERT_DOUBLE_EQ(palette->m_style.m_textSize, palette->m_style.m_textPresets[1]);
    // Size 38 is set for entry 1 before the details button opens the settings.
    m_settings.m_markupTextSize[1] = 38.0;
    int shownPage = -1;
    // The handler records which settings page opened and accepts the dialog, so the palette
    // rereads its presets.
    m_dialogs.AnswerDialog([&](QDialog& dialog) {
        shownPage = dynamic_cast<CSettingsDlg&>(dialog).CurrentPage();
        return static_cast<int>(QDialog::Accepted);
    });
    // Button 1184 opens the settings dialog modally, so the handler above runs inside this click.
    Control<QAbstractButton>(palette->TabCtrl()->TextPage(), 1184)->click();
    EXPECT_EQ(shownPage, CSettingsDlg::kTextPage);
    // The preset is one drawing unit divided by 38, 0.0263…, which ends up stored as 0.026.
    // Because the size was on entry 1, it follows the preset into edit 1043.
    EXPECT_DOUBLE_EQ(palette->m_style.m_textPresets[1], 0.026) << "one unit high over 38";
    EXPECT_DOUBLE_EQ(palette->m_style.m_textSize, 0.026) << "the standard entry stays chosen";
    EXPECT_EQ(Control<QLineEdit>(palette->TabCtrl()->TextPage(), 1043)->text(),
              QStringLiteral("0.026"));
}

// ---- Which controls a style enables.

struct EnableCase {
    // Test name suffix, also used by PrintTo.
    std::string name;
    // 0 means the text page and 1 the shape page; it picks both the kind opened and the page
    // refreshed.
    int page;
    // Changes the palette's style after opening and before the refresh.
    std::function<void(CPaletteStyle&)> set;
    // Maps a control id to its expected enabled state; controls not listed are not checked.
    std::map<int, bool> enabled;
};

// Lets googletest print a failing case by its name rather than as raw bytes.
void PrintTo(const EnableCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case sets a kind and, where it matters, a paint or frame type, then lists only the controls
// whose state that choice decides.
const EnableCase kEnableCases[] = {
    {"LineHasNoFillOrText",
     1,
     [](CPaletteStyle& s) { s.m_kind = 7; },
     {{1046, false},
      {1040, false},
      {1041, false},
      {1200, false},
      {1206, false},
      {1037, false},
      {1062, false},
      {1045, true},
      {5000, true}}},
    {"OutlineShapeHasTheTypeButNoPaint",
     1,
     [](CPaletteStyle& s) {
         // Kind 10 with paint type 0 is an outline: the type list 1046 stays on so a fill can be
         // chosen, while the paint colour and hatch controls are off.
         s.m_kind = 10;
         s.m_paintType = 0;
     },
     {{1046, true}, {1040, false}, {5010, false}, {5019, false}, {1206, false}, {1041, false}}},
    {"HatchedShapeHasEveryFillControl",
     1,
     [](CPaletteStyle& s) {
         // Paint type 5 is the one case here that turns on the hatch controls 1041 and 1200
         // together with the paint colour.
         s.m_kind = 10;
         s.m_paintType = 5;
     },
     {{1046, true}, {1040, true}, {5010, true}, {1041, true}, {1200, true}, {1206, true}}},
    {"SolidShapeHasPaintButNoHatch",
     1,
     [](CPaletteStyle& s) {
         // Paint type 1 is solid: paint controls 1040 and 1206 on, hatch controls 1041 and 1200
         // off.
         s.m_kind = 8;
         s.m_paintType = 1;
     },
     {{1040, true}, {1041, false}, {1200, false}, {1206, true}}},
    {"FilledNoteHasTextFontPaintAndLine",
     1,
     [](CPaletteStyle& s) {
         // Frame type 2 fills the note, so the text, font, paint and line controls are all on.
         s.m_kind = 5;
         s.m_noteFrameType = 2;
     },
     {{1037, true}, {1062, true}, {1197, true}, {1040, true}, {5019, true}, {1206, true}}},
    {"FramedNoteHasNoPaint",
     1,
     [](CPaletteStyle& s) {
         // Frame type 1 draws only a frame, so the paint controls 1040 and 5010 and the check 1206
         // stay off.
         s.m_kind = 5;
         s.m_noteFrameType = 1;
     },
     {{1037, true}, {1040, false}, {5010, false}, {1206, false}}},
    {"ImageHasOnlyItsLineCheck",
     1,
     [](CPaletteStyle& s) { s.m_kind = 13; },
     {{1206, true}, {1046, false}, {1040, false}, {1041, false}}},
    {"NoShapeKindHasNoPen",
     1,
     [](CPaletteStyle& s) { s.m_kind = -1; },
     {{1045, false}, {1039, false}, {5000, false}, {1057, true}, {1058, true}}},
    {"EllipseMarkHasItsTextAndFrame",
     0,
     [](CPaletteStyle& s) { s.m_kind = 0; },
     {{1061, true}, {1062, true}, {1181, true}, {1200, true}, {1059, true}, {1045, true}}},
    {"ArrowHasNoTipChoice",
     0,
     [](CPaletteStyle& s) { s.m_kind = 4; },
     {{1200, false}, {1047, true}, {1060, true}}},
    {"NoTextKindHasNoTextFontSizeOrPen",
     0,
     [](CPaletteStyle& s) { s.m_kind = -1; },
     {{1061, false},
      {1062, false},
      {1181, false},
      {1059, false},
      {1046, false},
      {1043, false},
      {1045, false},
      {5000, false},
      {1057, true}}},
    {"TypedTextSizeEnablesTheEditAndNotTheList",
     0,
     [](CPaletteStyle& s) {
         // Kind 1 with 0.123, a size no preset holds, puts the page in number mode: check 1059 on,
         // list 1046 off, edit 1043 on.
         s.m_kind = 1;
         s.m_textSize = 0.123;
     },
     {{1059, true}, {1046, false}, {1043, true}}},
};

// Uses the palette fixture and takes one EnableCase per instance.
class PaletteEnableTest : public PaletteFixture,
                          public ::testing::WithParamInterface<EnableCase> {};

TEST_P(PaletteEnableTest, ControlsFollowTheStyle) {
    const EnableCase& c = GetParam();
    // Opening with kind 0 or 7 lands on the page under test before the style is changed.
    CRedlineDlg* palette = Open(c.page == 0 ? 0 : 7);
    ASSERT_NE(palette, nullptr);
    c.set(palette->m_style);
    CRedStylePage* page = palette->TabCtrl()->Page(c.page);
    // m_style was changed directly, bypassing the controls, so the page is refreshed by hand to
    // apply it.
    page->RefreshControls();
    for (const auto& [id, enabled] : c.enabled) {
        const QWidget* control = Control(page, id);
        // A missing id fails and stops this case instead of dereferencing null.
        ASSERT_NE(control, nullptr) << id;
        EXPECT_EQ(control->isEnabled(), enabled) << "control " << id;
    }
}

// The case name becomes the test name, so it must hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Styles, PaletteEnableTest, ::testing::ValuesIn(kEnableCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(RedlinePaletteTest, WhileAMarkupIsDrawnAChangeReachesTheDocumentAndItsKeyAtOnce) {
    // Kind 10 on the shape page. Colour button 5004 is clicked while nothing is being drawn, so
    // neither the profile nor the document may change.
    CRedlineDlg* palette = Open(10);
    CRedShapePage* shapes = palette->TabCtrl()->ShapePage();
    Control<QAbstractButton>(shapes, 5004)->click();
    EXPECT_FALSE(StoredKey(m_profile, "PENCOLOR2").isValid()) << "no markup in progress";
    EXPECT_NE(m_document.m_style.m_redPenColor, 0x00FF00u);

    // A PaletteMark as the view's current tool counts as a markup in progress. From now on, each
    // change goes to the document and to its key at once.
    m_view.m_pTool = std::make_unique<PaletteMark>();
    // Button 5006 sets 0xFF0000, which both PENCOLOR2 and the document's pen colour receive.
    Control<QAbstractButton>(shapes, 5006)->click();
    EXPECT_EQ(StoredKey(m_profile, "PENCOLOR2").toInt(), 0xFF0000);
    EXPECT_EQ(m_document.m_style.m_redPenColor, 0xFF0000u);
    auto* types = Control<QComboBox>(shapes, 1046);
    // setCurrentIndex does not emit activated, the signal of a user's choice, so the signal is
    // emitted by hand to run the palette's handler.
    types->setCurrentIndex(4);
    emit types->activated(4);
    EXPECT_EQ(StoredKey(m_profile, "PAINTTYPE").toInt(), 4);
    EXPECT_EQ(m_document.m_style.m_redFillType, 4);
    EXPECT_NE(m_view.m_pTool, nullptr) << "the markup goes on";
}

TEST_F(RedlinePaletteTest, ALeaderTextChangeWhileDrawingGivesTheDocumentItsFrame) {
    // Kind 1 on the text page with a markup in progress. Button 1182 sets box frame 1, which
    // reaches the style, the document's label frame and BOXFRAME together.
    CRedlineDlg* palette = Open(1);
    m_view.m_pTool = std::make_unique<PaletteMark>();
    Control<QAbstractButton>(palette->TabCtrl()->TextPage(), 1182)->click();
    EXPECT_EQ(palette->m_style.m_boxFrame, 1);
    EXPECT_EQ(m_document.m_style.m_labelFrame, 1);
    EXPECT_EQ(StoredKey(m_profile, "BOXFRAME").toInt(), 1);
}

TEST_F(RedlinePaletteTest, EditModeWithoutAMarkupTurnsEveryInputOff) {
    CRedlineDlg* palette = Open(10);
    // Edit mode with no m_selected markup leaves nothing to edit. Every listed input is disabled,
    // the pen width shows 0.00, kind button 10 is unlatched and the tool ends.
    palette->SetEditMode(1);
    const CRedShapePage* page = palette->TabCtrl()->ShapePage();
    for (int id : {1057, 1037, 1062, 1058, 1045, 1039, 1040, 1041, 5000, 5019})
        EXPECT_FALSE(Control(page, id)->isEnabled()) << id;
    EXPECT_EQ(Control<QComboBox>(page, 1045)->currentText(), QStringLiteral("0.00"));
    EXPECT_FALSE(page->KindButton(10)->GetLatched());
    EXPECT_EQ(m_view.m_toolMode, CZumeoView::kToolNone);
}

TEST_F(RedlinePaletteTest, ASeeThroughNoteOffersItsFrameUntilAnotherIsChosen) {
    // Frame type 3, the see-through note, is set after opening and the page is refreshed, so the
    // type list 1046 offers it as a fourth entry.
    CRedlineDlg* palette = Open(5);
    palette->m_style.m_noteFrameType = 3;
    CRedShapePage* page = palette->TabCtrl()->ShapePage();
    page->RefreshControls();
    auto* types = Control<QComboBox>(page, 1046);
    EXPECT_EQ(types->count(), 4);
    // Choosing entry 0 sets frame type 0, and the list drops back to three entries once the
    // see-through type is no longer current.
    types->setCurrentIndex(0);
    emit types->activated(0);
    EXPECT_EQ(palette->m_style.m_noteFrameType, 0);
    EXPECT_EQ(types->count(), 3);
}

TEST_F(RedlinePaletteTest, TheBackgroundSwatchIsNeverStoredAsAPaintColour) {
    CRedlineDlg* palette = Open(10);
    // A solid paint, type 1, makes the background swatch 5019 usable.
    palette->m_style.m_paintType = 1;
    CRedShapePage* page = palette->TabCtrl()->ShapePage();
    page->RefreshControls();
    Control<QAbstractButton>(page, 5019)->click();
    EXPECT_EQ(palette->m_style.m_paintColor, CPaletteStyle::kBackground);
    // The style is accepted and the document gets kBackground as its fill colour, yet PAINTCOLOR2
    // is left unwritten.
    ASSERT_EQ(palette->ValidatePage(), 1);
    EXPECT_FALSE(StoredKey(m_profile, "PAINTCOLOR2").isValid());
    EXPECT_EQ(m_document.m_style.m_redFillColor, CPaletteStyle::kBackground);
}

TEST_F(RedlinePaletteTest, TheLayerSeparatorLeavesTheLayerName) {
    CRedlineDlg* palette = Open(7);
    const CString before = palette->m_style.m_layerName;
    auto* layers = Control<QComboBox>(palette->TabCtrl()->ShapePage(), 1057);
    // The separator heads the drawing's own layers and is not a layer. Choosing it keeps the
    // previous name and puts that name back as the combo's text.
    const int separator = layers->findText(QStringLiteral("---図面内画層---"));
    ASSERT_GE(separator, 0);
    layers->setCurrentIndex(separator);
    emit layers->activated(separator);
    EXPECT_EQ(palette->m_style.m_layerName, before);
    EXPECT_EQ(layers->currentText(), before.ToQString());
    EXPECT_TRUE(m_dialogs.Messages().size() == 1) << "only the read-only question";
}

// The drawing's layers in the combo stand for their own names: names CP932
// cannot decode show alike (U+FFFD) and their text gives "?" back.
struct LayerEntryCase {
    const char* name;
    int layer; // of kAlikeNames
};

void PrintTo(const LayerEntryCase& c, std::ostream* out) {
    *out << c.name;
}

// The order matters: LayerEntryCase and Choose refer to these names only by position 0, 1 and 2.
constexpr const char* kAlikeNames[3] = {"L\x80X", "L\xFDX", "L?X"};

class PaletteLayerEntryTest : public PaletteFixture,
                              public ::testing::WithParamInterface<LayerEntryCase> {
protected:
    // Three layers whose names show alike, each with a line; the palette of
    // a line tool, and the combo entry of each layer.
    CRedlineDlg* OpenWithAlikeLayers() {
        // Counts the layers the document already has, because the drawing's entries follow the
        // separator in document order and the three new layers come after them.
        int before = 0;
        for (POSITION pos = m_document.m_layers.GetHeadPosition(); pos; ++before)
            m_document.m_layers.GetNext(pos);
        for (const char* name : kAlikeNames)
            Line(name, kRed, 0, 0, 1000, 1000);
        CRedlineDlg* palette = Open(7);
        m_combo = Control<QComboBox>(palette->TabCtrl()->ShapePage(), 1057);
        // Skipping the separator and the older layers makes m_firstEntry the entry of
        // kAlikeNames[0]. With the separator at 3 and one older layer, the three names sit at
        // entries 5, 6 and 7.
        m_firstEntry = m_combo->findText(QStringLiteral("---図面内画層---")) + 1 + before;
        return palette;
    }
    // Picks by entry index, not by text, because two of the entries show the same text.
    void Choose(int layer) {
        const int entry = m_firstEntry + layer;
        m_combo->setCurrentIndex(entry);
        emit m_combo->activated(entry);
    }

    QComboBox* m_combo = nullptr;
    int m_firstEntry = 0;
};

TEST_P(PaletteLayerEntryTest, AnEntrySetsTheLayerItShows) {
    CRedlineDlg* palette = OpenWithAlikeLayers();
    const CString layer(kAlikeNames[GetParam().layer]);
    // The layer set must be the exact bytes of the chosen name, both after the choice and after
    // ValidatePage makes it the document's current layer.
    Choose(GetParam().layer);
    EXPECT_EQ(palette->m_style.m_layerName, layer);
    ASSERT_EQ(palette->ValidatePage(), 1);
    EXPECT_EQ(palette->m_style.m_layerName, layer);
    EXPECT_EQ(m_document.GetCurLayerName(), layer);
}

INSTANTIATE_TEST_SUITE_P(AlikeNames, PaletteLayerEntryTest,
                         ::testing::Values(LayerEntryCase{"UndecodableLead80", 0},
                                           LayerEntryCase{"UndecodableLeadFD", 1},
                                           LayerEntryCase{"QuestionMark", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaletteLayerEntryTest, AHiddenLayerIsRefusedThoughAnotherLooksAlike) {
    CRedlineDlg* palette = OpenWithAlikeLayers();
    // Only the first layer is hidden; the second shows the same text but must not stand in for it.
    Hide("L\x80X");
    const CString before = palette->m_style.m_layerName;
    Choose(0);
    EXPECT_EQ(LastMessage(), CString::FromUtf8("指定した画層は、現在表示がOFFになっています。\n"
                                               "表示をONにするか、別の画層名を指定してください。"));
    EXPECT_EQ(palette->m_style.m_layerName, before);
    // L?X is visible and differs from the hidden layer, so it is taken.
    Choose(2);
    EXPECT_EQ(palette->m_style.m_layerName, CString("L?X"));
}

// Mended: the chosen layer was kept in the profile through its text, so
// "L\xFDX" came back as "L?X", another layer of the drawing, after a restart.
TEST_F(PaletteLayerEntryTest, TheChosenLayerHoldsOverARestart_Mended) {
    CRedlineDlg* palette = OpenWithAlikeLayers();
    Choose(1);
    ASSERT_EQ(palette->ValidatePage(), 1);
    // Rereading the profile makes the next Open load what ValidatePage stored, as after a restart.
    m_profile.Reread();

    palette = Open(7);
    // The stored layer must select entry 1 itself; its text alone, shown with U+FFFD, would match
    // entry 0 just as well.
    auto* combo = Control<QComboBox>(palette->TabCtrl()->ShapePage(), 1057);
    EXPECT_EQ(palette->m_style.m_layerName, CString(kAlikeNames[1]));
    EXPECT_EQ(combo->currentIndex(), m_firstEntry + 1) << "the entry chosen";
    EXPECT_EQ(combo->currentText(), QStringLiteral("L\uFFFDX"));
    ASSERT_EQ(palette->ValidatePage(), 1);
    EXPECT_EQ(m_document.GetCurLayerName(), CString(kAlikeNames[1]));
}

// A remembered layer the drawing lacks is itself, not the one that looks
// like it, and no entry of the drawing's is shown as chosen.
TEST_F(PaletteLayerEntryTest, ARememberedLayerTheDrawingLacksIsNotAnother_Mended) {
    CRedlineDlg* palette = OpenWithAlikeLayers();
    Choose(1);
    ASSERT_EQ(palette->ValidatePage(), 1);
    // Closing writes the palette's state; the profile is then reread and the drawing rebuilt
    // without kAlikeNames[1].
    m_view.CloseRedlinePalette();
    m_profile.Reread();
    m_document.ClearContents();
    Line(kAlikeNames[0], kRed, 0, 0, 1000, 1000);
    Line(kAlikeNames[2], kRed, 0, 0, 1000, 1000);

    palette = Open(7);
    auto* combo = Control<QComboBox>(palette->TabCtrl()->ShapePage(), 1057);
    EXPECT_EQ(palette->m_style.m_layerName, CString(kAlikeNames[1]));
    // No entry holds the remembered bytes, so none is current, though the edit text still shows
    // the name with U+FFFD.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("L\uFFFDX"));
    ASSERT_EQ(palette->ValidatePage(), 1);
    // Validation keeps the remembered name rather than switching to a look-alike entry.
    EXPECT_EQ(m_document.GetCurLayerName(), CString(kAlikeNames[1]));
}

TEST_F(RedlinePaletteTest, ATabClickInDrawModeLeavesNoKindAndNoTool) {
    // In draw mode, a click on tab 0 drops the shape kind: the kind becomes -1, no tool is left
    // and the tab's text is drawn red.
    CRedlineDlg* palette = Open(7);
    QTabBar* bar = palette->TabCtrl()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(palette->TabCtrl()->CurrentPage(), 0);
    EXPECT_EQ(palette->m_style.m_kind, -1);
    EXPECT_EQ(m_view.m_toolMode, CZumeoView::kToolNone);
    EXPECT_EQ(palette->TabCtrl()->tabBar()->tabTextColor(0), QColor(0xFF, 0, 0));
}

TEST_F(RedlinePaletteTest, ATypedPresetSizeSelectsItsEntryAndLeavingNumberModeKeepsIt) {
    // Kind 0 on the text page. Check 1059 switches to number mode, enabling edit 1043 and
    // disabling list 1046.
    CRedlineDlg* palette = Open(0);
    const CRedTextPage* page = palette->TabCtrl()->TextPage();
    auto* numeric = Control<QCheckBox>(page, 1059);
    auto* sizes = Control<QComboBox>(page, 1046);
    auto* edit = Control<QLineEdit>(page, 1043);
    numeric->click();
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(sizes->isEnabled());
    edit->clear();
    // keyClicks types key by key, so the page reacts to each edit. 0.02 matches no preset and
    // leaves the list with no entry.
    QTest::keyClicks(edit, QStringLiteral("0.02"));
    EXPECT_EQ(sizes->currentIndex(), -1);
    EXPECT_DOUBLE_EQ(palette->m_style.m_textSize, 0.02);
    edit->clear();
    // 0.013 equals preset 1, the standard size for a drawing one unit high, so the list selects it
    // even in number mode.
    QTest::keyClicks(edit, QStringLiteral("0.013"));
    EXPECT_EQ(sizes->currentIndex(), 1) << "the standard preset of a drawing one unit high";
    // Leaving number mode keeps entry 1 because the typed size already is that preset.
    numeric->click();
    EXPECT_FALSE(numeric->isChecked());
    EXPECT_EQ(sizes->currentIndex(), 1);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(m_dialogs.Messages().size() == 1) << "only the read-only question";
}

TEST_F(RedlinePaletteTest, LeavingNumberModeWithAnotherSizeTakesTheStandardPreset) {
    // Kind 4 uses the arrow controls: check 1060, edit 1042 and list 1047.
    CRedlineDlg* palette = Open(4);
    const CRedTextPage* page = palette->TabCtrl()->TextPage();
    auto* edit = Control<QLineEdit>(page, 1042);
    Control<QCheckBox>(page, 1060)->click();
    edit->clear();
    // 0.5 matches no arrow preset. Leaving number mode therefore falls back to the standard
    // preset, entry 1, and rewrites the edit to 0.013.
    QTest::keyClicks(edit, QStringLiteral("0.5"));
    Control<QCheckBox>(page, 1060)->click();
    EXPECT_EQ(Control<QComboBox>(page, 1047)->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(palette->m_style.m_arrowSize, palette->m_style.m_arrowPresets[1]);
    EXPECT_EQ(edit->text(), QStringLiteral("0.013"));
}

TEST_F(RedlinePaletteTest, ASizeBeyondTheDrawingIsRefusedAsTyped) {
    // In number mode, a typed 2 is larger than the drawing, so the range message appears at once,
    // the size keeps its old value and the edit shows 0.013 again.
    CRedlineDlg* palette = Open(0);
    const CRedTextPage* page = palette->TabCtrl()->TextPage();
    auto* edit = Control<QLineEdit>(page, 1043);
    Control<QCheckBox>(page, 1059)->click();
    const double before = palette->m_style.m_textSize;
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("2"));
    EXPECT_EQ(LastMessage(), CString::FromUtf8("範囲外の値です。"));
    EXPECT_DOUBLE_EQ(palette->m_style.m_textSize, before);
    EXPECT_EQ(edit->text(), QStringLiteral("0.013"));
}

TEST_F(RedlinePaletteTest, TheEditModeButtonSwitchesModesUnlessRedlinesStayHidden) {
    CRedlineDlg* palette = Open(7);
    auto* button = Control<QAbstractButton>(palette, 1080);
    // Button 1080 toggles edit mode, and entering edit mode ends the tool.
    button->click();
    EXPECT_EQ(palette->EditMode(), 1);
    EXPECT_EQ(m_view.m_toolMode, CZumeoView::kToolNone);
    // Leaving edit mode needs the redlines shown; with them hidden and no yes given, the mode
    // stays 1.
    m_settings.m_showRedlines = 0;
    button->click();
    EXPECT_EQ(palette->EditMode(), 1) << "the user kept the redlines hidden";
    // With the redlines shown, the toggle returns to draw mode and resets the kind to -1.
    m_settings.m_showRedlines = 1;
    button->click();
    EXPECT_EQ(palette->EditMode(), 0);
    EXPECT_EQ(palette->m_style.m_kind, -1);
}

// ---- The checks of a page and their messages.

struct CheckCase {
    std::string name;
    // The kind opened; PageOfKind maps it to the page the type function receives.
    int kind;
    // Writes a bad or boundary value into a control without triggering validation; ValidatePage
    // reads it afterwards.
    std::function<void(CRedStylePage&)> type;
    const char* message; // null: accepted
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

// Puts text straight into the editable pen width combo 1045, for ValidatePage to read later.
void TypePenWidth(CRedStylePage& page, const char* text) {
    Control<QComboBox>(&page, 1045)->setEditText(QString::fromUtf8(text));
}

// Sets the text of the size edit with the given id: 1043 for the text size, 1042 for the arrow
// size.
void TypeSize(CRedStylePage& page, int id, const char* text) {
    Control<QLineEdit>(&page, id)->setText(QString::fromUtf8(text));
}

// The pen width message, shared by every pen case; 2.11 is the largest value accepted.
constexpr const char* kPenRange = "範囲外の線幅です。0.00～2.11の範囲を入力してください。";

// Values sit on both sides of each limit. Pen 2.11 passes while 2.12 and -0.01 fail; text size
// 1.000 passes while 0 and 1.001 fail; arrow 0 passes while -0.001 fails. ACROSS differs from the
// hidden layer only in case and is still refused.
const CheckCase kCheckCases[] = {
    {"PenWidthAtTheLimitIsAccepted", 7, [](CRedStylePage& p) { TypePenWidth(p, "2.11"); }, nullptr},
    {"PenWidthAboveTheLimit", 7, [](CRedStylePage& p) { TypePenWidth(p, "2.12"); }, kPenRange},
    {"NegativePenWidth", 7, [](CRedStylePage& p) { TypePenWidth(p, "-0.01"); }, kPenRange},
    {"LeaderPenWidthAboveTheLimit", 0, [](CRedStylePage& p) { TypePenWidth(p, "2.12"); },
     kPenRange},
    {"EmptyLayer", 7, [](CRedStylePage& p) { Control<QComboBox>(&p, 1057)->setEditText({}); },
     "画層名を入力してください。"},
    {"MendedHiddenLayerInAnotherCase", 7,
     [](CRedStylePage& p) { Control<QComboBox>(&p, 1057)->setEditText(QStringLiteral("ACROSS")); },
     "指定した画層は、現在表示がOFFになっています。\n表示をONにするか、別の画層名を指定してください"
     "。"},
    {"NoteWithoutText", 5, [](CRedStylePage& p) { Control<QPlainTextEdit>(&p, 1037)->clear(); },
     "文字列を入力してください。"},
    {"TextSizeZero", 0, [](CRedStylePage& p) { TypeSize(p, 1043, "0"); },
     "範囲外の文字サイズです。"},
    {"TextSizeAboveTheDrawing", 1, [](CRedStylePage& p) { TypeSize(p, 1043, "1.001"); },
     "範囲外の文字サイズです。"},
    {"TextSizeOfTheWholeDrawing", 1, [](CRedStylePage& p) { TypeSize(p, 1043, "1.000"); }, nullptr},
    {"NoArrowOnTheBalloonIsValid", 4, [](CRedStylePage& p) { TypeSize(p, 1042, "0"); }, nullptr},
    {"NegativeArrowOnTheBalloon", 4, [](CRedStylePage& p) { TypeSize(p, 1042, "-0.001"); },
     "範囲外の矢印サイズです。"},
};

class PaletteCheckTest : public PaletteFixture, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PaletteCheckTest, ValidationAcceptsOrSaysWhy) {
    const CheckCase& c = GetParam();
    // The layer is hidden before Open in every case; only the layer case types a name that reaches
    // it.
    Hide("across");
    CRedlineDlg* palette = Open(c.kind);
    ASSERT_NE(palette, nullptr);
    // Messages shown while opening are counted out, so only those from ValidatePage are judged.
    const std::size_t before = m_dialogs.Messages().size();
    c.type(*palette->TabCtrl()->Page(CPaletteStyle::PageOfKind(c.kind)));
    const int valid = palette->ValidatePage();
    if (!c.message) {
        EXPECT_EQ(valid, 1);
        EXPECT_EQ(m_dialogs.Messages().size(), before);
        return;
    }
    // A refusal returns 0 and shows exactly one message, with caption Zumeo and the exclamation
    // icon; MB_ICONMASK strips the button bits before the compare.
    EXPECT_EQ(valid, 0);
    ASSERT_EQ(m_dialogs.Messages().size(), before + 1);
    const ScriptedDialogs::Message& message = m_dialogs.Messages().back();
    EXPECT_EQ(message.text, CString::FromUtf8(c.message));
    EXPECT_EQ(message.caption, CString("Zumeo"));
    EXPECT_EQ(message.type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
}

INSTANTIATE_TEST_SUITE_P(Inputs, PaletteCheckTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(RedlinePaletteTest, AValidStyleBecomesTheDocumentsAndItsKeys) {
    // Button 5002 sets blue 0x0000FF. Pen width 0.35 reaches the document in hundredths, 35, but
    // the profile as the typed text, with the kind stored as KIND2.
    CRedlineDlg* palette = Open(10);
    CRedShapePage* page = palette->TabCtrl()->ShapePage();
    Control<QAbstractButton>(page, 5002)->click();
    TypePenWidth(*page, "0.35");
    ASSERT_EQ(palette->ValidatePage(), 1);
    EXPECT_EQ(m_document.m_style.m_redPenColor, 0x0000FFu);
    EXPECT_EQ(m_document.m_style.m_redPenWidth, 35);
    EXPECT_EQ(m_document.m_markupKind, 10);
    EXPECT_EQ(StoredKey(m_profile, "PENCOLOR2").toInt(), 0x0000FF);
    EXPECT_EQ(StoredKey(m_profile, "PENWIDTH2").toString(), QStringLiteral("0.35"));
    EXPECT_EQ(StoredKey(m_profile, "KIND2").toInt(), 10);
}

TEST_F(RedlinePaletteTest, MendedTextFieldsTakeTheInputMethodAndNumberFieldsDoNot) {
    // Fields that take names or text must accept input method input, while size and width fields
    // must not.
    CRedlineDlg* palette = Open(0);
    const std::pair<int, bool> textPage[] = {{1061, true},  {1058, true},  {1057, true},
                                             {1043, false}, {1042, false}, {1045, false}};
    const std::pair<int, bool> shapePage[] = {{1037, true}, {1058, true}, {1045, false}};
    const auto takes = [](const QWidget* control) {
        const auto* combo = qobject_cast<const QComboBox*>(control);
        // An editable combo takes its input through its line edit, so the attribute is read there;
        // other controls are tested themselves.
        const QWidget* field = combo && combo->lineEdit() ? combo->lineEdit() : control;
        return field->testAttribute(Qt::WA_InputMethodEnabled);
    };
    for (const auto& [id, text] : textPage)
        EXPECT_EQ(takes(Control(palette->TabCtrl()->TextPage(), id)), text) << id;
    for (const auto& [id, text] : shapePage)
        EXPECT_EQ(takes(Control(palette->TabCtrl()->ShapePage(), id)), text) << id;
}

// ---- Opening, position and see-through.

TEST_F(RedlinePaletteTest, StoredOpacityIsClampedAndTheBlendFlagNormalised) {
    // Each pass writes ALPHA and a BLEND of 7 before opening. Alpha is clamped to 0..255, so 300
    // gives 255 and -5 gives 0, and a blend of 7 reads as 1 and is written back as 1 on close.
    const struct {
        int alpha;
        int expected;
    } cases[] = {{300, 255}, {-5, 0}, {77, 77}};
    for (const auto& c : cases) {
        CProfile::WriteProfileInt("REDDLG", "ALPHA", c.alpha);
        CProfile::WriteProfileInt("REDDLG", "BLEND", 7);
        CRedlineDlg* palette = Open(7);
        EXPECT_EQ(palette->Alpha(), c.expected) << c.alpha;
        EXPECT_EQ(palette->Blend(), 1);
        m_view.CloseRedlinePalette();
        EXPECT_EQ(StoredKey(m_profile, "BLEND").toInt(), 1);
    }
}

TEST_F(RedlinePaletteTest, AStoredPositionOffTheScreenComesBackToItsEdge) {
    // POSITION holds x and y as zero-padded four-digit fields. x -50 lies left of the screen and
    // is moved to 0, while y 40 is kept.
    CProfile::WriteProfileString("REDDLG", "POSITION", "-050 0040");
    CRedlineDlg* palette = Open(7);
    EXPECT_EQ(palette->frameGeometry().topLeft(), QPoint(0, 40));
    m_view.CloseRedlinePalette();
    // y 9999 lies beyond the screen and comes back as 0, while x 30 is kept.
    CProfile::WriteProfileString("REDDLG", "POSITION", "0030 9999");
    palette = Open(7);
    EXPECT_EQ(palette->frameGeometry().topLeft(), QPoint(30, 0));
    // Moving to 12,34 and closing stores the new corner in the same padded form, with TAB 1 for
    // the shape page.
    palette->move(12, 34);
    m_view.CloseRedlinePalette();
    EXPECT_EQ(StoredKey(m_profile, "POSITION").toString(), QStringLiteral("0012 0034"));
    EXPECT_EQ(StoredKey(m_profile, "TAB").toInt(), 1);
}

// ---- Update and delete.

TEST_F(RedlinePaletteTest, UpdateOfTheSelectedMarkupIsOneUndoStep) {
    // The mark starts black so that the update to 0x00FF00 shows.
    PaletteMark* mark = Mark(0x0A);
    mark->SetColor(0x000000);
    m_document.m_selection.AddTail(mark);
    CRedlineDlg* palette = Open(10);
    m_document.m_selection.AddTail(mark);
    // The palette is pointed at the mark directly, and SetEditMode(1) then loads its style and
    // enables update button 1079.
    palette->m_selected = mark;
    palette->SetEditMode(1);
    EXPECT_TRUE(Control(palette, 1079)->isEnabled());
    EXPECT_EQ(palette->TabCtrl()->CurrentPage(), 1);
    CRedShapePage* page = palette->TabCtrl()->ShapePage();
    // Colour, width 0.70 and layer NEW all change before one click of update 1079, which must
    // record a single undo entry for all three.
    Control<QAbstractButton>(page, 5004)->click();
    TypePenWidth(*page, "0.70");
    Control<QComboBox>(page, 1057)->setEditText(QStringLiteral("NEW"));
    Control<QAbstractButton>(palette, 1079)->click();
    EXPECT_EQ(m_document.m_undo.GetCount(), 1);
    EXPECT_EQ(mark->GetColor(), 0x00FF00u);
    EXPECT_EQ(mark->GetLineWidth(), 70);
    EXPECT_EQ(mark->GetLayerName(), CString("NEW"));
    EXPECT_EQ(m_document.m_redlineModified, 1);
    // Moving the mark to NEW empties layer RED, which is then removed from the document.
    EXPECT_EQ(m_document.FindLayer("RED"), nullptr) << "the emptied layer went";
}

TEST_F(RedlinePaletteTest, MendedUpdateOfASelectedBalloonRoundsItsWidthAndUndoesInOneStep) {
    // A balloon markup is edited on the text page, where colour, text size and pen width change
    // before one update.
    PaletteMark* balloon = Mark(0x04);
    balloon->SetColor(0x000000);
    CRedlineDlg* palette = Open(4);
    m_document.m_selection.AddTail(balloon);
    palette->m_selected = balloon;
    palette->SetEditMode(1);
    EXPECT_EQ(palette->TabCtrl()->CurrentPage(), 0);
    CRedTextPage* page = palette->TabCtrl()->TextPage();
    Control<QAbstractButton>(page, 5006)->click();
    Control<QCheckBox>(page, 1059)->click();
    TypeSize(*page, 1043, "0.5");
    // 0.29 × 100 is 28.999… in binary floating point, so the width must be rounded rather than
    // truncated to give 29.
    TypePenWidth(*page, "0.29");
    Control<QAbstractButton>(palette, 1079)->click();
    ASSERT_EQ(m_document.m_undo.GetCount(), 1);
    EXPECT_EQ(balloon->GetColor(), 0xFF0000u);
    EXPECT_EQ(balloon->GetLineWidth(), 29) << "0.29 mm is 29, not 28";
    // One Undo restores the markup as the single top object, with its old black colour and width
    // 0.
    ASSERT_TRUE(m_document.m_undo.Undo());
    ASSERT_EQ(m_document.m_topObjects.GetCount(), 1);
    const auto* restored = static_cast<const CRukEntity*>(m_document.m_topObjects.GetHead());
    EXPECT_EQ(restored->GetColor(), 0x000000u);
    EXPECT_EQ(restored->GetLineWidth(), 0);
}

TEST_F(RedlinePaletteTest, PropertiesOpenThePaletteOnTheOnlySelectedMarkup) {
    // EditSelectionInPalette opens the palette for the one selected markup in edit mode. It loads
    // kind 8 and colour 0x00FFFF and latches kind button 8 without starting a tool.
    PaletteMark* mark = Mark(0x08);
    mark->SetColor(0x00FFFF);
    m_document.m_selection.AddTail(mark);
    ASSERT_EQ(m_view.EditSelectionInPalette(), 1);
    auto* palette = dynamic_cast<CRedlineDlg*>(CRedlinePalette::Current());
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->EditMode(), 1);
    EXPECT_EQ(palette->m_selected, mark);
    EXPECT_EQ(palette->m_style.m_kind, 8);
    EXPECT_EQ(palette->m_style.m_penColor, 0x00FFFFu);
    EXPECT_TRUE(Control(palette, 1079)->isEnabled());
    EXPECT_TRUE(palette->TabCtrl()->ShapePage()->KindButton(8)->GetLatched());
    EXPECT_EQ(m_view.m_toolMode, CZumeoView::kToolNone);

    // With the selection empty, the call returns 0 and drops the palette back to draw mode with
    // nothing selected.
    m_document.m_selection.RemoveAll();
    EXPECT_EQ(m_view.EditSelectionInPalette(), 0);
    EXPECT_EQ(palette->m_selected, nullptr);
    EXPECT_EQ(palette->EditMode(), 0);
}

TEST_F(RedlinePaletteTest, MendedAMarkupDeletedBehindThePalettesBackIsNeverUpdated) {
    PaletteMark* mark = Mark(0x0A);
    CRedlineDlg* palette = Open(10);
    m_document.m_selection.AddTail(mark);
    palette->m_selected = mark;
    palette->SetEditMode(1);
    // The mark is deselected and deleted while the palette still points at it. OnUpdate must find
    // it gone, clear m_selected and record no undo.
    m_document.ClearSelection();
    m_document.DeleteEntity(mark);
    palette->OnUpdate();
    EXPECT_EQ(palette->m_selected, nullptr);
    EXPECT_EQ(m_document.m_undo.GetCount(), 0);
}

TEST_F(RedlinePaletteTest, APartLineLoadsNoStyleAndUpdateLeavesIt) {
    // Mark(0x0C) is a part line, whose style the palette does not load. SetEditMode leaves
    // m_selected null, so OnUpdate changes nothing.
    PaletteMark* mark = Mark(0x0C);
    mark->SetColor(0x000000);
    CRedlineDlg* palette = Open(7);
    m_document.m_selection.AddTail(mark);
    palette->m_selected = mark;
    palette->SetEditMode(1);
    EXPECT_EQ(palette->m_selected, nullptr);
    palette->OnUpdate();
    EXPECT_EQ(m_document.m_undo.GetCount(), 0);
    EXPECT_EQ(mark->GetColor(), 0x000000u);
}

TEST_F(RedlinePaletteTest, DeleteInDrawModeAsksAndDeletesEverySelectedMarkup) {
    PaletteMark* first = Mark(0x0A);
    PaletteMark* second = Mark(0x08);
    CRedlineDlg* palette = Open(7);
    m_document.m_selection.AddTail(first);
    m_document.m_selection.AddTail(second);
    // EnableButtons(0) is draw mode: with markups selected, delete 1078 is on and update 1079 off.
    palette->EnableButtons(0);
    ASSERT_TRUE(Control(palette, 1078)->isEnabled());
    EXPECT_FALSE(Control(palette, 1079)->isEnabled());
    // Yes is queued for the delete question; the click then removes both markups in one undo entry
    // and resets the kind.
    m_dialogs.Answer(IDYES);
    Control<QAbstractButton>(palette, 1078)->click();
    EXPECT_EQ(LastMessage(), CString::FromUtf8("選択された朱書きを削除しますか？"));
    EXPECT_TRUE(m_document.m_topObjects.IsEmpty());
    EXPECT_TRUE(m_document.m_selection.IsEmpty());
    EXPECT_EQ(m_document.m_undo.GetCount(), 1);
    EXPECT_EQ(palette->m_style.m_kind, -1);
}

TEST_F(RedlinePaletteTest, TheCloseButtonEndsTheToolAndKeepsPageAndPosition) {
    CRedlineDlg* palette = Open(7);
    // Close button 1195 closes the palette and ends the tool, yet still stores POSITION and TAB 1.
    Control<QAbstractButton>(palette, 1195)->click();
    EXPECT_EQ(CRedlinePalette::Current(), nullptr);
    EXPECT_EQ(m_view.m_toolMode, CZumeoView::kToolNone);
    EXPECT_TRUE(StoredKey(m_profile, "POSITION").isValid());
    EXPECT_EQ(StoredKey(m_profile, "TAB").toInt(), 1);
}

} // namespace
