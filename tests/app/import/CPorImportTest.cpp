/*
 * Tests importing POR blocks into a CZumeoDoc, mostly through the fixture's Import and the
 * document's plug-in entry points. Each test builds a block record by record with PorRecordBuilder
 * and PorBlockWriter, writes or hands it over, then checks the document's fields, object and layer
 * lists, dialog messages and the files beside the drawing. The parameterized suites cover headers
 * that are refused, which leave the open document as it was with one message; blocks that stop
 * early, which keep what came before the stop; and merges whose target layer depends on the
 * settings. Other tests drive CPorBlockImport directly on a global memory block, or bound the CPU
 * time of a large import and paint.
 */
#include "ImportFixture.h"

#include "app/CPorBlockImport.h"
#include "entities/CDrawnEntitySink.h"
#include "entities/CLinePattern.h"
#include "entities/CLineType.h"
#include "entities/CRukGroup.h"
#include "entities/CRukLine.h"
#include "platform/win/GlobalMemory.h"
#include "tests/support/CpuClock.h"

#include <QProgressBar>

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <ostream>

using ::testing::ElementsAre;

namespace {

// CP932: "DLLのバージョンが不正です。[" and "読み込みエラー".
const char* const kVersionError = "\x44\x4C\x4C\x82\xCC\x83\x6F\x81\x5B\x83\x57\x83\x87\x83\x93"
                                  "\x82\xAA\x95\x73\x90\xB3\x82\xC5\x82\xB7\x81\x42\x5B";
const char* const kReadError = "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x83\x47\x83\x89\x81\x5B";

// Import and the fixture helpers take a byte vector, so this copies the writer's whole data span
// into one.
std::vector<BYTE> Bytes(const PorBlockWriter& block) {
    const auto data = block.Data();
    return {data.begin(), data.end()};
}

class PorImportTest : public ImportFixture {};

TEST_F(PorImportTest, BlockBecomesTheDocument) {
    // Version 3003 is accepted here, while the refused cases below use 2999, 4000 and 5000; unit
    // 100 is read back as m_unit.
    PorRecordBuilder header = MakeHeader(3003, 100);
    header.Set(PorHeader::SheetWidth, 42000);
    header.Set(PorHeader::SheetHeight, 29700);
    header.Set(PorHeader::OriginX, 100);
    header.Set(PorHeader::OriginY, 200);
    // Stored in thousandths: 1500 reads back as a header factor of 1.5.
    header.Set(PorHeader::Factor, 1500);
    PorRecordBuilder scale(PorLineTypeScale::Type);
    // Stored in hundredths: 2000 becomes an m_scale of 20.0.
    scale.Set(PorLineTypeScale::Scale, 2000);
    scale.Set(PorLineTypeScale::Measurement, 0);
    PorRecordBuilder lineType(PorLineType::Type);
    lineType.Set(PorLineType::LineTypeId, 1001);
    // Dash lengths are divided by 10000 on import: 5000, -2500 and 0 become 0.5, -0.25 and 0.0.
    const LONG dashes[] = {5000, -2500, 0};
    lineType.Set(PorLineType::Dashes, dashes);
    PorRecordBuilder group(PorGroup::Type);
    // Members name lines by their names, so A1 and A2 below end up inside this group.
    group.Append(PorGroup::Members, "A1");
    group.Append(PorGroup::Members, "A2");
    group.Set(PorGroup::Name, "G");
    group.Set(PorGroup::Id, "G1");

    PorBlockWriter block;
    block.Append(header);
    block.Append(scale);
    block.Append(lineType);
    block.Append(MakeLayer("Walls", 0));
    block.Append(MakeLayer("0", 1));
    block.Append(MakeNamedLine("A1", {1000, 2000}, {3000, 4000}, "Walls"));
    block.Append(MakeNamedLine("A2", {0, 0}, {500, 500}, "0"));
    block.Append(group);
    block.Append(MakeEnd());
    // Import returns 1 when the block became the document and 0 when it was refused.
    ASSERT_EQ(Import("plan.por", Bytes(block)), 1);

    EXPECT_TRUE(m_dialogs.Messages().empty());
    // The progress bar the import may show is gone once it returns.
    EXPECT_EQ(m_statusBar.findChild<QProgressBar*>(), nullptr);
    EXPECT_EQ(m_document.m_unit, 100u);
    EXPECT_DOUBLE_EQ(m_document.m_scale, 20.0);
    EXPECT_EQ(m_document.m_scaleMode, 0);
    EXPECT_EQ(m_document.m_paperSize.cx, 42000);
    EXPECT_EQ(m_document.m_paperOrigin.y, 200);
    EXPECT_DOUBLE_EQ(m_document.m_headerFactor, 1.5);
    ASSERT_EQ(m_document.m_lineTypes.GetCount(), 1);
    const auto* type = static_cast<const CLineType*>(m_document.m_lineTypes.GetHead());
    EXPECT_EQ(type->m_id, 1001);
    EXPECT_THAT(type->m_dashes, ElementsAre(0.5, -0.25, 0.0));
    EXPECT_NE(m_document.FindLinePattern(1001), nullptr);

    // The two lines and the group are all objects, but only the group is a top object, because
    // both lines are its members.
    ASSERT_EQ(m_document.m_objects.GetCount(), 3);
    const auto* first = dynamic_cast<const CRukLine*>(m_document.m_objects.GetHead());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_x1, 1000);
    EXPECT_EQ(first->m_y2, 4000);
    ASSERT_EQ(m_document.m_topObjects.GetCount(), 1);
    EXPECT_NE(dynamic_cast<const CRukGroup*>(m_document.m_topObjects.GetHead()), nullptr);
    // "walls" gets the same state as "Walls", so the stored states are looked up without regard to
    // case.
    EXPECT_EQ(AppliedStates(m_document.m_drawingLayers, {"Walls", "walls", "0"}),
              (std::vector<int>{0, 0, 1}));
    // The stored states reach the drawing's layers.
    EXPECT_EQ(m_document.GetLayerState("Walls"), 0);
    EXPECT_EQ(m_document.GetLayerState("0"), 1);
    // The sheet, being known, is the extent.
    EXPECT_EQ(m_document.m_extent, (CDocExtent{-100, -200, 41900, 29500}));
    EXPECT_EQ(m_document.m_fullExtent, m_document.m_extent);
    EXPECT_EQ(m_document.m_openState, CZumeoDoc::kOpenImported);
}

TEST_F(PorImportTest, SideFilesAndWorkFileLieBesideTheDrawing) {
    ASSERT_EQ(Import("plan.v2.por", OneLine()), 1);
    EXPECT_EQ(m_document.m_drawingPath, PathOf("plan.v2.por"));
    // Only the last extension is replaced, so the inner ".v2" stays in every side file's name.
    EXPECT_EQ(m_document.m_controlPath, PathOf("plan.v2.zcd"));
    EXPECT_EQ(m_document.m_ownDocPath, PathOf("plan.v2.zmd"));
    EXPECT_EQ(m_document.m_workPath, PathOf("plan.v2.$$$"));
    // The work file is created on disk by the import, not only named.
    EXPECT_TRUE(FileExists(m_document.m_workPath));
    EXPECT_FALSE(m_document.IsReadOnly());
}

TEST_F(PorImportTest, DocumentPathNamesTheDrawingOfAConvertedFile) {
    const CString converted = WriteDrawing("converted.tmp", OneLine());
    const CString original = PathOf("plan.dwg");
    // The converted file is read, but every path is derived from the original name, so the side
    // files are named plan and not converted.
    ASSERT_EQ(m_document.ImportByPluginAs(PorPlugIn(), converted, original), 1);
    EXPECT_EQ(m_document.m_drawingPath, original);
    EXPECT_EQ(m_document.m_controlPath, PathOf("plan.zcd"));
    EXPECT_TRUE(FileExists(PathOf("plan.$$$")));
    EXPECT_EQ(m_document.m_objects.GetCount(), 1);
}

struct RefusedCase {
    const char* name;
    std::vector<BYTE> header;
    const char* message; // the library name and "]" follow the version message
    // True when the message is followed by the plug-in's name and "]"; false when it is followed
    // by a newline and the refused drawing's path.
    bool withLibrary;
};

// Failures name the case, not its bytes.
void PrintTo(const RefusedCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class RefusedBlockTest : public ImportFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedBlockTest, OpenDocumentStaysAsItWas) {
    // A one-line drawing is opened first, so that the refused import has a document to leave
    // unchanged.
    ASSERT_EQ(Import("open.por", OneLine()), 1);
    const CString openPath = m_document.m_drawingPath;

    std::vector<BYTE> block = GetParam().header;
    // The line's layer "other" would add a layer if the block were taken; the layer list check
    // below shows it was not.
    Add(block, MakeNamedLine("X", {0, 0}, {1, 1}, "other").Bytes());
    Add(block, MakeEnd().Bytes());
    EXPECT_EQ(Import("refused.por", block), 0);

    // A block that could not be read names its drawing after the text.
    const CString expected = GetParam().withLibrary
                                 ? CString(GetParam().message) + PorPlugIn() + "]"
                                 : CString(GetParam().message) + "\n" + PathOf("refused.por");
    ASSERT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_dialogs.Messages()[0].text, expected);
    EXPECT_EQ(m_document.m_drawingPath, openPath);
    EXPECT_EQ(m_document.m_objects.GetCount(), 1);
    EXPECT_EQ(LayerNames(m_document.m_layers), (std::vector<std::string>{"0"}));
    EXPECT_FALSE(m_document.IsReadOnly());
    // A refused block leaves no work file beside its drawing.
    EXPECT_FALSE(FileExists(PathOf("refused.$$$")));
}

// The unit defaults to 1000, so only the version varies unless a unit is given.
std::vector<BYTE> Header(LONG version, LONG unit = 1000) {
    const PorRecordBuilder header = MakeHeader(version, unit);
    return {header.Bytes().begin(), header.Bytes().end()};
}

std::vector<BYTE> ShortHeader() {
    // A header record whose size word is 20, holding only its type, size, magic value, version and
    // unit, which is read as a read error.
    return Words({PorHeader::Type, 20, static_cast<LONG>(PorHeader::MagicValue), 3003, 1000});
}

// Both bad versions give the version message with the library name; a zero unit and a short header
// give the read error with the path.
INSTANTIATE_TEST_SUITE_P(
    Headers, RefusedBlockTest,
    ::testing::Values(RefusedCase{"VersionBelow", Header(2999), kVersionError, true},
                      RefusedCase{"VersionAbove", Header(4000), kVersionError, true},
                      RefusedCase{"ZeroUnit", Header(3003, 0), kReadError, false},
                      RefusedCase{"ShortHeader", ShortHeader(), kReadError, false}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

struct StopCase {
    const char* name;
    // The block after the header and the first line.
    std::vector<BYTE> rest;
    // The objects expected after import, counting line A.
    int objects;
};

// Failures name the case, not its bytes.
void PrintTo(const StopCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class StoppedBlockTest : public ImportFixture, public ::testing::WithParamInterface<StopCase> {};

// A block that stops early is imported with what came before the stop.
TEST_P(StoppedBlockTest, RecordsBeforeTheStopAreImported) {
    std::vector<BYTE> block;
    Add(block, MakeHeader().Bytes());
    Add(block, MakeNamedLine("A", {0, 0}, {10, 10}, "0").Bytes());
    Add(block, GetParam().rest);
    // A stop is not an error: the import succeeds and shows no message.
    EXPECT_EQ(Import("stopped.por", block), 1);
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_EQ(m_document.m_objects.GetCount(), GetParam().objects);
}

std::vector<BYTE> SecondLine() {
    const PorRecordBuilder line = MakeNamedLine("B", {0, 0}, {20, 20}, "0");
    return {line.Bytes().begin(), line.Bytes().end()};
}

// Used only to shorten a record; a larger keep would pad it with zero bytes.
std::vector<BYTE> Cut(std::vector<BYTE> bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

// Without an end record, B is still imported (2 objects). A record cut short, a head of 6 bytes, a
// size below the head, an unknown type, zero padding or an end record before B each stop the
// reading, leaving only A.
INSTANTIATE_TEST_SUITE_P(
    Stops, StoppedBlockTest,
    ::testing::Values(StopCase{"NoEndRecord", SecondLine(), 2},
                      StopCase{"TruncatedRecord", Cut(SecondLine(), SecondLine().size() - 5), 1},
                      StopCase{"TruncatedHead", Cut(SecondLine(), 6), 1},
                      StopCase{"SizeBelowHead", Words({PorLine::Type, 4, 0, 0}), 1},
                      StopCase{"UnknownType", Join({Words({40, 8}), SecondLine()}), 1},
                      StopCase{"ZeroPadding", Join({Words({0, 0, 0, 0}), SecondLine()}), 1},
                      StopCase{"AfterEndRecord", Join({MakeEnd().Bytes(), SecondLine()}), 1}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// A line in that many block references, one inside the other.
std::vector<BYTE> LineInReferences(int references) {
    // The innermost entity is an unnamed line on layer "0".
    const PorRecordBuilder line = MakeNamedLine("", {0, 0}, {100, 100}, "0");
    std::vector<BYTE> bytes(line.Bytes().begin(), line.Bytes().end());
    // Each pass wraps what was built so far as the only child of a new insert on layer "0"; zero
    // references returns the bare line.
    for (int level = 0; level < references; ++level) {
        PorRecordBuilder insert(PorInsert::Type);
        insert.Append(PorInsert::Children, bytes);
        insert.Set(PorInsert::Layer, CString("0"));
        bytes.assign(insert.Bytes().begin(), insert.Bytes().end());
    }
    return bytes;
}

// What the plug-in left out and the references nested too deep to build
// are told as one count.
TEST_F(PorImportTest, ReferencesNestedPastTheLimitCountWithThePlugInsLeftOut) {
    PorRecordBuilder header = MakeHeader();
    header.Set(PorHeader::LeftOut, 2);
    PorBlockWriter block;
    block.Append(header);
    block.Append(MakeLayer("0", 1));
    // The outermost and as many below it as may be built, then one more.
    block.Append(LineInReferences(PorInsert::MaxNesting + 1));
    block.Append(LineInReferences(PorInsert::MaxNesting + 2));
    block.Append(LineInReferences(PorInsert::MaxNesting + 3));
    block.Append(MakeEnd());
    ASSERT_EQ(Import("deep.por", Bytes(block)), 1);
    // TakeLeftOut hands over the count and resets it, so a second call gives 0.
    EXPECT_EQ(m_document.TakeLeftOut(), 4u);
    EXPECT_EQ(m_document.TakeLeftOut(), 0u);
}

TEST_F(PorImportTest, LayerNameOutsideTheRecordIsEmpty) {
    // Hidden, so that the state shows which name it has.
    PorRecordBuilder layer = MakeLayer("Walls", 0);
    // Points the name's offset word far past the record's end; the name then reads as empty.
    layer.SetLong(PorLayer::Name.word + 1, 100000); // the name's offset
    PorBlockWriter block;
    block.Append(MakeHeader());
    block.Append(layer);
    block.Append(MakeEnd());
    ASSERT_EQ(Import("layer.por", Bytes(block)), 1);
    // The hidden state lands on the empty name, while "Walls" has none stored and reads as shown.
    EXPECT_EQ(AppliedStates(m_document.m_drawingLayers, {"", "Walls"}), (std::vector<int>{0, 1}));
}

TEST_F(PorImportTest, LargeBlockIsGivenBackWhileItsRecordsBecomeEntities) {
    // More than two steps of the import's giving back.
    constexpr LONG kLines = 160000;
    PorBlockWriter writer;
    writer.Append(MakeHeader());
    writer.Append(MakeLayer("0", 1));
    for (LONG i = 0; i < kLines; ++i)
        writer.Append(MakeNamedLine("", {i, 0}, {i, 100}, "0"));
    writer.Append(MakeEnd());
    // Over 9 MiB of records, so that the block is given back in more than two steps during the
    // run.
    ASSERT_GT(writer.Data().size(), std::size_t{9} << 20);
    HGLOBAL block = writer.ToGlobalBlock();
    ASSERT_NE(block, nullptr);
    const auto* data = static_cast<const BYTE*>(GlobalLock(block));
    // The span reads the locked global memory directly, so the bytes the import clears are seen
    // here.
    const std::span<const BYTE> bytes(data, writer.Data().size());
    const CPorBlockImport import(bytes);
    ASSERT_FALSE(import.Refused());

    import.Run(m_document, CPorBlockImport::Mode::Import, CDrawDefaults(), nullptr, block);

    EXPECT_EQ(m_document.m_unit, 1000u);
    ASSERT_EQ(m_document.m_objects.GetCount(), kLines);
    const auto* last = static_cast<const CRukEntity*>(m_document.m_objects.GetTail());
    EXPECT_EQ(last->m_x1, kLines - 1);
    EXPECT_EQ(last->m_y2, 100);
    // The header and the first megabytes of lines are gone from the block.
    const auto head = bytes.first(std::size_t{8} << 20);
    EXPECT_TRUE(std::all_of(head.begin(), head.end(), [](BYTE b) { return b == 0; }));
    // Unlocked and freed only after the checks, since the span points into the locked memory.
    GlobalUnlock(block);
    GlobalFree(block);
}

// Counts what a pass would draw.
class CountingSink : public CDrawnEntitySink {
public:
    // Counts each entity a pass would draw, ignoring its rectangle and the other arguments.
    void Add(const CRukEntity&, const RECT&, double, BOOL) override { ++m_count; }
    int m_count = 0;
};

// A survey export puts every line on a layer of its own: the import files
// each line on its layer, applies the stored states and paints in time that
// grows with the drawing, not with its square. Nothing counts the layers
// walked: the thread's CPU time stands in, some 0.6 s for the import and a
// few hundredths for a paint with the sanitizers.
TEST_F(PorImportTest, EveryLineOnALayerOfItsOwn) {
    constexpr LONG kLines = 40000;
    const auto name = [](LONG i) { return "Layer" + std::to_string(i); };
    PorBlockWriter writer;
    writer.Append(MakeHeader());
    for (LONG i = 0; i < kLines; ++i)
        writer.Append(MakeLayer(name(i).c_str(), i % 3 == 0 ? 0 : 1));
    for (LONG i = 0; i < kLines; ++i)
        writer.Append(MakeNamedLine("", {i, 0}, {i, 100}, name(i).c_str()));
    writer.Append(MakeEnd());

    auto start = CpuClock::now();
    ASSERT_EQ(Import("survey.por", Bytes(writer)), 1);
    // A generous CPU-time bound: an import that grows with the square of the layer count would
    // exceed it.
    EXPECT_LT(CpuClock::now() - start, std::chrono::seconds(8));

    ASSERT_EQ(LayerNames(m_document.m_layers).size(), static_cast<std::size_t>(kLines));
    POSITION position = m_document.m_layers.GetHeadPosition();
    // Layers keep the order of their records, and each holds exactly its own line, found by x1.
    for (LONG i = 0; i < kLines; ++i) {
        const CRukLayer* layer = m_document.m_layers.GetNext(position);
        ASSERT_EQ(layer->m_name, name(i).c_str()) << i;
        ASSERT_EQ(layer->m_visible, i % 3 == 0 ? 0 : 1) << i;
        ASSERT_EQ(layer->m_entities.GetCount(), 1) << i;
        ASSERT_EQ(static_cast<const CRukEntity*>(layer->m_entities.GetHead())->m_x1, i) << i;
    }

    // Both view orders must paint within the bound and count the same entities.
    for (const int order : {0, 1}) {
        CDrawDefaults settings;
        settings.m_viewOrder = order;
        CountingSink sink;
        start = CpuClock::now();
        // A rectangle wide enough to take in every line.
        m_document.CollectEntities(RECT{-1000000000, -1000000000, 1000000000, 1000000000}, settings,
                                   false, sink);
        EXPECT_LT(CpuClock::now() - start, std::chrono::milliseconds(1000)) << order;
        // The hidden layers are those with i % 3 == 0, (40000 + 2) / 3 = 13334 of them, leaving
        // 26666 lines drawn.
        EXPECT_EQ(sink.m_count, kLines - (kLines + 2) / 3) << order;
    }
}

TEST_F(PorImportTest, LineTypeCountingMoreDashesThanItHoldsIsDropped) {
    PorRecordBuilder lineType(PorLineType::Type);
    lineType.Set(PorLineType::LineTypeId, 1001);
    const LONG dashes[] = {5000, -2500};
    lineType.Set(PorLineType::Dashes, dashes);
    // Overwrites the dash count with 1000000, far more than the two dashes stored, so the record
    // is dropped.
    lineType.SetLong(PorLineType::Dashes.word, 1000000);
    PorBlockWriter block;
    block.Append(MakeHeader());
    block.Append(lineType);
    block.Append(MakeEnd());
    ASSERT_EQ(Import("types.por", Bytes(block)), 1);
    EXPECT_TRUE(m_document.m_lineTypes.IsEmpty());
}

TEST_F(PorImportTest, MissingDrawingChangesNothingSilently) {
    ASSERT_EQ(Import("open.por", OneLine()), 1);
    // A drawing that is not there returns 0 with no message and keeps the open drawing.
    EXPECT_EQ(m_document.ImportByPlugin(PorPlugIn(), PathOf("missing.por")), 0);
    EXPECT_TRUE(m_dialogs.Messages().empty());
    EXPECT_EQ(m_document.m_drawingPath, PathOf("open.por"));
}

struct MergeCase {
    const char* name;
    // 1 sends every merged entity to one layer, the settings' name or, when that is empty, the
    // first layer record's; 0 keeps each entity's own layer, even Green, which has no layer
    // record.
    int layerFlag;
    const char* layerName;
    std::vector<std::string> layers; // of the merged lines
};

// Failures name the case, not its bytes.
void PrintTo(const MergeCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class MergeTest : public ImportFixture, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTest, MergedEntitiesGoToTheChosenLayer) {
    CDrawDefaults settings;
    settings.m_insertLayerFlag = GetParam().layerFlag;
    settings.m_insertLayerName = GetParam().layerName;
    // The settings are given before the base import, so the merge below reads them.
    m_document.SetSettings(&settings);
    ASSERT_EQ(Import("base.por", OneLine()), 1);

    PorBlockWriter block;
    // Unit 10 differs from the base's 1000, which the merge must keep.
    block.Append(MakeHeader(3003, 10));
    block.Append(MakeLayer("Red", 1));
    // Hidden, so that a state stored for it would show.
    block.Append(MakeLayer("Blue", 0));
    block.Append(MakeNamedLine("M1", {0, 0}, {1, 1}, "Blue"));
    block.Append(MakeNamedLine("M2", {0, 0}, {2, 2}, "Green"));
    block.Append(MakeEnd());
    ASSERT_EQ(m_document.MergeByPlugin(PorPlugIn(), WriteDrawing("merge.por", Bytes(block))), 1);

    std::vector<std::string> layers;
    POSITION position = m_document.m_objects.GetHeadPosition();
    // Skips the base drawing's line so that only merged entities are collected.
    m_document.m_objects.GetNext(position); // the base drawing's line
    while (position)
        layers.push_back(static_cast<const CRukEntity*>(m_document.m_objects.GetNext(position))
                             ->GetLayerName()
                             .str());
    EXPECT_EQ(layers, GetParam().layers);
    // The merge keeps the document's drawing, unit and stored layers.
    EXPECT_EQ(m_document.m_drawingPath, PathOf("base.por"));
    EXPECT_EQ(m_document.m_unit, 1000u);
    // Blue is hidden in the merged block, but its stored state stays 1: a merge stores no layer
    // states.
    EXPECT_EQ(AppliedStates(m_document.m_drawingLayers, {"Blue"}), (std::vector<int>{1}));
    EXPECT_TRUE(m_document.m_importLayerName.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Layers, MergeTest,
                         ::testing::Values(MergeCase{"FirstLayerRecord", 1, "", {"Red", "Red"}},
                                           MergeCase{"SettingsName", 1, "Mark", {"Mark", "Mark"}},
                                           MergeCase{"OwnLayers", 0, "Mark", {"Blue", "Green"}}),
                         [](const ::testing::TestParamInfo<MergeCase>& info) {
                             return info.param.name;
                         });

TEST_F(PorImportTest, MergeOfARefusedBlockChangesNothing) {
    ASSERT_EQ(Import("base.por", OneLine()), 1);
    PorBlockWriter block;
    // Version 5000 is refused before the line or the missing end record matter.
    block.Append(MakeHeader(5000));
    block.Append(MakeNamedLine("M1", {0, 0}, {1, 1}, "0"));
    EXPECT_EQ(m_document.MergeByPlugin(PorPlugIn(), WriteDrawing("merge.por", Bytes(block))), 0);
    // The refusal is told once, and the document keeps only its own line.
    EXPECT_EQ(m_dialogs.Messages().size(), 1u);
    EXPECT_EQ(m_document.m_objects.GetCount(), 1);
}

// A redline file's own line types draw dashed like the base drawing's.
TEST_F(PorImportTest, MergedLineTypesGetTheirDashPatterns_Mended) {
    ASSERT_EQ(Import("base.por", OneLine()), 1);
    // The base drawing has no pattern for 1001 before the merge.
    ASSERT_EQ(m_document.FindLinePattern(1001), nullptr);
    PorRecordBuilder lineType(PorLineType::Type);
    lineType.Set(PorLineType::LineTypeId, 1001);
    const LONG dashes[] = {5000, -2500};
    lineType.Set(PorLineType::Dashes, dashes);
    PorBlockWriter block;
    block.Append(MakeHeader());
    block.Append(lineType);
    block.Append(MakeNamedLine("M1", {0, 0}, {1, 1}, "0"));
    block.Append(MakeEnd());
    ASSERT_EQ(m_document.MergeByPlugin(PorPlugIn(), WriteDrawing("merge.por", Bytes(block))), 1);
    const CLinePattern* pattern = m_document.FindLinePattern(1001);
    ASSERT_NE(pattern, nullptr);
    // The pattern holds one element for each of the two dashes in the merged record.
    EXPECT_EQ(pattern->GetCount(), 2);
}

} // namespace
