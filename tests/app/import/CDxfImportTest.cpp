#include "ImportFixture.h"

#include "entities/CLineType.h"
#include "entities/CRukArc.h"
#include "entities/CRukDot.h"
#include "entities/CRukEArc.h"
#include "entities/CRukHatch.h"
#include "entities/CRukIFrame.h"
#include "entities/CRukLine.h"
#include "entities/CRukPolygon.h"
#include "platform/win/CKeyState.h"
#include "tests/support/CraftedTiff.h"
#include "tests/support/HostileDxf.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/ThreadReads.h"
#include "tests/support/WatchedPipe.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <unistd.h>

using ::testing::UnorderedElementsAre;

namespace {

class DxfImportTest : public ImportFixture {
protected:
    CString CopyFixture(const char* fixture, const char* name) const {
        return ImportFixture::CopyFixture("dxf", fixture, name);
    }

    template <class T> int Count() const {
        int count = 0;
        for (POSITION position = m_document.m_objects.GetHeadPosition(); position;)
            count += dynamic_cast<const T*>(m_document.m_objects.GetNext(position)) ? 1 : 0;
        return count;
    }
};

TEST_F(DxfImportTest, DrawingOfTheDxfPlugIn) {
    const CString path = CopyFixture("simple_entities.dxf", "plan.dxf");
    ASSERT_EQ(m_document.ImportByPlugin(CZumeoDoc::kDxfLibrary, path), 1);

    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_EQ(Count<CRukLine>(), 5);
    EXPECT_EQ(Count<CRukPolygon>(), 2);
    EXPECT_EQ(Count<CRukDot>(), 1);
    // Circle and arc, ellipse and elliptical arc.
    EXPECT_EQ(Count<CRukCircle>(), 2);
    EXPECT_EQ(Count<CRukArc>(), 1);
    EXPECT_EQ(Count<CRukEllipse>(), 2);
    EXPECT_EQ(Count<CRukEArc>(), 1);
    EXPECT_EQ(Count<CRukHatch>(), 1);
    EXPECT_EQ(m_document.m_objects.GetCount(), 13);
    const auto* first = dynamic_cast<const CRukLine*>(m_document.m_objects.GetHead());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_x1, 10000);
    EXPECT_EQ(first->m_y1, 20000);
    EXPECT_EQ(first->m_x2, 110000);
    EXPECT_EQ(first->m_y2, 70000);
    EXPECT_EQ(first->GetLayerName(), "Walls");

    // Only the layer switched off (negative colour) is stored hidden.
    EXPECT_EQ(AppliedStates(m_document.m_drawingLayers, {"0", "Walls", "Off"}),
              (std::vector<int>{1, 1, 0}));
    // The XLINE and the RAY stay on their layers: no layer without a name.
    // The circle lies on the hidden layer.
    EXPECT_THAT(LayerNames(m_document.m_layers), UnorderedElementsAre("0", "Walls", "Off"));
    EXPECT_EQ(m_document.m_unit, 1000u);
    EXPECT_DOUBLE_EQ(m_document.m_scale, 2.0);
    EXPECT_EQ(m_document.m_scaleMode, 1);
    EXPECT_EQ(m_document.m_lineTypes.GetCount(), 2);

    EXPECT_EQ(m_document.m_controlPath, PathOf("plan.zcd"));
    EXPECT_EQ(m_document.m_ownDocPath, PathOf("plan.zmd"));
    EXPECT_EQ(m_document.m_workPath, PathOf("plan.$$$"));
    EXPECT_TRUE(FileExists(PathOf("plan.$$$")));
}

TEST_F(DxfImportTest, ExtentIsTheDrawingsWithoutASheet) {
    const CString path = CopyFixture("minimal_line.dxf", "line.dxf");
    ASSERT_EQ(m_document.ImportByPlugin(CZumeoDoc::kDxfLibrary, path), 1);
    ASSERT_EQ(m_document.m_objects.GetCount(), 1);
    EXPECT_EQ(m_document.m_extent, (CDocExtent{0, -2000, 1500, 0}));
    EXPECT_DOUBLE_EQ(m_document.m_scaleX, 10000.0 / 2000.0);
    // Sizes of new markups follow the drawing's height in units.
    EXPECT_DOUBLE_EQ(m_document.m_textSize, 2.0 / 76.0);
}

TEST_F(DxfImportTest, SecondImportReplacesTheFirst) {
    ASSERT_EQ(m_document.ImportByPlugin(CZumeoDoc::kDxfLibrary,
                                        CopyFixture("simple_entities.dxf", "plan.dxf")),
              1);
    ASSERT_EQ(m_document.ImportByPlugin(CZumeoDoc::kDxfLibrary,
                                        CopyFixture("minimal_line.dxf", "line.dxf")),
              1);
    EXPECT_EQ(m_document.m_objects.GetCount(), 1);
    EXPECT_THAT(LayerNames(m_document.m_layers), UnorderedElementsAre("0"));
    // The first drawing's work file went with it.
    EXPECT_FALSE(FileExists(PathOf("plan.$$$")));
    EXPECT_TRUE(FileExists(PathOf("line.$$$")));
}

// Escape held as the conversion starts: the plug-in stops before it reads
// a group.
class EscapeHeldImportTest : public DxfImportTest {
protected:
    EscapeHeldImportTest() { CKeyState::SetKeyDown(VK_ESCAPE, true); }
    ~EscapeHeldImportTest() override { CKeyState::Clear(); }
};

// The user stopped the conversion before anything was read: nothing opens,
// no work file is taken, and no read error is shown; the caller tells of
// the stop.
TEST_F(EscapeHeldImportTest, StoppedConversionOpensNothing_Mended) {
    const CString path = CopyFixture("minimal_line.dxf", "line.dxf");
    EXPECT_EQ(m_document.ImportByPlugin(CZumeoDoc::kDxfLibrary, path), 0);
    EXPECT_TRUE(m_document.ReadingStopped());
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_TRUE(m_document.m_objects.IsEmpty());
    EXPECT_TRUE(m_document.m_drawingPath.IsEmpty());
    EXPECT_EQ(m_document.m_openState, CZumeoDoc::kOpenNew);
    EXPECT_FALSE(FileExists(PathOf("line.$$$")));
}

TEST_F(EscapeHeldImportTest, UnreadableDrawingIsStillAReadError) {
    const CString path = CopyFixture("binary_sentinel.dxf", "binary.dxf");
    EXPECT_EQ(m_document.ImportByPlugin(CZumeoDoc::kDxfLibrary, path), 0);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_TRUE(
        m_dialogs.Messages()[0].text.ToQString().startsWith(QStringLiteral("読み込みエラー")));
}

struct SpecialCase {
    const char* name;
    bool drawing; // else the control file is the special one
    bool fifo;    // else a link to /dev/zero
};

// Failures name the case.
void PrintTo(const SpecialCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class SpecialFileTest : public DxfImportTest, public ::testing::WithParamInterface<SpecialCase> {};

// Neither waits for a writer nor reads without end: refused at once with a
// message that names the file.
TEST_P(SpecialFileTest, IsRefusedAtOnceAndNamed_Mended) {
    const CString drawing =
        GetParam().drawing ? PathOf("plan.dxf") : CopyFixture("simple_entities.dxf", "plan.dxf");
    const CString special = GetParam().drawing ? drawing : PathOf("plan.zcd");
    std::optional<WatchedPipe> pipe;
    if (GetParam().fifo) {
        pipe.emplace(special.str());
        ASSERT_TRUE(pipe->Made());
    } else {
        ASSERT_EQ(::symlink("/dev/zero", special.c_str()), 0);
    }
    const ThreadReads reads;
    const int opened = m_document.ImportByPlugin(CZumeoDoc::kDxfLibrary, drawing);
    if (pipe) {
        pipe->Done();
        EXPECT_FALSE(pipe->Waited()) << "the import waited for a writer of the pipe";
    }
    // The drawing and what the plug-in is made of, never the device.
    EXPECT_LT(reads.Bytes(), 1u << 20);
    EXPECT_EQ(opened, GetParam().drawing ? 0 : 1);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_TRUE(m_dialogs.Messages()[0].text.str().ends_with("\n" + special.str()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpecialFileTest,
    ::testing::Values(SpecialCase{"DrawingIsAPipe", true, true},
                      SpecialCase{"DrawingIsALinkToDevZero", true, false},
                      SpecialCase{"ControlFileIsAPipe", false, true},
                      SpecialCase{"ControlFileIsALinkToDevZero", false, false}),
    [](const ::testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

// A drawing crafted against the readers and what opening it leaves out.
struct HostileCase {
    const char* name;
    std::function<std::string()> drawing;
    // A picture of strips sharing their bytes beside it, of that many
    // samples; 0 for none.
    uint16_t pictureSamples;
    bool curvesLeftOut;
};

void PrintTo(const HostileCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

std::string FixtureText(const char* name) {
    std::ifstream file(std::string(ZUMEO_TEST_DATA "/dxf/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string WeightCount(const char* count) {
    std::string text = FixtureText("spline_weight_count.dxf");
    text.replace(text.find("2147483647"), 10, count);
    return text;
}

// The conversion hands over a copy of the picture with each placement; the
// frames of the document hold it once between them.
TEST_F(DxfImportTest, PlacementsOfOnePictureShareIt) {
    const CString path = PathOf("plan.dxf");
    {
        std::ofstream(path.c_str(), std::ios::binary)
            << HostileDxf::PictureDrawing("shared.tif", 4);
    }
    WriteBytes(PathOf("shared.tif"), imagetest::SharedStripTiff(300, 200, 1));
    ASSERT_EQ(m_document.ImportByPlugin(CZumeoDoc::kDxfLibrary, path), 1);
    std::vector<const CRukIFrame*> frames;
    for (POSITION position = m_document.m_objects.GetHeadPosition(); position;)
        if (const auto* frame =
                dynamic_cast<const CRukIFrame*>(m_document.m_objects.GetNext(position)))
            frames.push_back(frame);
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0]->GetImage().GetWidth(), 300);
    for (const CRukIFrame* frame : frames)
        EXPECT_EQ(&frame->GetImage(), &frames[0]->GetImage());
}

class HostileDrawingTest : public DxfImportTest,
                           public ::testing::WithParamInterface<HostileCase> {};

// Each of these once took the program minutes or gigabytes, or was
// undefined. Each opens now within the plug-in's work budgets, which its
// own tests count, and in bounded memory; the curves beyond the drawing's
// budget are counted for the message.
TEST_P(HostileDrawingTest, MendedOpensWithinItsBounds) {
    const CString path = PathOf("plan.dxf");
    { std::ofstream(path.c_str(), std::ios::binary) << GetParam().drawing(); }
    if (GetParam().pictureSamples) {
        const std::vector<unsigned char> tiff =
            imagetest::SharedStripTiff(16384, 16384, GetParam().pictureSamples);
        WriteBytes(PathOf("shared.tif"), tiff);
    }
    const long before = MarkPeakKilobytes();
    ASSERT_EQ(m_document.ImportByPlugin(CZumeoDoc::kDxfLibrary, path), 1);
    EXPECT_LT(PeakKilobytes() - before, 256 * 1024);
    EXPECT_FALSE(m_document.m_objects.IsEmpty());
    EXPECT_EQ(m_document.TakeLeftOut() > 0, GetParam().curvesLeftOut);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, HostileDrawingTest,
    ::testing::Values(
        HostileCase{"SplineWeightCountInt32Max", [] { return WeightCount("2147483647"); }, 0,
                    false},
        HostileCase{"SplineWeightCountHundredMillion", [] { return WeightCount("100000000"); }, 0,
                    false},
        HostileCase{"NurbsOfDegree29998",
                    [] { return HostileDxf::Drawing(HostileDxf::Spline("2A", 29998, 30000, 2)); },
                    0, false},
        HostileCase{"HundredCurvesOf3000KnotsAndDegree2997",
                    [] { return HostileDxf::Drawing(HostileDxf::Splines(100, 2997, 3000)); }, 0,
                    false},
        HostileCase{"ManyCurvesOfDegree25",
                    [] { return HostileDxf::Drawing(HostileDxf::Splines(200, 25, 300)); }, 0, true},
        HostileCase{
            "BlockOfACostlyCurvePlaced2000Times",
            [] { return HostileDxf::BlockPlaced(HostileDxf::Spline("2A", 25, 300, 274), 2000); }, 0,
            true},
        HostileCase{
            "HatchOf200CostlySplineEdges",
            [] { return HostileDxf::Drawing(HostileDxf::HatchOfSplineEdges(200, 25, 300)); }, 0,
            true},
        HostileCase{"HatchSplineEdgeOf1e300",
                    [] { return FixtureText("hatch_spline_overflow.dxf"); }, 0, false},
        HostileCase{"GreyTiffOfSharedStrips",
                    [] { return HostileDxf::PictureDrawing("shared.tif"); }, 1, false},
        HostileCase{"ColourTiffOfSharedStrips",
                    [] { return HostileDxf::PictureDrawing("shared.tif"); }, 3, false},
        HostileCase{"BlocksFannedOutThirtyLevelsNeverPlaced",
                    [] { return HostileDxf::BlockTree(30, 2, 1, 0); }, 0, false},
        HostileCase{"BlocksFannedOutJustUnderTheBudget",
                    [] { return HostileDxf::BlockTree(17, 2, 1, 1); }, 0, false},
        HostileCase{"BlockOfAThousandLinesPlacedFourHundredNinetyNineTimes",
                    [] { return HostileDxf::BlockTree(0, 1, 1000, 499); }, 0, false}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::function<std::string()> drawing;
    // What the plug-in says, in UTF-8, after the read error and the file.
    const char* said;
};

void PrintTo(const RefusedCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class RefusedDrawingTest : public DxfImportTest,
                           public ::testing::WithParamInterface<RefusedCase> {};

// Drawings that hold nothing the program can draw are refused early, and
// the message carries the plug-in's words after the read error and the
// file: the user read only that the file could not be read, and could not
// tell a block bomb from a broken file.
TEST_P(RefusedDrawingTest, IsRefusedWithinItsBoundsAndToldWhy_Mended) {
    const CString path = PathOf("plan.dxf");
    { std::ofstream(path.c_str(), std::ios::binary) << GetParam().drawing(); }
    const long before = MarkPeakKilobytes();
    EXPECT_EQ(m_document.ImportByPlugin(CZumeoDoc::kDxfLibrary, path), 0);
    EXPECT_LT(PeakKilobytes() - before, 256 * 1024);
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    const QString text = m_dialogs.Messages()[0].text.ToQString();
    const QString told = QStringLiteral("読み込みエラー\n") + path.ToQString() + QLatin1Char('\n') +
                         QString::fromUtf8(GetParam().said);
    EXPECT_TRUE(text.startsWith(told)) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, RefusedDrawingTest,
    ::testing::Values(RefusedCase{"BlockBombOfSixtyFourLevels",
                                  [] { return HostileDxf::BlockTree(64, 2, 1, 1, false); },
                                  "ブロックの配置で描く要素が多すぎて保持できないため読み込めません"
                                  "（保持できる要素は "},
                      RefusedCase{
                          "BlocksPlacingEachOther",
                          [] {
                              return std::string(
                                  "  0\nSECTION\n  2\nBLOCKS\n"
                                  "  0\nBLOCK\n  2\nA\n  0\nINSERT\n  2\nB\n  0\nENDBLK\n"
                                  "  0\nBLOCK\n  2\nB\n  0\nINSERT\n  2\nA\n  0\nENDBLK\n"
                                  "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
                                  "  0\nINSERT\n  8\n0\n  2\nA\n  0\nENDSEC\n  0\nEOF\n");
                          },
                          "ブロックが終わりなく入れ子になっているため、描ける要素がありません。"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

} // namespace
