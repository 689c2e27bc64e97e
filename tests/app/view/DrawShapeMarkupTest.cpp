// Drawing the shape, freehand and image markups with the mouse: the
// freehand stroke follows the drag, and the image tool asks for its picture
// before the click that places it.
#include "ToolFixture.h"
#include "controls/CRecentImageList.h"
#include "image/CRasterImage.h"
#include "markups/CRukFreeCurve.h"
#include "markups/CRukRedImage.h"
#include "markups/CRukRedSquare.h"
#include "platform/mfc/CFile.h"
#include "platform/win/CProfile.h"
#include "tests/entities/ShapeTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempProfile.h"
#include "ui/CRedShapePage.h"
#include "ui/CRedTabCtrl.h"
#include "ui/CRedlineDlg.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QListView>
#include <QTemporaryDir>

#include <vector>

namespace {

// The numbers here go into m_markupKind and BeginRedlineTool to choose the tool. Finished markups
// are looked up by the separate numbers passed to Markups, such as 0x0A, 0x13 and 0x15.
constexpr int kSquareTool = 10;
constexpr int kFreehandTool = 12;
constexpr int kImageTool = 13;

class DrawShapeMarkupTest : public ToolFixture {
protected:
    // Tool mode is set to redline up front, so each Click, Press, Move and Release in the tests
    // goes to the markup tool chosen by m_markupKind.
    DrawShapeMarkupTest() {
        // The classes are found by name; the test links them in.
        EXPECT_NE(RUNTIME_CLASS(CRukFreeCurve), nullptr);
        EXPECT_NE(RUNTIME_CLASS(CRukRedSquare), nullptr);
        EXPECT_NE(RUNTIME_CLASS(CRukRedImage), nullptr);
        m_view.m_toolMode = CZumeoView::kToolRedline;
    }

    // Walks only the document's top-level object list and keeps, in list order, those whose
    // GetKind equals MarkupKind(number). Children of a markup are never counted, and the result is
    // empty when nothing matches.
    std::vector<CRukEntity*> Markups(int number) const {
        std::vector<CRukEntity*> found;
        for (POSITION position = m_document.m_topObjects.GetHeadPosition(); position;) {
            auto* object = static_cast<CRukEntity*>(m_document.m_topObjects.GetNext(position));
            if (object->GetKind() == MarkupKind(number))
                found.push_back(object);
        }
        return found;
    }

    // A 200 x 100 bitmap in the temporary folder, also the newest recent image.
    QString Picture() {
        const QString path = m_folder.filePath(QStringLiteral("picture.bmp"));
        // A 24-bit 200 x 100 raster written through CFile. Its width and height are what the image
        // tool later reports as m_imageWidth and m_imageHeight.
        CRasterImage image;
        EXPECT_EQ(image.Create(200, 100, 24), 1);
        CFile file;
        EXPECT_TRUE(
            file.Open(QFile::encodeName(path).constData(), CFile::modeCreate | CFile::modeWrite));
        image.WriteBmpFile(file);
        file.Close();
        // The stored list is loaded before Add so that entries already in the temporary profile
        // are kept alongside the new path.
        CRecentImageList recent;
        recent.Load();
        recent.Add(CString::FromFilePath(path));
        return path;
    }

    // The image dialog answered with the newest recent image.
    void PickRecentImage() {
        // The answer finds the combo box by its object name. It returns 0 without choosing when
        // the box is missing or empty. Otherwise it emits activated(0) as a user's pick of the
        // first entry would, and returns whatever result the dialog then holds.
        m_dialogs.AnswerDialog([](QDialog& dialog) {
            auto* box = dialog.findChild<QComboBox*>(QStringLiteral("id_1229"));
            if (!box || box->count() == 0)
                return 0;
            box->activated(0);
            return dialog.result();
        });
    }

    // A file of these bytes chosen as the picture: the insert is refused
    // with the one message and no tool is left.
    void ExpectPictureRefused(const QString& name, const QByteArray& bytes) {
        // The ASSERTs here end only this helper, not the calling test. The file is written first,
        // then added to the recent list, so the dialog's first entry is this file.
        const QString path = m_folder.filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        CRecentImageList recent;
        recent.Add(CString::FromFilePath(path));
        PickRecentImage();
        EXPECT_EQ(m_view.InsertImage(), FALSE);
        EXPECT_EQ(m_view.m_pTool, nullptr);
        // Exactly one message is required, so a refusal reported twice fails here as well.
        ASSERT_EQ(m_dialogs.Messages().size(), 1u);
        EXPECT_EQ(m_dialogs.Messages()[0].text, CString::FromUtf8("イメージの読み込みエラー"));
    }

    TempProfile m_profile;
    ScriptedDialogs m_dialogs;
    QTemporaryDir m_folder;
};

TEST_F(DrawShapeMarkupTest, TwoClicksFileARectangleWithOneUndoStep) {
    m_document.m_markupKind = kSquareTool;
    // The second click lands on the first point and must not finish the square: the tool is still
    // live afterwards.
    Click(Pixel(100, 100));
    Click(Pixel(100, 100));
    EXPECT_NE(m_view.m_pTool, nullptr) << "a second point on the first is refused";
    // This click at a different pixel completes the square from two corners. The result holds four
    // points and takes one undo step.
    Click(Pixel(600, 400));
    const std::vector<CRukEntity*> squares = Markups(0x0A);
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(squares[0]->m_points.GetSize(), 4);
    EXPECT_EQ(m_document.m_undo.GetCount(), 1);
}

TEST_F(DrawShapeMarkupTest, FreehandStrokeGrowsWithTheDragAndIsFiledOnRelease) {
    m_document.m_markupKind = kFreehandTool;
    // The press gives the first point and each of the three moves adds one, so the live tool holds
    // 4 points before the release.
    Press(Pixel(100, 100));
    for (const QPoint& at : {Pixel(300, 150), Pixel(500, 400), Pixel(700, 200)})
        Move(at);
    ASSERT_NE(m_view.m_pTool, nullptr);
    EXPECT_EQ(m_view.m_pTool->m_points.GetSize(), 4) << "the press and three moves";
    Release(Pixel(700, 200));
    EXPECT_EQ(m_view.m_pTool, nullptr);
    const std::vector<CRukEntity*> strokes = Markups(0x13);
    ASSERT_EQ(strokes.size(), 1u);
    // A filed stroke is one markup with a single spline child.
    ASSERT_EQ(strokes[0]->GetCount(), 1);
    POSITION position = strokes[0]->GetHeadPosition();
    EXPECT_EQ(strokes[0]->GetNext(position)->GetKind(), kKindSpline);
    EXPECT_EQ(m_document.m_undo.GetCount(), 1);
}

TEST_F(DrawShapeMarkupTest, MendedFreehandClickWithoutADragFilesNothing) {
    m_document.m_markupKind = kFreehandTool;
    // A click is a press and release with no move between. It leaves no tool, no markup, an empty
    // draw order and no undo step.
    Click(Pixel(100, 100));
    EXPECT_EQ(m_view.m_pTool, nullptr);
    EXPECT_TRUE(Markups(0x13).empty());
    EXPECT_TRUE(m_document.m_drawOrder.IsEmpty());
    EXPECT_EQ(m_document.m_undo.GetCount(), 0);
}

TEST_F(DrawShapeMarkupTest, TheImageDialogShowsItsFilesAsThumbnails) {
    const QString picture = m_folder.filePath(QStringLiteral("red.bmp"));
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(picture, "BMP"));
    // The folder is stored under RIMAGE/PATH so the dialog opens on it and lists red.bmp.
    CProfile::WriteProfilePath("RIMAGE", "PATH", CString::FromFilePath(m_folder.path()));
    m_dialogs.AnswerDialog([&picture](QDialog& dialog) {
        const auto* files = dialog.findChild<QListView*>(QStringLiteral("listView"));
        EXPECT_NE(files, nullptr);
        if (!files)
            return 0;
        EXPECT_EQ(files->viewMode(), QListView::IconMode);
        EXPECT_EQ(files->iconSize(), QSize(45, 45));
        // The list reads its folder in the background.
        const auto* model = dialog.findChild<QFileSystemModel*>();
        QColor centre;
        QDeadlineTimer deadline(10000);
        // Polls for up to 10 seconds, processing events in 20 ms slices, until the icon's centre
        // pixel (22, 22 of 45 x 45) reads red.
        while (centre != QColor(Qt::red) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const QIcon icon = model->fileIcon(model->index(picture));
            if (!icon.isNull())
                centre = icon.pixmap(QSize(45, 45)).toImage().pixelColor(22, 22);
        }
        EXPECT_EQ(centre, QColor(Qt::red)) << "the picture in the list's icon";
        // Returning 0 ends the dialog without a pick, so InsertImage gives FALSE after one dialog.
        return 0;
    });
    EXPECT_EQ(m_view.InsertImage(), FALSE);
    EXPECT_EQ(m_dialogs.DialogsShown(), 1);
}

TEST_F(DrawShapeMarkupTest, ImageToolAsksForThePictureAndTheNextClickPlacesIt) {
    // The drawing is 100 units high: the picture is placed 6.25 units high.
    m_document.m_unit = 10;
    m_document.m_markupKind = kImageTool;
    const QString path = Picture();
    PickRecentImage();
    Click(Pixel(100, 100));
    ASSERT_NE(m_view.m_pTool, nullptr);
    const auto* image = dynamic_cast<const CRukRedImage*>(m_view.m_pTool.get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_imagePath.ToFilePath(), path);
    EXPECT_EQ(image->m_imageWidth, 200);
    EXPECT_EQ(image->m_imageHeight, 100);
    EXPECT_DOUBLE_EQ(image->m_placeHeight, 100 * 0.0625);
    EXPECT_EQ(image->m_placeUnit, 10);
    // After the pick, the picture's folder is written back under RIMAGE/PATH with a trailing
    // slash.
    EXPECT_EQ(CProfile::GetProfilePath("RIMAGE", "PATH").ToFilePath(), m_folder.path() + "/");

    Click(Pixel(200, 200));
    EXPECT_EQ(m_view.m_pTool, nullptr);
    const std::vector<CRukEntity*> images = Markups(0x15);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->GetCount(), 2) << "the picture and its border";
    EXPECT_EQ(m_document.m_undo.GetCount(), 1);
    // Undo removes the filed image markup and Redo restores it with both children.
    ASSERT_EQ(m_document.m_undo.Undo(), 1);
    EXPECT_TRUE(Markups(0x15).empty());
    ASSERT_EQ(m_document.m_undo.Redo(), 1);
    ASSERT_EQ(Markups(0x15).size(), 1u);
    EXPECT_EQ(Markups(0x15)[0]->GetCount(), 2);
    EXPECT_TRUE(m_dialogs.Messages().empty());
}

TEST_F(DrawShapeMarkupTest, MendedAPictureWithARefusedStyleIsReportedOnce) {
    // The image tool of the palette takes its first picture; the drawing is
    // read-only here, so the question is answered first.
    Picture();
    // IDYES is scripted before the image pick, in the order the dialogs come up.
    m_dialogs.Answer(IDYES);
    PickRecentImage();
    m_document.m_markupKind = kImageTool;
    m_view.BeginRedlineTool(kImageTool);
    auto* palette = dynamic_cast<CRedlineDlg*>(CRedlinePalette::Current());
    ASSERT_NE(palette, nullptr);
    ASSERT_NE(m_view.m_pTool, nullptr);
    // A right click takes the picture back; the tool stays for the next.
    Send(QEvent::MouseButtonPress, Qt::RightButton, Pixel(100, 100));
    Send(QEvent::MouseButtonRelease, Qt::RightButton, Pixel(100, 100));
    ASSERT_EQ(m_view.m_pTool, nullptr);
    ASSERT_EQ(m_view.m_toolMode, CZumeoView::kToolRedline);
    // 2.12 is typed into the shape page's combo, so the next placement is refused with the one
    // range message shown below.
    palette->TabCtrl()
        ->ShapePage()
        ->findChild<QComboBox*>(QStringLiteral("id_1045"))
        ->setEditText(QStringLiteral("2.12"));
    const std::size_t before = m_dialogs.Messages().size();
    PickRecentImage();
    Click(Pixel(100, 100));
    EXPECT_EQ(m_view.m_pTool, nullptr);
    ASSERT_EQ(m_dialogs.Messages().size(), before + 1);
    EXPECT_EQ(m_dialogs.Messages().back().text,
              CString::FromUtf8("範囲外の線幅です。0.00～2.11の範囲を入力してください。"));
    m_view.CloseRedlinePalette();
    // Flushing DeferredDelete destroys objects queued with deleteLater by closing the palette
    // before the fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DrawShapeMarkupTest, CancelledImageDialogEndsTheTool) {
    m_document.m_markupKind = kImageTool;
    // No answer is scripted, so the one dialog shown ends without a picture and InsertImage gives
    // FALSE; the click after it leaves no tool and no tool mode.
    EXPECT_EQ(m_view.InsertImage(), FALSE);
    EXPECT_EQ(m_dialogs.DialogsShown(), 1);
    Click(Pixel(100, 100));
    EXPECT_EQ(m_view.m_pTool, nullptr);
    EXPECT_EQ(m_view.m_toolMode, CZumeoView::kToolNone);
}

TEST_F(DrawShapeMarkupTest, PictureThatDoesNotLoadIsRefusedWithAMessage) {
    ExpectPictureRefused(QStringLiteral("broken.bmp"), QByteArrayLiteral("not a bitmap"));
}

TEST_F(DrawShapeMarkupTest, MendedPictureWithoutHeightIsRefusedWithAMessage) {
    // A bitmap header of 200 x 0 pixels: nothing to scale the placement by.
    Bytes header;
    // Only the height field is zero; the width field is 200. The rest of the bytes make up a
    // bitmap header.
    header.Byte('B').Byte('M').Long(54).Long(0).Long(54);
    header.Long(40).Long(200).Long(0).Word(1).Word(24).Long(0).Long(0).Long(0).Long(0).Long(0);
    header.Long(0);
    ExpectPictureRefused(QStringLiteral("flat.bmp"),
                         QByteArray(reinterpret_cast<const char*>(header.Get().data()),
                                    static_cast<qsizetype>(header.Get().size())));
}

TEST_F(DrawShapeMarkupTest, MendedPictureGoneBeforeTheClickIsNotFiled) {
    m_document.m_unit = 10;
    m_document.m_markupKind = kImageTool;
    const QString path = Picture();
    PickRecentImage();
    // The picture is chosen and the tool is live before the file is removed, so only the placing
    // click finds it missing.
    ASSERT_EQ(m_view.InsertImage(), TRUE);
    ASSERT_TRUE(QFile::remove(path));
    Click(Pixel(200, 200));
    EXPECT_EQ(m_view.m_pTool, nullptr);
    EXPECT_TRUE(Markups(0x15).empty());
    EXPECT_TRUE(m_document.m_drawOrder.IsEmpty());
    EXPECT_EQ(m_document.m_undo.GetCount(), 0);
    ASSERT_FALSE(m_dialogs.Messages().empty());
    EXPECT_EQ(m_dialogs.Messages().back().text, CString::FromUtf8("読み込みエラー"));
}

} // namespace
