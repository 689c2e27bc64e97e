#include "app/CLayerStates.h"

#include "app/CLayerList.h"
#include "entities/CRukLayer.h"
#include "platform/mfc/NoCaseKey.h"

#include <QByteArrayView>
#include <QHash>

#include <string>
#include <vector>

void CLayerStates::ApplyTo(CLayerList& layers) const {
    // Only a layer whose key some state leaves other than shown can differ
    // from shown, so only those keys are looked up: a drawing may bring a
    // state for every line, and usually hides few of them.
    std::vector<std::string> keys;
    for (const State& state : m_states) {
        if (state.visible != 1)
            keys.push_back(NoCaseKey(state.name.view()));
    }
    // The first state of each such key, whatever it leaves.
    QHash<QByteArrayView, const State*> firstOfKey;
    for (const std::string& key : keys)
        firstOfKey.insert(QByteArrayView(key), nullptr);
    if (!firstOfKey.isEmpty()) {
        for (const State& state : m_states) {
            const auto found = firstOfKey.find(QByteArrayView(NoCaseKey(state.name.view())));
            if (found != firstOfKey.end() && !*found)
                *found = &state;
        }
    }
    for (POSITION position = layers.GetHeadPosition(); position;) {
        CRukLayer* layer = layers.GetNext(position);
        layer->m_visible = 1;
        if (firstOfKey.isEmpty())
            continue;
        const auto found = firstOfKey.constFind(QByteArrayView(NoCaseKey(layer->m_name.view())));
        if (found != firstOfKey.cend())
            layer->m_visible = (*found)->visible;
    }
}
