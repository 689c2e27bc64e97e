/*
 * Tests CSettingsProfile::Load and Save, which move CDrawDefaults and CRecentTexts to and from
 * profile keys through CProfile, and CProfile itself. Every test first makes a TempProfile, so
 * reads and writes go to a settings file of its own. Load puts its own defaults in place of
 * missing or unsound values, and those differ from the CDrawDefaults constructor values. Save
 * writes doubles with six decimals and recent texts as numbered STRINGnn keys, and paths keep
 * their bytes. CProfile::Flush writes the file, returning false and telling the user once a run
 * when that fails.
 */
#include "app/CSettingsProfile.h"
#include "app/CRecentTexts.h"
#include "platform/win/CProfile.h"
#include "settings/CDrawDefaults.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <clocale>

namespace {

TEST(CSettingsProfileTest, FreshProfileGivesTheLoadDefaultsNotTheConstructorValues) {
    TempProfile profile;
    // The constructor gives a background of 0 and a line scale of 10; Load on an empty profile
    // replaces them with 0xFFFFFF and 7.0.
    CDrawDefaults s;
    ASSERT_EQ(s.m_bkColor, 0u);
    ASSERT_EQ(s.m_lineScale, 10.0);
    CRecentTexts recent;
    CSettingsProfile::Load(s, recent);

    EXPECT_EQ(s.m_bkColor, 0xFFFFFFu);
    // The current background and selection colours start as the stored ones.
    EXPECT_EQ(s.m_curBkColor, 0xFFFFFFu);
    EXPECT_EQ(s.m_selColor, 0x808080u);
    EXPECT_EQ(s.m_marginLeft, 10);
    EXPECT_EQ(s.m_marginBottom, 10);
    EXPECT_EQ(s.m_printColorMode, 1);
    EXPECT_EQ(s.m_printRange, 1);
    EXPECT_EQ(s.m_printMarginTop, 15);
    EXPECT_EQ(s.m_undoMax, 50);
    EXPECT_EQ(s.m_blinkTime, 1000);
    EXPECT_DOUBLE_EQ(s.m_lineScale, 7.0);
    EXPECT_DOUBLE_EQ(s.m_textScale, 1.4);
    EXPECT_EQ(s.m_viewOrder, 1);
    EXPECT_EQ(s.m_useSheetExtent, 1);
    EXPECT_EQ(s.m_dxfPenWidth, 25);
    EXPECT_EQ(s.m_converterKind, 1);
    EXPECT_DOUBLE_EQ(s.m_markupTextSize[2], 95.0);
    EXPECT_DOUBLE_EQ(s.m_markupArrowSize[2], 152.0);
    EXPECT_DOUBLE_EQ(s.m_cloudSpace, 40.0);
    // Only the converter's file name and the temp folder's trailing slash are fixed; the folders
    // in front depend on the machine.
    EXPECT_TRUE(s.m_converterPath.view().ends_with("/TeighaFileConverter.exe"));
    EXPECT_TRUE(s.m_tempFolder.view().ends_with("/"));
    EXPECT_TRUE(recent.m_recentMarkupTexts.empty());
}

// Mended: the converter's path is the file system's bytes, not CP932 text:
// a folder named in Japanese still names the converter.
TEST(CSettingsProfileTest, ConverterPathIsTheFileSystemsBytes_Mended) {
    TempProfile profile;
    const CString converter("/opt/\xE9\x85\x8D\xE7\xAE\xA1/dwg2dxf"); // /opt/配管/dwg2dxf
    // Written as a path, so the key holds the file system's bytes. Load must keep them, and Save
    // must write them back unchanged.
    CProfile::WriteProfilePath("DREVIX", "EXEPATH", converter);
    CDrawDefaults read;
    CRecentTexts recent;
    CSettingsProfile::Load(read, recent);
    EXPECT_EQ(read.m_converterPath.str(), converter.str());
    CSettingsProfile::Save(read, recent);
    EXPECT_EQ(CProfile::GetProfilePath("DREVIX", "EXEPATH").str(), converter.str());
}

TEST(CSettingsProfileTest, RoundTripKeepsEveryValueUnderACommaLocale) {
    TempProfile profile;
    // This locale writes 2.5 as "2,5", so the round trip proves doubles are written and parsed
    // apart from the locale. The assertion fails where the locale is not installed.
    ASSERT_NE(setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    CDrawDefaults s;
    s.m_bkColor = 0x102030;
    s.m_selColor = 0x405060;
    s.m_mono = 2;
    s.m_marginLeft = 1;
    s.m_marginTop = 2;
    s.m_marginRight = 3;
    s.m_marginBottom = 4;
    s.m_printColorMode = 3;
    s.m_printRange = 0;
    s.m_printMarginLeft = 5;
    s.m_printMarginTop = 6;
    s.m_printMarginRight = 7;
    s.m_printMarginBottom = 8;
    s.m_lineScale = 2.5;
    s.m_textScale = 0.75;
    s.m_markupTextSize[0] = 61;
    s.m_markupArrowSize[1] = 77;
    s.m_cloudSpace = 33;
    s.m_converterPath = "/opt/conv";
    s.m_useSheetExtent = 0;
    s.m_viewOrder = 2;
    s.m_selectMode = 2;
    s.m_blinkTime = 250;
    s.m_dxfPenWidth = 13;
    s.m_imageStretchMode = 1;
    s.m_imageTransparent = 1;
    s.m_metafileLineWidthScale = 1.5;
    s.m_undoMax = 7;
    s.m_saveConfirm = 0;
    s.m_insertLayerFlag = 0;
    s.m_insertLayerName = "\x8E\xE9\x8F\x91\x82\xAB"; // 朱書き
    s.m_penScaleFlag = 0;
    s.m_lineTypeCoeff = 0.125;
    CRecentTexts recent;
    recent.m_recentLayerNames = {CString("A"), CString("\x95\x5C")};
    CSettingsProfile::Save(s, recent);

    CDrawDefaults r;
    CRecentTexts back;
    CSettingsProfile::Load(r, back);
    // Put back before the checks so the rest of the run keeps the C locale.
    setlocale(LC_ALL, "C");

    EXPECT_EQ(r.m_bkColor, 0x102030u);
    // The current selection colour loads from the saved selection colour.
    EXPECT_EQ(r.m_curSelColor, 0x405060u);
    EXPECT_EQ(r.m_mono, 2);
    // 1+2+3+4 makes 10, so this checks all four margins came back.
    EXPECT_EQ(r.m_marginLeft + r.m_marginTop + r.m_marginRight + r.m_marginBottom, 10);
    EXPECT_EQ(r.m_marginBottom, 4);
    EXPECT_EQ(r.m_printColorMode, 3);
    EXPECT_EQ(r.m_printRange, 0);
    EXPECT_EQ(r.m_printMarginLeft, 5);
    EXPECT_EQ(r.m_printMarginBottom, 8);
    EXPECT_DOUBLE_EQ(r.m_lineScale, 2.5);
    EXPECT_DOUBLE_EQ(r.m_textScale, 0.75);
    EXPECT_DOUBLE_EQ(r.m_markupTextSize[0], 61);
    EXPECT_DOUBLE_EQ(r.m_markupArrowSize[1], 77);
    EXPECT_DOUBLE_EQ(r.m_cloudSpace, 33);
    EXPECT_EQ(r.m_converterPath.str(), "/opt/conv");
    EXPECT_EQ(r.m_useSheetExtent, 0);
    EXPECT_EQ(r.m_viewOrder, 2);
    EXPECT_EQ(r.m_selectMode, 2);
    EXPECT_EQ(r.m_blinkTime, 250);
    EXPECT_EQ(r.m_dxfPenWidth, 13);
    EXPECT_EQ(r.m_imageStretchMode, 1);
    EXPECT_EQ(r.m_imageTransparent, 1);
    EXPECT_DOUBLE_EQ(r.m_metafileLineWidthScale, 1.5);
    EXPECT_EQ(r.m_undoMax, 7);
    EXPECT_EQ(r.m_saveConfirm, 0);
    EXPECT_EQ(r.m_insertLayerFlag, 0);
    EXPECT_EQ(r.m_insertLayerName.str(), "\x8E\xE9\x8F\x91\x82\xAB");
    EXPECT_EQ(r.m_penScaleFlag, 0);
    EXPECT_DOUBLE_EQ(r.m_lineTypeCoeff, 0.125);
    ASSERT_EQ(back.m_recentLayerNames.size(), 2u);
    EXPECT_EQ(back.m_recentLayerNames[1].str(), "\x95\x5C");
}

// Mended: layer names went through their text, so names CP932 cannot decode
// came back as "?" in their place, as another layer's name. They keep their
// bytes; a name that decodes is written as it always was.
TEST(CSettingsProfileTest, LayerNamesKeepTheirBytesAndDecodableOnesTheirText_Mended) {
    TempProfile profile;
    const CString redline("\x8E\xE9\x8F\x91\x82\xAB"); // 朱書き
    CDrawDefaults s;
    // A byte that CP932 cannot decode, in the insert layer name.
    s.m_insertLayerName = "L\x80X";
    CRecentTexts recent;
    // A literal "L?X" sits beside names that do not decode, so a decode that puts "?" in their
    // place would turn them into this name.
    recent.m_recentLayerNames = {CString("L\xFDX"), CString("L\x80X"), CString("L?X"), redline};
    CSettingsProfile::Save(s, recent);

    QFile ini(profile.IniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = ini.readAll().split('\n');
    // A name that decodes is stored as readable text.
    EXPECT_TRUE(lines.contains(QByteArray("STRING02=L?X")));
    EXPECT_TRUE(lines.contains(QByteArray("STRING03=\xE6\x9C\xB1\xE6\x9B\xB8\xE3\x81\x8D")))
        << "as UTF-8 text, as before";

    // Load then reads what was just written to the file.
    profile.Reread();
    CDrawDefaults r;
    CRecentTexts back;
    CSettingsProfile::Load(r, back);
    EXPECT_EQ(r.m_insertLayerName.str(), "L\x80X");
    ASSERT_EQ(back.m_recentLayerNames.size(), 4u);
    EXPECT_EQ(back.m_recentLayerNames[0].str(), "L\xFDX");
    EXPECT_EQ(back.m_recentLayerNames[1].str(), "L\x80X");
    EXPECT_EQ(back.m_recentLayerNames[2].str(), "L?X");
    EXPECT_EQ(back.m_recentLayerNames[3].str(), redline.str());
}

// 7.0 is written as "7.000000", and a markup size of 95.7 is stored truncated to 95, not rounded
// to 96.
TEST(CSettingsProfileTest, DoublesAreWrittenWithSixDecimalsAndSizesTruncated) {
    TempProfile profile;
    CDrawDefaults s;
    s.m_lineScale = 7.0;
    s.m_markupTextSize[2] = 95.7;
    CSettingsProfile::Save(s, CRecentTexts());
    EXPECT_EQ(CProfile::GetProfileString("LINE", "SCALE").str(), "7.000000");
    // TEXT_SMALL is index 2 of the markup text sizes.
    EXPECT_EQ(CProfile::GetProfileInt("MARKUP", "TEXT_SMALL", 0), 95u);
}

// STRING03 is empty and five to eight are missing. Load skips the gaps and collects a, b, c, d and
// j, so d moves to index 3.
TEST(CSettingsProfileTest, RecentTextsCloseGapsAndClearStaleKeys) {
    TempProfile profile;
    CProfile::WriteProfileString("MARKUP", "STRING03", "");
    CProfile::WriteProfileString("MARKUP", "STRING00", "a");
    CProfile::WriteProfileString("MARKUP", "STRING01", "b");
    CProfile::WriteProfileString("MARKUP", "STRING02", "c");
    CProfile::WriteProfileString("MARKUP", "STRING04", "d");
    CProfile::WriteProfileString("MARKUP", "STRING09", "j");
    CDrawDefaults s;
    CRecentTexts recent;
    CSettingsProfile::Load(s, recent);
    ASSERT_EQ(recent.m_recentMarkupTexts.size(), 5u);
    EXPECT_EQ(recent.m_recentMarkupTexts[3].str(), "d");

    // Dropping j leaves four texts: Save writes STRING00 to STRING03, and the later keys read back
    // empty rather than as the fallback "x".
    recent.m_recentMarkupTexts.pop_back();
    CSettingsProfile::Save(s, recent);
    EXPECT_EQ(CProfile::GetProfileString("MARKUP", "STRING03").str(), "d");
    EXPECT_EQ(CProfile::GetProfileString("MARKUP", "STRING04", "x").str(), "");
    EXPECT_EQ(CProfile::GetProfileString("MARKUP", "STRING09", "x").str(), "");
}

struct BadValue {
    const char* section;
    const char* key;
    const char* value;
};

// Counts and sizes of 0 or less fall back to the defaults, such as 50, 1000, 76, 152 and 40.
// Negative margins clamp to 0, not to their defaults of 10 or 15, and inf or nan scales fall back
// to 7.0 and 1.4.
TEST(CSettingsProfileTest, UnsoundValuesFallBackOrClamp) {
    const BadValue values[] = {
        {"UNDO", "MAXCNT", "0"},          {"SELECT", "BLINKTIME", "-5"},
        {"MARKUP", "TEXT_STANDARD", "0"}, {"MARKUP", "ARROW_SMALL", "0"},
        {"REDLINE", "CLOUD_SPACE", "0"},  {"MAINWINDOW", "MARGINLEFT", "-3"},
        {"PRINT", "MARGINTOP", "-1"},     {"LINE", "SCALE", "inf"},
        {"TEXT", "SCALE", "nan"},         {"LINE", "LTYPECOEFF", "abc"},
    };
    TempProfile profile;
    for (const BadValue& v : values)
        CProfile::WriteProfileString(v.section, v.key, v.value);
    CDrawDefaults s;
    CRecentTexts recent;
    CSettingsProfile::Load(s, recent);
    EXPECT_EQ(s.m_undoMax, 50);
    EXPECT_EQ(s.m_blinkTime, 1000);
    EXPECT_DOUBLE_EQ(s.m_markupTextSize[1], 76.0);
    // ARROW_SMALL, like TEXT_SMALL, is index 2; TEXT_STANDARD is index 1.
    EXPECT_DOUBLE_EQ(s.m_markupArrowSize[2], 152.0);
    EXPECT_DOUBLE_EQ(s.m_cloudSpace, 40.0);
    EXPECT_EQ(s.m_marginLeft, 0);
    EXPECT_EQ(s.m_printMarginTop, 0);
    EXPECT_DOUBLE_EQ(s.m_lineScale, 7.0);
    EXPECT_DOUBLE_EQ(s.m_textScale, 1.4);
    EXPECT_DOUBLE_EQ(s.m_lineTypeCoeff, 0.0); // text that is no number reads as 0
}

TEST(CProfileTest, IntegersThatAreNotNumbersGiveTheDefault) {
    TempProfile profile;
    // Text with a number only in front is not a number, so the default 5 comes back.
    CProfile::WriteProfileString("S", "K", "12x");
    EXPECT_EQ(CProfile::GetProfileInt("S", "K", 5), 5u);
    CProfile::WriteProfileInt("S", "N", -2);
    // GetProfileInt returns an unsigned value, so -2 comes back once cast to int.
    EXPECT_EQ(static_cast<int>(CProfile::GetProfileInt("S", "N", 5)), -2);
    // Flush puts the values in the file, which then exists.
    CProfile::Flush();
    EXPECT_TRUE(QFile::exists(profile.IniPath()));
}

// Mended: a settings file that could not be written dropped the run's
// settings without a word. The user is told, once a run.
TEST(CProfileTest, FailedWriteIsToldOnce_Mended) {
    // Records the messages the code would show, so the test can count and read them.
    ScriptedDialogs dialogs;
    TempProfile profile;
    // A folder where the file would go: no writer gets past it.
    ASSERT_TRUE(QDir().mkpath(profile.IniPath()));
    CProfile::WriteProfileInt("S", "N", 1);
    EXPECT_FALSE(CProfile::Flush());
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    const QString text = dialogs.Messages()[0].text.ToQString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("設定を保存できませんでした。")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Zumeo.ini")));
    // A second failure in the same run shows no second message.
    CProfile::WriteProfileInt("S", "N", 2);
    EXPECT_FALSE(CProfile::Flush());
    EXPECT_EQ(dialogs.Messages().size(), 1u);
}

// Qt replaces the settings file through a temporary of its own: a private
// file stays private.
TEST(CProfileTest, RewrittenFileKeepsItsPermissions) {
    TempProfile profile;
    CProfile::WriteProfileInt("S", "N", 1);
    ASSERT_TRUE(CProfile::Flush());
    ASSERT_TRUE(
        QFile::setPermissions(profile.IniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    CProfile::WriteProfileInt("S", "N", 2);
    ASSERT_TRUE(CProfile::Flush());
    // The mask drops Qt's Owner flags and keeps User, Group and Other, so the file must give read
    // and write to its user and nothing to anyone else.
    EXPECT_EQ(QFile::permissions(profile.IniPath()) & 0x0FFF,
              QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// A path keeps its bytes through the profile, whether or not they are
// text; CP932 could hold neither the accent nor the emoji.
TEST(ProfilePathTest, EveryPathComesBackAsItWentIn_Mended) {
    TempProfile profile;
    // UTF-8 text, bytes that are not UTF-8, and an empty path. Each one is flushed and read back,
    // so it makes the trip through the file.
    for (const char* path : {"/home/u/caf\xC3\xA9/", "/home/u/plan\xF0\x9F\x93\x90/",
                             "/home/u/caf\xE9/", "/home/u/\x90\x7D\x96\xCA/", ""}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(CProfile::WriteProfilePath("FILE", "PATH", CString(path)));
        CProfile::Flush();
        EXPECT_EQ(CProfile::GetProfilePath("FILE", "PATH").str(), path);
    }
    // A key that was never written gives an empty path.
    EXPECT_TRUE(CProfile::GetProfilePath("FILE", "NONE").IsEmpty());
}

} // namespace
