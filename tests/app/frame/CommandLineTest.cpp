/*
 * Checks command-line handling in two ways: argument lists are fed straight to
 * CCommandLineInfo::ParseCommandLine and compared on the shell command, the file name, the splash
 * flag and the embedded-or-automated flags, and the built zumeo program is run as a child process
 * to see what registration writes or removes and whether the program ends by itself. ProgramRun
 * starts each child with the offscreen platform and with temporary XDG data and config folders, so
 * registration files land there. Its TearDown kills any child still running.
 */
#include "app/CCommandLineInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// One table row: the arguments given and the command, file name, splash flag and automation flag
// the parse must give.
struct ParseCase {
    const char* name;
    QByteArrayList arguments;
    CCommandLineInfo::ShellCommand command;
    const char* fileName;
    bool showSplash;
    bool automation;
};

// Failures name the case, not its bytes.
void PrintTo(const ParseCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class CommandLineParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParse, ReadsSwitchesAndTheFile) {
    CCommandLineInfo info;
    info.ParseCommandLine(GetParam().arguments);
    EXPECT_EQ(info.m_nShellCommand, GetParam().command);
    EXPECT_EQ(info.m_strFileName.str(), GetParam().fileName);
    EXPECT_EQ(info.m_bShowSplash, GetParam().showSplash);
    // Embedding and automation share one column, so either flag set counts as true.
    EXPECT_EQ(info.m_bRunEmbedded || info.m_bRunAutomated, GetParam().automation);
}

using C = CCommandLineInfo;

// Each case's name becomes the test name. In SecondFileIgnored only the first plain argument is
// the file. PrintToDashes takes a dash and upper case as a switch, and "printer" does not become
// the file. Regserver with a further argument falls back to an ordinary open of "x". After "--"
// the next argument "-p" is the file and "b.dxf" is ignored as a second file. "/plan" and
// "-plan.dxf" are not known switches and stay file names.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineParse,
    ::testing::Values(
        ParseCase{"Empty", {}, C::FileNew, "", true, false},
        ParseCase{"File", {"図面.dxf"}, C::FileOpen, "図面.dxf", true, false},
        ParseCase{"SecondFileIgnored", {"a.dxf", "b.dxf"}, C::FileOpen, "a.dxf", true, false},
        ParseCase{"Print", {"/p", "a.dxf"}, C::FilePrint, "a.dxf", true, false},
        ParseCase{
            "PrintToDashes", {"-PT", "a.dxf", "printer"}, C::FilePrintTo, "a.dxf", true, false},
        ParseCase{"Embedding", {"/Embedding"}, C::FileNew, "", false, true},
        ParseCase{"Automation", {"-automation"}, C::FileNew, "", false, true},
        ParseCase{"Unregister", {"/UnregServer"}, C::AppUnregister, "", true, false},
        ParseCase{"Regserver", {"/regserver", "x"}, C::FileOpen, "x", true, false},
        ParseCase{"AbsolutePath",
                  {"/p", "/home/user/a.dxf"},
                  C::FilePrint,
                  "/home/user/a.dxf",
                  true,
                  false},
        ParseCase{"LeadingDashIsAFileNotASwitch_Mended",
                  {"-plan.dxf"},
                  C::FileOpen,
                  "-plan.dxf",
                  true,
                  false},
        ParseCase{"UnknownSlashWordIsAFile_Mended", {"/plan"}, C::FileOpen, "/plan", true, false},
        ParseCase{"DoubleDashEndsTheSwitches_Mended",
                  {"--", "-p", "b.dxf"},
                  C::FileOpen,
                  "-p",
                  true,
                  false},
        ParseCase{"NotUtf8KeepsItsBytes_Mended",
                  {"caf\xE9 \"x\".dxf"},
                  C::FileOpen,
                  "caf\xE9 \"x\".dxf",
                  true,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineFile, AnExistingFileNamedLikeASwitchIsAFile_Mended) {
    QTemporaryDir folder;
    // The file "-p" is made in a fresh temporary folder that is then made current, so the parse
    // finds it by the bare name.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    QFile file(QStringLiteral("-p"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CCommandLineInfo info;
    info.ParseCommandLine({"-p"});
    EXPECT_EQ(info.m_nShellCommand, C::FileOpen);
    EXPECT_EQ(info.m_strFileName.str(), "-p");
    // Moving the current directory away means the temporary folder is no longer current when it is
    // removed at the end of the test.
    ASSERT_TRUE(QDir::setCurrent(QDir::tempPath()));
}

// The built program, beside this test program.
QString ProgramPath() {
    // The program is looked for in the folder of the test executable, not on the PATH.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/zumeo");
}

class ProgramRun : public ::testing::Test {
protected:
    void Start(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With the offscreen platform the child needs no display, and the XDG folders keep the
        // desktop entry and the MIME package out of the user's own folders.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        process.setProcessEnvironment(environment);
        process.start(ProgramPath(), arguments);
        // This fails when nothing is found at ProgramPath.
        ASSERT_TRUE(process.waitForStarted()) << "run the build of the program zumeo first";
    }
    void TearDown() override {
        // Only a child that is still running is killed, for example the one in
        // RegserverWithAFileIsAnOrdinaryStart, which is expected to stay up.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            EXPECT_TRUE(process.waitForFinished(20000)) << "the killed program did not end in 20 s";
        }
    }
    QString DesktopEntry() const {
        // The entry goes under applications in the temporary data folder.
        return data.path() + QStringLiteral("/applications/zumeo.desktop");
    }

    QTemporaryDir data;
    QTemporaryDir config;
    QProcess process;
};

struct RegisterCase {
    const char* argument;
};

class RegisterRun : public ProgramRun, public ::testing::WithParamInterface<RegisterCase> {};

TEST_P(RegisterRun, WritesTheDesktopEntryAndEndsWithoutAWindow) {
    Start({QString::fromLatin1(GetParam().argument)});
    ASSERT_TRUE(process.waitForFinished(20000)) << "the program did not end in 20 s";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    QFile entry(DesktopEntry());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // The Exec line quotes the program path and passes the opened file as %f.
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"") + ProgramPath() + QStringLiteral("\" %f")));
    EXPECT_TRUE(text.contains(QStringLiteral("image/vnd.dxf")));
    QFile mime(data.path() + QStringLiteral("/mime/packages/zumeo.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    const QByteArray types = mime.readAll();
    // The MIME package must list every pattern, and a failure names the missing one.
    for (const char* pattern : {"*.zmd", "*.zcd", "*.dxf", "*.sfc", "*.p21"})
        EXPECT_TRUE(types.contains(pattern)) << pattern;
}

// The same switch in three casings must all register.
INSTANTIATE_TEST_SUITE_P(Cases, RegisterRun,
                         ::testing::Values(RegisterCase{"/regserver"}, RegisterCase{"/REGSERVER"},
                                           RegisterCase{"/RegServer"}));

TEST_F(ProgramRun, AutomationStartsEndWithoutAWindow) {
    Start({QStringLiteral("/Automation")});
    ASSERT_TRUE(process.waitForFinished(20000)) << "the program did not end in 20 s";
    EXPECT_EQ(process.exitCode(), 0);
    // An automation start must write no desktop entry.
    EXPECT_FALSE(QFile::exists(DesktopEntry()));
}

TEST_F(ProgramRun, UnregisterRemovesWhatRegisterWrote) {
    Start({QStringLiteral("/regserver")});
    ASSERT_TRUE(process.waitForFinished(20000)) << "the program did not end in 20 s";
    ASSERT_TRUE(QFile::exists(DesktopEntry()));
    // The second start reuses the same process object and the same XDG folders, so the unregister
    // run sees the files the first run wrote.
    Start({QStringLiteral("/UnregServer")});
    ASSERT_TRUE(process.waitForFinished(20000)) << "the program did not end in 20 s";
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(DesktopEntry()));
}

// With more on the line it is an ordinary start: the window stays up.
TEST_F(ProgramRun, RegserverWithAFileIsAnOrdinaryStart) {
    Start({QStringLiteral("/REGSERVER"), QStringLiteral("x")});
    // If the wait runs out after 4 s, the program is still up as an ordinary start. TearDown then
    // kills it.
    EXPECT_FALSE(process.waitForFinished(4000)) << "the program ended within 4 s";
    EXPECT_FALSE(QFile::exists(DesktopEntry()));
}

} // namespace
