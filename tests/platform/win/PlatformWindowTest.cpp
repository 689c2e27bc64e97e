#include "platform/win/PlatformWindow.h"
#include "platform/win/CKeyState.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

// How long a test waits for another thread before it gives up: a thread
// that has not come by then is stuck, not slow.
constexpr std::chrono::seconds kStuck{5};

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
// it: a key down at a query, or one pressed and let go before it.
TEST(CKeyStateTest, AWatchSeesTheKeyFoundDownByAnyQueryWhileItLives) {
    CKeyState::Clear();
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    GetAsyncKeyState(VK_ESCAPE);
    CKeyState::SetKeyDown(VK_ESCAPE, false);
    GetAsyncKeyState(VK_ESCAPE);
    const CKeyState::Watch watch(VK_ESCAPE);
    EXPECT_FALSE(watch.SeenDown()) << "found down before the watch";
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    EXPECT_FALSE(watch.SeenDown()) << "down, but no query asked";
    CKeyState::SetKeyDown(VK_ESCAPE, false);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 1);
    EXPECT_TRUE(watch.SeenDown()) << "pressed and let go before the query: a tap";
    const CKeyState::Watch later(VK_ESCAPE);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    CKeyState::SetKeyDown(VK_SHIFT, true);
    GetAsyncKeyState(VK_SHIFT);
    EXPECT_FALSE(later.SeenDown()) << "another key";
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    GetAsyncKeyState(VK_ESCAPE);
    CKeyState::Clear();
    EXPECT_TRUE(later.SeenDown()) << "forgetting the keys forgets no answer";
    EXPECT_FALSE(CKeyState::Watch(VK_ESCAPE).SeenDown());
    EXPECT_FALSE(CKeyState::Watch(-1).SeenDown());
    EXPECT_FALSE(CKeyState::Watch(256).SeenDown());
}

// A watch that shows the stop calls once, in the query that first finds its
// key down, and never once it is gone.
TEST(CKeyStateTest, AWatchCallsOnceInTheQueryThatFirstFindsItsKey) {
    CKeyState::Clear();
    std::vector<std::string> calls;
    {
        const CKeyState::Watch escape(VK_ESCAPE, [&calls] { calls.push_back("escape"); });
        const CKeyState::Watch shift(VK_SHIFT, [&calls] { calls.push_back("shift"); });
        EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
        EXPECT_TRUE(calls.empty()) << "up";
        CKeyState::SetKeyDown(VK_ESCAPE, true);
        EXPECT_TRUE(calls.empty()) << "down, but no query asked";
        GetAsyncKeyState(VK_ESCAPE);
        EXPECT_EQ(calls, std::vector<std::string>{"escape"});
        GetAsyncKeyState(VK_ESCAPE);
        EXPECT_EQ(calls.size(), 1u) << "held: told once";
    }
    CKeyState::SetKeyDown(VK_SHIFT, true);
    GetAsyncKeyState(VK_SHIFT);
    EXPECT_EQ(calls, std::vector<std::string>{"escape"}) << "the shift watch is gone";
    CKeyState::Clear();
}

// A keyboard the test presses and lets go; the test waits until the
// sampling thread has read it so often.
class FakeKeyboard {
public:
    std::optional<bool> Read(int key) {
        if (key != VK_ESCAPE)
            return std::nullopt;
        const std::lock_guard guard(m_lock);
        ++m_readings;
        m_read.notify_all();
        return m_down;
    }
    void Set(bool down) {
        const std::lock_guard guard(m_lock);
        m_down = down;
    }
    // Sets the key, then waits for two more readings: one at least saw it.
    // False when they did not come.
    bool SetAndWait(bool down) {
        std::unique_lock lock(m_lock);
        m_down = down;
        const int until = m_readings + 2;
        return m_read.wait_for(lock, kStuck, [&] { return m_readings >= until; });
    }

private:
    std::mutex m_lock;
    std::condition_variable m_read;
    int m_readings = 0;
    bool m_down = false;
};

class KeySampling : public ::testing::Test {
protected:
    KeySampling() {
        CKeyState::Clear();
        CKeyState::SetReader([this](int key) { return m_keyboard.Read(key); });
    }
    ~KeySampling() override {
        CKeyState::SetReader({});
        CKeyState::Clear();
    }
    FakeKeyboard m_keyboard;
};

// Work asks only now and then: a tap between two of its questions, shorter
// than the time between them, is kept until the next one.
TEST_F(KeySampling, ATapBetweenTwoQueriesIsKeptForTheNext) {
    const CKeyState::Sampling sampling(VK_ESCAPE, std::chrono::milliseconds(1));
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    const char* const waited = "the sampling thread did not read the keyboard twice within kStuck";
    ASSERT_TRUE(m_keyboard.SetAndWait(true)) << waited;
    ASSERT_TRUE(m_keyboard.SetAndWait(false)) << waited;
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 1) << "pressed since, up now";
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0) << "taken by the query";
    ASSERT_TRUE(m_keyboard.SetAndWait(true)) << waited;
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)), 0x8001u);
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)), 0x8000u) << "held";
}

// A press before the work started belongs to what came before it; a key
// held as it starts is down, but no press.
TEST_F(KeySampling, StartsWithoutEarlierPressesButWithTheKeysHeld) {
    CKeyState::SetKeyDown(VK_ESCAPE, true);
    CKeyState::SetKeyDown(VK_ESCAPE, false);
    {
        const CKeyState::Sampling sampling(VK_ESCAPE, std::chrono::milliseconds(1));
        EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    }
    m_keyboard.Set(true);
    const CKeyState::Sampling sampling(VK_ESCAPE, std::chrono::milliseconds(1));
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_ESCAPE)), 0x8000u);
}

// A process short of memory may get no thread to sample with: the work
// goes on without one and the listener hears the sampling end. The thread's
// std::system_error ended the program.
TEST(CKeyStateTest, WithoutAThreadToSampleWithTheWorkGoesOn_Mended) {
    const auto sampleWithoutRoom = [] {
        std::vector<bool> told;
        CKeyState::SetReader([](int) -> std::optional<bool> { return false; },
                             [&told](bool sampling) { told.push_back(sampling); });
        // A stack no address space holds: the thread cannot be made.
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, std::size_t{1} << 46);
        pthread_setattr_default_np(&attributes);
        { const CKeyState::Sampling escape(VK_ESCAPE, std::chrono::milliseconds(1)); }
        const bool heard = told == std::vector<bool>{true, false};
        std::exit(heard && GetAsyncKeyState(VK_ESCAPE) == 0 ? 0 : 1);
    };
    EXPECT_EXIT(sampleWithoutRoom(), ::testing::ExitedWithCode(0), "");
}

// A keyboard must be asked to report presses (an X server queues every one
// for the reader until it is read): it is asked only while a sampling
// lives, from the first sampling's start to the last one's end.
TEST(CKeyStateTest, TheKeyboardIsListenedToOnlyWhileASamplingLives_Mended) {
    CKeyState::Clear();
    std::vector<bool> told;
    const auto listener = [&told](bool sampling) { told.push_back(sampling); };
    const auto reader = [](int) -> std::optional<bool> { return false; };
    CKeyState::SetReader(reader, listener);
    EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0);
    EXPECT_TRUE(told.empty()) << "a query alone reads the keyboard as it is";
    {
        const CKeyState::Sampling escape(VK_ESCAPE, std::chrono::milliseconds(1));
        EXPECT_EQ(told, std::vector<bool>{true});
        { const CKeyState::Sampling shift(VK_SHIFT, std::chrono::milliseconds(1)); }
        EXPECT_EQ(told, std::vector<bool>{true}) << "one sampling still lives";
        // Another keyboard takes over what the samplings asked of the first.
        std::vector<bool> toldNext;
        CKeyState::SetReader(reader, [&toldNext](bool sampling) { toldNext.push_back(sampling); });
        EXPECT_EQ(told, (std::vector<bool>{true, false}));
        EXPECT_EQ(toldNext, std::vector<bool>{true});
        CKeyState::SetReader(reader, listener);
        EXPECT_EQ(toldNext, (std::vector<bool>{true, false}));
    }
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
    CKeyState::SetReader({});
    CKeyState::Clear();
}

// A keyboard whose answer, once held, waits until it is let go: a server
// slow to answer. It gives up on its own only after the test has given up
// on what it waits for.
class SlowKeyboard {
public:
    std::optional<bool> Read(int) {
        std::unique_lock lock(m_lock);
        if (m_holding) {
            m_waiting = true;
            m_changed.notify_all();
            m_changed.wait_for(lock, 2 * kStuck, [this] { return !m_holding; });
        }
        return false;
    }
    void Hold() {
        const std::lock_guard guard(m_lock);
        m_holding = true;
    }
    // False when no reading came to wait.
    bool WaitForAHeldAnswer() {
        std::unique_lock lock(m_lock);
        return m_changed.wait_for(lock, kStuck, [this] { return m_waiting; });
    }
    void LetGo() {
        const std::lock_guard guard(m_lock);
        m_holding = false;
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_holding = false;
    bool m_waiting = false;
};

class SlowKeySampling : public ::testing::Test {
protected:
    SlowKeySampling() {
        CKeyState::Clear();
        CKeyState::SetReader([this](int key) { return m_keyboard.Read(key); });
    }
    ~SlowKeySampling() override {
        m_keyboard.LetGo();
        CKeyState::SetReader({});
        CKeyState::Clear();
    }
    SlowKeyboard m_keyboard;
};

// Mended: the key table stayed locked while the keyboard was asked, so a key
// event on the window's thread waited for a slow server.
TEST_F(SlowKeySampling, AKeyEventDoesNotWaitForTheKeyboardsAnswer_Mended) {
    const CKeyState::Sampling sampling(VK_ESCAPE, std::chrono::milliseconds(1));
    m_keyboard.Hold();
    ASSERT_TRUE(m_keyboard.WaitForAHeldAnswer())
        << "the sampling thread did not ask the keyboard within kStuck";
    auto event = std::async(std::launch::async, [] {
        CKeyState::SetKeyDown(VK_SHIFT, true);
        return GetAsyncKeyState(VK_SHIFT);
    });
    const bool answered = event.wait_for(kStuck) == std::future_status::ready;
    m_keyboard.LetGo();
    EXPECT_TRUE(answered) << "a key event and a query waited kStuck while the keyboard was asked";
    EXPECT_EQ(static_cast<unsigned short>(event.get()), 0x8001u);
}

} // namespace
