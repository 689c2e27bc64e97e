// Save As of the redlines never writes over the open drawing, its own
// drawing file or its work file, nor over any file that is not a control
// file; a name without an extension is saved as "<name>.zcd".
#include "ImportFixture.h"

#include "platform/win/GlobalMemory.h"
#include "tests/support/TempProfile.h"

#include <QFileInfo>

#include <cstring>
#include <optional>
#include <ostream>
#include <string>

#include <unistd.h>

namespace {

std::optional<QByteArray> Contents(const CString& path) {
    QFile file(path.ToFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// A drawing of two crossing lines.
std::vector<BYTE> TwoLines() {
    PorBlockWriter block;
    block.Append(MakeHeader(3003, 1000));
    block.Append(MakeNamedLine("L1", {0, 0}, {10000, 5000}, "0"));
    block.Append(MakeNamedLine("L2", {0, 5000}, {10000, 0}, "0"));
    block.Append(MakeEnd());
    const auto data = block.Data();
    return {data.begin(), data.end()};
}

// How the drawing came to be open.
enum class Route {
    kImported,  // through a plug-in, whole
    kStopped,   // through a plug-in, stopped by Escape halfway
    kConverted, // imported, then kept as an own drawing file
    kOwnFile,   // an own drawing file opened
};

class SaveAsTest : public ImportFixture {
protected:
    void Open(Route route) {
        switch (route) {
        case Route::kImported:
            ASSERT_EQ(Import("plan.por", TwoLines()), 1);
            break;
        case Route::kStopped: {
            const std::vector<BYTE> bytes = TwoLines();
            const CString path = WriteDrawing("plan.por", bytes);
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
            std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
            GlobalUnlock(block);
            ASSERT_EQ(m_document.ImportBlock(block, PorPlugIn(), path, path, true), 1);
            ASSERT_TRUE(m_document.m_partial);
            break;
        }
        case Route::kConverted:
            ASSERT_EQ(Import("plan.por", TwoLines()), 1);
            ASSERT_TRUE(m_document.ConvertToOwnDocument());
            break;
        case Route::kOwnFile:
            ASSERT_EQ(Import("plan.por", TwoLines()), 1);
            ASSERT_TRUE(m_document.ConvertToOwnDocument());
            ASSERT_TRUE(m_document.OnOpenDocument(PathOf("plan.zmd").c_str()));
            break;
        }
    }

    QString MessageText(std::size_t index) const {
        return index < m_dialogs.Messages().size() ? m_dialogs.Messages()[index].text.ToQString()
                                                   : QString();
    }

    TempProfile m_profile;
};

class SaveAsRefusalTest;

struct RefusedCase {
    const char* name;
    Route route;
    // Makes the file the user names, if it is not the drawing's own; gives
    // the name.
    const char* (*make)(const SaveAsRefusalTest& test);
    // The words that say why, after the file's name in 「」.
    const char* cause;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveAsRefusalTest : public SaveAsTest, public ::testing::WithParamInterface<RefusedCase> {
public:
    CString Path(const char* name) const { return PathOf(name); }
};

// The file keeps its bytes (or stays missing), the user is told which file
// and why, and is asked for another name; cancelling that keeps the redlines
// unsaved and still to be saved.
TEST_P(SaveAsRefusalTest, RefusedWithWordsAndTheFileUntouched) {
    Open(GetParam().route);
    AddRedline();
    const char* name = GetParam().make(*this);
    const CString path = PathOf(name);
    const std::optional<QByteArray> before = Contents(path);
    m_dialogs.AnswerSaveFile(path.ToFilePath());

    EXPECT_FALSE(m_document.SaveControlFileAs());

    EXPECT_EQ(Contents(path), before);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    const QString expected = QStringLiteral("「") + QString::fromUtf8(name) +
                             QStringLiteral("」は") + QString::fromUtf8(GetParam().cause) +
                             QStringLiteral("上書きできません。\n別の名前を指定してください。");
    EXPECT_EQ(MessageText(0), expected);
    EXPECT_EQ(m_dialogs.Messages()[0].type & MB_ICONMASK, UINT{MB_ICONEXCLAMATION});
    EXPECT_EQ(m_dialogs.SaveRequests().size(), 2u);
    EXPECT_EQ(m_document.m_redlineModified, 1);
    EXPECT_EQ(m_document.m_drawOrder.GetCount(), 1);
    EXPECT_FALSE(QFile::exists(PathOf("plan.zcd").ToFilePath()));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, SaveAsRefusalTest,
    ::testing::Values(
        RefusedCase{"ImportedDrawing", Route::kImported,
                    [](const SaveAsRefusalTest&) { return "plan.por"; }, "開いている図面のため"},
        RefusedCase{"DrawingStoppedByEscape", Route::kStopped,
                    [](const SaveAsRefusalTest&) { return "plan.por"; }, "開いている図面のため"},
        RefusedCase{"ConvertedDrawingsSource", Route::kConverted,
                    [](const SaveAsRefusalTest&) { return "plan.por"; }, "開いている図面のため"},
        RefusedCase{"ConvertedOwnDrawing", Route::kConverted,
                    [](const SaveAsRefusalTest&) { return "plan.zmd"; },
                    "開いている図面のオリジナルデータのため"},
        // Not written yet: a control file there would later be taken for
        // the drawing, or be written over by the conversion.
        RefusedCase{"OwnDrawingNotYetWritten", Route::kImported,
                    [](const SaveAsRefusalTest&) { return "plan.zmd"; },
                    "開いている図面のオリジナルデータのため"},
        RefusedCase{"OpenOwnDrawing", Route::kOwnFile,
                    [](const SaveAsRefusalTest&) { return "plan.zmd"; }, "開いている図面のため"},
        RefusedCase{"WorkFile", Route::kImported,
                    [](const SaveAsRefusalTest&) { return "plan.$$$"; },
                    "開いている図面の作業ファイルのため"},
        RefusedCase{"LinkToTheDrawing", Route::kImported,
                    [](const SaveAsRefusalTest& test) {
                        EXPECT_EQ(::symlink("plan.por", test.Path("link.zcd").c_str()), 0);
                        return "link.zcd";
                    },
                    "開いている図面のため"},
        RefusedCase{
            "HardLinkToTheDrawing", Route::kImported,
            [](const SaveAsRefusalTest& test) {
                EXPECT_EQ(::link(test.Path("plan.por").c_str(), test.Path("copy.zcd").c_str()), 0);
                return "copy.zcd";
            },
            "開いている図面のため"},
        RefusedCase{"AnotherDrawing", Route::kImported,
                    [](const SaveAsRefusalTest& test) {
                        WriteBytes(test.Path("other.dxf"), TwoLines());
                        return "other.dxf";
                    },
                    "朱書きファイルではないため"},
        RefusedCase{"AnotherOwnDrawingNamedLikeAControlFile", Route::kImported,
                    [](const SaveAsRefusalTest& test) {
                        const BYTE own[] = {'R', 'u', 'k', 'D', 0x10, 0, 1,    0, 0, 0,
                                            0,   0,   0,   0,   0,    0, 0xE8, 3, 0, 0};
                        WriteBytes(test.Path("old.zcd"), own);
                        return "old.zcd";
                    },
                    "朱書きファイルではないため"},
        RefusedCase{"EmptyFile", Route::kImported,
                    [](const SaveAsRefusalTest& test) {
                        WriteBytes(test.Path("empty.zcd"), {});
                        return "empty.zcd";
                    },
                    "朱書きファイルではないため"}),
    [](const auto& info) { return std::string(info.param.name); });

// After a refusal the next name is taken, with ".zcd" where it has no
// extension; the redlines are then saved.
TEST_F(SaveAsTest, NameWithoutExtensionIsSavedAsAControlFile) {
    Open(Route::kImported);
    AddRedline();
    m_dialogs.AnswerSaveFile(PathOf("plan.por").ToFilePath());
    m_dialogs.AnswerSaveFile(PathOf("mine").ToFilePath());
    EXPECT_TRUE(m_document.SaveControlFileAs());
    EXPECT_EQ(CCommonDoc::GetFileKind(PathOf("mine.zcd")), 2);
    EXPECT_FALSE(QFile::exists(PathOf("mine").ToFilePath()));
    EXPECT_EQ(m_document.m_redlineModified, 0);
    EXPECT_EQ(m_dialogs.Messages().size(), 1u);
}

struct ExtensionCase {
    const char* name;
    const char* chosen;
    const char* saved;
};

void PrintTo(const ExtensionCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveAsExtensionTest : public SaveAsTest,
                            public ::testing::WithParamInterface<ExtensionCase> {};

TEST_P(SaveAsExtensionTest, SavedUnderTheNameWithItsExtension) {
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("v1.2")));
    Open(Route::kImported);
    AddRedline();
    m_dialogs.AnswerSaveFile(PathOf(GetParam().chosen).ToFilePath());
    EXPECT_TRUE(m_document.SaveControlFileAs());
    EXPECT_EQ(CCommonDoc::GetFileKind(PathOf(GetParam().saved)), 2);
    EXPECT_TRUE(m_dialogs.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveAsExtensionTest,
    ::testing::Values(ExtensionCase{"NoExtension", "mine", "mine.zcd"},
                      ExtensionCase{"ControlExtension", "mine.zcd", "mine.zcd"},
                      ExtensionCase{"OtherExtension", "mine.bak", "mine.bak"},
                      ExtensionCase{"DotInAFolderName", "v1.2/mine", "v1.2/mine.zcd"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file dialog asked about "mine" only: the existing "mine.zcd" is
// replaced only when the user says so.
TEST_F(SaveAsTest, AddedExtensionAsksBeforeReplacingAControlFile) {
    Open(Route::kImported);
    AddRedline();
    ASSERT_TRUE(m_document.SaveControlFile(PathOf("mine.zcd")));
    const QByteArray before = *Contents(PathOf("mine.zcd"));
    AddRedline();
    m_dialogs.AnswerSaveFile(PathOf("mine").ToFilePath());
    m_dialogs.Answer(IDNO);
    EXPECT_FALSE(m_document.SaveControlFileAs());
    EXPECT_EQ(Contents(PathOf("mine.zcd")), before);
    EXPECT_EQ(MessageText(0), QStringLiteral("「mine.zcd」は既に存在します。\n上書きしますか？"));
    EXPECT_EQ(m_document.m_redlineModified, 1);

    m_dialogs.AnswerSaveFile(PathOf("mine").ToFilePath());
    m_dialogs.Answer(IDYES);
    EXPECT_TRUE(m_document.SaveControlFileAs());
    EXPECT_NE(Contents(PathOf("mine.zcd")), before);
    EXPECT_EQ(m_document.m_redlineModified, 0);
}

// Another control file, whatever its name, is replaced with the user's word
// given in the file dialog.
TEST_F(SaveAsTest, AnotherControlFileIsReplaced) {
    Open(Route::kImported);
    ASSERT_TRUE(m_document.SaveControlFile(PathOf("old.bak")));
    AddRedline();
    const QByteArray before = *Contents(PathOf("old.bak"));
    m_dialogs.AnswerSaveFile(PathOf("old.bak").ToFilePath());
    EXPECT_TRUE(m_document.SaveControlFileAs());
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_NE(Contents(PathOf("old.bak")), before);
    EXPECT_EQ(CCommonDoc::GetFileKind(PathOf("old.bak")), 2);
}

} // namespace
