#include "platform/win/PlatformWindow.h"
#include "platform/win/CKeyState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordingWindow final : public PlatformWindow {
public:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        calls.push_back({message, wParam, lParam});
        return 42;
    }
    struct Call {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Call> calls;
};

TEST(PlatformWindowTest, SendMessageReachesTheWindowAndANullHandleAnswersZero) {
    RecordingWindow window;
    EXPECT_EQ(SendMessage(&window, PBM_SETRANGE32, 0, 1234567), 42);
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls[0].message, 0x406u);
    EXPECT_EQ(window.calls[0].lParam, 1234567);
    EXPECT_EQ(SendMessage(nullptr, PBM_SETPOS, 5, 0), 0);
}

TEST(CKeyStateTest, ReportsKeysDownAndPressesSinceTheLastQuery) {
    CKeyState::Clear();
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)), 0x8001u);
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)), 0x8000u);
    CKeyState::SetKeyDown(VK_ESCAPE, false);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    // A press and release between two queries is still noticed once.
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    CKeyState::SetKeyDown(VK_ESCAPE, false);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 1);
    EXPECT_EQ(GetAsyncKeyState(-1), 0);
    EXPECT_EQ(GetAsyncKeyState(256), 0);
    CKeyState::SetKeyDown(300, true);
}

TEST(CKeyStateTest, AReaderOfTheKeyboardAnswersForTheKeysItCanTell) {
    CKeyState::Clear();
    bool escapeDown = false;
    CKeyState::SetReader([&escapeDown](int key) -> std::optional<bool> {
        if (key == VK_ESCAPE)
            return escapeDown;
        return std::nullopt;
    });
    // No event has reached the table: the keyboard itself tells.
    escapeDown = true;
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)), 0x8001u);
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)), 0x8000u);
    // A release whose event is still on its way.
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    escapeDown = false;
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 1) << "pressed since, up now";
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    // A key it cannot tell comes from the table.
    CKeyState::SetKeyDown(VK_SHIFT, true);
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_SHIFT)), 0x8001u);
    CKeyState::SetReader({});
    CKeyState::Clear();
}

// The watch sees what a query answered, as work that stops on the key saw
// it: a key down at a query, not one pressed and let go before it.
TEST(CKeyStateTest, AWatchSeesTheKeyFoundDownByAnyQueryWhileItLives) {
    CKeyState::Clear();
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    GetAsyncKeyState(VK_ESCAPE);
    CKeyState::SetKeyDown(VK_ESCAPE, false);
    const CKeyState::Watch watch(VK_ESCAPE);
    EXPECT_FALSE(watch.SeenDown()) << "found down before the watch";
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    EXPECT_FALSE(watch.SeenDown()) << "down, but no query asked";
    CKeyState::SetKeyDown(VK_ESCAPE, false);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 1);
    EXPECT_FALSE(watch.SeenDown()) << "pressed and let go before the query";
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    CKeyState::SetKeyDown(VK_SHIFT, true);
    GetAsyncKeyState(VK_SHIFT);
    EXPECT_FALSE(watch.SeenDown()) << "another key";
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    GetAsyncKeyState(VK_ESCAPE);
    CKeyState::Clear();
    EXPECT_TRUE(watch.SeenDown()) << "forgetting the keys forgets no answer";
    EXPECT_FALSE(CKeyState::Watch(VK_ESCAPE).SeenDown());
    EXPECT_FALSE(CKeyState::Watch(-1).SeenDown());
    EXPECT_FALSE(CKeyState::Watch(256).SeenDown());
}

} // namespace
