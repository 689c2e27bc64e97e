/*
 * Tests the folder-and-kind dialogs and the file-list dialogs that run batch conversion and
 * sequential printing. The folder-and-kind dialogs pick a folder and a kind, which are read from
 * and saved to the profile. The list dialogs list the folder's files of that kind, all checked.
 * OnStart asks a yes-or-no question and then hands each checked file in order to a callback the
 * test supplies. The Outcome the callback returns decides whether the loop goes on, and the tests
 * check the closing report, the dialog's result and m_abort. ScriptedDialogs supplies the answer
 * to the question and keeps the messages shown.
 */
#include "ui/CBatchConvDlg.h"
#include "ui/CBatchConvListDlg.h"
#include "ui/CSeqPrintDlg.h"
#include "ui/CSeqPrintListDlg.h"

#include "platform/win/CProfile.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A folder of mixed kinds, with a sub-folder named like a drawing.
class MixedFolder {
public:
    // Eleven one-byte files with upper-, lower- and mixed-case extensions, one with no extension,
    // plus a folder named folder.dxf. Together they exercise the case-insensitive match and the
    // skipping of folders.
    MixedFolder() {
        for (const char* name : {"a.dxf", "b.bmp", "c.P21", "d.ZMD", "e.jww", "f.tiff", "g.txt",
                                 "h.jpeg", "noext", "i.SFC", "j.JPG"}) {
            QFile file(m_dir.filePath(QString::fromUtf8(name)));
            file.open(QIODevice::WriteOnly);
            file.write("x");
        }
        QDir(m_dir.path()).mkdir(QStringLiteral("folder.dxf"));
    }
    CString Path() const { return CString::FromFilePath(m_dir.path()); }
    QString FilePath(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

private:
    QTemporaryDir m_dir;
};

// The list's item texts in list order, so the expected names can be compared as one value.
QStringList ListedNames(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->text());
    return names;
}

// Finds a control by the object name id_<id>: for example, id 1 gives "id_1". It returns null when
// no child of type T has that name.
template <class T> T* Control(QWidget& dialog, int id) {
    return dialog.findChild<T*>(QStringLiteral("id_%1").arg(id));
}

// batch picks CBatchConvListDlg over CSeqPrintListDlg, kind is the number passed to the dialog,
// and expected lists the names in the order they should appear.
struct ListingCase {
    const char* name;
    bool batch;
    int kind;
    QStringList expected;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ListingCase& c, std::ostream* os) {
    *os << c.name;
}

class FolderListing : public ::testing::TestWithParam<ListingCase> {};

// Folders are never listed, however they are named, and the patterns match
// regardless of case.
TEST_P(FolderListing, ListsTheFilesOfTheKind) {
    const MixedFolder folder;
    // A base pointer lets one test drive both list dialogs; the callbacks only return kDone, since
    // no run is started here.
    std::unique_ptr<CFileLoopDlg> dialog;
    if (GetParam().batch)
        dialog = std::make_unique<CBatchConvListDlg>(
            folder.Path(), GetParam().kind,
            [](const CString&, const CString&, bool) { return CFileLoopDlg::Outcome::kDone; });
    else
        dialog = std::make_unique<CSeqPrintListDlg>(
            folder.Path(), GetParam().kind,
            [](const CString&, int, int) { return CFileLoopDlg::Outcome::kDone; });
    auto* list = Control<QListWidget>(*dialog, CFileLoopDlg::kListId);
    EXPECT_EQ(ListedNames(list), GetParam().expected);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->checkState(), Qt::Checked);
    // Button 1 is expected enabled only when something is listed: the ConvertDwgNone case lists
    // nothing and leaves it disabled.
    EXPECT_EQ(Control<QPushButton>(*dialog, 1)->isEnabled(), !GetParam().expected.isEmpty());
    // The progress bar stays hidden until a run starts.
    EXPECT_FALSE(
        Control<QProgressBar>(*dialog, CFileLoopDlg::kProgressId)->isVisibleTo(dialog.get()));
}

// Across these cases h.jpeg is never listed, not even for kind 8, which lists only j.JPG. g.txt,
// noext and folder.dxf appear in no list.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FolderListing,
    ::testing::Values(
        ListingCase{"ConvertibleDrawings", true, 0, {"a.dxf", "c.P21", "e.jww", "i.SFC"}},
        ListingCase{"ConvertDxf", true, 3, {"a.dxf"}},
        ListingCase{"ConvertSxf", true, 6, {"c.P21", "i.SFC"}},
        ListingCase{"ConvertDwgNone", true, 4, {}},
        ListingCase{"PrintEveryDrawing",
                    false,
                    0,
                    {"a.dxf", "b.bmp", "c.P21", "d.ZMD", "e.jww", "f.tiff", "i.SFC", "j.JPG"}},
        ListingCase{"PrintOwn", false, 1, {"d.ZMD"}},
        ListingCase{"PrintJpegOnlyJpg", false, 8, {"j.JPG"}},
        ListingCase{"PrintTiff", false, 9, {"f.tiff"}},
        ListingCase{"PrintJwCad", false, 5, {"e.jww"}}),
    [](const ::testing::TestParamInfo<ListingCase>& info) { return info.param.name; });

// Only the text after the last dot counts: plan.v2.Tif is expected as kind 9. plan.dxf.bak, a
// dotless zmd, and x.zmd against the conversion kinds are all expected to give 0.
TEST(FileKindOf, NamesTheKindByTheLastExtension) {
    const auto kinds = CSeqPrintDlg::Kinds();
    EXPECT_EQ(FileKindOf(QStringLiteral("plan.v2.Tif"), kinds), 9);
    EXPECT_EQ(FileKindOf(QStringLiteral("plan.dxf.bak"), kinds), 0);
    EXPECT_EQ(FileKindOf(QStringLiteral("zmd"), kinds), 0);
    EXPECT_EQ(FileKindOf(QStringLiteral("x.zmd"), CBatchConvDlg::Kinds()), 0);
}

// A trailing separator on the folder is not doubled: both forms give /data/plans/a.dxf.
TEST(JoinFolderPath, PutsOneSeparatorBetween) {
    EXPECT_EQ(JoinFolderPath(CString("/data/plans"), QStringLiteral("a.dxf")),
              CString("/data/plans/a.dxf"));
    EXPECT_EQ(JoinFolderPath(CString("/data/plans/"), QStringLiteral("a.dxf")),
              CString("/data/plans/a.dxf"));
}

// stored is the number written to the profile before the dialog is built. converter is passed to
// the dialog and decides whether the DWG entry is offered. selected is the entry text expected to
// be current.
struct StoredKindCase {
    const char* name;
    bool batch;
    bool converter;
    int stored;
    QString selected;
};

void PrintTo(const StoredKindCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredKind : public ::testing::TestWithParam<StoredKindCase> {};

TEST_P(StoredKind, SelectsItsEntryOrTheFirst) {
    const TempProfile profile;
    const StoredKindCase& c = GetParam();
    // Written before construction, because the dialog is expected to pick its entry from this
    // value when it is built.
    CProfile::WriteProfileInt(c.batch ? "CONVERT" : "PRINT",
                              c.batch ? "CONVKINDINDEX" : "SEQKINDINDEX", c.stored);
    std::unique_ptr<CFolderKindDlg> dialog;
    if (c.batch)
        dialog = std::make_unique<CBatchConvDlg>(c.converter);
    else
        dialog = std::make_unique<CSeqPrintDlg>(c.converter, nullptr);
    auto* combo = Control<QComboBox>(*dialog, CFolderKindDlg::kKindId);
    EXPECT_EQ(combo->currentText(), c.selected);
    // The DWG entry is present exactly when a converter is passed.
    EXPECT_EQ(combo->findText(QStringLiteral("DWG ファイル(*.dwg)")) >= 0, c.converter);
}

// A stored 4 selects the DWG entry only with a converter. Without one, as with the stored 2 for
// printing, the first entry is chosen.
INSTANTIATE_TEST_SUITE_P(
    Profiles, StoredKind,
    ::testing::Values(
        StoredKindCase{"BatchDefaultIsFirst", true, false, 1, QStringLiteral("変換可能な図面")},
        StoredKindCase{"BatchSxf", true, false, 6, QStringLiteral("SXF ファイル(*.sfc; *.p21)")},
        StoredKindCase{"BatchDwgWithConverter", true, true, 4,
                       QStringLiteral("DWG ファイル(*.dwg)")},
        StoredKindCase{"PrintDwgWithoutConverter", false, false, 4, QStringLiteral("すべての図面")},
        StoredKindCase{"PrintOwn", false, false, 1, QStringLiteral("Zumeo ファイル(*.zmd)")},
        StoredKindCase{"PrintUnknown", false, false, 2, QStringLiteral("すべての図面")}),
    [](const ::testing::TestParamInfo<StoredKindCase>& info) { return info.param.name; });

TEST(FolderKindDlg, NextKeepsTheFolderAndTheKind) {
    const TempProfile profile;
    const QTemporaryDir folder;
    CBatchConvDlg dialog(false);
    Control<QLineEdit>(dialog, CFolderKindDlg::kFolderId)->setText(folder.path());
    // Combo index 3 is expected to give kind 6, so the position in the list and the kind number
    // differ. The kind, not the index, goes to m_kind and to CONVKINDINDEX.
    Control<QComboBox>(dialog, CFolderKindDlg::kKindId)->setCurrentIndex(3);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_kind, 6);
    EXPECT_EQ(CProfile::GetProfileInt("CONVERT", "CONVKINDINDEX", 0), 6U);
    EXPECT_EQ(CProfile::GetProfilePath("CONVERT", "CONVPATH").ToFilePath(), folder.path());
    // The folder field accepts at most 256 characters.
    EXPECT_EQ(Control<QLineEdit>(dialog, CFolderKindDlg::kFolderId)->maxLength(), 256);
}

// relative is joined to a scratch folder; an empty one leaves the folder field empty.
struct MissingFolderCase {
    const char* name;
    const char* relative;
};

void PrintTo(const MissingFolderCase& c, std::ostream* os) {
    *os << c.name;
}

class MendedFolderKind : public ::testing::TestWithParam<MissingFolderCase> {};

TEST_P(MendedFolderKind, NextRefusesAFolderThatIsNotThere) {
    const TempProfile profile;
    const ScriptedDialogs dialogs;
    const QTemporaryDir scratch;
    // Creates plain.dxf so that the AFile case names an existing file rather than a folder.
    QFile file(scratch.filePath("plain.dxf"));
    file.open(QIODevice::WriteOnly);
    CSeqPrintDlg dialog(false, nullptr);
    // *relative is false only for the empty name, which gives an empty field instead of the
    // scratch folder itself.
    const QString text = *GetParam().relative ? scratch.filePath(GetParam().relative) : QString();
    Control<QLineEdit>(dialog, CFolderKindDlg::kFolderId)->setText(text);
    dialog.accept();
    // A result of 0 means the dialog was not accepted. Exactly one message is shown, and SEQPATH
    // is left unwritten.
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(dialogs.Messages().size(), 1U);
    EXPECT_EQ(dialogs.Messages()[0].text, CString::FromUtf8("フォルダが見つかりません。"));
    EXPECT_TRUE(CProfile::GetProfilePath("PRINT", "SEQPATH").IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Folders, MendedFolderKind,
                         ::testing::Values(MissingFolderCase{"Empty", ""},
                                           MissingFolderCase{"Missing", "gone"},
                                           MissingFolderCase{"AFile", "plain.dxf"}),
                         [](const ::testing::TestParamInfo<MissingFolderCase>& info) {
                             return info.param.name;
                         });

// Maps a recorder's yes to kDone and its no to kStop, for conversions that are refused part way.
CFileLoopDlg::Outcome DoneOrStop(bool go) {
    return go ? CFileLoopDlg::Outcome::kDone : CFileLoopDlg::Outcome::kStop;
}

// Maps yes to kDone and no to kFailed, which the loop is expected to go past.
CFileLoopDlg::Outcome DoneOrFailed(bool done) {
    return done ? CFileLoopDlg::Outcome::kDone : CFileLoopDlg::Outcome::kFailed;
}

// Records the files handed on; a script decides the answer for each.
struct Recorder {
    std::vector<QString> names;
    std::function<bool(int)> answer = [](int) { return true; };
    bool operator()(const CString& path) {
        names.push_back(path.ToFilePath());
        // The path is pushed first, so answer sees the 1-based call number and a refused file is
        // still in names. With n != 2, for example, both p1 and p2 are recorded.
        return answer(static_cast<int>(names.size()));
    }
};

// Three DXF files: the routine refuses the second.
class ThreeDrawings : public ::testing::Test {
protected:
    // The files are created empty. The tests expect them handed on in the order p1, p2, p3.
    ThreeDrawings() {
        for (const char* name : {"p1.dxf", "p2.dxf", "p3.dxf"}) {
            QFile file(m_dir.filePath(QString::fromUtf8(name)));
            file.open(QIODevice::WriteOnly);
        }
    }
    CString Path() const { return CString::FromFilePath(m_dir.path()); }
    QString FilePath(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
    Recorder recorder;
    // Each test scripts its answer with Answer before OnStart and reads what was shown from
    // Messages().
    ScriptedDialogs dialogs;
};

// The refusal of p2 maps to kStop, so p3 is never handed on. The result stays 0 with m_abort 1,
// the progress bar is hidden again and button 2 is disabled. Only OnAbort afterwards closes the
// dialog, with kAbortResult.
TEST_F(ThreeDrawings, AStoppedConversionLeavesTheRestAndTheDialogOpen) {
    recorder.answer = [](int n) { return n != 2; };
    CBatchConvListDlg dialog(Path(), 0, [this](const CString& path, const CString&, bool) {
        return DoneOrStop(recorder(path));
    });
    dialogs.Answer(IDYES);
    dialog.OnStart();
    EXPECT_EQ(recorder.names, (std::vector<QString>{FilePath("p1.dxf"), FilePath("p2.dxf")}));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.m_abort, 1);
    EXPECT_FALSE(Control<QProgressBar>(dialog, CFileLoopDlg::kProgressId)->isVisibleTo(&dialog));
    EXPECT_FALSE(Control<QPushButton>(dialog, 2)->isEnabled());
    dialog.OnAbort();
    EXPECT_EQ(dialog.result(), CFileLoopDlg::kAbortResult);
}

// The click on "中止" arrives while a file is being handled and is seen
// before the next one.
TEST_F(ThreeDrawings, AbortIsSeenBetweenFiles) {
    // Kind 3 is expected to hand the callback 297 and 210. The click on button 3 is queued, so it
    // runs only when the loop lets events through after p1 returns, and it must stop the loop
    // before p2.
    CSeqPrintListDlg dialog(Path(), 3, [&](const CString& path, int length, int width) {
        EXPECT_EQ(length, 297);
        EXPECT_EQ(width, 210);
        if (recorder(path))
            QMetaObject::invokeMethod(Control<QPushButton>(dialog, 3), "click",
                                      Qt::QueuedConnection);
        return CFileLoopDlg::Outcome::kDone;
    });
    dialogs.Answer(IDYES);
    dialog.OnStart();
    EXPECT_EQ(recorder.names, (std::vector<QString>{FilePath("p1.dxf")}));
    EXPECT_EQ(dialog.result(), 0);
    // Two messages are expected: the yes-no question, then a report naming p1 as printed and p2
    // and p3 as not printed.
    ASSERT_EQ(dialogs.Messages().size(), 2U);
    EXPECT_EQ(dialogs.Messages()[0].text, CString::FromUtf8("連続印刷を実行しますか？"));
    EXPECT_EQ(dialogs.Messages()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(dialogs.Messages()[1].text,
              CString::FromUtf8("中止するまでに次の図面を印刷しました。\np1.dxf\n\n"
                                "次の図面は中止したため印刷していません。\np2.dxf\np3.dxf"));
}

// Escape while files are handled stops the loop instead of closing the
// dialog under it.
TEST_F(ThreeDrawings, EscapeWhileRunningStopsTheLoop) {
    // reject() inside the callback stands for Escape during the work. The loop ends after p1 with
    // m_abort 1, and the result stays 0.
    CSeqPrintListDlg dialog(Path(), 3, [&](const CString& path, int, int) {
        recorder(path);
        dialog.reject();
        return CFileLoopDlg::Outcome::kDone;
    });
    dialogs.Answer(IDYES);
    dialog.OnStart();
    EXPECT_EQ(recorder.names.size(), 1U);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.m_abort, 1);
}

// The Escape that stopped a file's work (a conversion ends on the key held
// down) arrives as key presses only after the work: the press stops the
// loop as before, and neither it nor the repeats of the held key close the
// report or the dialog; a new press closes the stopped dialog.
struct KeysOnTheirWay {
    const char* name;
    std::vector<bool> repeats;
};

void PrintTo(const KeysOnTheirWay& keys, std::ostream* out) {
    *out << keys.name;
}

class StoppingEscape : public ThreeDrawings,
                       public ::testing::WithParamInterface<KeysOnTheirWay> {};

// Sent rather than posted, so the key is handled before the call returns; repeat marks an
// auto-repeated press of a held key.
void PressEscape(QWidget& dialog, bool repeat) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), repeat);
    QCoreApplication::sendEvent(&dialog, &press);
}

TEST_P(StoppingEscape, LeavesTheStoppedDialogOpen) {
    QTemporaryDir destination;
    // The callback posts Escape presses, the first not a repeat, and returns kStop. They are
    // delivered only when events are processed, after the file's work.
    CBatchConvListDlg dialog(Path(), 3, [&](const CString& path, const CString&, bool) {
        recorder(path);
        for (const bool repeat : GetParam().repeats)
            QCoreApplication::postEvent(&dialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape,
                                                               Qt::NoModifier, QString(), repeat));
        return CFileLoopDlg::Outcome::kStop;
    });
    // A destination must be set, since an empty one is refused before any file is handed on, as
    // MendedDestination shows.
    Control<QLineEdit>(dialog, CBatchConvListDlg::kDestinationId)->setText(destination.path());
    int closed = 0;
    // Counts finished signals, that is, every close of the dialog whatever its result.
    QObject::connect(&dialog, &QDialog::finished, [&closed] { ++closed; });
    dialogs.Answer(IDYES);
    dialog.OnStart();
    // Delivers the posted presses. The repeated press sent next must not close the stopped dialog
    // either; the fresh press after it closes it once.
    QCoreApplication::processEvents();
    PressEscape(dialog, true);
    EXPECT_EQ(recorder.names.size(), 1U);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(dialog.m_abort, 1);
    PressEscape(dialog, false);
    EXPECT_EQ(closed, 1);
}

// One press, or a press followed by three repeats as from a held key.
INSTANTIATE_TEST_SUITE_P(Keys, StoppingEscape,
                         ::testing::Values(KeysOnTheirWay{"Pressed", {false}},
                                           KeysOnTheirWay{"HeldDown", {false, true, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unchecking the second item skips p2; a run that ends without a stop accepts the dialog.
TEST_F(ThreeDrawings, OnlyCheckedFilesAreHandedOnThenTheDialogCloses) {
    CSeqPrintListDlg dialog(
        Path(), 0, [&](const CString& path, int, int) { return DoneOrFailed(recorder(path)); });
    Control<QListWidget>(dialog, CFileLoopDlg::kListId)->item(1)->setCheckState(Qt::Unchecked);
    dialogs.Answer(IDYES);
    dialog.OnStart();
    EXPECT_EQ(recorder.names, (std::vector<QString>{FilePath("p1.dxf"), FilePath("p3.dxf")}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// After a no, nothing is handed on and button 1 stays enabled for a new start.
TEST_F(ThreeDrawings, NoToTheQuestionStartsNothing) {
    CSeqPrintListDlg dialog(
        Path(), 0, [&](const CString& path, int, int) { return DoneOrFailed(recorder(path)); });
    dialogs.Answer(IDNO);
    dialog.OnStart();
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_TRUE(Control<QPushButton>(dialog, 1)->isEnabled());
    // Idle, "中止" closes the list so that the folder dialog comes back.
    dialog.OnAbort();
    EXPECT_EQ(dialog.result(), CFileLoopDlg::kAbortResult);
}

// The destination from the field is passed to each call, and the unchecked overwrite-all box
// arrives as false.
TEST_F(ThreeDrawings, ConvertsIntoTheDestinationWithOverwriteAll) {
    QTemporaryDir destination;
    CBatchConvListDlg dialog(Path(), 3, [&](const CString& path, const CString& folder, bool all) {
        EXPECT_EQ(folder.ToFilePath(), destination.path());
        EXPECT_FALSE(all);
        return DoneOrStop(recorder(path));
    });
    Control<QLineEdit>(dialog, CBatchConvListDlg::kDestinationId)->setText(destination.path());
    Control<QCheckBox>(dialog, CBatchConvListDlg::kOverwriteAllId)->setChecked(false);
    dialogs.Answer(IDYES);
    dialog.OnStart();
    EXPECT_EQ(recorder.names.size(), 3U);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A file that fails does not stop the loop; the failed files are named in
// one message when it ends.
TEST_F(ThreeDrawings, MendedFailedPrintsAreNamedWhenTheLoopEnds) {
    // Only the first call succeeds and p2 and p3 fail, yet all three are handed on and the dialog
    // still ends accepted.
    recorder.answer = [](int n) { return n == 1; };
    CSeqPrintListDlg dialog(
        Path(), 0, [&](const CString& path, int, int) { return DoneOrFailed(recorder(path)); });
    dialogs.Answer(IDYES);
    dialog.OnStart();
    EXPECT_EQ(recorder.names.size(), 3U);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialogs.Messages().size(), 2U);
    EXPECT_EQ(dialogs.Messages()[1].text,
              CString::FromUtf8("次の図面は印刷できませんでした。\np2.dxf\np3.dxf"));
    EXPECT_EQ(dialogs.Messages()[1].type, static_cast<UINT>(MB_ICONEXCLAMATION));
}

// Files done with items left out of their drawing are named in the same one
// message as the failures, after them.
TEST_F(ThreeDrawings, FilesWithItemsLeftOutAreNamedInTheSameReport) {
    int calls = 0;
    // Calls 1 and 3 return kDoneWithLeftOut and call 2 returns kFailed. The report names p2 in the
    // failure section first, then p1 and p3.
    CSeqPrintListDlg dialog(Path(), 0, [&](const CString&, int, int) {
        return ++calls == 2 ? CFileLoopDlg::Outcome::kFailed
                            : CFileLoopDlg::Outcome::kDoneWithLeftOut;
    });
    dialogs.Answer(IDYES);
    dialog.OnStart();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialogs.Messages().size(), 2U);
    EXPECT_EQ(dialogs.Messages()[1].text,
              CString::FromUtf8("次の図面は印刷できませんでした。\np2.dxf\n\n"
                                "次の図面は一部の要素を読み込めませんでした。\np1.dxf\np3.dxf"));
    EXPECT_EQ(dialogs.Messages()[1].type, static_cast<UINT>(MB_ICONEXCLAMATION));
}

TEST_F(ThreeDrawings, MendedFailuresBeforeAStopAreNamedToo) {
    QTemporaryDir destination;
    int calls = 0;
    // Call 1 fails and call 2 stops, so p3 is never handed on. The report has three sections in
    // this order: failed, stopped in the work, not reached.
    CBatchConvListDlg dialog(Path(), 3, [&](const CString&, const CString&, bool) {
        return ++calls == 1 ? CFileLoopDlg::Outcome::kFailed : CFileLoopDlg::Outcome::kStop;
    });
    Control<QLineEdit>(dialog, CBatchConvListDlg::kDestinationId)->setText(destination.path());
    dialogs.Answer(IDYES);
    dialog.OnStart();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(dialogs.Messages().size(), 2U);
    EXPECT_EQ(dialogs.Messages()[1].text,
              CString::FromUtf8("次の図面は変換できませんでした。\np1.dxf\n\n"
                                "次の図面は変換の途中で中止しました。\np2.dxf\n\n"
                                "次の図面は中止したため変換していません。\np3.dxf"));
}

// A run stopped by Escape in a file's work ends with its report all the
// same: what was done, the file stopped, and the checked files not reached.
// A run cancelled before a file's work began counts that file as not reached.
struct StoppedRunCase {
    const char* name;
    // The file whose work Escape stopped or that was cancelled, counted from 1.
    int stoppedFile;
    // kStop ends the run inside the file's work. kCancelled counts the file as not reached, so in
    // the second case p2 is listed with p3 as not printed.
    CFileLoopDlg::Outcome outcome;
    const char* report;
};

void PrintTo(const StoppedRunCase& c, std::ostream* os) {
    *os << c.name;
}

class StoppedRun : public ThreeDrawings, public ::testing::WithParamInterface<StoppedRunCase> {};

TEST_P(StoppedRun, EndsWithItsReport) {
    int calls = 0;
    CSeqPrintListDlg dialog(Path(), 0, [&](const CString&, int, int) {
        // Every call before stoppedFile returns kDone, and the loop must end at stoppedFile, so
        // calls equals it.
        return ++calls == GetParam().stoppedFile ? GetParam().outcome
                                                 : CFileLoopDlg::Outcome::kDone;
    });
    dialogs.Answer(IDYES);
    dialog.OnStart();
    EXPECT_EQ(calls, GetParam().stoppedFile);
    EXPECT_EQ(dialog.m_abort, 1);
    ASSERT_EQ(dialogs.Messages().size(), 2U);
    EXPECT_EQ(dialogs.Messages()[1].text, CString::FromUtf8(GetParam().report));
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StoppedRun,
    ::testing::Values(StoppedRunCase{"InTheFirstFile", 1, CFileLoopDlg::Outcome::kStop,
                                     "次の図面は印刷の途中で中止しました。\np1.dxf\n\n"
                                     "次の図面は中止したため印刷していません。\np2.dxf\np3.dxf"},
                      StoppedRunCase{"CancelledBeforeTheSecondFile_Mended", 2,
                                     CFileLoopDlg::Outcome::kCancelled,
                                     "中止するまでに次の図面を印刷しました。\np1.dxf\n\n"
                                     "次の図面は中止したため印刷していません。\np2.dxf\np3.dxf"},
                      StoppedRunCase{"InTheSecondFile", 2, CFileLoopDlg::Outcome::kStop,
                                     "中止するまでに次の図面を印刷しました。\np1.dxf\n\n"
                                     "次の図面は印刷の途中で中止しました。\np2.dxf\n\n"
                                     "次の図面は中止したため印刷していません。\np3.dxf"}),
    [](const auto& info) { return std::string(info.param.name); });

// Twelve files, d10 to d21, all fail. The report lists the first ten, d10 to d19, and then a line
// with the count of the other two.
TEST(FileLoop, MendedLongListOfFailuresNamesTheFirstAndCountsTheRest) {
    const QTemporaryDir folder;
    for (int i = 10; i < 22; ++i) {
        QFile file(folder.filePath(QStringLiteral("d%1.dxf").arg(i)));
        file.open(QIODevice::WriteOnly);
    }
    ScriptedDialogs dialogs;
    CSeqPrintListDlg dialog(CString::FromFilePath(folder.path()), 3, [](const CString&, int, int) {
        return CFileLoopDlg::Outcome::kFailed;
    });
    dialogs.Answer(IDYES);
    dialog.OnStart();
    ASSERT_EQ(dialogs.Messages().size(), 2U);
    QString expected = QStringLiteral("次の図面は印刷できませんでした。");
    for (int i = 10; i < 20; ++i)
        expected += QStringLiteral("\nd%1.dxf").arg(i);
    expected += QStringLiteral("\nほか 2 件");
    EXPECT_EQ(dialogs.Messages()[1].text, CString::FromQString(expected));
}

struct DestinationCase {
    const char* name;
    // make builds the destination text from a scratch folder, creating a file when the case needs
    // one.
    QString (*make)(const QTemporaryDir& dir);
};

void PrintTo(const DestinationCase& c, std::ostream* os) {
    *os << c.name;
}

class MendedDestination : public ThreeDrawings,
                          public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(MendedDestination, MustBeAWritableFolderBeforeStart) {
    QTemporaryDir scratch;
    CBatchConvListDlg dialog(Path(), 3, [&](const CString& path, const CString&, bool) {
        return DoneOrStop(recorder(path));
    });
    // The destination is checked before any file is handed on. Nothing is recorded, one message is
    // shown and button 1 stays enabled.
    Control<QLineEdit>(dialog, CBatchConvListDlg::kDestinationId)
        ->setText(GetParam().make(scratch));
    dialogs.Answer(IDYES);
    dialog.OnStart();
    EXPECT_TRUE(recorder.names.empty());
    ASSERT_EQ(dialogs.Messages().size(), 1U);
    EXPECT_EQ(dialogs.Messages()[0].text,
              CString::FromUtf8("変換先フォルダが見つからないか、書き込みできません。"));
    EXPECT_TRUE(Control<QPushButton>(dialog, 1)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, MendedDestination,
    ::testing::Values(
        DestinationCase{"Missing", [](const QTemporaryDir& dir) { return dir.filePath("gone"); }},
        DestinationCase{"Empty", [](const QTemporaryDir&) { return QString(); }},
        DestinationCase{"AFile",
                        [](const QTemporaryDir& dir) {
                            // Creates plain so that the destination names an existing file rather
                            // than a folder.
                            QFile file(dir.filePath("plain"));
                            file.open(QIODevice::WriteOnly);
                            return dir.filePath("plain");
                        }}),
    [](const ::testing::TestParamInfo<DestinationCase>& info) { return info.param.name; });

} // namespace
