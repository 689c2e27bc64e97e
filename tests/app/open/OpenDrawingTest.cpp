// The view's one open dispatcher: SXF redline files over their base
// drawing, and the batch conversion of single files.
#include "app/CDrawingOpener.h"
#include "app/CPlugInList.h"
#include "app/CPorBlockImport.h"
#include "app/CZumeoView.h"
#include "platform/mfc/Cp932.h"
#include "platform/win/CKeyState.h"
#include "platform/win/CSameFile.h"
#include "tests/app/import/ImportFixture.h"
#include "tests/support/BindMount.h"
#include "tests/support/FileNameTable.h"
#include "ui/CBatchConvListDlg.h"
#include "ui/CFolderKindDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrinterInfo>

#include <sys/stat.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

const char kNoBaseUtf8[] = "朱書きファイルに対する元図が見つかりません。";

struct RedNameCase {
    const char* name;
    const char* path;
    // Empty when the name is no redline file's.
    const char* base;
};

void PrintTo(const RedNameCase& c, std::ostream* os) {
    *os << c.path;
}

class RedFileNameTest : public ::testing::TestWithParam<RedNameCase> {};

TEST_P(RedFileNameTest, NameGivesItsBaseDrawing) {
    CString base = "untouched";
    const int found = CDrawingOpener::FindBaseDrawing(GetParam().path, &base);
    if (*GetParam().base == '\0') {
        EXPECT_EQ(found, 0);
        EXPECT_EQ(base, "untouched");
    } else {
        EXPECT_EQ(found, 1);
        EXPECT_EQ(base, GetParam().base);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, RedFileNameTest,
    ::testing::Values(RedNameCase{"LeapDay", "/d/plan(red)20240229-A.sfc", "/d/plan.sfc"},
                      RedNameCase{"LeapDayOfACommonYear", "/d/plan(red)20230229-A.sfc", ""},
                      RedNameCase{"CenturyIsCommon", "/d/plan(red)19000229-A.sfc", ""},
                      RedNameCase{"FourthCenturyIsLeap", "/d/plan(red)20000229-Z.sfc",
                                  "/d/plan.sfc"},
                      RedNameCase{"DigitMark", "/d/plan(red)20241231-9.p21", "/d/plan.p21"},
                      RedNameCase{"LowerCaseMark", "/d/plan(red)20240101-a.sfc", ""},
                      RedNameCase{"NoHyphen", "/d/plan(red)20240101_A.sfc", ""},
                      RedNameCase{"ShortDate", "/d/plan(red)2024011-A.sfc", ""},
                      RedNameCase{"LongTail", "/d/plan(red)20240101-AB.sfc", ""},
                      RedNameCase{"MonthThirteen", "/d/plan(red)20241301-A.sfc", ""},
                      RedNameCase{"AprilThirtyFirst", "/d/plan(red)20240431-A.sfc", ""},
                      RedNameCase{"DayZero", "/d/plan(red)20240100-A.sfc", ""},
                      RedNameCase{"NoBaseStem", "/d/(red)20240101-A.sfc", ""},
                      RedNameCase{"StemWithDots", "/d/a.b(red)20240101-A.P21", "/d/a.b.P21"},
                      RedNameCase{"NoFolder", "plan(red)20240101-A.sfc", "plan.sfc"},
                      // 照明(red)20240229-A.sfc: the Japanese stem stays whole.
                      RedNameCase{"JapaneseStem", "/d/\xE7\x85\xA7\xE6\x98\x8E(red)20240229-A.sfc",
                                  "/d/\xE7\x85\xA7\xE6\x98\x8E.sfc"}),
    [](const ::testing::TestParamInfo<RedNameCase>& info) { return info.param.name; });

class OpenDrawingTest : public ImportFixture {
protected:
    OpenDrawingTest() {
        m_document.SetSettings(&m_settings);
        m_plugIns.Scan(GetProgramDir());
        m_view.SetPlugIns(&m_plugIns);
        m_view.resize(200, 200);
        m_view.SetDocument(&m_document);
        m_previousFolder = QDir::currentPath();
    }
    ~OpenDrawingTest() override { QDir::setCurrent(m_previousFolder); }

    int ObjectsOfOpening(const char* fixture) {
        CZumeoDoc document;
        document.SetSettings(&m_settings);
        const std::string name = std::string("alone_") + fixture;
        EXPECT_EQ(document.ImportSxfDrawing(CopyFixture("sxf", fixture, name.c_str())), 1);
        return static_cast<int>(document.m_objects.GetCount());
    }

    CDrawDefaults m_settings;
    CPlugInList m_plugIns;
    CZumeoView m_view{m_settings};
    QString m_previousFolder;
};

TEST_F(OpenDrawingTest, RedFileOpensItsBaseDrawingAndAddsItself) {
    const int base = ObjectsOfOpening("twin_basic.sfc");
    const int red = ObjectsOfOpening("curves.sfc");
    CopyFixture("sxf", "twin_basic.sfc", "plan.sfc");
    const CString redPath = CopyFixture("sxf", "curves.sfc", "plan(red)20240229-A.sfc");

    ASSERT_EQ(m_view.OpenDrawing(redPath), 1);
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_EQ(m_document.m_drawingPath, PathOf("plan.sfc"));
    EXPECT_EQ(m_document.m_objects.GetCount(), base + red);
    // The SXF reader ran in the drawing's folder.
    EXPECT_EQ(QDir::current(), QDir(m_folder.path()));
}

TEST_F(OpenDrawingTest, RedFileFindsTheBaseOfTheOtherSxfExtension) {
    CopyFixture("sxf", "twin_basic.p21", "plan.p21");
    const CString redPath = CopyFixture("sxf", "curves.sfc", "plan(red)20240229-A.sfc");
    ASSERT_EQ(m_view.OpenDrawing(redPath), 1);
    EXPECT_EQ(m_document.m_drawingPath, PathOf("plan.p21"));
}

TEST_F(OpenDrawingTest, RedFileWithoutItsBaseIsReported) {
    const CString redPath = CopyFixture("sxf", "curves.sfc", "plan(red)20240229-A.sfc");
    EXPECT_EQ(m_view.OpenDrawing(redPath), 0);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text, CString(Cp932::FromUtf8(kNoBaseUtf8)));
    EXPECT_TRUE(m_document.m_objects.IsEmpty());
}

TEST_F(OpenDrawingTest, NameOfAnInvalidDateOpensAsAnOrdinaryDrawing) {
    CopyFixture("sxf", "twin_basic.sfc", "plan.sfc");
    const CString path = CopyFixture("sxf", "curves.sfc", "plan(red)20230229-A.sfc");
    ASSERT_EQ(m_view.OpenDrawing(path), 1);
    EXPECT_EQ(m_document.m_drawingPath, path);
    EXPECT_EQ(m_document.m_objects.GetCount(), ObjectsOfOpening("curves.sfc"));
}

const char kLeftOutReportUtf8[] = "次の図面は一部の要素を読み込めませんでした。";

CString LeftOutMessage(int count) {
    return CString::FromUtf8(
        ("図面の " + std::to_string(count) + " 個の要素を読み込めませんでした。").c_str());
}

TEST_F(OpenDrawingTest, DrawingWithItemsLeftOutTellsOnceHowMany) {
    const CString path = CopyFixture("sxf", "left_out.sfc", "plan.sfc");
    ASSERT_EQ(m_view.OpenDrawing(path), 1);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text, LeftOutMessage(2));
    // Told once: nothing is left to tell after the next, whole drawing.
    ASSERT_EQ(m_view.OpenDrawing(CopyFixture("sxf", "curves.sfc", "whole.sfc")), 1);
    EXPECT_EQ(m_dialogs.Messages().size(), 1u);
}

// The base drawing and the red file merged into it are one opening: one
// message counts what both left out.
TEST_F(OpenDrawingTest, RedFileAndItsBaseTellWhatBothLeftOutInOneMessage) {
    CopyFixture("sxf", "left_out.p21", "plan.p21");
    const CString redPath = CopyFixture("sxf", "left_out.sfc", "plan(red)20240229-A.sfc");
    ASSERT_EQ(m_view.OpenDrawing(redPath), 1);
    EXPECT_EQ(m_document.m_drawingPath, PathOf("plan.p21"));
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text, LeftOutMessage(4));
}

TEST_F(OpenDrawingTest, FileOfNoKnownKindIsNotOpened) {
    const CString path = WriteDrawing("notes.txt", std::vector<BYTE>{'h', 'i'});
    EXPECT_EQ(m_view.OpenDrawing(path), 0);
    EXPECT_TRUE(m_document.m_objects.IsEmpty());
}

// ---- Batch conversion of one file.

class ConvertFileTest : public OpenDrawingTest {
protected:
    ConvertFileTest() {
        m_source = CopyFixture("sxf", "twin_basic.sfc", "plan.sfc");
        EXPECT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("out")));
        m_output = PathOf("out/");
    }

    CString OutputFile() const { return m_output + "plan.zmd"; }

    // An own drawing file and a PDF file that an earlier run left.
    static std::vector<BYTE> OldOutput() {
        return {'R', 'u', 'k', 'D', 0x10, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'o', 'l', 'd'};
    }
    static std::vector<BYTE> OldPdf() {
        const std::string_view pdf = "%PDF-1.4\n%old\n%%EOF\n";
        return {pdf.begin(), pdf.end()};
    }
    void WriteOldOutput() const { WriteBytes(OutputFile(), OldOutput()); }

    static constexpr int kDxfKind = 3;
    static constexpr int kSxfKind = 6;
    // The folder dialog of a batch run: the test's folder, its drawings of
    // the kind.
    void AnswerFolderWithItsDrawings(int kind) {
        m_dialogs.AnswerDialog([&, kind](QDialog& folder) {
            folder.findChild<QLineEdit*>("id_1024")->setText(m_folder.path());
            auto* kinds = folder.findChild<QComboBox*>("id_1026");
            kinds->setCurrentIndex(kinds->findData(kind));
            folder.accept();
            return folder.result();
        });
    }

    CString m_source;
    CString m_output;
    // What one continuous print keeps: no printer, whatever the machine
    // has, so that each drawing prints to its PDF file; no answer yet for
    // existing PDF files.
    CZumeoView::PrintRun m_run;
};

TEST_F(ConvertFileTest, DrawingBecomesAnOwnDrawingFileAndTheDocumentEmpties) {
    EXPECT_EQ(m_view.ConvertFileWorker(m_source, m_output, false), CZumeoView::kConverted);
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_EQ(CCommonDoc::GetFileKind(OutputFile()), 1);
    EXPECT_TRUE(m_document.m_objects.IsEmpty());
    EXPECT_TRUE(m_document.m_drawingPath.IsEmpty());
    EXPECT_EQ(m_document.m_openState, CZumeoDoc::kOpenNew);

    CZumeoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(OutputFile().c_str()));
    EXPECT_EQ(reopened.m_objects.GetCount(), ObjectsOfOpening("twin_basic.sfc"));
}

struct OverwriteCase {
    const char* name;
    bool overwriteAll;
    // The answer to the question, 0 when none may be asked.
    int answer;
    CZumeoView::ConvertResult result;
    bool replaced;
};

void PrintTo(const OverwriteCase& c, std::ostream* os) {
    *os << c.name;
}

class OverwriteTest : public ConvertFileTest,
                      public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteTest, ExistingOutputIsReplacedOnlyWhenAllowed) {
    WriteOldOutput();
    if (GetParam().answer != 0)
        m_dialogs.Answer(GetParam().answer);
    EXPECT_EQ(m_view.ConvertFileWorker(m_source, m_output, GetParam().overwriteAll),
              GetParam().result);
    if (GetParam().answer == 0) {
        EXPECT_TRUE(m_dialogs.Messages().empty());
    } else {
        ASSERT_EQ(m_dialogs.Messages().size(), 1u);
        EXPECT_EQ(m_dialogs.Messages()[0].text,
                  OutputFile() + CString(Cp932::FromUtf8(" は既に存在します。\n上書きしますか？")));
        EXPECT_EQ(m_dialogs.Messages()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    }
    EXPECT_EQ(ReadBytes(OutputFile()) != OldOutput(), GetParam().replaced);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OverwriteTest,
    ::testing::Values(OverwriteCase{"Yes", false, IDYES, CZumeoView::kConverted, true},
                      OverwriteCase{"No", false, IDNO, CZumeoView::kSkipped, false},
                      OverwriteCase{"Cancel", false, IDCANCEL, CZumeoView::kCancelled, false},
                      OverwriteCase{"OverwriteAll", true, 0, CZumeoView::kConverted, true}),
    [](const ::testing::TestParamInfo<OverwriteCase>& info) { return info.param.name; });

TEST_F(ConvertFileTest, UnreadableDrawingIsNoConversion) {
    const CString broken = CopyFixture("sxf", "no_sheet.sfc", "broken.sfc");
    EXPECT_EQ(m_view.ConvertFileWorker(broken, m_output, false), CZumeoView::kFailed);
    EXPECT_FALSE(FileExists(m_output + "broken.zmd"));
    EXPECT_TRUE(m_document.m_objects.IsEmpty());
}

TEST_F(ConvertFileTest, MendedOutputFolderWithoutSeparatorHoldsTheFile) {
    EXPECT_EQ(m_view.ConvertFileWorker(m_source, PathOf("out"), false), CZumeoView::kConverted);
    EXPECT_EQ(CCommonDoc::GetFileKind(OutputFile()), 1);
    EXPECT_FALSE(FileExists(PathOf("outplan.zmd")));
}

// The command's two dialogs over the view's worker: a refused overwrite of
// the first file stops the batch before the second.
TEST_F(ConvertFileTest, RefusedOverwriteStopsTheBatch) {
    CopyFixture("sxf", "twin_basic.sfc", "plan2.sfc");
    WriteOldOutput();
    int listResult = -1;
    AnswerFolderWithItsDrawings(kSxfKind);
    m_dialogs.AnswerDialog([&](QDialog& dialog) {
        auto& list = static_cast<CBatchConvListDlg&>(dialog);
        list.findChild<QLineEdit*>("id_1026")->setText(m_output.ToFilePath());
        list.findChild<QCheckBox*>("id_1122")->setChecked(false);
        m_dialogs.Answer(IDYES);
        m_dialogs.Answer(IDCANCEL);
        list.OnStart();
        listResult = list.result();
        return listResult;
    });
    m_view.OnBatchConvert();
    EXPECT_EQ(listResult, 0);
    EXPECT_EQ(ReadBytes(OutputFile()), OldOutput());
    EXPECT_FALSE(FileExists(m_output + "plan2.zmd"));
    EXPECT_EQ(m_dialogs.DialogsShown(), 2);
}

TEST_F(ConvertFileTest, DrawingWithItemsLeftOutConvertsSilentlyAndSaysSo) {
    const CString partial = CopyFixture("sxf", "left_out.sfc", "part.sfc");
    EXPECT_EQ(m_view.ConvertFileWorker(partial, m_output, false),
              CZumeoView::kConvertedWithLeftOut);
    EXPECT_EQ(CCommonDoc::GetFileKind(m_output + "part.zmd"), 1);
    EXPECT_EQ(m_view.PrintFileWorker(partial, m_run), CZumeoView::PrintResult::kPrintedWithLeftOut);
    EXPECT_TRUE(FileExists(PathOf("part.pdf")));
    EXPECT_TRUE(m_dialogs.Messages().empty());
    // What the workers left untold does not reach the next opening.
    ASSERT_EQ(m_view.OpenDrawing(m_source), 1);
    EXPECT_TRUE(m_dialogs.Messages().empty());
}

// A DXF drawing cut off in the middle opened as if whole, and its own
// drawing was written from the part: it opens as a part, the message says
// on which line its file ends, and no own drawing is written of it; the
// printing of a file counts it among the drawings with items left out.
TEST_F(ConvertFileTest, DxfDrawingCutShortIsAPartWhereverItIsRead_Mended) {
    QFile sample(QStringLiteral(ZUMEO_TEST_DATA "/../../samples/sample.dxf"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray whole = sample.readAll();
    // Cut after a line's end: the file ends on the line before the cut.
    const QByteArray cut = whole.left(whole.indexOf('\n', whole.size() * 2 / 3) + 1);
    const CString path =
        WriteDrawing("cut.dxf", std::span(reinterpret_cast<const BYTE*>(cut.data()), cut.size()));

    ASSERT_EQ(m_view.OpenDrawing(path), 1);
    EXPECT_FALSE(m_document.m_objects.IsEmpty());
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text,
              CString::FromUtf8(("「cut.dxf」はファイルが " + std::to_string(cut.count('\n')) +
                                 " 行目で途中で終わっています（終わりの印 EOF がありません）。\n"
                                 "読み込めたところまでを表示します。\n"
                                 "一部だけの図面はZumeoのオリジナルデータに変換できません。")
                                    .c_str()));
    EXPECT_TRUE(m_document.m_partial);
    EXPECT_FALSE(m_document.CanConvert());
    EXPECT_FALSE(m_document.ConvertToOwnDocument());
    m_settings.m_saveConfirm = 1;
    m_dialogs.Answer(IDYES);
    EXPECT_TRUE(m_document.QueryCloseDrawing(m_settings));
    EXPECT_FALSE(FileExists(PathOf("cut.zmd")));

    EXPECT_EQ(m_view.ConvertFileWorker(path, m_output, false), CZumeoView::kFailed);
    EXPECT_FALSE(FileExists(m_output + "cut.zmd"));
    EXPECT_EQ(m_view.PrintFileWorker(path, m_run), CZumeoView::PrintResult::kPrintedWithLeftOut);
    EXPECT_EQ(m_dialogs.Messages().size(), 1u);
}

// The early end is one of the items counted: the others are told beside it.
TEST_F(ConvertFileTest, DrawingCutShortWithOtherItemsLeftOutTellsBoth) {
    CZumeoDoc::TellLeftOut(3, CString::FromFilePath(QStringLiteral("図面.dxf")));
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text,
              CString::FromUtf8("「図面.dxf」はファイルが途中で終わっています"
                                "（終わりの印 EOF がありません）。\n"
                                "読み込めたところまでを表示します。\n"
                                "一部だけの図面はZumeoのオリジナルデータに変換できません。\n") +
                  LeftOutMessage(2));
}

// A batch tells nothing per file: the drawing with items left out is named
// in the list's report when the loop ends.
TEST_F(ConvertFileTest, BatchNamesTheDrawingWithItemsLeftOutWhenItEnds) {
    CopyFixture("sxf", "left_out.sfc", "part.sfc");
    AnswerFolderWithItsDrawings(kSxfKind);
    m_dialogs.AnswerDialog([&](QDialog& dialog) {
        auto& list = static_cast<CBatchConvListDlg&>(dialog);
        list.findChild<QLineEdit*>("id_1026")->setText(m_output.ToFilePath());
        m_dialogs.Answer(IDYES);
        list.OnStart();
        return list.result();
    });
    m_view.OnBatchConvert();
    EXPECT_EQ(CCommonDoc::GetFileKind(m_output + "part.zmd"), 1);
    EXPECT_EQ(CCommonDoc::GetFileKind(OutputFile()), 1);
    // The question to start, then the report.
    ASSERT_EQ(m_dialogs.Messages().size(), 2u);
    EXPECT_EQ(m_dialogs.Messages()[1].text, CString::FromUtf8(kLeftOutReportUtf8) + "\npart.sfc");
}

TEST_F(ConvertFileTest, ContinuousPrintOfOneFilePrintsItAndEmptiesTheDocument) {
    // The layer bar is told each time: the loaded drawing's layers, then none.
    int layerBarRefreshes = 0;
    m_view.SetLayerBarRefresh([&] { ++layerBarRefreshes; });
    // The orientation and range are chosen per drawing; the user's own come
    // back.
    m_settings.m_printLandscape = 5;
    m_settings.m_printRange = 0;
    EXPECT_EQ(m_view.PrintFileWorker(m_source, m_run), CZumeoView::PrintResult::kPrinted);
    EXPECT_EQ(m_settings.m_printLandscape, 5);
    EXPECT_EQ(m_settings.m_printRange, 0);
    EXPECT_EQ(layerBarRefreshes, 2);
    EXPECT_TRUE(FileExists(PathOf("plan.pdf")));
    EXPECT_TRUE(m_document.m_objects.IsEmpty());
    EXPECT_EQ(m_document.m_openState, CZumeoDoc::kOpenNew);
}

TEST_F(ConvertFileTest, ContinuousPrintPassesOverAnUnreadableFile) {
    const CString broken = CopyFixture("sxf", "no_sheet.sfc", "broken.sfc");
    EXPECT_EQ(m_view.PrintFileWorker(broken, m_run), CZumeoView::PrintResult::kNotPrinted);
    EXPECT_FALSE(FileExists(PathOf("broken.pdf")));
}

// Without a printer the page goes to a PDF file beside the drawing; a file
// that cannot be written there is no print.
TEST_F(ConvertFileTest, MendedContinuousPrintThatCannotWriteItsFileIsNoPrint) {
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("plan.pdf")));
    m_run.existing = CZumeoView::ExistingOutput::kOverwrite;
    EXPECT_EQ(m_view.PrintFileWorker(m_source, m_run), CZumeoView::PrintResult::kNotPrinted);
    EXPECT_TRUE(m_document.m_objects.IsEmpty());
}

// A file of another kind where the PDF or the own drawing would go keeps
// its bytes, and the user is told which and why.
TEST_F(ConvertFileTest, ContinuousPrintLeavesAFileThatIsNoPdf) {
    const std::string_view dxf = "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";
    WriteBytes(PathOf("plan.pdf"), std::vector<BYTE>(dxf.begin(), dxf.end()));
    m_run.existing = CZumeoView::ExistingOutput::kOverwrite;
    EXPECT_EQ(m_view.PrintFileWorker(m_source, m_run), CZumeoView::PrintResult::kNotPrinted);
    EXPECT_EQ(ReadBytes(PathOf("plan.pdf")), std::vector<BYTE>(dxf.begin(), dxf.end()));
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text,
              CString::FromUtf8("「plan.pdf」はPDF ファイルではないため上書きできません。\n"
                                "ファイルは保存されていません。"));
}

TEST_F(ConvertFileTest, BatchConversionLeavesAFileThatIsNoOwnDrawing) {
    const std::vector<BYTE> other = {'o', 'l', 'd'};
    WriteBytes(OutputFile(), other);
    EXPECT_EQ(m_view.ConvertFileWorker(m_source, m_output, true), CZumeoView::kFailed);
    EXPECT_EQ(ReadBytes(OutputFile()), other);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text,
              CString::FromUtf8("「plan.zmd」はオリジナルデータではないため上書きできません。\n"
                                "ファイルは保存されていません。"));
}

// Converted beside itself, a drawing writes its own drawing file: the one
// file of the drawing a conversion is for.
TEST_F(ConvertFileTest, BatchConversionBesideTheDrawingWritesItsOwnDrawing) {
    EXPECT_EQ(m_view.ConvertFileWorker(m_source, PathOf(""), true), CZumeoView::kConverted);
    EXPECT_EQ(CCommonDoc::GetFileKind(PathOf("plan.zmd")), 1);
    EXPECT_TRUE(m_dialogs.Messages().empty());
}

// Mended: batch conversion and continuous printing take drawings of every
// name by their extension, and name their output after them.
class NamedFileWorkerTest : public ConvertFileTest,
                            public ::testing::WithParamInterface<FileNameCase> {};

TEST_P(NamedFileWorkerTest, DwgConvertsAndDxfPrintsUnderItsName_Mended) {
    m_settings.m_converterPath = WriteFolderFormConverter();
    const std::string stem = GetParam().stem;
    const CString dwg = CopyFixture("dxf", "minimal_line.dxf", (stem + ".dwg").c_str());
    EXPECT_EQ(m_view.ConvertFileWorker(dwg, m_output, false), CZumeoView::kConverted)
        << ::testing::PrintToString(m_dialogs.Messages().size());
    EXPECT_EQ(CCommonDoc::GetFileKind(m_output + (stem + ".zmd").c_str()), 1);
    const CString dxf = CopyFixture("dxf", "minimal_line.dxf", (stem + ".Dxf").c_str());
    EXPECT_EQ(m_view.PrintFileWorker(dxf, m_run), CZumeoView::PrintResult::kPrinted);
    EXPECT_TRUE(FileExists(PathOf((stem + ".pdf").c_str())));
    EXPECT_TRUE(m_dialogs.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Names, NamedFileWorkerTest, ::testing::ValuesIn(kFileNames),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace

namespace {

// ---- A PDF file that stands in for the printer never replaces one that
// is there without the user's word: "はい" overwrites every one, "いいえ"
// passes over that drawing only, "キャンセル" stops.

const char kExistingPdfUtf8[] = "印刷結果の PDF ファイルが既にあります。";

struct ExistingPdfCase {
    const char* name;
    int answer;
    CZumeoView::PrintResult result;
    CZumeoView::ExistingOutput kept;
    bool replaced;
    // Whether the second existing PDF is asked about again.
    bool asksAgain;
};

void PrintTo(const ExistingPdfCase& c, std::ostream* os) {
    *os << c.name;
}

class ExistingPdfTest : public ConvertFileTest,
                        public ::testing::WithParamInterface<ExistingPdfCase> {};

TEST_P(ExistingPdfTest, ContinuousPrintAsksBeforeItReplacesAPdf) {
    const CString signedPdf = PathOf("plan.pdf");
    WriteBytes(signedPdf, OldPdf());
    CopyFixture("sxf", "twin_basic.sfc", "second.sfc");
    WriteBytes(PathOf("second.pdf"), OldPdf());
    m_dialogs.Answer(GetParam().answer);
    EXPECT_EQ(m_view.PrintFileWorker(m_source, m_run), GetParam().result);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_TRUE(
        m_dialogs.Messages()[0].text.ToQString().startsWith(QString::fromUtf8(kExistingPdfUtf8)));
    EXPECT_TRUE(m_dialogs.Messages()[0].text.ToQString().contains(signedPdf.ToFilePath()));
    EXPECT_EQ(m_dialogs.Messages()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(m_run.existing, GetParam().kept);
    EXPECT_EQ(ReadBytes(signedPdf) != OldPdf(), GetParam().replaced);
    if (GetParam().result == CZumeoView::PrintResult::kCancelled)
        return;
    // The next drawing with a PDF: asked again unless every one is to go.
    if (GetParam().asksAgain)
        m_dialogs.Answer(GetParam().answer);
    EXPECT_EQ(m_view.PrintFileWorker(PathOf("second.sfc"), m_run), GetParam().result);
    ASSERT_EQ(m_dialogs.Messages().size(), GetParam().asksAgain ? 2u : 1u);
    if (GetParam().asksAgain) {
        EXPECT_TRUE(
            m_dialogs.Messages()[1].text.ToQString().contains(PathOf("second.pdf").ToFilePath()));
    }
    EXPECT_EQ(ReadBytes(PathOf("second.pdf")) != OldPdf(), GetParam().replaced);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExistingPdfTest,
    ::testing::Values(ExistingPdfCase{"Overwrite", IDYES, CZumeoView::PrintResult::kPrinted,
                                      CZumeoView::ExistingOutput::kOverwrite, true, false},
                      ExistingPdfCase{"Skip", IDNO, CZumeoView::PrintResult::kSkipped,
                                      CZumeoView::ExistingOutput::kAsk, false, true},
                      ExistingPdfCase{"Stop", IDCANCEL, CZumeoView::PrintResult::kCancelled,
                                      CZumeoView::ExistingOutput::kAsk, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole command over a folder holding a PDF: the existing one is
// skipped, and the report names what was skipped and what was written.
TEST_F(ConvertFileTest, ContinuousPrintReportNamesTheSkippedAndTheWritten) {
    CopyFixture("sxf", "twin_basic.sfc", "fresh.sfc");
    WriteBytes(PathOf("plan.pdf"), OldPdf());
    m_dialogs.AnswerDialog([&](QDialog& folder) {
        folder.findChild<QLineEdit*>("id_1024")->setText(m_folder.path());
        auto* kinds = folder.findChild<QComboBox*>("id_1026");
        kinds->setCurrentIndex(kinds->findData(6));
        folder.accept();
        return folder.result();
    });
    m_dialogs.AnswerDialog([&](QDialog& dialog) {
        m_dialogs.Answer(IDYES); // start
        m_dialogs.Answer(IDNO);  // skip the existing PDF
        static_cast<CFileLoopDlg&>(dialog).OnStart();
        return dialog.result();
    });
    m_view.OnContinuousPrint();
    EXPECT_EQ(ReadBytes(PathOf("plan.pdf")), OldPdf());
    EXPECT_TRUE(FileExists(PathOf("fresh.pdf")));
    ASSERT_EQ(m_dialogs.Messages().size(), 3u);
    EXPECT_EQ(m_dialogs.Messages()[2].text,
              CString::FromUtf8("次の図面は PDF ファイルが既にあるため印刷しませんでした。\n"
                                "plan.sfc\n\n次のファイルを書き出しました。\nfresh.pdf"));
}

TEST_F(ConvertFileTest, WriteProtectedPdfIsNoPrintAndStaysAsItWas) {
    WriteBytes(PathOf("plan.pdf"), OldPdf());
    ASSERT_EQ(::chmod(PathOf("plan.pdf").c_str(), 0444), 0);
    m_run.existing = CZumeoView::ExistingOutput::kOverwrite;
    EXPECT_EQ(m_view.PrintFileWorker(m_source, m_run), CZumeoView::PrintResult::kNotPrinted);
    EXPECT_EQ(ReadBytes(PathOf("plan.pdf")), OldPdf());
}

// The run's word on printers holds for each drawing: where it found a
// printer, no PDF file stands in for one, so an existing PDF is neither
// asked about nor touched, whatever the print system would say now.
TEST_F(ConvertFileTest, RunThatFoundAPrinterLeavesAnExistingPdfAlone) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed: the page would reach it";
    WriteBytes(PathOf("plan.pdf"), OldPdf());
    m_run.printerExists = true;
    m_view.PrintFileWorker(m_source, m_run);
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_EQ(m_run.existing, CZumeoView::ExistingOutput::kAsk);
    EXPECT_EQ(ReadBytes(PathOf("plan.pdf")), OldPdf());
    EXPECT_TRUE(CZumeoView::PrintFileOf(m_source, true).IsEmpty());
    EXPECT_EQ(CZumeoView::PrintFileOf(m_source, false), PathOf("plan.pdf"));
}

// After a batch no drawing is open, and the title names none.
TEST_F(ConvertFileTest, BatchLeavesNoDrawingsName) {
    EXPECT_EQ(m_view.ConvertFileWorker(m_source, m_output, false), CZumeoView::kConverted);
    EXPECT_TRUE(m_document.GetPathName().IsEmpty());
    EXPECT_TRUE(m_document.GetTitle().IsEmpty());
}

// ---- Escape held while a batch reads a DXF drawing: the plug-in stops at
// once and hands back what it read, here nothing, as the drawing.

struct EscapeWorkerCase {
    const char* name;
    const char* extension;
    bool existing;
};

void PrintTo(const EscapeWorkerCase& c, std::ostream* os) {
    *os << c.name;
}

class MendedEscapeWorkerTest : public ConvertFileTest,
                               public ::testing::WithParamInterface<EscapeWorkerCase> {
protected:
    ~MendedEscapeWorkerTest() override { CKeyState::Clear(); }
};

TEST_P(MendedEscapeWorkerTest, StoppedReadingIsNeitherWrittenNorPrintedAndStopsTheRun) {
    m_settings.m_converterPath = WriteFolderFormConverter();
    const std::string name = std::string("plan") + GetParam().extension;
    const CString source = CopyFixture("dxf", "minimal_line.dxf", name.c_str());
    if (GetParam().existing) {
        WriteOldOutput();
        WriteBytes(PathOf("plan.pdf"), OldPdf());
    }
    m_run.existing = CZumeoView::ExistingOutput::kOverwrite;
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    EXPECT_EQ(m_view.ConvertFileWorker(source, m_output, true), CZumeoView::kStopBatch);
    EXPECT_EQ(m_view.PrintFileWorker(source, m_run), CZumeoView::PrintResult::kStopped);
    if (GetParam().existing) {
        EXPECT_EQ(ReadBytes(OutputFile()), OldOutput());
        EXPECT_EQ(ReadBytes(PathOf("plan.pdf")), OldPdf());
    } else {
        EXPECT_FALSE(FileExists(OutputFile()));
        EXPECT_FALSE(FileExists(PathOf("plan.pdf")));
    }
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_TRUE(m_document.m_objects.IsEmpty());
    EXPECT_EQ(m_document.m_openState, CZumeoDoc::kOpenNew);
}

INSTANTIATE_TEST_SUITE_P(Routes, MendedEscapeWorkerTest,
                         ::testing::Values(EscapeWorkerCase{"DxfOverExistingFiles", ".dxf", true},
                                           EscapeWorkerCase{"DxfWithoutFiles", ".dxf", false},
                                           EscapeWorkerCase{"DwgOverExistingFiles", ".dwg", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole command over two DXF drawings, the first of which has been
// converted before.
struct EscapeBatchCase {
    const char* name;
    // Escape went down before the batch started; held: it is still down.
    bool pressed;
    bool held;
};

void PrintTo(const EscapeBatchCase& c, std::ostream* os) {
    *os << c.name;
}

class EscapeBatchTest : public ConvertFileTest,
                        public ::testing::WithParamInterface<EscapeBatchCase> {
protected:
    ~EscapeBatchTest() override { CKeyState::Clear(); }
};

TEST_P(EscapeBatchTest, OnlyAReadingEscapeStoppedLeavesTheFilesAsTheyWere) {
    CopyFixture("dxf", "minimal_line.dxf", "plan.dxf");
    CopyFixture("dxf", "minimal_line.dxf", "plan2.dxf");
    WriteOldOutput();
    if (GetParam().pressed) {
        CKeyState::SetKeyDown(VK_ESCAPE, true);
        CKeyState::SetKeyDown(VK_ESCAPE, GetParam().held);
    }
    int listResult = -1;
    int abort = -1;
    AnswerFolderWithItsDrawings(kDxfKind);
    m_dialogs.AnswerDialog([&](QDialog& dialog) {
        auto& list = static_cast<CBatchConvListDlg&>(dialog);
        list.findChild<QLineEdit*>("id_1026")->setText(m_output.ToFilePath());
        m_dialogs.Answer(IDYES);
        list.OnStart();
        listResult = list.result();
        abort = list.m_abort;
        return listResult;
    });
    m_view.OnBatchConvert();
    if (GetParam().held) {
        EXPECT_EQ(listResult, 0) << "the list stays open";
        EXPECT_EQ(abort, 1);
        EXPECT_EQ(ReadBytes(OutputFile()), OldOutput());
        EXPECT_FALSE(FileExists(m_output + "plan2.zmd"));
    } else {
        EXPECT_EQ(listResult, QDialog::Accepted);
        for (const char* name : {"plan.zmd", "plan2.zmd"}) {
            CZumeoDoc converted;
            ASSERT_TRUE(converted.OnOpenDocument((m_output + name).c_str())) << name;
            EXPECT_EQ(converted.m_objects.GetCount(), 1) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, EscapeBatchTest,
                         ::testing::Values(EscapeBatchCase{"NoEscape", false, false},
                                           EscapeBatchCase{"EscapeLetGoBefore", true, false},
                                           EscapeBatchCase{"EscapeHeld", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A drawing another opener holds.

class HeldDrawingTest : public OpenDrawingTest {
protected:
    HeldDrawingTest() {
        m_source = CopyFixture("sxf", "twin_basic.sfc", "plan.sfc");
        m_first.SetSettings(&m_settings);
        EXPECT_EQ(m_first.ImportSxfDrawing(m_source), 1);
        EXPECT_FALSE(m_first.IsReadOnly());
    }

    CString m_source;
    CZumeoDoc m_first;
};

TEST_F(HeldDrawingTest, SecondOpenerIsToldAtOpenAndNotOfferedTheHeldControlFile) {
    ASSERT_EQ(m_view.OpenDrawing(m_source), 1);
    EXPECT_TRUE(m_document.IsHeldElsewhere());
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text,
              CString::FromUtf8("「plan.sfc」は他で開かれているため読み取り専用で開きます。\n"
                                "朱書きは名前を付けて保存できます。"));

    // The first reviewer's save.
    ASSERT_TRUE(m_first.SaveRedlines());
    const std::vector<BYTE> firstSave = ReadBytes(PathOf("plan.zcd"));

    // The save question says why, the proposal is another name, and the
    // held control file chosen anyway is refused.
    m_document.m_redlineModified = 1;
    m_dialogs.Answer(IDYES); // save the changed redlines
    m_dialogs.Answer(IDYES); // under another name
    m_dialogs.AnswerSaveFile(PathOf("plan.zcd").ToFilePath());
    m_dialogs.AnswerSaveFile(PathOf("mine.zcd").ToFilePath());
    EXPECT_TRUE(m_document.SaveModifiedRedlines());
    ASSERT_EQ(m_dialogs.Messages().size(), 4u);
    EXPECT_EQ(m_dialogs.Messages()[2].text,
              CString::FromUtf8("この図面は他で開かれているため朱書きデータを保存できません。\n"
                                "名前を付けて保存しますか？"));
    EXPECT_EQ(m_dialogs.Messages()[3].text,
              CString::FromUtf8("「plan.zcd」は図面を開いている他の人が保存する朱書きファイルのため"
                                "上書きできません。\n別の名前を指定してください。"));
    ASSERT_EQ(m_dialogs.SaveRequests().size(), 2u);
    EXPECT_EQ(m_dialogs.SaveRequests()[0].folder, PathOf("plan_2.zcd").ToFilePath());
    EXPECT_EQ(ReadBytes(PathOf("plan.zcd")), firstSave);
    EXPECT_EQ(CCommonDoc::GetFileKind(PathOf("mine.zcd")), 2);
    EXPECT_EQ(m_document.m_redlineModified, 0);
}

// The held control file named another way than beside the drawing.
struct HeldNameCase {
    const char* name;
    // Whether the folder plays a file system that folds letter case.
    bool folding;
    // Whether the name is taken through a second mount of the folder.
    bool bound;
    const char* chosen;
};

void PrintTo(const HeldNameCase& c, std::ostream* os) {
    *os << c.name;
}

class HeldNameTest : public HeldDrawingTest, public ::testing::WithParamInterface<HeldNameCase> {};

// Save As onto the control file another reviewer holds, by another name of
// it, is refused with words; the file keeps that reviewer's bytes and inode.
TEST_P(HeldNameTest, SaveAsOntoTheHeldControlFileIsRefused) {
    ASSERT_EQ(m_view.OpenDrawing(m_source), 1);
    ASSERT_TRUE(m_document.IsHeldElsewhere());
    ASSERT_TRUE(m_first.SaveRedlines());
    const std::vector<BYTE> firstSave = ReadBytes(PathOf("plan.zcd"));
    struct stat before {};
    ASSERT_EQ(::stat(PathOf("plan.zcd").c_str(), &before), 0);

    QTemporaryDir bound;
    std::optional<BindMount> mount;
    if (GetParam().bound) {
        mount.emplace(m_folder.path(), bound.path());
        if (!mount->IsMounted())
            GTEST_SKIP() << "no bind mount here";
    }
    std::optional<CSameFile::CaseFoldingPlayed> folding;
    if (GetParam().folding)
        folding.emplace();
    const QString chosen =
        (GetParam().bound ? bound.path() : m_folder.path()) + "/" + GetParam().chosen;
    m_document.m_redlineModified = 1;
    m_dialogs.AnswerSaveFile(chosen);
    EXPECT_FALSE(m_document.SaveControlFileAs());

    ASSERT_EQ(m_dialogs.Messages().size(), 2u);
    EXPECT_EQ(m_dialogs.Messages()[1].text.ToQString(),
              QStringLiteral("「") + QString::fromUtf8(GetParam().chosen) +
                  QStringLiteral("」は図面を開いている他の人が保存する朱書きファイルのため"
                                 "上書きできません。\n別の名前を指定してください。"));
    EXPECT_EQ(m_dialogs.SaveRequests().size(), 2u);
    EXPECT_EQ(ReadBytes(PathOf("plan.zcd")), firstSave);
    struct stat after {};
    ASSERT_EQ(::stat(PathOf("plan.zcd").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(m_document.m_redlineModified, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HeldNameTest,
    ::testing::Values(HeldNameCase{"ThroughABindMountOfTheFolder", false, true, "plan.zcd"},
                      HeldNameCase{"InCapitalsWhereCaseFolds", true, false, "PLAN.ZCD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenDrawingTest, ReadOnlyFolderKeepsItsOwnWords) {
    m_document.SetSettings(&m_settings);
    m_document.m_controlPath = PathOf("other.zcd");
    m_document.m_redlineModified = 1;
    m_dialogs.Answer(IDYES);
    m_dialogs.Answer(IDNO);
    EXPECT_TRUE(m_document.SaveModifiedRedlines());
    ASSERT_EQ(m_dialogs.Messages().size(), 2u);
    EXPECT_EQ(m_dialogs.Messages()[1].text,
              CString::FromUtf8("読み取り専用フォルダのため朱書きデータを保存できません。\n"
                                "名前を付けて保存しますか？"));
}

} // namespace

namespace {

// ---- Escape stops a reading: what was read is shown and said to be a
// part, and never becomes an own drawing.

// So many lines that the analysis asks for Escape before their end.
std::vector<BYTE> ManyLines(int count) {
    PorBlockWriter block;
    block.Append(MakeHeader(3003, 1000));
    for (int i = 0; i < count; ++i)
        block.Append(
            MakeNamedLine(("L" + std::to_string(i)).c_str(), {i * 10, 0}, {i * 10, 1000}, "0"));
    block.Append(MakeEnd());
    const auto data = block.Data();
    return {data.begin(), data.end()};
}

class StoppedReadingTest : public OpenDrawingTest {
protected:
    static constexpr int kLines = 5000;
    StoppedReadingTest() {
        m_porPlugIns.Scan(GetProgramDir() + "porplugins");
        m_view.SetPlugIns(&m_porPlugIns);
        m_drawing = WriteDrawing("plan.por", ManyLines(kLines));
    }
    ~StoppedReadingTest() override { CKeyState::Clear(); }

    // Escape is tapped while the drawing is read, or not.
    void TapWhileReading(bool tap) {
        const CString mark = m_drawing + ".tap";
        if (tap)
            WriteBytes(mark, std::vector<BYTE>{'x'});
        else
            QFile::remove(mark.ToFilePath());
    }
    CString OwnDrawing() const { return PathOf("plan.zmd"); }
    // A whole own drawing of the drawing, as an earlier close left it.
    std::vector<BYTE> WriteWholeOwnDrawing() {
        TapWhileReading(false);
        EXPECT_EQ(m_view.ConvertFileWorker(m_drawing, CString::FromFilePath(m_folder.path()), true),
                  CZumeoView::kConverted);
        return ReadBytes(OwnDrawing());
    }

    CPlugInList m_porPlugIns;
    CString m_drawing;
};

TEST_F(StoppedReadingTest, ShowsThePartReadAndSaysSo) {
    TapWhileReading(true);
    ASSERT_EQ(m_view.OpenDrawing(m_drawing), 1);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text,
              CString::FromUtf8("「plan.por」の読み込みを中止しました。\n"
                                "読み込んだ図面の一部だけを表示します。\n"
                                "一部だけの図面はZumeoのオリジナルデータに変換できません。"));
    EXPECT_TRUE(m_document.m_partial);
    EXPECT_GT(m_document.m_objects.GetCount(), 0);
    EXPECT_LT(m_document.m_objects.GetCount(), kLines);
    EXPECT_EQ(m_document.m_drawingPath, m_drawing);
    EXPECT_FALSE(m_document.CanConvert());

    // Read again to its end, it is whole.
    TapWhileReading(false);
    ASSERT_EQ(m_view.OpenDrawing(m_drawing), 1);
    EXPECT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_FALSE(m_document.m_partial);
    EXPECT_EQ(m_document.m_objects.GetCount(), kLines);
}

// A press made before the open belongs to what came before it.
TEST_F(StoppedReadingTest, AnEarlierTapStopsNothing) {
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    CKeyState::SetKeyDown(VK_ESCAPE, false);
    ASSERT_EQ(m_view.OpenDrawing(m_drawing), 1);
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_FALSE(m_document.m_partial);
    EXPECT_EQ(m_document.m_objects.GetCount(), kLines);
}

// Stopped before the first object, the open is as if it never was: the
// drawing open before stays, and the new one's work file is not taken.
TEST_F(OpenDrawingTest, StopBeforeAnyObjectLeavesTheOpenDrawing) {
    const CString first = CopyFixture("dxf", "simple_entities.dxf", "first.dxf");
    ASSERT_EQ(m_view.OpenDrawing(first), 1);
    const auto objects = m_document.m_objects.GetCount();
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    EXPECT_EQ(m_view.OpenDrawing(CopyFixture("dxf", "minimal_line.dxf", "line.dxf")), 0);
    CKeyState::Clear();
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text,
              CString::FromUtf8("「line.dxf」の読み込みを中止しました。"));
    EXPECT_EQ(m_document.m_drawingPath, first);
    EXPECT_EQ(m_document.m_objects.GetCount(), objects);
    EXPECT_FALSE(FileExists(PathOf("line.$$$")));
    EXPECT_TRUE(FileExists(PathOf("first.$$$")));
}

// Escape held as the reading of a converted drawing starts: nothing of it
// is read, so the close that follows has no part of it to write over the
// whole own drawing.
TEST_F(OpenDrawingTest, EscapeHeldAtTheStartLeavesTheOwnDrawingWhole) {
    const CString drawing = CopyFixture("dxf", "simple_entities.dxf", "plan.dxf");
    ASSERT_EQ(m_view.OpenDrawing(drawing), 1);
    ASSERT_TRUE(m_document.ConvertToOwnDocument());
    const std::vector<BYTE> whole = ReadBytes(PathOf("plan.zmd"));
    ASSERT_FALSE(whole.empty());
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    m_view.OpenDrawing(drawing);
    CKeyState::Clear();
    m_settings.m_saveConfirm = 1;
    m_dialogs.Answer(IDYES);
    EXPECT_TRUE(m_document.QueryCloseDrawing(m_settings));
    EXPECT_EQ(ReadBytes(PathOf("plan.zmd")), whole);
}

// Every way an own drawing is written leaves the whole one there alone.
struct WriteContext {
    CZumeoView& view;
    CZumeoDoc& document;
    CDrawDefaults& settings;
    ScriptedDialogs& dialogs;
    CString drawing;
    CString folder;
};

struct PartialWriteCase {
    const char* name;
    // Tries to write the own drawing of the drawing, stopped while read; a
    // question that should not come is answered "はい".
    void (*write)(const WriteContext& context);
};

void PrintTo(const PartialWriteCase& c, std::ostream* os) {
    *os << c.name;
}

class PartialWriteTest : public StoppedReadingTest,
                         public ::testing::WithParamInterface<PartialWriteCase> {};

TEST_P(PartialWriteTest, NeverReplacesAWholeOwnDrawing) {
    const std::vector<BYTE> whole = WriteWholeOwnDrawing();
    ASSERT_FALSE(whole.empty());
    TapWhileReading(true);
    m_settings.m_saveConfirm = 1;
    GetParam().write(WriteContext{m_view, m_document, m_settings, m_dialogs, m_drawing,
                                  CString::FromFilePath(m_folder.path())});
    EXPECT_EQ(ReadBytes(OwnDrawing()), whole);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, PartialWriteTest,
    ::testing::Values(PartialWriteCase{"CloseQuestion",
                                       [](const WriteContext& c) {
                                           ASSERT_EQ(c.view.OpenDrawing(c.drawing), 1);
                                           c.dialogs.Answer(IDYES);
                                           EXPECT_TRUE(c.document.QueryCloseDrawing(c.settings));
                                           EXPECT_EQ(c.document.m_openState,
                                                     CZumeoDoc::kOpenImported);
                                       }},
                      PartialWriteCase{"ConvertCommand",
                                       [](const WriteContext& c) {
                                           ASSERT_EQ(c.view.OpenDrawing(c.drawing), 1);
                                           EXPECT_FALSE(c.document.ConvertToOwnDocument());
                                       }},
                      PartialWriteCase{"Batch",
                                       [](const WriteContext& c) {
                                           c.dialogs.Answer(IDYES);
                                           EXPECT_EQ(
                                               c.view.ConvertFileWorker(c.drawing, c.folder, true),
                                               CZumeoView::kStopBatch);
                                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A drawing whose plug-in cut the placements it could not hold: the part
// that fits opens and is marked as a part, as a stopped reading is, with
// the loss counted and told. It was opened as if whole, and read as cut
// short at its end.
class PlacesTooMuchTest : public OpenDrawingTest {
protected:
    PlacesTooMuchTest() {
        m_porPlugIns.Scan(GetProgramDir() + "porplugins");
        m_view.SetPlugIns(&m_porPlugIns);
        m_drawing = WriteTwoLines("site.por", PorHeader::PlacesTooMuch);
    }

    // A drawing of two lines whose header says four items were left out,
    // and why.
    CString WriteTwoLines(const char* name, LONG partial) {
        PorBlockWriter block;
        PorRecordBuilder header = MakeHeader(3003, 1000);
        header.Set(PorHeader::LeftOut, 4);
        header.Set(PorHeader::Partial, partial);
        block.Append(header);
        block.Append(MakeNamedLine("L1", {0, 0}, {1000, 0}, "0"));
        block.Append(MakeNamedLine("L2", {0, 0}, {0, 1000}, "0"));
        block.Append(MakeEnd());
        return WriteDrawing(name, block.Data());
    }

    CPlugInList m_porPlugIns;
    CString m_drawing;
};

TEST_F(PlacesTooMuchTest, OpensWhatFitsMarkedAsAPartAndSaysSo_Mended) {
    ASSERT_EQ(m_view.OpenDrawing(m_drawing), 1);
    EXPECT_EQ(m_document.m_objects.GetCount(), 2);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text,
              CString::FromUtf8("「site.por」はブロックの配置で、保持できるより多くの要素を"
                                "描いています。\n"
                                "保持できるところまでを表示します。\n"
                                "一部だけの図面はZumeoのオリジナルデータに変換できません。\n") +
                  LeftOutMessage(4));
    EXPECT_TRUE(m_document.m_partial);
    EXPECT_FALSE(m_document.CanConvert());
    EXPECT_FALSE(m_document.ConvertToOwnDocument());
    EXPECT_FALSE(FileExists(PathOf("site.zmd")));

    // Nor does a batch write an own drawing of it.
    const CString output = PathOf("out/");
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("out")));
    EXPECT_EQ(m_view.ConvertFileWorker(m_drawing, output, false), CZumeoView::kFailed);
    EXPECT_FALSE(FileExists(output + "site.zmd"));
    EXPECT_EQ(m_dialogs.Messages().size(), 1u);
}

// ---- An open that runs out of memory is refused in words: what was read
// of it goes, the document is left empty and whole, and the program goes
// on.

struct OutOfMemoryCase {
    const char* name;
    // The object the import runs out of memory at, counted from 1.
    std::size_t object;
};

void PrintTo(const OutOfMemoryCase& c, std::ostream* os) {
    *os << c.name;
}

class OutOfMemoryOpenTest : public StoppedReadingTest,
                            public ::testing::WithParamInterface<OutOfMemoryCase> {
protected:
    ~OutOfMemoryOpenTest() override { CPorBlockImport::FailAllocationAt(0); }

    CString Refusal() const {
        return CString::FromUtf8("読み込みエラー\n") + PathForDisplay(m_drawing) +
               CString::FromUtf8("\nメモリが足りないため読み込めません。");
    }
};

TEST_P(OutOfMemoryOpenTest, IsRefusedInWordsAndTheProgramGoesOn_Mended) {
    const CString first = CopyFixture("dxf", "simple_entities.dxf", "first.dxf");
    ASSERT_EQ(m_view.OpenDrawing(first), 1);
    const auto firstObjects = m_document.m_objects.GetCount();
    CPorBlockImport::FailAllocationAt(GetParam().object);
    EXPECT_EQ(m_view.OpenDrawing(m_drawing), 0);
    CPorBlockImport::FailAllocationAt(0);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text, Refusal());
    // The drawing open before is open again, whole; the document was left
    // empty.
    EXPECT_EQ(m_document.GetPathName(), first);
    EXPECT_EQ(m_document.m_drawingPath, first);
    EXPECT_EQ(m_document.m_objects.GetCount(), firstObjects);
    EXPECT_EQ(m_document.m_openState, CZumeoDoc::kOpenImported);
    EXPECT_FALSE(m_document.m_partial);
    EXPECT_FALSE(FileExists(PathOf("plan.$$$")));

    ASSERT_EQ(m_view.OpenDrawing(m_drawing), 1);
    EXPECT_EQ(m_document.m_objects.GetCount(), kLines);
    EXPECT_EQ(m_dialogs.Messages().size(), 1u);
}

// With nothing open before, the document is left empty and whole.
TEST_P(OutOfMemoryOpenTest, LeavesAnEmptyDocumentWhereNothingWasOpen) {
    CPorBlockImport::FailAllocationAt(GetParam().object);
    EXPECT_EQ(m_view.OpenDrawing(m_drawing), 0);
    CPorBlockImport::FailAllocationAt(0);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text, Refusal());
    EXPECT_TRUE(m_document.m_objects.IsEmpty());
    EXPECT_TRUE(m_document.m_drawOrder.IsEmpty());
    EXPECT_TRUE(m_document.m_layers.IsEmpty());
    EXPECT_TRUE(m_document.GetPathName().IsEmpty());
    EXPECT_TRUE(m_document.m_drawingPath.IsEmpty());
    EXPECT_EQ(m_document.m_openState, CZumeoDoc::kOpenNew);
    EXPECT_FALSE(FileExists(PathOf("plan.$$$")));
}

// A batch conversion that runs out of memory writes nothing and goes on to
// the next file.
TEST_P(OutOfMemoryOpenTest, BatchConversionWritesNothing_Mended) {
    const CString folder = CString::FromFilePath(m_folder.path());
    CPorBlockImport::FailAllocationAt(GetParam().object);
    EXPECT_EQ(m_view.ConvertFileWorker(m_drawing, folder, true), CZumeoView::kFailed);
    CPorBlockImport::FailAllocationAt(0);
    EXPECT_FALSE(FileExists(OwnDrawing()));
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text, Refusal());
    EXPECT_EQ(m_view.ConvertFileWorker(m_drawing, folder, true), CZumeoView::kConverted);
}

INSTANTIATE_TEST_SUITE_P(Objects, OutOfMemoryOpenTest,
                         ::testing::Values(OutOfMemoryCase{"AtTheFirstObject", 1},
                                           OutOfMemoryCase{"HalfWayThrough", 2500},
                                           OutOfMemoryCase{"AtTheLastObject", 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A drawing whose plug-in cut the references nested deeper than it draws:
// the levels it draws open as the whole drawing, and the user is told why
// items are missing. Only their count was told.
class NestsTooDeepTest : public PlacesTooMuchTest {
protected:
    NestsTooDeepTest() { m_drawing = WriteTwoLines("chain.por", PorHeader::NestsTooDeep); }
};

TEST_F(NestsTooDeepTest, SaysTheBlocksNestDeeperThanDrawn_Mended) {
    ASSERT_EQ(m_view.OpenDrawing(m_drawing), 1);
    EXPECT_EQ(m_document.m_objects.GetCount(), 2);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text,
              CString::FromUtf8("「chain.por」はブロックを 64 段より深く入れ子にしているか、"
                                "ブロックが自身を置いています。\n"
                                "64 段までを表示します。\n") +
                  LeftOutMessage(4));
    EXPECT_FALSE(m_document.m_partial);
}

} // namespace
