#pragma once
// Things made from bytes (a decoded picture, a stored picture file), held
// by whoever uses them and found again by the bytes they came from, so that
// equal bytes make one thing however often they arrive. The shelf keeps
// only weak references: a thing goes when its last user lets it go, and
// the shelf forgets it. Safe to use from several threads.

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

template <class T> class CContentShelf {
public:
    // The held thing under the hash that `same` takes for the one wanted;
    // null when none is held. The comparisons run outside the lock, as they
    // may read a whole picture or file.
    template <class Same> std::shared_ptr<const T> Find(std::size_t hash, Same same) {
        std::vector<std::shared_ptr<const T>> candidates;
        {
            const std::lock_guard lock(m_lock);
            const auto [first, last] = m_held.equal_range(hash);
            for (auto it = first; it != last; ++it)
                if (std::shared_ptr<const T> held = it->second.lock())
                    candidates.push_back(std::move(held));
        }
        for (std::shared_ptr<const T>& held : candidates)
            if (same(*held))
                return std::move(held);
        return nullptr;
    }

    // Holds the thing under the hash from now on and gives it back.
    std::shared_ptr<const T> Keep(std::size_t hash, std::shared_ptr<const T> thing) {
        const std::lock_guard lock(m_lock);
        // A thing made, let go and made again takes its old entry.
        const auto [first, last] = m_held.equal_range(hash);
        for (auto it = first; it != last; ++it)
            if (it->second.expired()) {
                it->second = thing;
                return thing;
            }
        if (m_held.size() >= m_sweepAt) {
            std::erase_if(m_held, [](const auto& entry) { return entry.second.expired(); });
            m_sweepAt = 2 * m_held.size() + kFirstSweep;
        }
        m_held.emplace(hash, thing);
        return thing;
    }

    // The entries held, gone things among them until the next sweep.
    std::size_t Entries() const {
        const std::lock_guard lock(m_lock);
        return m_held.size();
    }

private:
    static constexpr std::size_t kFirstSweep = 64;

    mutable std::mutex m_lock;
    std::unordered_multimap<std::size_t, std::weak_ptr<const T>> m_held;
    // Gone things are swept out when the entries reach this many, so the
    // entries stay within twice the things alive, plus a few.
    std::size_t m_sweepAt = kFirstSweep;
};
