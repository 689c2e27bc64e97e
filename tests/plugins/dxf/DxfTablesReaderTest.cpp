/*
 * Feeds short group streams to the tables reader and checks what lands in the layer, line-type and
 * style tables. Each test hands Read a text; the reader fills the fixture's tables, and the
 * fixture then reads one more group so a test can see where the reader stopped. The cases cover
 * defaults for groups a file leaves out, entries without a name being dropped, counts that promise
 * more lengths than follow, and each look-up's case rule.
 */
#include "plugins/dxf/CDxfTablesReader.h"

#include "plugins/dxf/CDxfFile.h"
#include "plugins/dxf/CDxfLayerTable.h"
#include "plugins/dxf/CDxfLineTypeTable.h"
#include "plugins/dxf/CDxfStyleTables.h"
#include "plugins/dxf/CDxfTextDecoder.h"

#include <gtest/gtest.h>

namespace {

class TablesReader : public ::testing::Test {
protected:
    // Runs one reader over the fixture's tables, then keeps the value of the next unread group in
    // rest, or an empty string when no group is left.
    void Read(const std::string& text) {
        CDxfFile file(text);
        CDxfTablesReader(file, decoder, layers, lineTypes, styles).Read();
        CDxfGroup group;
        rest = file.ReadGroup(group) ? std::string(group.value) : std::string();
    }

    CDxfTextDecoder decoder;
    CDxfLayerTable layers;
    CDxfLineTypeTable lineTypes;
    CDxfStyleTables styles;
    std::string rest;
};

TEST_F(TablesReader, LayerEntries) {
    // The third LAYER has no name group and is not kept, so two entries remain; the negative
    // colour -7 hides its layer and gives index colour 7, black, and DASHED maps to line type 3.
    Read("  0\nTABLE\n  2\nLAYER\n"
         "  0\nLAYER\n  2\nPlain\n"
         "  0\nLAYER\n  2\nHidden\n 62\n-7\n  6\nDASHED\n370\n50\n"
         "  0\nLAYER\n 62\n1\n"
         "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n");
    ASSERT_EQ(layers.Layers().size(), 2u);
    const CDxfLayer& plain = layers.Layers()[0];
    EXPECT_EQ(plain.name, "Plain");
    EXPECT_EQ(plain.color, PorByLayerColor);
    EXPECT_EQ(plain.lineType, 1);
    EXPECT_EQ(plain.lineWeight, 0);
    EXPECT_EQ(plain.visible, 1);
    const CDxfLayer& hidden = layers.Layers()[1];
    EXPECT_EQ(hidden.color, 0x000000u);
    EXPECT_EQ(hidden.visible, 0);
    EXPECT_EQ(hidden.lineType, 3);
    EXPECT_EQ(hidden.lineWeight, 50);
    // The reader consumes ENDSEC, so the next group left is SECTION.
    EXPECT_EQ(rest, "SECTION");
}

TEST_F(TablesReader, LineTypeKeepsOnlyTheAnnouncedLengths) {
    // TWO's 49 before its count is dropped and its third 49 is past the count of 2; SHORT and HUGE
    // announce 4 and 2147483647 lengths but keep only the one that follows; the nameless entry is
    // not kept, leaving four.
    Read("  0\nLTYPE\n  2\nTWO\n 49\n9\n 73\n2\n 49\n0.5\n 49\n-0.25\n 49\n0.125\n"
         "  0\nLTYPE\n  2\nSHORT\n 73\n4\n 49\n1\n"
         "  0\nLTYPE\n  2\nHUGE\n 73\n2147483647\n 49\n1\n"
         "  0\nLTYPE\n  2\nCONTINUOUS\n 73\n0\n"
         "  0\nLTYPE\n 73\n1\n 49\n1\n"
         "  0\nENDSEC\n");
    const auto& entries = lineTypes.LineTypes();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].elements, (std::vector<double>{0.5, -0.25}));
    // Named line types are numbered from 1000 in the order read, while CONTINUOUS takes 1.
    EXPECT_EQ(entries[0].number, 1000);
    EXPECT_EQ(entries[1].elements, (std::vector<double>{1.0}));
    EXPECT_EQ(entries[1].number, 1001);
    EXPECT_EQ(entries[2].elements, (std::vector<double>{1.0}));
    EXPECT_EQ(entries[3].number, 1);
    // The line-type look-up ignores case.
    EXPECT_EQ(lineTypes.GetLineTypeNo("two"), 1000);
}

TEST_F(TablesReader, OtherTablesAreSkipped) {
    // The APPID entry's 2 LAYER and 62 3 groups are not taken for a layer.
    Read("  0\nTABLE\n  2\nAPPID\n  0\nAPPID\n  2\nLAYER\n 62\n3\n  0\nENDTAB\n  0\nENDSEC\n");
    EXPECT_TRUE(layers.Layers().empty());
}

TEST_F(TablesReader, TextStyles) {
    Read("  0\nSTYLE\n  2\nSimplex\n  3\nromans.shx\n 41\n0.8\n 50\n15\n 70\n4\n 62\n1\n"
         "  0\nSTYLE\n  2\nSTANDARD\n  3\nmsgothic.ttc\n"
         "  0\nSTYLE\n  3\nnameless.shx\n  0\nENDSEC\n");
    // Group 70 value 4 sets vertical, and group 3 loses its file extension; the look-up ignores
    // case, and the nameless style is not found under an empty name.
    const CDxfTextStyle* simplex = styles.FindTextStyle("SIMPLEX");
    ASSERT_TRUE(simplex);
    EXPECT_EQ(simplex->fontFile, "romans");
    EXPECT_DOUBLE_EQ(simplex->widthFactor, 0.8);
    EXPECT_DOUBLE_EQ(simplex->obliqueAngle, 15.0);
    EXPECT_EQ(simplex->vertical, 1);
    const CDxfTextStyle* standard = styles.FindTextStyle("standard");
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->fontFile, "msgothic");
    EXPECT_EQ(standard->vertical, 0);
    EXPECT_DOUBLE_EQ(standard->widthFactor, 1.0);
    EXPECT_FALSE(styles.FindTextStyle(""));
}

// The groups of a full DIMSTYLE as ezdxf and AutoCAD write it, its handle
// in 105; an older file's arrow block by name in group 5.
TEST_F(TablesReader, DimensionStyleLayout) {
    Read("  0\nDIMSTYLE\n105\n27\n100\nAcDbSymbolTableRecord\n100\nAcDbDimStyleTableRecord\n"
         "  2\nFull\n 70\n0\n 42\n0.625\n 44\n1.25\n 45\n0.5\n142\n1.5\n144\n100.0\n"
         "147\n0.625\n 77\n1\n271\n2\n280\n3\n176\n0\n177\n256\n178\n5\n342\n1F\n"
         "  0\nDIMSTYLE\n  2\nOld\n  5\n_OBLIQUE\n  0\nENDSEC\n");
    // Colour groups 176 0, 177 256 and 178 5 give by block, by layer and index colour 5; Old falls
    // back to a length factor of 1.0 and 4 decimals.
    const CDxfDimStyle* full = styles.FindDimStyle("Full");
    ASSERT_TRUE(full);
    EXPECT_DOUBLE_EQ(full->extensionOffset, 0.625);
    EXPECT_DOUBLE_EQ(full->extensionBeyond, 1.25);
    EXPECT_DOUBLE_EQ(full->rounding, 0.5);
    EXPECT_DOUBLE_EQ(full->tickSize, 1.5);
    EXPECT_DOUBLE_EQ(full->lengthFactor, 100.0);
    EXPECT_DOUBLE_EQ(full->textGap, 0.625);
    EXPECT_EQ(full->textPlace, 1);
    EXPECT_EQ(full->decimals, 2);
    EXPECT_EQ(full->justification, 3);
    EXPECT_EQ(full->lineColor, PorByBlockColor);
    EXPECT_EQ(full->extensionColor, PorByLayerColor);
    EXPECT_EQ(full->textColor, 0xFF0000u);
    EXPECT_EQ(full->arrowBlock, "1F");
    EXPECT_EQ(full->arrowBlockName, "");
    const CDxfDimStyle* old = styles.FindDimStyle("Old");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->arrowBlockName, "_OBLIQUE");
    EXPECT_DOUBLE_EQ(old->lengthFactor, 1.0);
    EXPECT_EQ(old->decimals, 4);
}

TEST_F(TablesReader, DimensionStylesAndBlockRecords) {
    Read("  0\nDIMSTYLE\n  2\nISO\n 41\n2.5\n 40\n10\n176\n1\n341\n1F\n"
         "  0\nDIMSTYLE\n  2\nBare\n"
         "  0\nBLOCK_RECORD\n  5\n1F\n  2\n_ArchTick\n"
         "  0\nBLOCK_RECORD\n  5\n20\n  0\nENDSEC\n");
    const CDxfDimStyle* iso = styles.FindDimStyle("ISO");
    ASSERT_TRUE(iso);
    EXPECT_DOUBLE_EQ(iso->arrowSize, 2.5);
    EXPECT_DOUBLE_EQ(iso->overallScale, 10.0);
    EXPECT_EQ(iso->lineColor, 0x0000FFu);
    EXPECT_EQ(iso->leaderArrowBlock, "1F");
    // Dimension style names must match case exactly.
    EXPECT_FALSE(styles.FindDimStyle("iso"));
    const CDxfDimStyle* bare = styles.FindDimStyle("Bare");
    ASSERT_TRUE(bare);
    EXPECT_DOUBLE_EQ(bare->textHeight, 0.1);
    // DXF's own colours: by block.
    EXPECT_EQ(bare->lineColor, PorByBlockColor);
    EXPECT_EQ(bare->extensionColor, PorByBlockColor);
    EXPECT_EQ(bare->textColor, PorByBlockColor);
    // Handles must match case exactly, and a record without a name group answers an empty name.
    EXPECT_EQ(styles.GetBlockNameByHandle("1F"), "_ArchTick");
    EXPECT_EQ(styles.GetBlockNameByHandle("20"), "");
    EXPECT_EQ(styles.GetBlockNameByHandle("1f"), "");
}

} // namespace
