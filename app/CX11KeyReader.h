#pragma once
// Reads the keyboard of the X server the program shows on, for the key
// state that long work polls: while a plug-in converts a drawing no event
// is delivered, so only the server can tell that Escape is held or was
// tapped. It has a connection of its own and is read by the key state's
// sampling thread. The X client library is loaded only when the program
// runs on X.

#include "platform/win/CKeyState.h"

#include <QLibrary>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct xcb_connection_t;

class CX11KeyReader {
public:
    // The reader of the X server the program shows on, on a connection of
    // its own; null on any other platform, or when the X library, the
    // server or the keyboard map cannot be had.
    static std::shared_ptr<CX11KeyReader> ForApplication();
    ~CX11KeyReader();
    CX11KeyReader(const CX11KeyReader&) = delete;
    CX11KeyReader& operator=(const CX11KeyReader&) = delete;

    // Whether the key is down now, or was pressed since the last reading
    // while presses are asked for; no answer for a key it has no key code
    // for.
    std::optional<bool> IsDown(int virtualKey);
    // Asks the server for the raw key presses of every keyboard, or no
    // longer (where it has the input extension). Asked for, every press
    // anywhere queues for this connection until it is read: only while the
    // key state samples.
    void SelectRawKeyPresses(bool select);
    // Whether the server holds raw key presses selected for this connection
    // (the tests ask).
    bool SelectsRawKeyPresses();
    // The reader, and its listener, as the key state asks them.
    static CKeyState::Reader AsKeyStateReader(std::shared_ptr<CX11KeyReader> reader);
    static CKeyState::Listener AsKeyStateListener(std::shared_ptr<CX11KeyReader> reader);

private:
    struct Functions;
    CX11KeyReader() = default;
    bool Load();
    bool Connect();
    bool MapKeys();
    // Whether the server's input extension sends raw events to this
    // connection; its opcode then.
    void QueryInputExtension();
    std::uint32_t SendInputRequest(std::uint8_t minor, std::span<std::uint8_t> request,
                                   bool hasReply);
    // Notes the key codes of the raw presses that arrived.
    void TakeRawKeyPresses();
    // The server's bitmap of keys down, asked again only when the last
    // answer is older than a couple of milliseconds: a query made without
    // the key state's sampling thread may come at every group read, and the
    // thread itself reads less often than that.
    const std::array<std::uint8_t, 32>* Keymap();

    QLibrary m_library;
    std::shared_ptr<const Functions> m_functions;
    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    // The input extension's opcode where it sends raw events.
    std::optional<std::uint8_t> m_inputOpcode;
    // The key codes pressed since they were last read.
    std::array<bool, 256> m_pressed{};
    // The key codes of each virtual key.
    std::array<std::vector<std::uint8_t>, 256> m_keyCodes;
    std::array<std::uint8_t, 32> m_keymap{};
    std::optional<std::chrono::steady_clock::time_point> m_readAt;
};
