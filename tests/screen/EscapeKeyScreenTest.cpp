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

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <string>

namespace {

bool Xdotool(const char* action) {
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QString::fromLatin1(action), QStringLiteral("Escape")}) == 0;
}

class EscapeKeyScreenTest : public ::testing::Test {
protected:
    EscapeKeyScreenTest() {
        CKeyState::SetReader(CX11KeyReader::AsKeyStateReader(CX11KeyReader::ForApplication()));
    }
    ~EscapeKeyScreenTest() override {
        Xdotool("keyup");
        CKeyState::SetReader({});
        CKeyState::Clear();
    }
};

TEST_F(EscapeKeyScreenTest, TheKeyHeldOnTheServerIsDownWithoutAnyEvent) {
    ASSERT_NE(CX11KeyReader::ForApplication(), nullptr);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0);
    ASSERT_TRUE(Xdotool("keydown"));
    QThread::msleep(30);
    EXPECT_NE(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0);
    ASSERT_TRUE(Xdotool("keyup"));
    QThread::msleep(30);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE) & 0x8000, 0);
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
    const CKeyState::Reader server =
        CX11KeyReader::AsKeyStateReader(CX11KeyReader::ForApplication());
    ASSERT_TRUE(server);
    CKeyState::SetReader([&](int virtualKey) {
        if (virtualKey == VK_ESCAPE && ++questions == kQuestionsBeforeThePress)
            pressed = Xdotool("keydown");
        return server(virtualKey);
    });
    CPlugInReader reader(nullptr);
    HGLOBAL block =
        reader.GetPORData(GetProgramDir() + "RukDXF.so", CString::FromFilePath(path), CString());
    CKeyState::SetReader(server);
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
