// A ".p21" drawing with one string whose escapes are broken still opens:
// a feature that needs the string is left out, a table entry or a sheet
// takes it with the broken escape as written; either way the loss is
// counted in the header, and the rest of the drawing stays.

#include "SxfTestSupport.h"
#include "por/PorRecords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

using SxfTest::DataFolder;

std::string Fixture(const char* name) {
    std::ifstream in(DataFolder() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The drawing's POR block as the plug-in makes it of the ".p21" bytes.
class P21Conversion {
public:
    explicit P21Conversion(const std::string& bytes) {
        const std::string path = m_dir.filePath("drawing.p21").toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        CSxfReader reader(nullptr, CSxfSettings());
        m_block = PluginTest::OwnedBlock(reader.MakePORData(path.c_str()));
        if (m_block) {
            m_records = PluginTest::Records(PluginTest::BlockBytes(m_block));
        }
    }

    const std::vector<PorRecord>& Records() const { return m_records; }
    LONG LeftOut() const { return *m_records.at(0).Get(PorHeader::LeftOut); }
    std::size_t Count(LONG type) const {
        return static_cast<std::size_t>(
            std::count_if(m_records.begin(), m_records.end(),
                          [type](const PorRecord& record) { return record.Type() == type; }));
    }

private:
    QTemporaryDir m_dir;
    PluginTest::OwnedBlock m_block;
    std::vector<PorRecord> m_records;
};

struct SpoiledString {
    const char* name;
    const char* written; // as the writer wrote it
    const char* spoiled; // with a broken escape
    LONG leftOut;
    LONG lostType; // the type of the records that go, 0 when none
};

void PrintTo(const SpoiledString& c, std::ostream* out) {
    *out << c.name;
}

class SxfP21SpoiledStrings : public ::testing::TestWithParam<SpoiledString> {};

TEST_P(SxfP21SpoiledStrings, LeaveOutWhatNeedsThemAndCountIt) {
    const SpoiledString& c = GetParam();
    const std::string whole = Fixture("twin_annotations.p21");
    const std::size_t at = whole.find(c.written);
    ASSERT_NE(at, std::string::npos);
    std::string spoiled = whole;
    spoiled.replace(at, std::string(c.written).size(), c.spoiled);

    const P21Conversion clean(whole);
    const P21Conversion conversion(spoiled);
    ASSERT_FALSE(clean.Records().empty());
    ASSERT_FALSE(conversion.Records().empty()) << "the drawing was refused";
    EXPECT_EQ(clean.LeftOut(), 0);
    EXPECT_EQ(conversion.LeftOut(), c.leftOut);
    if (c.lostType) {
        EXPECT_LT(conversion.Count(c.lostType), clean.Count(c.lostType));
    } else {
        EXPECT_EQ(conversion.Records().size(), clean.Records().size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Strings, SxfP21SpoiledStrings,
    ::testing::Values(
        SpoiledString{"TextOfADimension", "'100'", "'1\\X2\\30'", 1, PorText::Type},
        SpoiledString{"LayerName", "ASSIGNMENT('A',", "ASSIGNMENT('\\X\\4',", 1, 0},
        SpoiledString{"FontName", "IDENTIFIER('\\X2\\FF2DFF33\\X0\\ ", "IDENTIFIER('\\X2\\FF2D\\ ",
                      1, 0},
        SpoiledString{"DrawingTitle", "'\\X2\\6CE88A18\\X0\\'", "'\\X2\\6CE88A1\\X0\\'", 1, 0},
        SpoiledString{"SheetSizeName", "'A3_horizontal'", "'A3\\S'", 1, 0},
        SpoiledString{"FileNameInTheHeader", "'TWIN_ANNOTATIONS.P21'", "'TWIN\\Q\\.P21'", 0, 0}),
    [](const ::testing::TestParamInfo<SpoiledString>& info) {
        return std::string(info.param.name);
    });

// The seed of the class: a line and a text whose string breaks off in an
// escape.
TEST(SxfP21SpoiledString, LeavesOutTheTextAndKeepsTheLine) {
    const P21Conversion conversion(Fixture("spoiled_string.p21"));
    ASSERT_FALSE(conversion.Records().empty()) << "the drawing was refused";
    EXPECT_EQ(conversion.LeftOut(), 1);
    EXPECT_EQ(conversion.Count(PorLine::Type), 1u);
    EXPECT_EQ(conversion.Count(PorText::Type), 0u);
}

} // namespace
