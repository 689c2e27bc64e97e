#pragma once
// The keyboard state that GetAsyncKeyState answers from. The program's
// event filter feeds it as keys go down and up; long work (a plug-in
// conversion) reads it to notice Escape. Since no events are delivered
// while such work runs, a reader of the keyboard itself may be set: it
// answers whether a key is down now. Work polls only now and then, so
// while it runs a thread samples the reader and remembers a press until a
// query takes it. The table is shared with that thread under a lock that
// is never held while the reader answers: a reader may wait for a server,
// and a key event must not wait for it.

#include "platform/win/WinTypes.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>

using SHORT = std::int16_t;

// Bit 0x8000: the key is down now; bit 1: it went down since the last query.
SHORT GetAsyncKeyState(int virtualKey);

constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_DELETE = 0x2E;

class CKeyState {
public:
    // Records a key going down or up; codes outside 0..255 are ignored.
    static void SetKeyDown(int virtualKey, bool down);
    // Forgets every key (focus lost: releases may never arrive).
    static void Clear();

    // Whether the key is down on the keyboard itself; no answer for a key
    // it cannot tell, which the table then answers. One reading at a time.
    using Reader = std::function<std::optional<bool>(int virtualKey)>;
    // Told true as the first sampling starts and false as the last one
    // ends: a keyboard that must be asked to report every press reports
    // them only while they are sampled.
    using Listener = std::function<void(bool sampling)>;
    // Sets the reader and its listener (empty ones for none).
    static void SetReader(Reader reader, Listener listener = {});

    // While it lives, a thread samples the reader for the key every period
    // and keeps a press, however short, as pressed since the last query.
    // Presses made before it are forgotten: they belong to what came before
    // the work. Without a reader nothing is sampled.
    class Sampling {
    public:
        static constexpr std::chrono::milliseconds kPeriod{8};
        explicit Sampling(int virtualKey, std::chrono::milliseconds period = kPeriod);
        ~Sampling();
        Sampling(const Sampling&) = delete;
        Sampling& operator=(const Sampling&) = delete;

    private:
        std::jthread m_thread;
    };

    // Whether any query of the key, whoever made it, found the key down or
    // pressed since the query before while the watch lived. Work that stops
    // on a key (the DXF plug-in ends its reading on Escape) does not tell
    // its caller why it ended; a caller that shows the stop at once gives
    // the watch a call, made once, on the asking thread, by the first query
    // that finds the key so.
    class Watch {
    public:
        explicit Watch(int virtualKey, std::function<void()> seen = {});
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        bool SeenDown() const;

    private:
        friend SHORT ::GetAsyncKeyState(int virtualKey);
        int m_virtualKey;
        std::uint64_t m_downAnswers;
        std::function<void()> m_seen;
    };
};

// The bits that ask work to stop: held now, or tapped since the last query.
constexpr SHORT kKeyDownOrPressed = static_cast<SHORT>(0x8001);
