#include "app/CLayerStates.h"

#include "app/CLayerList.h"
#include "entities/CRukLayer.h"
#include "platform/mfc/NoCaseKey.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

namespace {

// A stored state by the hash of its name's key; among equal hashes the
// earlier state first.
struct Slot {
    std::size_t hash;
    std::uint32_t index;

    friend bool operator<(const Slot& a, const Slot& b) {
        return std::tie(a.hash, a.index) < std::tie(b.hash, b.index);
    }
};

std::size_t KeyHash(const std::string& key) {
    return std::hash<std::string_view>{}(key);
}

} // namespace

void CLayerStates::ApplyTo(CLayerList& layers) const {
    // One sorted array instead of a hash node per state: a drawing may bring
    // a state for every line, and the array is searched once per layer.
    std::vector<Slot> byHash;
    byHash.reserve(m_states.size());
    for (std::size_t i = 0; i < m_states.size(); ++i)
        byHash.push_back(
            {KeyHash(NoCaseKey(m_states[i].name.view())), static_cast<std::uint32_t>(i)});
    std::sort(byHash.begin(), byHash.end());
    for (POSITION position = layers.GetHeadPosition(); position;) {
        CRukLayer* layer = layers.GetNext(position);
        const std::string key = NoCaseKey(layer->m_name.view());
        const std::size_t hash = KeyHash(key);
        layer->m_visible = 1;
        for (auto entry = std::lower_bound(byHash.begin(), byHash.end(), Slot{hash, 0});
             entry != byHash.end() && entry->hash == hash; ++entry) {
            const State& state = m_states[entry->index];
            if (NoCaseKey(state.name.view()) == key) {
                layer->m_visible = state.visible;
                break;
            }
        }
    }
}
