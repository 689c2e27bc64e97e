// A whole ".sfc" text: table codes, groups and their members.

#include "platform/sxf/CSfcDocument.h"
#include "platform/sxf/CSfcParameters.h"
#include "tests/support/SfcText.h"
#include "tests/support/ThreadReads.h"
#include "tests/support/WatchedPipe.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count; g++ ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

using SfcText::Feature;

// The bytes the heap holds for the program now.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer the count comes from its allocator, which serves the program's
    // allocations.
    return __sanitizer_get_current_allocated_bytes();
#else
    // Large blocks are mapped apart from the arena.
    const struct mallinfo2 info = mallinfo2();
    // uordblks counts bytes in use in the arena and hblkhd those in separately mapped blocks;
    // freed memory counts in neither.
    return info.uordblks + info.hblkhd;
#endif
}

// Codes of one table kind, in the order the table holds them.
std::vector<int> Codes(const CSfcDocument& document, int kind) {
    std::vector<int> codes;
    for (const CSfcTableEntry& entry : document.Tables().Entries(kind)) {
        codes.push_back(entry.code);
    }
    return codes;
}

// Ids of the features the document gives for one group, in its order.
std::vector<int> Ids(CSfcDocument& document, const CSfcAssembly& assembly) {
    std::vector<int> ids;
    for (const CSfcFeature& feature : document.Features(assembly)) {
        ids.push_back(feature.id);
    }
    return ids;
}

// Predefined colours and line types get codes from their names whatever their order, while user
// colours count up from 17 and user line types from 16 in the order written; widths take codes
// from their values, and layers and text fonts count up from 1.
TEST(SfcDocument, PredefinedEntriesKeepTheirCodesAndUserEntriesFollowThem) {
    CSfcDocument document = CSfcDocument::Parse(SfcText::File(
        Feature(1, "pre_defined_colour_feature('\\'cyan\\'')") +
        Feature(2, "user_defined_colour_feature('1','2','3')") +
        Feature(3, "pre_defined_colour_feature('\\'black\\'')") +
        Feature(4, "user_defined_colour_feature('4','5','6')") +
        Feature(5, "pre_defined_font_feature('\\'chain\\'')") +
        Feature(6, "user_defined_font_feature('\\'u\\'','2','(1.0,2.0)')") +
        Feature(7, "width_feature('0.7')") + Feature(8, "width_feature('0.33')") +
        Feature(9, "width_feature('0.13')") + Feature(10, "text_font_feature('\\'ＭＳ 明朝\\'')") +
        Feature(11, "layer_feature('\\'a\\'','1')") + Feature(12, "layer_feature('\\'b\\'','0')")));
    EXPECT_EQ(Codes(document, SxfTablePreColour), (std::vector<int>{7, 1}));
    EXPECT_EQ(Codes(document, SxfTableUserColour), (std::vector<int>{17, 18}));
    EXPECT_EQ(Codes(document, SxfTablePreLineType), (std::vector<int>{8}));
    EXPECT_EQ(Codes(document, SxfTableUserLineType), (std::vector<int>{16}));
    EXPECT_EQ(Codes(document, SxfTableLineWidth), (std::vector<int>{6, 10, 1}));
    EXPECT_EQ(Codes(document, SxfTableTextFont), (std::vector<int>{1}));
    EXPECT_EQ(Codes(document, SxfTableLayer), (std::vector<int>{1, 2}));

    // The user line type keeps its name unquoted, its count and its values; layer 'b' keeps its
    // second parameter 0 as not shown.
    const SxfTableEntry& lineType = document.Tables().Entries(SxfTableUserLineType)[0].entry;
    EXPECT_STREQ(lineType.userLineType.name, "u");
    EXPECT_EQ(lineType.userLineType.count, 2);
    EXPECT_EQ(lineType.userLineType.values[1], 2.0);
    EXPECT_EQ(document.Tables().Entries(SxfTableLayer)[1].entry.layer.shown, 0);
}

TEST(SfcDocument, UnknownNamesWrongEntriesAndEntriesBeyondTheLimitsAreLeftOut) {
    // Left out: 'Black' (names match in case), 'zigzag', a colour component "x", a count of 3 with
    // two values, and a layer with one parameter.
    std::string features = Feature(1, "pre_defined_colour_feature('\\'Black\\'')") +
                           Feature(2, "pre_defined_font_feature('\\'zigzag\\'')") +
                           Feature(3, "user_defined_colour_feature('1','x','3')") +
                           Feature(4, "user_defined_font_feature('\\'u\\'','3','(1.0,2.0)')") +
                           Feature(5, "layer_feature('\\'a\\'')");
    // One layer more than MaxLayers: the first MaxLayers are kept, so the last kept is "L255" and
    // "L256" is dropped.
    for (int i = 0; i < CSfcTables::MaxLayers + 1; ++i) {
        features += Feature(100 + i, "layer_feature('\\'L" + std::to_string(i) + "\\'','1')");
    }
    // Twenty more user line types after the one left out above; only 17 get codes.
    for (int i = 0; i < 20; ++i) {
        features += Feature(1000 + i, "user_defined_font_feature('\\'u\\'','0','()')");
    }
    CSfcDocument document = CSfcDocument::Parse(SfcText::File(features));
    EXPECT_TRUE(document.Tables().Entries(SxfTablePreColour).empty());
    EXPECT_TRUE(document.Tables().Entries(SxfTablePreLineType).empty());
    EXPECT_TRUE(document.Tables().Entries(SxfTableUserColour).empty());
    EXPECT_EQ(document.Tables().Entries(SxfTableLayer).size(),
              static_cast<std::size_t>(CSfcTables::MaxLayers));
    EXPECT_STREQ(document.Tables().Entries(SxfTableLayer).back().entry.layer.name, "L255");
    // Codes 16 to 32 only.
    EXPECT_EQ(document.Tables().Entries(SxfTableUserLineType).size(), 17u);
    // Kinds 0 and 8 are asked for as well and give empty lists.
    EXPECT_TRUE(document.Tables().Entries(0).empty());
    EXPECT_TRUE(document.Tables().Entries(8).empty());
}

// A feature joins the first group written after it, and table statements between them break
// nothing: #10 goes to #20, #30 and #50 to #60, #70 to the sheet #80.
TEST(SfcDocument, FeaturesBelongToTheNextGroupAndTablesStandAnywhere) {
    CSfcDocument document = CSfcDocument::Parse(
        SfcText::File(Feature(10, "polyline_feature('1','1','1','1','2','(0,1)','(0,1)')") +
                      Feature(20, "composite_curve_org_feature('1','1','1','0')") +
                      Feature(30, "line_feature('1','1','1','1','0','0','1','1')") +
                      Feature(40, "layer_feature('\\'a\\'','1')") +
                      Feature(50, "line_feature('1','1','1','1','0','0','1','1')") +
                      Feature(60, "sfig_org_feature('\\'part\\'','4')") +
                      Feature(70, "sfig_locate_feature('0','\\'part\\'','1','2','3','4','5')") +
                      Feature(80, "drawing_sheet_feature('\\'s\\'','9','0','100','200')") +
                      Feature(90, "layer_feature('\\'b\\'','1')") +
                      Feature(100, "line_feature('1','1','1','1','0','0','1','1')")));
    ASSERT_EQ(document.Assemblies(SxfAssemblyCompositeCurve).size(), 1u);
    EXPECT_EQ(Ids(document, document.Assemblies(SxfAssemblyCompositeCurve)[0]),
              (std::vector<int>{10}));
    ASSERT_EQ(document.Assemblies(SxfAssemblySfigOrg).size(), 1u);
    EXPECT_EQ(Ids(document, document.Assemblies(SxfAssemblySfigOrg)[0]),
              (std::vector<int>{30, 50}));
    ASSERT_EQ(document.Assemblies(SxfAssemblySheet).size(), 1u);
    const CSfcAssembly& sheet = document.Assemblies(SxfAssemblySheet)[0];
    // #100 belongs to no group: the last one serves it as a failure.
    ASSERT_EQ(Ids(document, sheet), (std::vector<int>{70, 100}));
    EXPECT_EQ(document.Features(sheet)[1].error, "#100 belongs to no group");
    // The sheet's fifth parameter is its height; the sub-figure placement's seventh is ratioY.
    EXPECT_EQ(std::get<SxfSheetData>(sheet.data).height, 200);
    EXPECT_EQ(Codes(document, SxfTableLayer), (std::vector<int>{1, 2}));
    ASSERT_NE(document.Features(sheet)[0].Get<SxfSfigLocateData>(), nullptr);
    const auto& locate = *document.Features(sheet)[0].Get<SxfSfigLocateData>();
    EXPECT_STREQ(locate.name, "part");
    EXPECT_EQ(locate.ratioY, 5.0);
}

// #20 has one parameter where two are needed, so no sub-figure group is made.
TEST(SfcDocument, AGroupThatCannotBeReadIsLeftOutWithItsMembersAndReported) {
    CSfcDocument document = CSfcDocument::Parse(
        SfcText::File(Feature(10, "line_feature('1','1','1','1','0','0','1','1')") +
                      Feature(20, "sfig_org_feature('\\'part\\'')") +
                      Feature(30, "line_feature('1','1','1','1','0','0','1','1')") +
                      Feature(40, "drawing_sheet_feature('\\'s\\'','9','0','100','200')")));
    EXPECT_TRUE(document.Assemblies(SxfAssemblySfigOrg).empty());
    // The next group reports the group and its members, which are not drawn.
    const CSfcAssembly& sheet = document.Assemblies(SxfAssemblySheet)[0];
    // The failed group comes first, then its member #10 with the group's id in its error, then the
    // sheet's own member #30 with none.
    EXPECT_EQ(Ids(document, sheet), (std::vector<int>{20, 10, 30}));
    EXPECT_NE(document.Features(sheet)[0].error.find("2 parameters expected"), std::string::npos)
        << document.Features(sheet)[0].error;
    EXPECT_EQ(document.Features(sheet)[1].error, "its group #20 cannot be read");
    EXPECT_EQ(document.Features(sheet)[2].error, "");
}

// Features after the last group belong to none and were dropped without a
// word; the last group reports them as failures.
TEST(SfcDocument, FeaturesAfterTheLastGroupAreReportedByIt_Mended) {
    // #30 lacks a parameter and keeps its place with its error; #40 follows the last group; the
    // layer #50 after it still fills the table.
    CSfcDocument document = CSfcDocument::Parse(
        SfcText::File(Feature(10, "line_feature('1','1','1','1','0','0','1','1')") +
                      Feature(20, "drawing_sheet_feature('\\'s\\'','9','0','100','200')") +
                      Feature(30, "line_feature('1','1','1','1','0','0','1')") +
                      Feature(40, "line_feature('1','1','1','1','0','0','1','1')") +
                      Feature(50, "layer_feature('\\'base\\'','1')")));
    const CSfcAssembly& sheet = document.Assemblies(SxfAssemblySheet)[0];
    ASSERT_EQ(Ids(document, sheet), (std::vector<int>{10, 30, 40}));
    EXPECT_EQ(document.Features(sheet)[0].error, "");
    EXPECT_NE(document.Features(sheet)[1].error.find("8 parameters expected"), std::string::npos)
        << document.Features(sheet)[1].error;
    EXPECT_EQ(document.Features(sheet)[2].error, "#40 belongs to no group");
    EXPECT_EQ(Codes(document, SxfTableLayer), (std::vector<int>{1}));
}

// A last group that cannot be read has no next group to report it and its
// members: the group read before it does.
TEST(SfcDocument, ALastGroupThatCannotBeReadIsReportedByTheGroupBefore_Mended) {
    // #30 is the last group and has one parameter too few; the sheet #10 reports it and then its
    // member #20.
    CSfcDocument document = CSfcDocument::Parse(
        SfcText::File(Feature(10, "drawing_sheet_feature('\\'s\\'','9','0','100','200')") +
                      Feature(20, "line_feature('1','1','1','1','0','0','1','1')") +
                      Feature(30, "sfig_org_feature('\\'part\\'')")));
    EXPECT_TRUE(document.Assemblies(SxfAssemblySfigOrg).empty());
    EXPECT_EQ(Ids(document, document.Assemblies(SxfAssemblySheet)[0]), (std::vector<int>{30, 20}));
}

// Features of a file none of whose groups can be read were dropped without
// a word, as if the file held none: the file is refused with the reason.
TEST(SfcDocument, FeaturesNoGroupCanServeRefuseTheFile_Mended) {
    // The sheet has three parameters of five, so no group is read: the line, the circle and the
    // sheet itself make the three features of the message.
    const std::string file =
        SfcText::File(Feature(10, "line_feature('1','1','1','1','0','0','1','1')") +
                      Feature(20, "circle_feature('1','1','1','1','0','0','1')") +
                      Feature(30, "drawing_sheet_feature('\\'s\\'','9','0')"));
    // Parse must throw CSfcError; getting past it marks the test failed.
    try {
        CSfcDocument::Parse(file);
        ADD_FAILURE() << "the file was read";
    } catch (const CSfcError& error) {
        // The message gives the reason and the count of features no group served.
        EXPECT_STREQ(error.what(), "no group can be read: 3 features belong to none");
    }
    // Tables alone are no features: such a file is read, with no assembly.
    CSfcDocument tablesOnly =
        CSfcDocument::Parse(SfcText::File(Feature(10, "layer_feature('\\'a\\'','1')")));
    EXPECT_TRUE(tablesOnly.Assemblies(SxfAssemblySheet).empty());
}

TEST(SfcDocument, WrongFeaturesKeepTheirPlaceWithTheirErrors) {
    CSfcDocument document = CSfcDocument::Parse(
        SfcText::File(Feature(10, "line_feature('1','1','1','1','0','0','1')") +
                      Feature(20, "polyline_feature('1','1','1','1','3','(0,1)','(0,1)')") +
                      Feature(30, "circle_feature('1','1','1','1','0','0','1')") +
                      Feature(40, "line_feature('1','1','1','1','0','0','1','x')") +
                      "/*SXF\r\n#50 line_feature\r\nSXF*/\r\n" +
                      Feature(60, "drawing_sheet_feature('\\'s\\'','9','0','100','200')")));
    const auto features = document.Features(document.Assemblies(SxfAssemblySheet)[0]);
    ASSERT_EQ(features.size(), 5u);
    EXPECT_NE(features[0].error.find("8 parameters expected"), std::string::npos);
    EXPECT_NE(features[1].error.find("vertex count 3"), std::string::npos);
    EXPECT_EQ(features[2].error, "");
    EXPECT_EQ(features[2].typeName, "CIRCLE");
    ASSERT_NE(features[2].DataPointer(), nullptr);
    // DataPointer is cast to the type typeName names; the circle's seventh parameter is its
    // radius.
    EXPECT_EQ(static_cast<const SxfCircleData*>(features[2].DataPointer())->radius, 1.0);
    EXPECT_NE(features[3].error.find("parameter 8 is not a number"), std::string::npos);
    EXPECT_NE(features[4].error.find("line 20"), std::string::npos);
}

TEST(SfcDocument, ANameLongerThanItsBufferIsRefused) {
    // A name as long as SxfShortNameSize makes the placement fail with a limit in its message, and
    // the feature still takes its place.
    const std::string longName(SxfShortNameSize, 'n');
    CSfcDocument document = CSfcDocument::Parse(SfcText::File(
        Feature(10, "sfig_locate_feature('0','\\'" + longName + "\\'','0','0','0','1','1')") +
        Feature(20, "drawing_sheet_feature('\\'s\\'','9','0','100','200')")));
    const auto features = document.Features(document.Assemblies(SxfAssemblySheet)[0]);
    ASSERT_EQ(features.size(), 1u);
    EXPECT_NE(features[0].error.find("at most 256 bytes"), std::string::npos);
}

// Drawings of hundreds of thousands of features must open in the memory of
// an ordinary machine: a read file is held in a few bytes per byte, short
// and long features alike.
TEST(SfcDocument, HoldsADrawingInAFewBytesPerByteOfItsFile) {
    // 2000 rounds of four features each, a line, a polyline, a text and a linear dimension, give
    // 8000 members of the sheet written last.
    constexpr int Rounds = 2000;
    std::string features;
    for (int i = 0; i < Rounds; ++i) {
        const int id = 10 * i;
        features +=
            Feature(id + 1, "line_feature('1','2','1','3','5742.068876','2345.678901',"
                            "'3456.789012','4567.890123')") +
            Feature(id + 2, "polyline_feature('1','2','1','3','4','(0.5,10.25,20.125,30.0625)',"
                            "'(1.5,11.25,21.125,31.0625)')") +
            Feature(id + 3, "text_string_feature('1','2','1','\\'寸法表\\'','10.5','20.25','3.5',"
                            "'10.0','0.5','0.0','0.0','1','1')") +
            Feature(id + 4, "linear_dim_feature('1','2','1','2','0.0','10.0','100.0','10.0','1',"
                            "'0.0','0.0','0.0','2.0','0.0','12.0','1','100.0','0.0','100.0',"
                            "'2.0','100.0','12.0','6','1','0.0','10.0','1.0','6','1','100.0',"
                            "'10.0','1.0','1','1','\\'100\\'','50.0','11.0','3.5','7.5','0.0',"
                            "'0.0','0.0','8','1')");
    }
    const std::string file = SfcText::File(
        features + Feature(10 * Rounds, "drawing_sheet_feature('\\'s\\'','9','0','100','200')"));
    // Only the growth of live heap across Parse counts, so the file string built before is not
    // included.
    const std::size_t before = HeapInUse();
    CSfcDocument document = CSfcDocument::Parse(file);
    const std::size_t held = HeapInUse() - before;
    const auto sheet = document.Features(document.Assemblies(SxfAssemblySheet).at(0));
    // Every member must be read: four per round, none lost or merged.
    ASSERT_EQ(sheet.size(), 4u * Rounds);
    EXPECT_EQ(sheet[sheet.size() - 1].error, "");
    // With 8000 features, the whole document, strings and tables included, must stay below three
    // bytes per byte of file.
    EXPECT_LT(held, 3 * file.size()) << held << " bytes held for a file of " << file.size();
}

// A path that does not exist and text in another format are both refused with CSfcError.
TEST(SfcDocument, LoadRefusesMissingFilesAndOtherFormats) {
    EXPECT_THROW(CSfcDocument::Load("/no/such/file.sfc"), CSfcError);
    EXPECT_THROW(CSfcDocument::Parse("0\r\nSECTION\r\n"), CSfcError);
}

// A pipe would wait for a writer for ever, a device would never end.
TEST(SfcDocument, LoadRefusesAPipeAndADeviceAtOnce_Mended) {
    // Both files sit in a temporary folder: plan.sfc becomes a pipe, and zero.sfc is a symbolic
    // link to /dev/zero.
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/plan.sfc";
    const std::string device = folder.path().toStdString() + "/zero.sfc";
    // symlink must succeed, or the device half of the test would load nothing.
    ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
    {
        WatchedPipe pipe(path);
        ASSERT_TRUE(pipe.Made());
        // The load must throw while the pipe has no writer; Done is called after it, and Waited
        // must then report that the load never waited for a writer.
        EXPECT_THROW(CSfcDocument::Load(path), CSfcError);
        pipe.Done();
        EXPECT_FALSE(pipe.Waited()) << "the load waited for a writer of the pipe";
    }
    // reads records the bytes read from here on, and the load of the device must stay under 4096
    // of them.
    const ThreadReads reads;
    EXPECT_THROW(CSfcDocument::Load(device), CSfcError);
    EXPECT_LT(reads.Bytes(), 4096u) << "the load read the device";
}

} // namespace
