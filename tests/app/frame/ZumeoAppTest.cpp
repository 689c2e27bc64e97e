/*
 * Drives the application object end to end. The tests cover start-up from a command line, and
 * opening a document from the command line, the recent list, the open dialog and a drop. They also
 * cover the recent-text lists, font character sets, the version and about box, printer defaults
 * and help. Most tests call InitInstance, inspect the document, main frame and recorded dialogs,
 * and finish with ExitInstance. The parameterised suites vary file names, splash start modes, DWG
 * converter settings and open routes. Each suite prints only its case name.
 */
#include "app/CLayerBar.h"
#include "app/CMainFrame.h"
#include "app/CSplashWnd.h"
#include "app/CToolDlgBar.h"
#include "app/CZumeoApp.h"
#include "app/CZumeoDoc.h"
#include "app/CommandIds.h"
#include "app/QtTranslations.h"
#include "controls/CHoverButton.h"
#include "controls/CLayerCheckListBox.h"
#include "platform/gdi/FontSubstitutions.h"
#include "platform/mfc/Cp932.h"
#include "platform/win/CKeyState.h"
#include "platform/win/CProfile.h"
#include "tests/support/ByteNamedFolder.h"
#include "tests/support/RedRectangleMetafile.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SplashOff.h"
#include "tests/support/TempProfile.h"
#include "ui/CAboutDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <unistd.h>

namespace {

// Builds a CString from the CP932 bytes of UTF-8 text. Tests use it wherever they pass or expect
// Japanese text in that encoding.
CString Sjis(const char* utf8) {
    return CString(Cp932::FromUtf8(utf8));
}

// Gives a fixed answer whatever printer is asked: two papers, codes 9 and 8, and margins of 4, 5,
// 6 and 7 (left, top, right, bottom). An empty default name makes the printer tests see no
// printer.
class FakePrinters final : public CPrinterInfoSource {
public:
    explicit FakePrinters(QString name) : m_name(std::move(name)) {}
    QString DefaultPrinterName() const override { return m_name; }
    std::vector<CPaperInfo> Papers(const QString&) const override {
        return {{9, QStringLiteral("A4"), POINT{2100, 2970}},
                {8, QStringLiteral("A3"), POINT{2970, 4200}}};
    }
    QMarginsF Margins(const QString&) const override { return QMarginsF(4, 5, 6, 7); }

private:
    QString m_name;
};

// An executable shell script with that body.
void WriteProgram(const QString& path, const QByteArray& body) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The shebang is prepended, so a body holds only shell commands.
    file.write("#!/bin/sh\n" + body);
    file.close();
    // Owner read, write and execute. The converter tests run this file, and without the execute
    // bit it counts as a program that cannot run.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class ZumeoAppTest : public ::testing::Test {
protected:
    // The order of these members matters. They are built before app and destroyed after it, so the
    // app starts and ends with the test profile and the scripted dialogs in place.
    SplashOff m_splashOff;
    TempProfile profile;
    ScriptedDialogs dialogs;
    CZumeoApp app;
};

TEST_F(ZumeoAppTest, AMissingFileIsReportedOnceAndAnEmptyDocumentOpens) {
    const QString missing = QStringLiteral("/nonexistent/図面.dxf");
    // InitInstance takes raw argument bytes. encodeName gives the local 8-bit form of the Unicode
    // path.
    ASSERT_EQ(app.InitInstance({QFile::encodeName(missing)}), CZumeoApp::kRun);
    // Exactly one message is expected. The missing file is reported once, and the start still goes
    // on to a visible frame with an empty document.
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text.ToQString(),
              missing + QStringLiteral(" は存在しません。"));
    ASSERT_NE(app.GetDocument(), nullptr);
    EXPECT_TRUE(app.GetDocument()->m_objects.IsEmpty());
    EXPECT_TRUE(app.GetDocument()->m_drawingPath.IsEmpty());
    ASSERT_NE(app.GetMainFrame(), nullptr);
    EXPECT_TRUE(app.GetMainFrame()->isVisible());
    app.ExitInstance();
}

// The DXF plug-in is built beside this test program.
TEST_F(ZumeoAppTest, ADrawingOnTheCommandLineOpensThroughItsPlugIn) {
    QTemporaryDir folder;
    const QString drawing = folder.path() + QStringLiteral("/simple.dxf");
    // The drawing is copied into a temporary folder so that files the app writes beside a drawing,
    // such as the .$$$ work file, never land in the test data.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZUMEO_TEST_DATA "/dxf/simple_entities.dxf"), drawing));
    ASSERT_EQ(app.InitInstance({QFile::encodeName(drawing)}), CZumeoApp::kRun);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_FALSE(app.GetDocument()->m_objects.IsEmpty());
    CMainFrame* frame = app.GetMainFrame();
    EXPECT_GT(frame->LayerBar()->LayerList()->Count(), 0);
    EXPECT_TRUE(frame->ToolBar()->Button(CToolDlgBar::kCopyAll)->isEnabled());
    // Opening from the command line adds exactly one recent-file entry.
    EXPECT_EQ(app.m_recentFiles.GetSize(), 1);
    app.ExitInstance();
}

// name labels the case in test names and failure output. fileName is the raw byte form of the base
// name, and the test appends .dxf to it.
struct NameCase {
    const char* name;
    QByteArray fileName;
};

// Failures name the case, not its bytes.
void PrintTo(const NameCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ZumeoAppNameTest : public ZumeoAppTest, public ::testing::WithParamInterface<NameCase> {};

// Every file the program touches is the one named: the drawing opens, and
// its work file takes the drawing's own name, not one squeezed through CP932.
TEST_P(ZumeoAppNameTest, ADrawingOfAnyNameOpensAsItself_Mended) {
    const ByteNamedFolder folder;
    const QByteArray base = QFile::encodeName(folder.path()) + '/';
    const QByteArray drawing = base + GetParam().fileName + ".dxf";
    {
        QFile source(QStringLiteral(ZUMEO_TEST_DATA "/dxf/simple_entities.dxf"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        // The file is made with fopen and the raw bytes rather than with QFile, so the name on
        // disk is exactly those bytes whatever QFile's name encoding would make of them.
        FILE* out = std::fopen(drawing.constData(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), out);
        std::fclose(out);
    }
    ASSERT_EQ(app.InitInstance({drawing}), CZumeoApp::kRun);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_FALSE(app.GetDocument()->m_objects.IsEmpty());
    // The document keeps the path byte for byte, unchanged.
    EXPECT_EQ(app.GetDocument()->m_drawingPath.str(), drawing.toStdString());
    EXPECT_FALSE(app.GetDocument()->IsReadOnly());
    // The work file shares the drawing's base name and takes the .$$$ extension.
    const std::string work = (base + GetParam().fileName + ".$$$").toStdString();
    EXPECT_EQ(::access(work.c_str(), F_OK), 0);
    // Nothing else was made beside them.
    std::size_t entries = 0;
    // Each entry must start with the case's base name, and the count below must be 2: the drawing
    // and its work file, nothing more.
    for (const auto& entry : std::filesystem::directory_iterator(base.toStdString())) {
        EXPECT_TRUE(
            entry.path().filename().string().starts_with(GetParam().fileName.toStdString()));
        ++entries;
    }
    EXPECT_EQ(entries, 2u);
    app.ExitInstance();
}

// The name generator turns each case's name into the test's suffix, and gtest needs these suffixes
// unique and made of letters, digits or underscores. The LeadingDash case must still open as a
// file.
INSTANTIATE_TEST_SUITE_P(
    Names, ZumeoAppNameTest,
    ::testing::Values(NameCase{"Accent", "caf\xC3\xA9"}, NameCase{"Emoji", "plan\xF0\x9F\x93\x90"},
                      NameCase{"Korean", "\xEB\x8F\x84\xEB\xA9\xB4"},
                      NameCase{"InvalidUtf8", "caf\xE9"}, NameCase{"LeadingDash", "-plan"},
                      NameCase{"SpacesAndQuotes", "my \"plan\" 'a'"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(ZumeoAppTest, KeysReachTheKeyStateAndTheFirstHidesTheSplash) {
    QWidget target;
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(&target);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The event goes through Qt's ordinary dispatch to a plain widget, not through a direct
    // PreTranslateAppMessage call, and the app here is only constructed, never started.
    QCoreApplication::sendEvent(&target, &press);
    EXPECT_FALSE(CSplashWnd::IsActive());
    // Bit 0x8000 of GetAsyncKeyState is the key-down bit. It must be set after the press and clear
    // again after the release.
    EXPECT_NE(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &release);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0);
}

// Counts the splash windows shown while it lives: the start waits only
// for a splash it showed.
class SplashShows : public QObject {
public:
    // The filter is installed on qApp, so it sees the events of every object. The destructor
    // removes it so the application never calls a destroyed filter.
    SplashShows() { qApp->installEventFilter(this); }
    ~SplashShows() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    // Counts Show events only from windows of type Qt::SplashScreen. It always returns false, so
    // no event is held back.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->windowType() == Qt::SplashScreen)
            ++count;
        return false;
    }
};

// A user's start shows the splash and waits for it; a key press ends the
// wait at once.
TEST_F(ZumeoAppTest, AStartShowsTheSplashAndWaitsUntilAKeyHidesIt) {
    CSplashWnd::EnableSplashScreen(true);
    bool shownDuringTheWait = false;
    // A zero-delay timer fires only once an event loop runs, and here that is the wait inside
    // InitInstance. The timer records that the splash is up, then sends a key press to the
    // application object, which must end the wait.
    QTimer::singleShot(0, [&shownDuringTheWait] {
        shownDuringTheWait = CSplashWnd::IsActive();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(qApp, &press);
    });
    // Made after the timer is queued but before the start, so it counts only splash windows the
    // start shows; one is expected.
    const SplashShows shows;
    ASSERT_EQ(app.InitInstance({}), CZumeoApp::kRun);
    EXPECT_EQ(shows.count, 1);
    EXPECT_TRUE(shownDuringTheWait);
    EXPECT_FALSE(CSplashWnd::IsActive());
    app.ExitInstance();
}

// onBeforeTheStart is the enable state set before InitInstance, and arguments is the command line
// passed to it.
struct SplashStartCase {
    const char* name;
    bool onBeforeTheStart;
    QByteArrayList arguments;
};

void PrintTo(const SplashStartCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ZumeoAppSplashOffTest : public ZumeoAppTest,
                              public ::testing::WithParamInterface<SplashStartCase> {};

// The command line only turns the splash off: a start without a switch
// leaves it as it was, and neither start waits.
TEST_P(ZumeoAppSplashOffTest, TheStartNeitherShowsNorWaits) {
    CSplashWnd::EnableSplashScreen(GetParam().onBeforeTheStart);
    {
        // Scoped so that the filter is gone before the direct ShowSplashScreen call below, and the
        // zero count covers the start alone.
        const SplashShows shows;
        ASSERT_EQ(app.InitInstance(GetParam().arguments), CZumeoApp::kRun);
        EXPECT_EQ(shows.count, 0);
    }
    EXPECT_FALSE(CSplashWnd::IsActive());
    // A show request after the start also does nothing. This proves the splash is switched off in
    // both cases, not merely skipped by the start.
    CSplashWnd::ShowSplashScreen(app.GetMainFrame());
    EXPECT_FALSE(CSplashWnd::IsActive());
    app.ExitInstance();
}

INSTANTIATE_TEST_SUITE_P(Starts, ZumeoAppSplashOffTest,
                         ::testing::Values(SplashStartCase{"TurnedOffBeforeTheStart", false, {}},
                                           SplashStartCase{"DdeSwitch", true, {"/dde"}}),
                         [](const ::testing::TestParamInfo<SplashStartCase>& info) {
                             return std::string(info.param.name);
                         });

// Qt keeps substitutes in lower case.
TEST(FontSubstitutions, WindowsFacesAreDrawnWithTheIpaFaces) {
    InstallFontSubstitutions();
    EXPECT_EQ(QFont::substitute(QStringLiteral("ＭＳ Ｐゴシック")), QStringLiteral("ipapgothic"));
    EXPECT_EQ(QFont::substitute(QStringLiteral("ＭＳ 明朝")), QStringLiteral("ipamincho"));
    EXPECT_EQ(QFont::substitute(QStringLiteral("MS Gothic")), QStringLiteral("ipagothic"));
}

TEST_F(ZumeoAppTest, EmbeddingStartsNothing) {
    // /Embedding makes the start return kEnd with no main frame and no message.
    EXPECT_EQ(app.InitInstance({"/Embedding"}), CZumeoApp::kEnd);
    EXPECT_EQ(app.GetMainFrame(), nullptr);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(ZumeoAppTest, RecentListsKeepTenNewestFirst) {
    // Adding "0" to "10" keeps the ten newest: "10" is at the front, "1" at the back, and "0" is
    // dropped.
    for (int i = 0; i < 11; ++i)
        app.AddRecentMarkupText(CString(std::to_string(i)));
    const std::vector<CString>& list = app.m_recentTexts.m_recentMarkupTexts;
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front(), "10");
    EXPECT_EQ(list.back(), "1");
    // Re-adding "5" moves the existing entry to the front instead of adding a duplicate. The size
    // stays 10 and "10" drops to second place.
    app.AddRecentMarkupText("5");
    EXPECT_EQ(list.front(), "5");
    EXPECT_EQ(list.size(), 10u);
    EXPECT_EQ(list[1], "10");
}

TEST_F(ZumeoAppTest, RedlineTextsAreKeptOnOneLine) {
    // "\r\n", a lone "\n" and a lone "\r" each become a single ¶. The three breaks here therefore
    // give three marks, not four.
    app.AddRecentRedlineText(Sjis("一行目\r\n二行目\n三\r四"));
    EXPECT_EQ(app.m_recentTexts.m_recentRedlineTexts.front(), Sjis("一行目¶二行目¶三¶四"));
}

TEST_F(ZumeoAppTest, EmptyTextsCountExceptTooltips) {
    // An empty tooltip text is not added, while an empty layer name is, so the two lists differ on
    // empty input.
    app.AddRecentTooltipText("");
    EXPECT_TRUE(app.m_recentTexts.m_recentTooltipTexts.empty());
    app.AddRecentLayerName("");
    EXPECT_EQ(app.m_recentTexts.m_recentLayerNames.size(), 1u);
}

TEST_F(ZumeoAppTest, FontCharSetsOfListedAndUnknownFaces) {
    // Lookup is case-sensitive: "Arial" finds charset 0, while "arial" and an unlisted face both
    // fall back to 128.
    app.SetFontList({"Arial", Sjis("ＭＳ ゴシック")}, {0, 128});
    EXPECT_EQ(app.GetFontCharSet("Arial"), 0u);
    EXPECT_EQ(app.GetFontCharSet("arial"), 128u);
    EXPECT_EQ(app.GetFontCharSet("Nothing"), 128u);
}

TEST_F(ZumeoAppTest, VersionHasFourParts) {
    // Four dot-separated numbers, anchored at both ends so that nothing may come before or after
    // them.
    EXPECT_TRUE(CZumeoApp::GetFileVersionString().contains(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))));
}

TEST_F(ZumeoAppTest, AboutBoxShowsTheBuildsVersion) {
    QString shown;
    // The scripted answer reads the version line and returns 1 to close the dialog. dynamic_cast
    // to a reference throws if the dialog shown is not a CAboutDlg.
    dialogs.AnswerDialog([&shown](QDialog& dialog) {
        shown = dynamic_cast<CAboutDlg&>(dialog).VersionLine();
        return 1;
    });
    app.OnAppAbout();
    EXPECT_EQ(dialogs.DialogsShown(), 1);
    // The project's version has three parts; the fourth is the build, 0.
    EXPECT_EQ(shown, QStringLiteral("Zumeo / " ZUMEO_PROJECT_VERSION ".0"));
}

TEST_F(ZumeoAppTest, PrinterDefaultsWithAPrinter) {
    app.SetPrinterInfoSource(std::make_unique<FakePrinters>(QStringLiteral("office")));
    CPrinterDefaults& printer = app.Printer();
    // With a printer the setters return 1. Paper 9 with a zero size leaves the custom width 0.
    EXPECT_EQ(printer.SetPrinterPaper(app.m_settings, 9, 0, 0), 1);
    EXPECT_EQ(printer.GetPrinterPaper(), 9);
    EXPECT_EQ(printer.GetPrinterPaperSize().x, 0);
    // Code 256 with 1000 by 2000 stores that size, so the height reads back as 2000.
    EXPECT_EQ(printer.SetPrinterPaper(app.m_settings, 256, 1000, 2000), 1);
    EXPECT_EQ(printer.GetPrinterPaperSize().y, 2000);
    EXPECT_EQ(printer.SetPrinterOrientation(app.m_settings, TRUE), 1);
    EXPECT_EQ(printer.GetPrinterOrientation(), CPrinterDefaults::kLandscape);
    // The count and the codes come straight from FakePrinters, in its order: 9 then 8.
    EXPECT_EQ(printer.GetPaperCount(QStringLiteral("office")), 2);
    EXPECT_EQ(printer.GetPapers(QStringLiteral("office")), (std::vector<WORD>{9, 8}));
    double left = 0, top = 0, right = 0, bottom = 0;
    // Succeeds with the source's margins, of which bottom is 7.
    EXPECT_TRUE(printer.GetPrinterMargins(left, top, right, bottom));
    EXPECT_EQ(bottom, 7.0);
}

TEST_F(ZumeoAppTest, WithoutAPrinterNothingChangesButTheSettings) {
    app.SetPrinterInfoSource(std::make_unique<FakePrinters>(QString()));
    CPrinterDefaults& printer = app.Printer();
    // With an empty default printer name, each setter returns 0 but still writes m_settings. The
    // landscape flag and paper 8 are kept there, while the printer's own paper stays 0.
    EXPECT_EQ(printer.SetPrinterOrientation(app.m_settings, TRUE), 0);
    EXPECT_EQ(app.m_settings.m_printLandscape, 1);
    EXPECT_EQ(printer.SetPrinterPaper(app.m_settings, 8, 0, 0), 0);
    EXPECT_EQ(app.m_settings.m_paperSize, 8);
    EXPECT_EQ(printer.GetPrinterPaper(), 0);
    EXPECT_EQ(printer.GetPrinterName(), QString());
    EXPECT_EQ(printer.GetPaperCount(QStringLiteral("x")), 0);
    // The -1 sentinels show that a failed GetPrinterMargins leaves its outputs untouched.
    double left = -1, top = -1, right = -1, bottom = -1;
    EXPECT_FALSE(printer.GetPrinterMargins(left, top, right, bottom));
    EXPECT_EQ(left, -1);
}

TEST_F(ZumeoAppTest, OpenDialogStartsInTheLastFolderAndShowsEachPatternOnce) {
    QTemporaryDir folder;
    const QString drawing = folder.path() + QStringLiteral("/simple.dxf");
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZUMEO_TEST_DATA "/dxf/simple_entities.dxf"), drawing));
    ASSERT_EQ(app.InitInstance({}), CZumeoApp::kRun);
    // Written after InitInstance, so this stored folder is the one the dialog must start in.
    CProfile::WriteProfileString("FILE", "PATH", "/earlier/folder/");
    dialogs.AnswerOpenFile(drawing);
    app.OnFileOpen();

    ASSERT_EQ(dialogs.OpenRequests().size(), 1u);
    EXPECT_EQ(dialogs.OpenRequests()[0].folder, QStringLiteral("/earlier/folder/"));
    const QStringList filters = dialogs.OpenRequests()[0].filters.split(QStringLiteral(";;"));
    EXPECT_TRUE(filters.contains(QStringLiteral("DXF ファイル(*.dxf)")))
        << filters.join('|').toStdString();
    EXPECT_FALSE(app.GetDocument()->m_objects.IsEmpty());
    // A successful open replaces the stored folder with the drawing's folder, ending in a slash.
    EXPECT_EQ(CProfile::GetProfilePath("FILE", "PATH").ToFilePath(), folder.path() + '/');
    app.ExitInstance();
}

// The dialog opens on every drawing the program reads; DWG drawings count
// only while their converter would run.
struct ConverterCase {
    const char* name;
    // The converter setting: a path in the test's folder, or a bare name.
    const char* converter;
    bool bare;
    // Whether the file is made and may be run.
    bool executable;
    // Whether *.dwg should appear in the first filter, and the DWG entry in the list.
    bool offersDwg;
};

void PrintTo(const ConverterCase& c, std::ostream* os) {
    *os << c.name;
}

class OpenFilterTest : public ZumeoAppTest, public ::testing::WithParamInterface<ConverterCase> {};

// Mended: a bare program name found on PATH runs, so it offers DWG drawings
// too; a file that cannot be run offers none.
TEST_P(OpenFilterTest, FirstFilterHoldsEveryDrawing_Mended) {
    QTemporaryDir folder;
    // Even a bare-name case uses a file in this temporary folder. The folder is put first on PATH,
    // so a bare name resolves only when the case made the file and it can run.
    const QString converter = folder.path() + QLatin1Char('/') + GetParam().converter;
    if (GetParam().executable)
        WriteProgram(converter, "exit 0\n");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder.path()) + ':' + path);
    ASSERT_EQ(app.InitInstance({}), CZumeoApp::kRun);
    app.m_settings.m_converterPath =
        GetParam().bare ? CString(GetParam().converter) : CString::FromFilePath(converter);
    app.OnFileOpen();
    // PATH is restored once the dialog has been requested, before the filter checks.
    qputenv("PATH", path);
    ASSERT_EQ(dialogs.OpenRequests().size(), 1u);
    const QStringList filters = dialogs.OpenRequests()[0].filters.split(QStringLiteral(";;"));
    const QString dwg = GetParam().offersDwg ? QStringLiteral("*.dwg ") : QString();
    // The first filter lists every readable pattern in a fixed order. *.dwg sits between *.dxf and
    // *.jwc only when the converter can run.
    EXPECT_EQ(filters.first(), QStringLiteral("すべての図面 (*.zmd *.dxf ") + dwg +
                                   QStringLiteral("*.jwc *.jwk *.jww *.sfc *.p21 *.bmp *.jpg *.tif "
                                                  "*.tiff)"));
    EXPECT_EQ(filters.contains(QStringLiteral("DWG ファイル (*.dwg)")), GetParam().offersDwg);
    EXPECT_EQ(filters.last(), QStringLiteral("すべてのファイル (*)"));
    app.ExitInstance();
}

// Missing names a full path that is never written. BareNameNotOnPath names a bare program for
// which no file is written.
INSTANTIATE_TEST_SUITE_P(
    Converter, OpenFilterTest,
    ::testing::Values(ConverterCase{"Missing", "dwg2dxf", false, false, false},
                      ConverterCase{"Executable", "dwg2dxf", false, true, true},
                      ConverterCase{"BareNameOnPath", "zumeo-test-dwg2dxf", true, true, true},
                      ConverterCase{"BareNameNotOnPath", "zumeo-test-absent", true, false, false}),
    [](const ::testing::TestParamInfo<ConverterCase>& info) { return info.param.name; });

TEST_F(ZumeoAppTest, ACancelledOpenDialogKeepsTheFolder) {
    ASSERT_EQ(app.InitInstance({}), CZumeoApp::kRun);
    CProfile::WriteProfileString("FILE", "PATH", "/earlier/folder/");
    // No open-file answer is scripted. The single request ends without a file, and the stored
    // folder must stay as written.
    app.OnFileOpen();
    EXPECT_EQ(dialogs.OpenRequests().size(), 1u);
    EXPECT_EQ(CProfile::GetProfilePath("FILE", "PATH").ToFilePath(),
              QStringLiteral("/earlier/folder/"));
    app.ExitInstance();
}

TEST_F(ZumeoAppTest, AFileNoRouteCanOpenIsNamedInAMessage) {
    QTemporaryDir folder;
    const QString notes = folder.path() + QStringLiteral("/notes.txt");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BM");
    file.close();
    ASSERT_EQ(app.InitInstance({}), CZumeoApp::kRun);
    EXPECT_FALSE(app.OpenDocumentFile(CString::FromFilePath(notes)));
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(
        dialogs.Messages()[0].text.ToQString(),
        notes + QStringLiteral(" を開けません。\nこの種類のファイルを読み込む手段がありません。"));
    app.ExitInstance();
}

// Mended: a drawing named relative to the folder the program started in
// goes into the recent-file list with its absolute path.
TEST_F(ZumeoAppTest, RelativeCommandLineNameIsRememberedAbsolute_Mended) {
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZUMEO_TEST_DATA "/dxf/simple_entities.dxf"),
                            folder.path() + QStringLiteral("/simple.dxf")));
    const QString previous = QDir::currentPath();
    // The current folder is changed only around InitInstance and restored before any assertion, so
    // a failure cannot leave the process in the temporary folder.
    QDir::setCurrent(folder.path());
    const CZumeoApp::StartResult started = app.InitInstance({"simple.dxf"});
    QDir::setCurrent(previous);
    ASSERT_EQ(started, CZumeoApp::kRun);
    ASSERT_EQ(app.m_recentFiles.GetSize(), 1);
    EXPECT_EQ(app.m_recentFiles[0].ToFilePath(), folder.path() + QStringLiteral("/simple.dxf"));
    // From another folder the entry still opens the drawing.
    app.GetDocument()->ClearContents();
    // kFileMru1 opens the first entry of the recent-file list.
    EXPECT_TRUE(app.OnOpenRecentFile(CommandIds::kFileMru1));
    EXPECT_FALSE(app.GetDocument()->m_objects.IsEmpty());
    app.ExitInstance();
}

// Mended: a DWG drawing with a Japanese name opens from the command line
// through a converter in the profile, and its control file takes its name.
TEST_F(ZumeoAppTest, JapaneseDwgOnTheCommandLineConverts_Mended) {
    QTemporaryDir folder;
    const QString converter = folder.path() + QStringLiteral("/dwg2dxf");
    // The script copies each .dwg in the folder given first to a .dxf of the same base name in the
    // folder given second. The DXF test data therefore passes for a converted drawing.
    WriteProgram(converter, "for f in \"$1\"/*.dwg; do n=$(basename \"$f\" .dwg); "
                            "cp \"$f\" \"$2/$n.dxf\"; done\n");
    // The converter is found through the profile value DREVIX / EXEPATH, not through m_settings.
    CProfile::WriteProfilePath("DREVIX", "EXEPATH", CString::FromFilePath(converter));
    const QString drawing = folder.path() + QStringLiteral("/見積.dwg");
    // The DXF test data is copied under a .dwg name, so only the converter route can read it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZUMEO_TEST_DATA "/dxf/simple_entities.dxf"), drawing));
    ASSERT_EQ(app.InitInstance({QFile::encodeName(drawing)}), CZumeoApp::kRun);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_FALSE(app.GetDocument()->m_objects.IsEmpty());
    EXPECT_EQ(app.GetDocument()->m_controlPath.ToFilePath(),
              folder.path() + QStringLiteral("/見積.zcd"));
    app.ExitInstance();
}

TEST_F(ZumeoAppTest, BitmapOpensAsTheDrawing) {
    QTemporaryDir folder;
    const QString scan = folder.path() + QStringLiteral("/scan.bmp");
    // A 4 by 2 bitmap is expected to become exactly one object, with the document in the
    // base-image state.
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(scan, "BMP"));
    ASSERT_EQ(app.InitInstance({}), CZumeoApp::kRun);
    EXPECT_TRUE(app.OpenDocumentFile(CString::FromFilePath(scan)));
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(app.GetDocument()->m_objects.GetCount(), 1);
    EXPECT_EQ(app.GetDocument()->m_openState, CZumeoDoc::kOpenBaseImage);
    app.ExitInstance();
}

// The metafile of one red rectangle as a file.
void WriteMetafile(const QString& path) {
    const std::vector<BYTE> bytes = RedRectangleMetafile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// One way a user asks for a file; true when the program reports it opened.
struct OpenRoute {
    const char* name;
    bool (*open)(CZumeoApp& app, ScriptedDialogs& dialogs, const QString& path);
};

void PrintTo(const OpenRoute& route, std::ostream* os) {
    *os << route.name;
}

// Each route starts the app itself. CommandLine counts as opened only if the start runs and the
// document took the path. RecentFile plants the path as entry 1 and opens it. OpenDialog scripts
// the dialog's answer and checks the document's path.
const OpenRoute kOpenRoutes[] = {
    {"CommandLine",
     [](CZumeoApp& app, ScriptedDialogs&, const QString& path) {
         return app.InitInstance({QFile::encodeName(path)}) == CZumeoApp::kRun &&
                app.GetDocument()->m_drawingPath == CString::FromFilePath(path);
     }},
    {"RecentFile",
     [](CZumeoApp& app, ScriptedDialogs&, const QString& path) {
         // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the enclosing
         // function and this lambda must return a bool.
         EXPECT_EQ(app.InitInstance({}), CZumeoApp::kRun);
         app.m_recentFiles.Add(CString::FromFilePath(path));
         return app.OnOpenRecentFile(CommandIds::kFileMru1);
     }},
    {"OpenDialog",
     [](CZumeoApp& app, ScriptedDialogs& dialogs, const QString& path) {
         EXPECT_EQ(app.InitInstance({}), CZumeoApp::kRun);
         dialogs.AnswerOpenFile(path);
         app.OnFileOpen();
         return app.GetDocument()->m_drawingPath == CString::FromFilePath(path);
     }},
};

class OpenRouteTest : public ZumeoAppTest, public ::testing::WithParamInterface<OpenRoute> {};

TEST_P(OpenRouteTest, MetafileOpensByEveryRoute_Mended) {
    QTemporaryDir folder;
    const QString chart = folder.path() + QStringLiteral("/chart.emf");
    WriteMetafile(chart);
    EXPECT_TRUE(GetParam().open(app, dialogs, chart));
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(app.GetDocument()->m_openState, CZumeoDoc::kOpenBaseImage);
    EXPECT_EQ(app.GetDocument()->m_objects.GetCount(), 1);
    app.ExitInstance();
}

INSTANTIATE_TEST_SUITE_P(Routes, OpenRouteTest, ::testing::ValuesIn(kOpenRoutes),
                         [](const ::testing::TestParamInfo<OpenRoute>& info) {
                             return info.param.name;
                         });

TEST_F(ZumeoAppTest, RecentFileThatNoLongerOpensSaysSoAndLeavesTheList_Mended) {
    QTemporaryDir folder;
    const QString gone = folder.path() + QStringLiteral("/gone.dxf");
    ASSERT_EQ(app.InitInstance({}), CZumeoApp::kRun);
    app.m_recentFiles.Add(CString::FromFilePath(gone));
    EXPECT_FALSE(app.OnOpenRecentFile(CommandIds::kFileMru1));
    // The entry names a file that was never made. Opening it fails and the entry is removed, which
    // leaves the list empty.
    EXPECT_EQ(app.m_recentFiles.GetSize(), 0);
    app.ExitInstance();
}

// Files dropped on the window: the first opens, after the close check.
class DropTest : public ZumeoAppTest {
protected:
    // Copies the DXF test data as first.dxf and second.dxf and keeps their URLs in that order. The
    // tests rely on first() and last() telling them apart.
    DropTest() {
        for (const char* name : {"first.dxf", "second.dxf"}) {
            const QString path = m_folder.path() + QLatin1Char('/') + QLatin1String(name);
            EXPECT_TRUE(
                QFile::copy(QStringLiteral(ZUMEO_TEST_DATA "/dxf/simple_entities.dxf"), path));
            m_urls << QUrl::fromLocalFile(path);
        }
    }

    void Drop() {
        QMimeData data;
        data.setUrls(m_urls);
        // The window a drop goes to is the one that took the drag's entry.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(app.GetMainFrame(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(app.GetMainFrame(), &drop);
    }

    QTemporaryDir m_folder;
    QList<QUrl> m_urls;
};

TEST_F(DropTest, OnlyTheFirstOfSeveralFilesOpens) {
    ASSERT_EQ(app.InitInstance({}), CZumeoApp::kRun);
    Drop();
    // Only the first URL is opened, and only it enters the recent list.
    EXPECT_EQ(app.GetDocument()->m_drawingPath.ToFilePath(), m_urls.first().toLocalFile());
    EXPECT_EQ(app.m_recentFiles.GetSize(), 1);
    app.ExitInstance();
}

TEST_F(DropTest, CancelledCloseCheckKeepsTheOpenDrawing) {
    // Starts with the second drawing open, so a replaced document would show as a changed path.
    ASSERT_EQ(app.InitInstance({QFile::encodeName(m_urls.last().toLocalFile())}), CZumeoApp::kRun);
    // Modified redlines make the drop ask before closing. The scripted IDCANCEL answers that
    // question, and the question is the one message recorded.
    app.GetDocument()->m_redlineModified = 1;
    dialogs.Answer(IDCANCEL);
    Drop();
    EXPECT_EQ(app.GetDocument()->m_drawingPath.ToFilePath(), m_urls.last().toLocalFile());
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    // Cleared so that ExitInstance meets an unmodified document.
    app.GetDocument()->m_redlineModified = 0;
    app.ExitInstance();
}

// The test program's folder has no help beside it.
TEST_F(ZumeoAppTest, HelpWithoutItsFolderSaysSo) {
    // Called without InitInstance. The single message must begin with the help-not-found text.
    app.OnHelp();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_TRUE(dialogs.Messages()[0].text.ToQString().startsWith(
        QStringLiteral("ヘルプが見つかりません。")));
}

TEST(QtTranslationsTest, QtsOwnButtonsSpeakJapanese) {
    // QCoreApplication::translate consults the translators installed in the process, so this
    // checks what InstallQtTranslations put in place.
    ASSERT_TRUE(InstallQtTranslations());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
              QStringLiteral("キャンセル"));
}

} // namespace
