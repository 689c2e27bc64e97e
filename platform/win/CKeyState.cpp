#include "platform/win/CKeyState.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <system_error>
#include <vector>

namespace {

struct KeyTable {
    std::array<bool, 256> down{};
    std::array<bool, 256> pressedSinceQuery{};
    // What the reader answered last, to tell a press between two readings.
    std::array<bool, 256> readDown{};
    // Whether the reader could tell the key at all.
    std::array<bool, 256> readKnown{};
};

// Everything a sampling thread and the queries share. The table's lock is
// held only for moments; the reader is called under a lock of its own, so
// one reading goes at a time and a key event never waits for an answer.
// The reading lock is taken first where both are needed.
struct SharedKeys {
    std::mutex lock;
    KeyTable table;
    // How many queries found each key down or pressed; kept apart from the
    // table, which forgetting the keys empties.
    std::array<std::uint64_t, 256> downAnswers{};
    // The watches that are still to call when their key is found down.
    std::vector<CKeyState::Watch*> waiting;
    // Changed under both locks, read under either.
    int samplings = 0;

    std::mutex readingLock;
    CKeyState::Reader reader;
    CKeyState::Listener listener;
};

SharedKeys& Shared() {
    static SharedKeys shared;
    return shared;
}

bool InRange(int virtualKey) {
    return virtualKey >= 0 && virtualKey < 256;
}

// Takes what the reader tells of the key into the table: a press stays
// remembered until a query takes it. The caller holds the reading lock and
// not the table's.
void ReadKey(SharedKeys& shared, int virtualKey) {
    const std::optional<bool> read =
        shared.reader ? shared.reader(virtualKey) : std::optional<bool>();
    const std::lock_guard guard(shared.lock);
    KeyTable& keys = shared.table;
    keys.readKnown[virtualKey] = read.has_value();
    if (!read)
        return;
    if (*read && !keys.readDown[virtualKey])
        keys.pressedSinceQuery[virtualKey] = true;
    keys.readDown[virtualKey] = *read;
}

// The count of samplings moved by one; the listener hears the first start
// and the last end. The caller holds the reading lock.
void CountSampling(SharedKeys& shared, int step) {
    int samplings = 0;
    {
        const std::lock_guard guard(shared.lock);
        samplings = shared.samplings += step;
    }
    if (shared.listener && samplings == (step > 0 ? 1 : 0))
        shared.listener(step > 0);
}

int Samplings(SharedKeys& shared) {
    const std::lock_guard guard(shared.lock);
    return shared.samplings;
}

} // namespace

void CKeyState::SetKeyDown(int virtualKey, bool down) {
    if (!InRange(virtualKey))
        return;
    SharedKeys& shared = Shared();
    const std::lock_guard guard(shared.lock);
    shared.table.down[virtualKey] = down;
    if (down)
        shared.table.pressedSinceQuery[virtualKey] = true;
}

void CKeyState::Clear() {
    SharedKeys& shared = Shared();
    const std::lock_guard guard(shared.lock);
    shared.table = KeyTable();
}

void CKeyState::SetReader(Reader reader, Listener listener) {
    SharedKeys& shared = Shared();
    const std::lock_guard reading(shared.readingLock);
    // Samplings that live go on with the new keyboard.
    const bool sampled = Samplings(shared) > 0;
    if (sampled && shared.listener)
        shared.listener(false);
    shared.reader = std::move(reader);
    shared.listener = std::move(listener);
    if (sampled && shared.listener)
        shared.listener(true);
}

CKeyState::Sampling::Sampling(int virtualKey, std::chrono::milliseconds period) {
    if (!InRange(virtualKey))
        return;
    SharedKeys& shared = Shared();
    const std::lock_guard reading(shared.readingLock);
    {
        const std::lock_guard guard(shared.lock);
        shared.table.pressedSinceQuery[virtualKey] = false;
    }
    if (!shared.reader)
        return;
    CountSampling(shared, 1);
    // The first reading takes what a reader kept of presses made before; the
    // second tells whether the key is held now: held, not pressed for it.
    ReadKey(shared, virtualKey);
    ReadKey(shared, virtualKey);
    {
        const std::lock_guard guard(shared.lock);
        shared.table.pressedSinceQuery[virtualKey] = false;
    }
    try {
        m_thread = std::jthread([virtualKey, period](std::stop_token stop) {
            while (!stop.stop_requested()) {
                std::this_thread::sleep_for(period);
                SharedKeys& keys = Shared();
                const std::lock_guard sampleReading(keys.readingLock);
                ReadKey(keys, virtualKey);
            }
        });
    } catch (const std::system_error&) {
        // A process short of memory may get no thread: the work then sees
        // only the presses its own questions find.
        CountSampling(shared, -1);
    }
}

CKeyState::Sampling::~Sampling() {
    if (!m_thread.joinable())
        return;
    m_thread.request_stop();
    m_thread.join();
    SharedKeys& shared = Shared();
    const std::lock_guard reading(shared.readingLock);
    CountSampling(shared, -1);
}

CKeyState::Watch::Watch(int virtualKey, std::function<void()> seen)
    : m_virtualKey(virtualKey), m_downAnswers(0), m_seen(std::move(seen)) {
    if (!InRange(virtualKey))
        return;
    SharedKeys& shared = Shared();
    const std::lock_guard guard(shared.lock);
    m_downAnswers = shared.downAnswers[virtualKey];
    if (m_seen)
        shared.waiting.push_back(this);
}

CKeyState::Watch::~Watch() {
    SharedKeys& shared = Shared();
    const std::lock_guard guard(shared.lock);
    std::erase(shared.waiting, this);
}

bool CKeyState::Watch::SeenDown() const {
    if (!InRange(m_virtualKey))
        return false;
    SharedKeys& shared = Shared();
    const std::lock_guard guard(shared.lock);
    return shared.downAnswers[m_virtualKey] != m_downAnswers;
}

SHORT GetAsyncKeyState(int virtualKey) {
    if (!InRange(virtualKey))
        return 0;
    SharedKeys& shared = Shared();
    // While a thread samples, the keyboard is as it last saw it.
    if (Samplings(shared) == 0) {
        const std::lock_guard reading(shared.readingLock);
        ReadKey(shared, virtualKey);
    }
    bool down = false;
    bool pressed = false;
    std::vector<CKeyState::Watch*> told;
    {
        const std::lock_guard guard(shared.lock);
        KeyTable& keys = shared.table;
        down = keys.readKnown[virtualKey] ? keys.readDown[virtualKey] : keys.down[virtualKey];
        pressed = keys.pressedSinceQuery[virtualKey];
        keys.pressedSinceQuery[virtualKey] = false;
        if (down || pressed) {
            ++shared.downAnswers[virtualKey];
            const auto first = std::stable_partition(shared.waiting.begin(), shared.waiting.end(),
                                                     [virtualKey](const CKeyState::Watch* watch) {
                                                         return watch->m_virtualKey != virtualKey;
                                                     });
            told.assign(first, shared.waiting.end());
            shared.waiting.erase(first, shared.waiting.end());
        }
    }
    // Each watch calls once, with the lock let go: a call may show something,
    // and a key event must not wait for it.
    for (CKeyState::Watch* watch : told)
        watch->m_seen();
    return static_cast<SHORT>((down ? 0x8000 : 0) | (pressed ? 1 : 0));
}
