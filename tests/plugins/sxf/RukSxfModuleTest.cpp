// The built module as the program loads it, and the pordump tool on it.

#include "SxfTestSupport.h"
#include "platform/mfc/Cp932.h"
#include "platform/win/PlatformWindow.h"
#include "por/PorRecords.h"
#include "tests/support/IconvCount.h"
#include "tests/support/ModuleTestSupport.h"
#include "tests/support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

using PluginTest::BinFolder;
using PluginTest::OwnedBlock;
using PluginTest::Quoted;
using PluginTest::ReadBytes;
using PluginTest::RunPordump;
using SxfTest::DataFolder;
using SxfTest::Feature;

// Gives ModuleTest the file name of the module under test. The tests reach the module through the
// fixture's library handle, Export and GetPorData.
struct RukSxfModuleFile {
    static constexpr const char* kFile = "RukSXF.so";
};
using RukSxfModule = PluginTest::ModuleTest<RukSxfModuleFile>;

// The strings the module returns are compared in their Cp932 form, as FromUtf8 makes them, so the
// module must hand back Cp932 text, not UTF-8.
TEST_F(RukSxfModule, ExportsItsFiveFunctions) {
    ASSERT_TRUE(library) << dlerror();
    EXPECT_EQ(Export<int (*)()>("VP_Config")(), 0);
    EXPECT_STREQ(Export<const char* (*)()>("VP_GetVersion")(),
                 Cp932::FromUtf8("Zumeo SXF(sfc/p21) 取り込みDLL version 3.0").c_str());
    EXPECT_STREQ(Export<const char* (*)()>("VP_GetFilterExt")(), "*.sfc;*.p21");
    EXPECT_STREQ(Export<const char* (*)()>("VP_GetFilterComment")(),
                 Cp932::FromUtf8("SXF ファイル").c_str());
}

// The settings file must sit in the bin folder next to the module, under the module's name with
// the extension .ini.
TEST_F(RukSxfModule, TheSettingsFileLiesBesideTheModule) {
    EXPECT_TRUE(std::filesystem::exists(BinFolder() / "RukSXF.ini"));
}

// A zero lock count means the returned block is not left locked. Its dump must match the stored
// curves.dump byte for byte.
TEST_F(RukSxfModule, GivesAMovableSharedBlockEqualToTheDump) {
    ASSERT_TRUE(library) << dlerror();
    const OwnedBlock block = GetPorData((DataFolder() / "curves.sfc").c_str());
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalFlags(block.get()) & GMEM_LOCKCOUNT, 0u);
    EXPECT_EQ(SxfTest::DumpOf(block), ReadBytes(DataFolder() / "curves.dump"));
}

// Each of these gives no block: a null path, a file that does not exist, a file of another kind, a
// dump file and a missing .p21.
TEST_F(RukSxfModule, NoBlockForFilesItCannotConvert) {
    ASSERT_TRUE(library) << dlerror();
    EXPECT_FALSE(GetPorData(nullptr));
    EXPECT_FALSE(GetPorData((DataFolder() / "missing.sfc").c_str()));
    EXPECT_FALSE(GetPorData((DataFolder() / "map.tif").c_str()));
    EXPECT_FALSE(GetPorData((DataFolder() / "curves.dump").c_str()));
    EXPECT_FALSE(GetPorData((DataFolder() / "no_such.p21").c_str()));
}

TEST_F(RukSxfModule, MendedAFileWithoutASheetGivesNoBlock) {
    ASSERT_TRUE(library) << dlerror();
    EXPECT_FALSE(GetPorData((DataFolder() / "no_sheet.sfc").c_str()));
}

// The conversion runs with the temporary folder as the current directory, so a log written there
// would land on the user's out.log and outAP202.log. Both must keep their contents. The directory
// is put back before any check, so a failed expectation cannot leave it changed.
TEST_F(RukSxfModule, MendedAUsersOutLogSurvivesAConversion) {
    ASSERT_TRUE(library) << dlerror();
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    std::ofstream(folder / "out.log") << "mine\n";
    std::ofstream(folder / "outAP202.log") << "mine too\n";
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const OwnedBlock block = GetPorData((DataFolder() / "sheet_only.sfc").c_str());
    // A relative name that is not in the folder, so this call takes the refusal path with the same
    // current directory.
    const OwnedBlock none = GetPorData("drawing.p21");
    std::filesystem::current_path(before);
    EXPECT_TRUE(block);
    EXPECT_EQ(ReadBytes(folder / "out.log"), "mine\n");
    EXPECT_EQ(ReadBytes(folder / "outAP202.log"), "mine too\n");
}

// Sub-figures beyond the bounds once gave no drawing at all, or crashed. The
// placement cut at the depth is counted in the header for the program to
// tell; the plug-in shows nothing, as it may run in a batch.
TEST_F(RukSxfModule, MendedADrawingCutForItsSubFiguresOpensAndCountsWhatWasLeftOut) {
    ASSERT_TRUE(library) << dlerror();
    // Seventy definitions, each placing the one before.
    std::string features = Feature(1, "line_feature('1','1','1','0','0','0','1','1')") +
                           Feature(2, "sfig_org_feature('\\'D0\\'','4')");
    // Each level places the definition one below it and is then defined as the next one. D70 thus
    // nests seventy placements down to D0's line, and the sheet's placement of D70 at feature 1000
    // sits on top of them all.
    for (int level = 1; level <= 70; ++level) {
        features +=
            Feature(level * 10, "sfig_locate_feature('0','\\'D" + std::to_string(level - 1) +
                                    "\\'','0','0','0','1','1')") +
            Feature(level * 10 + 5, "sfig_org_feature('\\'D" + std::to_string(level) + "\\'','4')");
    }
    features += Feature(1000, "sfig_locate_feature('0','\\'D70\\'','0','0','0','1','1')") +
                Feature(1010, "line_feature('1','1','1','0','0','0','5','5')") + SxfTest::Sheet();
    QTemporaryDir dir;
    const std::string path = dir.filePath("deep.sfc").toStdString();
    std::ofstream(path, std::ios::binary) << SfcText::File(features);
    // ScriptedDialogs catches any message box the module would show, so the test can check that
    // none was shown.
    const ScriptedDialogs dialogs;
    const OwnedBlock block = GetPorData(path.c_str());
    ASSERT_TRUE(block);
    const std::vector<PorRecord> records = PluginTest::Records(PluginTest::BlockBytes(block));
    ASSERT_FALSE(records.empty());
    // The header is the block's first record and carries the LeftOut count; here exactly one
    // placement is expected to be left out.
    ASSERT_EQ(records[0].Type(), PorHeader::Type);
    EXPECT_EQ(*records[0].Get(PorHeader::LeftOut), 1);
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(RukSxfModule, AWholeDrawingShowsNoMessage) {
    ASSERT_TRUE(library) << dlerror();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(GetPorData((DataFolder() / "sfig.sfc").c_str()));
    EXPECT_TRUE(dialogs.Messages().empty());
}

// Records every progress message the conversion sends.
class ProgressRecorder : public PlatformWindow {
public:
    // Logs PBM_SETRANGE32 as its range and PBM_SETPOS as its position. Every other message is
    // ignored, and every message returns 0.
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == PBM_SETRANGE32) {
            calls += "range " + std::to_string(wParam) + ".." + std::to_string(lParam) + "; ";
        } else if (message == PBM_SETPOS) {
            calls += std::to_string(wParam) + "; ";
        }
        return 0;
    }
    std::string calls;
};

TEST_F(RukSxfModule, ReportsProgressThroughTheReadAndPerSheetMember) {
    ASSERT_TRUE(library) << dlerror();
    ProgressRecorder progress;
    const OwnedBlock block = GetPorData((DataFolder() / "sfig.sfc").c_str(), &progress);
    ASSERT_TRUE(block);
    // The expected log for sfig.sfc has two phases, each set to range 0..10. The read moves from 0
    // to 8, then the per-sheet-member pass goes from 0 through 5.
    EXPECT_EQ(progress.calls, "range 0..10; 0; 5; 6; 7; 8; range 0..10; 0; 1; 2; 3; 4; 5; ");
}

// A refusal case: the file name, the contents to write or null to leave the file missing, and the
// UTF-8 text the error message must start with.
struct RefusalCase {
    const char* name;
    // The file written under that name, or none for a file that is missing.
    const char* fileName;
    const char* contents;
    // UTF-8; the refusal starts with it.
    const char* said;
};

// Shows the case by its name alone in gtest's output.
void PrintTo(const RefusalCase& refusal, std::ostream* out) {
    *out << refusal.name;
}

class RukSxfRefusal : public RukSxfModule, public ::testing::WithParamInterface<RefusalCase> {};

// The program tells the user why: the plug-in's own words, which were lost.
TEST_P(RukSxfRefusal, SaysWhy_Mended) {
    ASSERT_TRUE(library) << dlerror();
    // VP_GetErrorText is looked up once and read after each GetPorData, as each conversion either
    // sets the text or clears it.
    const auto errorText = Export<const char* (*)()>("VP_GetErrorText");
    ASSERT_TRUE(errorText);
    QTemporaryDir dir;
    const std::string path = dir.filePath(GetParam().fileName).toStdString();
    if (GetParam().contents) {
        std::ofstream(path, std::ios::binary) << GetParam().contents;
    }
    EXPECT_FALSE(GetPorData(path.c_str()));
    ASSERT_TRUE(errorText());
    const std::string said = Cp932::FromUtf8(GetParam().said);
    // Only the prefix is compared, since the missing-file text goes on with details after the
    // opening bracket. On failure the message is printed back in UTF-8.
    EXPECT_EQ(std::string(errorText()).substr(0, said.size()), said) << Cp932::ToUtf8(errorText());
    // A drawing converted after it has nothing to tell.
    EXPECT_TRUE(GetPorData((DataFolder() / "curves.sfc").c_str()));
    // A later successful conversion must clear the error text to null.
    EXPECT_FALSE(errorText());
}

// The .p21 and .txt cases hold the same text. The .p21 one is refused by the ISO-10303-21 reading,
// the .txt one for its extension.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RukSxfRefusal,
    ::testing::Values(
        RefusalCase{"MissingFile", "missing.sfc", nullptr,
                    "SXF ファイルとして読めないため読み込めません（"},
        RefusalCase{"NotAnIsoFile", "drawing.p21", "Hello, world\n",
                    "SXF ファイルとして読めないため読み込めません（not an ISO-10303-21 file）。"},
        RefusalCase{"NotAnSxfName", "drawing.txt", "Hello, world\n",
                    "SXF の図面ではありません（拡張子が .sfc でも .p21 でもありません）。"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A refusal held the file's bytes whole: a megabyte of them took seconds to
// word, and the message box showed them, terminal escapes and all.
TEST_F(RukSxfModule, ARefusalOfALongValueQuotesLittleOfIt_Mended) {
    ASSERT_TRUE(library) << dlerror();
    // About 256 KiB of a pattern of control and high bytes fill one enumeration value. The refusal
    // must stay within 300 bytes and hold no control bytes, and at most 16 KiB may be handed to
    // iconv.
    constexpr std::size_t kValueBytes = 256 * 1024;
    constexpr std::size_t kMaxSaid = 300;
    // The words are converted once, never once per byte of the value.
    constexpr std::size_t kMaxConverted = 16 * 1024;
    std::string value;
    while (value.size() < kValueBytes)
        value += "\x1B[31m\a\xFD\xFE";
    QTemporaryDir dir;
    const std::string path = dir.filePath("drawing.p21").toStdString();
    std::ofstream(path, std::ios::binary)
        << "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 AP202_mode'),'2;1');\r\n"
           "FILE_NAME('T.P21','2026-12-11T03:00:00',(''),(''),'SCADEC_API_Ver3.10$$3.0','t','');"
           "\r\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n#1=A(."
        << value << ".);\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";
    // IconvCount tallies the bytes offered to iconv from here on, so the bound on the conversion's
    // work covers only this GetPorData.
    const IconvCount count;
    EXPECT_FALSE(GetPorData(path.c_str()));
    EXPECT_LE(count.Offered(), kMaxConverted);
    const char* said = Export<const char* (*)()>("VP_GetErrorText")();
    ASSERT_TRUE(said);
    const std::string words(said);
    EXPECT_LE(words.size(), kMaxSaid);
    // No byte below 0x20 and no DEL may remain in the text shown.
    EXPECT_TRUE(std::none_of(words.begin(), words.end(),
                             [](unsigned char c) { return c < 0x20 || c == 0x7F; }));
    // The parser's reason must survive the cutting; on failure the first 300 bytes are printed.
    EXPECT_NE(Cp932::ToUtf8(words).find("is not an enumeration"), std::string::npos)
        << Cp932::ToUtf8(words.substr(0, kMaxSaid));
}

// The library reads a file of tables alone; without a sheet there is no
// drawing to give.
TEST_F(RukSxfModule, ADrawingWithoutASheetIsRefusedForIt_Mended) {
    ASSERT_TRUE(library) << dlerror();
    QTemporaryDir dir;
    const std::string path = dir.filePath("tables.sfc").toStdString();
    // The file's only feature is a layer table entry, so there is no sheet.
    std::ofstream(path, std::ios::binary)
        << SfcText::File(Feature(10, "layer_feature('\\'alone\\'','1')"));
    EXPECT_FALSE(GetPorData(path.c_str()));
    const char* said = Export<const char* (*)()>("VP_GetErrorText")();
    ASSERT_TRUE(said);
    // The whole message is compared here, not a prefix.
    EXPECT_EQ(std::string(said), Cp932::FromUtf8("図面に用紙（シート）がないため読み込めません。"));
}

// Features that belong to no sheet: the library's own words.
TEST_F(RukSxfModule, FeaturesOutsideAnySheetAreRefusedInTheLibrarysWords_Mended) {
    ASSERT_TRUE(library) << dlerror();
    // no_sheet.sfc holds a feature outside any sheet. The library's reason appears inside the
    // module's own wording, counting that one feature.
    EXPECT_FALSE(GetPorData((DataFolder() / "no_sheet.sfc").c_str()));
    const char* said = Export<const char* (*)()>("VP_GetErrorText")();
    ASSERT_TRUE(said);
    EXPECT_EQ(std::string(said),
              Cp932::FromUtf8("SXF ファイルとして読めないため読み込めません（no group can be read: "
                              "1 features belong to none）。"));
}

// Names a fixture: the test converts name.sfc and compares the output with name.dump.
struct FixtureDump {
    const char* name;
};

void PrintTo(const FixtureDump& fixture, std::ostream* out) {
    *out << fixture.name;
}

class SxfFixtureDumps : public ::testing::TestWithParam<FixtureDump> {};

// Run in the fixtures' folder, so the raster image's path is the same
// wherever the sources lie.
TEST_P(SxfFixtureDumps, PordumpPrintsTheDump) {
    const std::string name = GetParam().name;
    // pordump runs with DataFolder as its working directory, so the fixture is named relatively.
    const PluginTest::ToolRun run =
        RunPordump(Quoted(BinFolder() / "RukSXF.so") + " " + name + ".sfc", DataFolder());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, ReadBytes(DataFolder() / (name + ".dump")));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SxfFixtureDumps,
                         ::testing::Values(FixtureDump{"sheet_only"}, FixtureDump{"curves"},
                                           FixtureDump{"sfig"}, FixtureDump{"raster"},
                                           FixtureDump{"arcs"}, FixtureDump{"texts"},
                                           FixtureDump{"fills"}, FixtureDump{"dimensions"}),
                         [](const ::testing::TestParamInfo<FixtureDump>& info) {
                             return std::string(info.param.name);
                         });

// For a drawing the module refuses, pordump prints null and exits with status 1.
TEST(SxfPordump, PrintsNullWithoutASheet) {
    const PluginTest::ToolRun run =
        RunPordump(Quoted(BinFolder() / "RukSXF.so") + " " + Quoted(DataFolder() / "no_sheet.sfc"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "null\n");
}

} // namespace
