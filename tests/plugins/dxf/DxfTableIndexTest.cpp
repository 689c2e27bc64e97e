// The tables a drawing may fill with tens of thousands of entries, which
// every entity looks names up in: each finds the first entry of a name under
// its own case rule however many entries it holds, and a drawing that names
// a layer and a line type of its own for every line converts in time that
// grows with the drawing, not with its square.

#include "DxfTestSupport.h"

#include "plugins/dxf/CDxfLayerTable.h"
#include "plugins/dxf/CDxfLineTypeTable.h"
#include "plugins/dxf/CDxfStyleTables.h"
#include "tests/support/CpuClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

using namespace DxfTest;

// The tables of one conversion.
struct Tables {
    CDxfLayerTable layers;
    CDxfStyleTables styles;
    CDxfLineTypeTable lineTypes;
};

// One table seen through the text it is searched by: an entry is added with
// a mark, and a look-up answers the mark of the entry it found, -1 for none.
struct TableCase {
    const char* name;
    bool noCase;
    std::function<void(Tables&, const std::string& key, int mark)> add;
    std::function<int(Tables&, const std::string& key)> find;
};

void PrintTo(const TableCase& table, std::ostream* out) {
    *out << table.name;
}

class NamedTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(NamedTable, FindsTheFirstEntryOfANameUnderItsCaseRule) {
    const TableCase& table = GetParam();
    Tables tables;
    const auto add = [&](const std::string& key, int mark) { table.add(tables, key, mark); };
    const auto find = [&](const std::string& key) { return table.find(tables, key); };
    constexpr int kEntries = 5000;
    for (int i = 0; i < kEntries; ++i)
        add("Name" + std::to_string(i), i);
    // Later entries of names already there, in the same and in another case.
    add("Name17", kEntries + 17);
    add("NAME18", kEntries + 18);
    // 0x82 0x61 and 0x82 0x41 are two different two-byte characters.
    add("\x82\x61", 3 * kEntries);

    for (int i = 0; i < kEntries; ++i)
        ASSERT_EQ(find("Name" + std::to_string(i)), i) << i;
    EXPECT_EQ(find("Name17"), 17);
    EXPECT_EQ(find("NAME18"), table.noCase ? 18 : kEntries + 18);
    EXPECT_EQ(find("name5"), table.noCase ? 5 : -1);
    EXPECT_EQ(find("Name"), -1);
    EXPECT_EQ(find("Name50000"), -1);
    EXPECT_EQ(find("\x82\x61"), 3 * kEntries);
    EXPECT_EQ(find("\x82\x41"), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, NamedTable,
    ::testing::Values(
        TableCase{"Layers", false,
                  [](Tables& tables, const std::string& key, int mark) {
                      tables.layers.Add({CString(key), 0, 1, mark, 1});
                  },
                  [](Tables& tables, const std::string& key) {
                      const CDxfLayer* layer = tables.layers.Find(key);
                      return layer ? layer->lineWeight : -1;
                  }},
        TableCase{"TextStyles", true,
                  [](Tables& tables, const std::string& key, int mark) {
                      tables.styles.Add(CDxfTextStyle{CString(key), CString(), 0.0, 1.0, mark});
                  },
                  [](Tables& tables, const std::string& key) {
                      const CDxfTextStyle* style = tables.styles.FindTextStyle(key);
                      return style ? style->vertical : -1;
                  }},
        TableCase{"DimensionStyles", false,
                  [](Tables& tables, const std::string& key, int mark) {
                      CDxfDimStyle style;
                      style.name = CString(key);
                      style.textHeight = mark;
                      tables.styles.Add(style);
                  },
                  [](Tables& tables, const std::string& key) {
                      const CDxfDimStyle* style = tables.styles.FindDimStyle(key);
                      return style ? static_cast<int>(style->textHeight) : -1;
                  }},
        TableCase{
            "BlockRecordsByHandle", false,
            [](Tables& tables, const std::string& key, int mark) {
                tables.styles.Add(CDxfBlockRecord{CString(std::to_string(mark)), CString(key)});
            },
            [](Tables& tables, const std::string& key) {
                const CString name = tables.styles.GetBlockNameByHandle(key);
                return name.IsEmpty() ? -1 : std::stoi(name.str());
            }},
        TableCase{"LineTypes", true,
                  // Marks as negative numbers: a name in no table is handed
                  // one of 1000 or more.
                  [](Tables& tables, const std::string& key, int mark) {
                      tables.lineTypes.Add({CString(key), {}, -1 - mark});
                  },
                  [](Tables& tables, const std::string& key) {
                      const int number = tables.lineTypes.GetLineTypeNo(key);
                      return number < 0 ? -1 - number : -1;
                  }}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// Colours of the index colours 1..7.
constexpr COLORREF kAciColors[] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                                   0xFF0000, 0xFF00FF, 0x000000};

TEST(DxfTableIndex, EveryLineOnALayerAndALineTypeOfItsOwn) {
    constexpr int kLines = 40000;
    std::string dxf = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n";
    for (int i = 0; i < kLines; ++i)
        dxf += "  0\nLTYPE\n  2\nType" + std::to_string(i) + "\n 73\n2\n 49\n1\n 49\n-1\n";
    dxf += "  0\nENDTAB\n  0\nTABLE\n  2\nLAYER\n";
    for (int i = 0; i < kLines; ++i)
        dxf += "  0\nLAYER\n  2\nLayer" + std::to_string(i) + "\n 62\n" +
               std::to_string(i % 7 + 1) + "\n  6\nTYPE" + std::to_string(i) + "\n370\n" +
               std::to_string(i % 200) + "\n";
    dxf += "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    // Even lines name their line type in another case, odd ones take the
    // layer's.
    for (int i = 0; i < kLines; ++i)
        dxf += "  0\nLINE\n  8\nLayer" + std::to_string(i) + "\n" +
               (i % 2 == 0 ? "  6\ntype" + std::to_string(i) + "\n" : std::string()) +
               " 10\n0\n 20\n" + std::to_string(i) + "\n 11\n1\n 21\n" + std::to_string(i) + "\n";
    dxf += "  0\nENDSEC\n  0\nEOF\n";

    // Each look-up walking its table took close to a minute of CPU with the
    // sanitizers, the index some 1.4 s. Nothing counts the names compared:
    // the thread's CPU time stands in.
    const auto start = CpuClock::now();
    const Drawing drawing = DrawingOf(std::move(dxf));
    EXPECT_LT(CpuClock::now() - start, std::chrono::seconds(15));

    ASSERT_EQ(drawing.records.size(), static_cast<std::size_t>(kLines));
    for (int i = 0; i < kLines; ++i) {
        const PorRecord& line = drawing.records[static_cast<std::size_t>(i)];
        ASSERT_EQ(line.Get(PorLine::Layer), "Layer" + std::to_string(i)) << i;
        const auto pen = line.Get(PorLine::Pen);
        ASSERT_TRUE(pen) << i;
        ASSERT_EQ(pen->color, kAciColors[i % 7]) << i;
        ASSERT_EQ(pen->lineType, CDxfLineTypeTable::FirstOwn + i) << i;
        ASSERT_EQ(pen->width, i % 200) << i;
    }
}

} // namespace
