// ".p21" instances that thousands of others refer to: the organisations of
// a drawing's title block, asked for by every sheet, and a style assignment
// shared by every line. Each is read once, whatever refers to it.

#include "platform/sxf/CSfcDocument.h"
#include "tests/support/CpuClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using std::chrono::milliseconds;

// The writer's header and data section around the given instances.
std::string File(const std::string& data) {
    return "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 AP202_mode'),'2;1');\r\n"
           "FILE_NAME('T.P21','2026-12-11T03:00:00',(' '),(' '),'SCADEC_API_Ver3.10$$3.0','t',"
           "' ');\r\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n"
           "#9010=(NAMED_UNIT(*) PLANE_ANGLE_UNIT() SI_UNIT($,.RADIAN.));\r\n"
           "#9020=(LENGTH_UNIT() NAMED_UNIT(*) SI_UNIT(.MILLI.,.METRE.));\r\n"
           "#9030=(GEOMETRIC_REPRESENTATION_CONTEXT(2) GLOBAL_UNIT_ASSIGNED_CONTEXT((#9010,#9020)) "
           "REPRESENTATION_CONTEXT('ID1','2D'));\r\n"
           "#9040=CARTESIAN_POINT(' ',(0.000000,0.000000));\r\n"
           "#9050=AXIS2_PLACEMENT_2D(' ',#9040,$);\r\n"
           "#9060=PLANAR_BOX(' ',420.000000,297.000000,#9050);\r\n" +
           data + "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
}

std::string Fixture(const char* name) {
    std::ifstream in(std::filesystem::path(ZUMEO_TEST_DATA) / "sxf" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Id(int number) {
    return "#" + std::to_string(number);
}

// The look-ups the maps spare are nothing a test can count: the thread's
// CPU time stands in, ten times what a parse takes with the sanitizers
// (some 0.6 s each) and far below what the walks took.
constexpr milliseconds kParseBound{7000};

// Thousands of sheets, each asking for the creator and the owner of the
// drawing, and as many organisation assignments in a role neither is: the
// sheets found them by walking every assignment.
TEST(P21SharedReferences, SheetsFindTheOrganisationsWithoutWalkingEveryAssignment) {
    constexpr int Count = 5000;
    std::string data = "#10=CONTRACT_TYPE('lump');\r\n#11=CONTRACT('works','project',#10);\r\n"
                       "#12=ORGANIZATION($,'builder',' ');\r\n#13=ORGANIZATION_ROLE('checker');\r\n"
                       "#14=ORGANIZATION_ROLE('creator');\r\n";
    for (int i = 0; i < Count; ++i) {
        data += Id(100000 + i) + "=DRAUGHTING_ORGANIZATION_ASSIGNMENT(#12,#13,());\r\n";
    }
    data += "#15=DRAUGHTING_ORGANIZATION_ASSIGNMENT(#12,#14,());\r\n";
    for (int i = 0; i < Count; ++i) {
        data += Id(200000 + i) + "=DRAWING_SHEET_REVISION('A3_horizontal',(#9060),#9030,'01');\r\n";
    }
    const std::string file = File(data);

    const auto start = CpuClock::now();
    CSfcDocument document = CSfcDocument::ParseP21(file);
    EXPECT_LT(CpuClock::now() - start, kParseBound);

    ASSERT_EQ(document.Assemblies(SxfAssemblySheet).size(), std::size_t{Count});
    const auto features = document.Features(document.Assemblies(SxfAssemblySheet).back());
    ASSERT_EQ(features.size(), 1u);
    ASSERT_NE(features[0].Get<SxfAttributeData>(), nullptr) << features[0].error;
    EXPECT_STREQ(features[0].Get<SxfAttributeData>()->contractor, "builder");
    EXPECT_STREQ(features[0].Get<SxfAttributeData>()->owner, " ");
}

// Thousands of lines styled through one assignment that lists thousands of
// styles, its curve style last: each line walked the whole list.
TEST(P21SharedReferences, LinesSharingOneLongStyleAssignmentFindTheirStyleDirectly) {
    constexpr int Count = 10000;
    std::string data = "#10=CARTESIAN_POINT(' ',(10.000000,20.000000));\r\n"
                       "#11=CARTESIAN_POINT(' ',(30.000000,20.000000));\r\n"
                       "#12=DIRECTION(' ',(20.000000,0.000000));\r\n"
                       "#13=VECTOR(' ',#12,1.00000000000000);\r\n#14=LINE(' ',#10,#13);\r\n"
                       "#15=TRIMMED_CURVE(' ',#14,(#10),(#11),.T.,.CARTESIAN.);\r\n"
                       "#16=DRAUGHTING_PRE_DEFINED_COLOUR('red');\r\n"
                       "#17=DRAUGHTING_PRE_DEFINED_CURVE_FONT('dashed');\r\n"
                       "#18=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.500000),#9020);\r\n"
                       "#19=CURVE_STYLE(' ',#17,#18,#16);\r\n"
                       "#20=FILL_AREA_STYLE_COLOUR(' ',#16);\r\n"
                       "#21=FILL_AREA_STYLE(' ',(#20));\r\n#22=PRESENTATION_STYLE_ASSIGNMENT((";
    for (int i = 0; i < Count; ++i) {
        data += "#21,";
    }
    data += "#19));\r\n";
    std::string items;
    for (int i = 0; i < Count; ++i) {
        data += Id(100000 + i) +
                "=(ANNOTATION_CURVE_OCCURRENCE() ANNOTATION_OCCURRENCE() "
                "DRAUGHTING_ANNOTATION_OCCURRENCE() GEOMETRIC_REPRESENTATION_ITEM() "
                "REPRESENTATION_ITEM(' ') STYLED_ITEM((#22),#15));\r\n";
        items += Id(100000 + i) + ",";
    }
    data += "#30=DRAWING_SHEET_REVISION('A3_horizontal',(" + items + "#9060),#9030,'01');\r\n";
    const std::string file = File(data);

    const auto start = CpuClock::now();
    CSfcDocument document = CSfcDocument::ParseP21(file);
    EXPECT_LT(CpuClock::now() - start, kParseBound);

    const auto features = document.Features(document.Assemblies(SxfAssemblySheet).at(0));
    ASSERT_EQ(features.size(), std::size_t{Count});
    const SxfLineData* last = features[Count - 1].Get<SxfLineData>();
    ASSERT_NE(last, nullptr) << features[Count - 1].error;
    EXPECT_EQ(last->codes.colour, 2);
    EXPECT_EQ(last->codes.lineType, 2);
    EXPECT_EQ(last->codes.width, 5);
}

// The seed of the class: three sheets over the same lines, styled through
// one assignment, and organisations assigned in one role twice: the first
// in file order counts, on every sheet.
TEST(P21SharedReferences, EverySheetGetsTheFirstOrganisationOfEachRole) {
    CSfcDocument document = CSfcDocument::ParseP21(Fixture("shared_references.p21"));
    const auto& sheets = document.Assemblies(SxfAssemblySheet);
    ASSERT_EQ(sheets.size(), 3u);
    for (const CSfcAssembly& sheet : sheets) {
        const auto features = document.Features(sheet);
        ASSERT_EQ(features.size(), 5u);
        for (std::size_t i = 0; i < 4; ++i) {
            const SxfLineData* line = features[i].Get<SxfLineData>();
            ASSERT_NE(line, nullptr) << features[i].error;
            EXPECT_EQ(line->codes.layer, 1);
            EXPECT_EQ(line->codes.colour, 2);
            EXPECT_EQ(line->codes.width, 5);
        }
        const SxfAttributeData* attribute = features[4].Get<SxfAttributeData>();
        ASSERT_NE(attribute, nullptr) << features[4].error;
        EXPECT_STREQ(attribute->contractor, "builder");
        EXPECT_STREQ(attribute->owner, "city");
    }
}

// A style that cannot be read ends what the assignment offers: a line
// asking for a style it lists only after it is refused, as when the list
// was walked for each line.
TEST(P21SharedReferences, AStyleThatCannotBeReadRefusesTheLinesThatLookPastIt) {
    const std::string file =
        File("#10=CARTESIAN_POINT(' ',(10.000000,20.000000));\r\n"
             "#11=CARTESIAN_POINT(' ',(30.000000,20.000000));\r\n"
             "#12=DIRECTION(' ',(20.000000,0.000000));\r\n"
             "#13=VECTOR(' ',#12,1.00000000000000);\r\n#14=LINE(' ',#10,#13);\r\n"
             "#15=TRIMMED_CURVE(' ',#14,(#10),(#11),.T.,.CARTESIAN.);\r\n"
             "#16=DRAUGHTING_PRE_DEFINED_COLOUR('red');\r\n"
             "#19=CURVE_STYLE(' ',$,POSITIVE_LENGTH_MEASURE(0.35),#16);\r\n"
             "#22=PRESENTATION_STYLE_ASSIGNMENT((#19,#99));\r\n"
             "#23=PRESENTATION_STYLE_ASSIGNMENT((#99,#19));\r\n"
             "#40=ANNOTATION_CURVE_OCCURRENCE(' ',(#22),#15);\r\n"
             "#41=ANNOTATION_CURVE_OCCURRENCE(' ',(#23),#15);\r\n"
             "#30=DRAWING_SHEET_REVISION('A3_horizontal',(#40,#41,#9060),#9030,'01');\r\n");
    CSfcDocument document = CSfcDocument::ParseP21(file);
    const auto features = document.Features(document.Assemblies(SxfAssemblySheet).at(0));
    ASSERT_EQ(features.size(), 2u);
    ASSERT_NE(features[0].Get<SxfLineData>(), nullptr) << features[0].error;
    EXPECT_EQ(features[0].Get<SxfLineData>()->codes.colour, 2);
    EXPECT_EQ(features[1].id, 41);
    EXPECT_EQ(features[1].error, "#99 is referred to but not in the file");
}

} // namespace
