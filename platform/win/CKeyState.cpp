#include "platform/win/CKeyState.h"

#include <array>

namespace {

struct KeyTable {
    std::array<bool, 256> down{};
    std::array<bool, 256> pressedSinceQuery{};
    // What the reader answered last, to tell a press between two queries.
    std::array<bool, 256> readDown{};
};

KeyTable& Keys() {
    static KeyTable table;
    return table;
}

// How many queries found each key down; kept apart from the table, which
// forgetting the keys empties.
std::array<std::uint64_t, 256>& DownAnswers() {
    static std::array<std::uint64_t, 256> answers{};
    return answers;
}

CKeyState::Reader& KeyReader() {
    static CKeyState::Reader reader;
    return reader;
}

bool InRange(int virtualKey) {
    return virtualKey >= 0 && virtualKey < 256;
}

} // namespace

void CKeyState::SetKeyDown(int virtualKey, bool down) {
    if (!InRange(virtualKey))
        return;
    Keys().down[virtualKey] = down;
    if (down)
        Keys().pressedSinceQuery[virtualKey] = true;
}

void CKeyState::Clear() {
    Keys() = KeyTable();
}

void CKeyState::SetReader(Reader reader) {
    KeyReader() = std::move(reader);
}

CKeyState::Watch::Watch(int virtualKey)
    : m_virtualKey(virtualKey), m_downAnswers(InRange(virtualKey) ? DownAnswers()[virtualKey] : 0) {
}

bool CKeyState::Watch::SeenDown() const {
    return InRange(m_virtualKey) && DownAnswers()[m_virtualKey] != m_downAnswers;
}

SHORT GetAsyncKeyState(int virtualKey) {
    if (!InRange(virtualKey))
        return 0;
    KeyTable& keys = Keys();
    bool down = keys.down[virtualKey];
    bool pressed = keys.pressedSinceQuery[virtualKey];
    if (const CKeyState::Reader& reader = KeyReader()) {
        if (const std::optional<bool> read = reader(virtualKey)) {
            down = *read;
            pressed = pressed || (down && !keys.readDown[virtualKey]);
            keys.readDown[virtualKey] = down;
        }
    }
    keys.pressedSinceQuery[virtualKey] = false;
    if (down)
        ++DownAnswers()[virtualKey];
    return static_cast<SHORT>((down ? 0x8000 : 0) | (pressed ? 1 : 0));
}
