// Saving an imported drawing's redlines, converting it to an own drawing
// file, and the questions on closing.
#include "ImportFixture.h"

#include "tests/support/TempProfile.h"

#include <QFileInfo>

#include <string>

namespace {

class SaveAndCloseTest : public ImportFixture {
protected:
    void SetUp() override { ASSERT_EQ(Import("plan.por", OneLine()), 1); }

    // Gives the latest scripted message box's text as UTF-8, or an empty string when none was
    // shown, so a missing message fails the comparison instead of reading past an empty list.
    std::string LastMessage() const {
        return m_dialogs.Messages().empty()
                   ? std::string()
                   : m_dialogs.Messages().back().text.ToQString().toStdString();
    }

    // Members are built in declaration order, so the temporary profile exists before m_settings is
    // constructed, the same order the name test keeps with its locals.
    TempProfile m_profile;
    CDrawDefaults m_settings;
};

// The file system names the drawing in UTF-8; the question shows the name.
using SaveAndCloseNameTest = ImportFixture;

// The stem holds spaces and Japanese characters; the single question must end with that stem plus
// ".zmd" in 「」. The queued IDNO lets the close go on without converting.
TEST_F(SaveAndCloseNameTest, TheQuestionShowsAJapaneseDrawingName) {
    TempProfile profile;
    ASSERT_EQ(Import("配管 図 第1版.por", OneLine()), 1);
    CDrawDefaults settings;
    m_dialogs.Answer(IDNO);
    ASSERT_TRUE(m_document.QueryCloseDrawing(settings));
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    const QString text = m_dialogs.Messages()[0].text.ToQString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("「配管 図 第1版.zmd」 に変換しますか？")))
        << text.toStdString();
}

// Yes converts: the document turns into an own file titled "plan.zmd", and m_saveConfirm stays 1
// because the box was left unticked. A fresh document then opens plan.zmd with no plug-in and must
// match the object count and extent width.
TEST_F(SaveAndCloseTest, ImportedDrawingIsConvertedOnCloseAndOpensWithoutItsPlugIn) {
    m_dialogs.Answer(IDYES);
    ASSERT_TRUE(m_document.QueryCloseDrawing(m_settings));
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(LastMessage(), "閉じようとしているデータは、Zumeoのオリジナルデータに変換することで\n"
                             "次回から読み込み速度が速くなります。（元の図面は変更されません）\n"
                             "Zumeoのオリジナルデータ 「plan.zmd」 に変換しますか？");
    EXPECT_EQ(m_dialogs.CheckTexts().back().ToQString().toStdString(),
              "以降、このメッセージを表示しない");
    EXPECT_EQ(m_document.m_openState, CZumeoDoc::kOpenOwnFile);
    EXPECT_EQ(m_document.GetTitle(), CString("plan.zmd"));
    EXPECT_EQ(m_settings.m_saveConfirm, 1);

    CZumeoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(PathOf("plan.zmd").c_str()));
    EXPECT_EQ(reopened.m_objects.GetCount(), m_document.m_objects.GetCount());
    EXPECT_EQ(reopened.m_extent.Width(), m_document.m_extent.Width());
}

// A ticked box with No sets m_saveConfirm to 0, writes no plan.zmd and keeps the import state; the
// second close asks nothing, so the count stays at one message.
TEST_F(SaveAndCloseTest, TickedBoxAndNoStopsTheOfferAndWritesNothing) {
    m_dialogs.Answer(IDNO);
    m_dialogs.AnswerCheck(TRUE);
    ASSERT_TRUE(m_document.QueryCloseDrawing(m_settings));
    EXPECT_EQ(m_settings.m_saveConfirm, 0);
    EXPECT_FALSE(QFile::exists(PathOf("plan.zmd").ToFilePath()));
    EXPECT_EQ(m_document.m_openState, CZumeoDoc::kOpenImported);
    ASSERT_TRUE(m_document.QueryCloseDrawing(m_settings));
    EXPECT_EQ(m_dialogs.Messages().size(), 1u);
}

// Cancel makes QueryCloseDrawing return false, and no own drawing file is left behind.
TEST_F(SaveAndCloseTest, CancelInTheConversionKeepsTheDrawingOpen) {
    m_dialogs.Answer(IDCANCEL);
    EXPECT_FALSE(m_document.QueryCloseDrawing(m_settings));
    EXPECT_FALSE(QFile::exists(PathOf("plan.zmd").ToFilePath()));
}

// With m_saveConfirm at 0 no conversion is offered, so the only question is the yes/no/cancel
// redline save; yes clears m_redlineModified. Importing the same drawing again finds the saved
// redline, one entry in m_drawOrder.
TEST_F(SaveAndCloseTest, ModifiedRedlinesAreAskedForAndSaved) {
    m_settings.m_saveConfirm = 0;
    AddRedline();
    m_dialogs.Answer(IDYES);
    ASSERT_TRUE(m_document.QueryCloseDrawing(m_settings));
    EXPECT_EQ(LastMessage(), "朱書きは変更されています。保存しますか？");
    EXPECT_EQ(m_dialogs.Messages().back().type, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(m_document.m_redlineModified, 0);

    // The saved redline comes back with the drawing.
    CZumeoDoc reopened;
    ASSERT_EQ(reopened.ImportByPlugin(PorPlugIn(), PathOf("plan.por")), 1);
    EXPECT_EQ(reopened.m_drawOrder.GetCount(), 1);
}

// Cancel keeps the drawing open; No then closes it, writes no plan.zcd and leaves
// m_redlineModified at 1.
TEST_F(SaveAndCloseTest, AnswersToTheSaveQuestion) {
    m_settings.m_saveConfirm = 0;
    AddRedline();
    m_dialogs.Answer(IDCANCEL);
    EXPECT_FALSE(m_document.QueryCloseDrawing(m_settings));
    m_dialogs.Answer(IDNO);
    EXPECT_TRUE(m_document.QueryCloseDrawing(m_settings));
    EXPECT_FALSE(QFile::exists(PathOf("plan.zcd").ToFilePath()));
    EXPECT_EQ(m_document.m_redlineModified, 1);
}

// Saving an import writes the redlines to plan.zcd, which GetFileKind reports as 2, without
// showing any message.
TEST_F(SaveAndCloseTest, CtrlSOnAnImportWritesTheControlFile) {
    AddRedline();
    EXPECT_TRUE(m_document.OnFileSave());
    EXPECT_EQ(CCommonDoc::GetFileKind(PathOf("plan.zcd")), 2);
    EXPECT_TRUE(m_dialogs.Messages().empty());
}

// Conversion moves the path name to plan.zmd, of kind 1, and closing it afterwards shows no
// message.
TEST_F(SaveAndCloseTest, ConvertCommandMakesTheImportAnOwnDrawing) {
    ASSERT_TRUE(m_document.CanConvert());
    EXPECT_TRUE(m_document.ConvertToOwnDocument());
    EXPECT_EQ(m_document.m_openState, CZumeoDoc::kOpenOwnFile);
    EXPECT_EQ(m_document.GetPathName(), PathOf("plan.zmd"));
    EXPECT_EQ(CCommonDoc::GetFileKind(PathOf("plan.zmd")), 1);
    // Closing an own drawing offers no conversion.
    EXPECT_TRUE(m_document.QueryCloseDrawing(m_settings));
    EXPECT_TRUE(m_dialogs.Messages().empty());
}

// Mended: the own drawing file's save result was ignored, and the document
// took the file's name even when nothing was written.
TEST_F(SaveAndCloseTest, MendedFailedConversionLeavesTheImportAsItWas) {
    // Something that is not a file stands where the own drawing would go.
    ASSERT_TRUE(QDir().mkpath(PathOf("plan.zmd").ToFilePath()));
    // A folder standing at plan.zmd makes the save fail; the document keeps its import state and
    // the plan.por path, and the folder stays in place.
    EXPECT_FALSE(m_document.ConvertToOwnDocument());
    EXPECT_EQ(m_document.m_openState, CZumeoDoc::kOpenImported);
    EXPECT_EQ(m_document.GetPathName(), PathOf("plan.por"));
    EXPECT_TRUE(QFileInfo(PathOf("plan.zmd").ToFilePath()).isDir());
}

// With the work file removed, CanConvert is false, and closing asks nothing at all.
TEST_F(SaveAndCloseTest, ReadOnlyDrawingCannotBeConverted) {
    m_document.RemoveWorkFile();
    EXPECT_FALSE(m_document.CanConvert());
    EXPECT_TRUE(m_document.QueryCloseDrawing(m_settings));
    EXPECT_TRUE(m_dialogs.Messages().empty());
}

} // namespace
