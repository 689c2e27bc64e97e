// Escape pressed on the X server while a drawing is converted: no event is
// delivered meanwhile, so the key state must come from the server itself.
// The key is pressed by another process through the X test extension, as a
// keyboard would.
#include "app/CPlugInReader.h"
#include "app/CX11KeyReader.h"
#include "platform/win/CKeyState.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/PathFunctions.h"
#include "por/PorBlockReader.h"
#include "por/PorRecords.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

bool Xdotool(const char* action) {
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QString::fromLatin1(action), QStringLiteral("Escape")}) == 0;
}

// Whether the key state comes to be so within ten seconds: a press reaches
// the server by another connection, some time after xdotool ends.
bool Becomes(const std::function<bool()>& seen) {
    QDeadlineTimer deadline(10000);
    while (!seen()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
}

bool EscapeBecomes(bool down) {
    return Becomes([down] { return ((GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0) == down; });
}

class EscapeKeyScreenTest : public ::testing::Test {
protected:
    EscapeKeyScreenTest() : m_keyboard(CX11KeyReader::ForApplication()) {
        CKeyState::SetReader(CX11KeyReader::AsKeyStateReader(m_keyboard),
                             CX11KeyReader::AsKeyStateListener(m_keyboard));
    }
    ~EscapeKeyScreenTest() override {
        Xdotool("keyup");
        CKeyState::SetReader({});
        CKeyState::Clear();
    }
    const std::shared_ptr<CX11KeyReader> m_keyboard;
};

// Mended: raw key presses were selected for the whole run and read only
// while a drawing was converted, so every press in any program queued at
// the server for the reader. They are selected while a sampling lives.
TEST_F(EscapeKeyScreenTest, RawPressesAreSelectedOnlyWhileASamplingLives_Mended) {
    ASSERT_NE(m_keyboard, nullptr);
    EXPECT_FALSE(m_keyboard->SelectsRawKeyPresses()) << "before any sampling";
    {
        const CKeyState::Sampling escape(VK_ESCAPE);
        EXPECT_TRUE(m_keyboard->SelectsRawKeyPresses());
        // A tap with no pause between press and release is still seen.
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                    {QStringLiteral("key"), QStringLiteral("--delay"),
                                     QStringLiteral("0"), QStringLiteral("Escape")}),
                  0);
        EXPECT_TRUE(Becomes([] { return (GetAsyncKeyState(VK_ESCAPE) & 1) != 0; }))
            << "the sampling did not see the tap in 10 s";
    }
    EXPECT_FALSE(m_keyboard->SelectsRawKeyPresses()) << "after the last sampling";
}

TEST_F(EscapeKeyScreenTest, TheKeyHeldOnTheServerIsDownWithoutAnyEvent) {
    ASSERT_NE(m_keyboard, nullptr);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0);
    ASSERT_TRUE(Xdotool("keydown"));
    EXPECT_TRUE(EscapeBecomes(true)) << "Escape held on the server was not seen down in 10 s";
    ASSERT_TRUE(Xdotool("keyup"));
    EXPECT_TRUE(EscapeBecomes(false)) << "Escape let go on the server was not seen up in 10 s";
}

TEST_F(EscapeKeyScreenTest, EscapeDuringAConversionKeepsWhatWasRead) {
    constexpr int kLines = 300000;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.dxf"));
    {
        std::string text = "  0\nSECTION\n  2\nENTITIES\n";
        for (int i = 0; i < kLines; ++i)
            text += "  0\nLINE\n  8\n0\n 10\n" + std::to_string(i) + "\n 20\n0\n 11\n" +
                    std::to_string(i) + "\n 21\n10\n";
        text += "  0\nENDSEC\n  0\nEOF\n";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    // The plug-in asks for the key once per item it reads. Once it has asked
    // this often the conversion is under way: the key is pressed then, and
    // held, while the conversion waits for the press, so no load of the
    // machine can move the press before the first item or past the last.
    constexpr int kQuestionsBeforeThePress = 2000;
    int questions = 0;
    bool pressed = false;
    const CKeyState::Reader server = CX11KeyReader::AsKeyStateReader(m_keyboard);
    const CKeyState::Listener listener = CX11KeyReader::AsKeyStateListener(m_keyboard);
    ASSERT_TRUE(server);
    CKeyState::SetReader(
        [&](int virtualKey) {
            if (virtualKey == VK_ESCAPE && ++questions == kQuestionsBeforeThePress)
                pressed = Xdotool("keydown");
            return server(virtualKey);
        },
        listener);
    CPlugInReader reader(nullptr);
    HGLOBAL block =
        reader.GetPORData(GetProgramDir() + "RukDXF.so", CString::FromFilePath(path), CString());
    CKeyState::SetReader(server, listener);
    EXPECT_TRUE(pressed) << "the conversion ended before the press";
    ASSERT_NE(block, nullptr);
    const auto* data = static_cast<const BYTE*>(GlobalLock(block));
    PorBlockReader records(std::span(data, GlobalSize(block)));
    int lines = 0;
    while (const auto record = records.Next())
        lines += record->Type() == PorLine::Type ? 1 : 0;
    GlobalUnlock(block);
    GlobalFree(block);
    EXPECT_GT(lines, 0);
    EXPECT_LT(lines, kLines) << "the whole drawing was read";
}

} // namespace
