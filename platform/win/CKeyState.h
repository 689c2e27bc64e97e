#pragma once
// The keyboard state that GetAsyncKeyState answers from. The program's
// event filter feeds it as keys go down and up; long work (a plug-in
// conversion) reads it to notice Escape. Since no events are delivered
// while such work runs, a reader of the keyboard itself may be set: it
// answers whether a key is down now.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <functional>
#include <optional>

using SHORT = std::int16_t;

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
    // it cannot tell, which the table then answers.
    using Reader = std::function<std::optional<bool>(int virtualKey)>;
    // Sets the reader (an empty one for none).
    static void SetReader(Reader reader);

    // Whether any query of the key, whoever made it, found the key down
    // while the watch lived. Work that stops on a key (the DXF plug-in ends
    // its reading on Escape) does not tell its caller why it ended.
    class Watch {
    public:
        explicit Watch(int virtualKey);
        bool SeenDown() const;

    private:
        int m_virtualKey;
        std::uint64_t m_downAnswers;
    };
};

// Bit 0x8000: the key is down now; bit 1: it went down since the last query.
SHORT GetAsyncKeyState(int virtualKey);
