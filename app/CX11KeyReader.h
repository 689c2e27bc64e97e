#pragma once
// Reads the keyboard of the X server the program shows on, for the key
// state that long work polls: while a plug-in converts a drawing no event
// is delivered, so only the server can tell that Escape is held. The X
// client library is loaded only when the program runs on X.

#include "platform/win/CKeyState.h"

#include <QLibrary>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct xcb_connection_t;

class CX11KeyReader {
public:
    // The reader for the program's X connection; null on any other
    // platform, or when the X library or the keyboard map cannot be had.
    static std::shared_ptr<CX11KeyReader> ForApplication();
    // The reader for that connection (tests give one of their own).
    static std::shared_ptr<CX11KeyReader> ForConnection(xcb_connection_t* connection);

    // Whether the key is down now; no answer for a key it has no key code
    // for.
    std::optional<bool> IsDown(int virtualKey);
    // The reader as the key state asks it.
    static CKeyState::Reader AsKeyStateReader(std::shared_ptr<CX11KeyReader> reader);

private:
    struct Functions;
    CX11KeyReader() = default;
    bool Load(xcb_connection_t* connection);
    bool MapKeys();
    // The server's bitmap of keys down, asked again only when the last
    // answer is older than a few milliseconds: a conversion polls at every
    // group, and a key is held far longer.
    const std::array<std::uint8_t, 32>* Keymap();

    QLibrary m_library;
    std::shared_ptr<const Functions> m_functions;
    xcb_connection_t* m_connection = nullptr;
    // The key codes of each virtual key.
    std::array<std::vector<std::uint8_t>, 256> m_keyCodes;
    std::array<std::uint8_t, 32> m_keymap{};
    std::optional<std::chrono::steady_clock::time_point> m_readAt;
};
