/*
 * Keeps the layer list and its two name indexes in step. The identity index is updated on every
 * append. The case-insensitive index is built only at the first FindNoCase, then extended by each
 * append until a removal marks it stale. RemoveEmpty rebuilds the identity index by walking the
 * list, so each name maps again to its first remaining layer. Any removal advances the generation
 * counter that holders of layer pointers compare against.
 */
#include "app/CLayerList.h"

#include "entities/CRukLayer.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/NoCaseKey.h"

#include <cassert>
#include <string>

CRukLayer* CLayerList::GetNext(POSITION& position) const {
    return static_cast<CRukLayer*>(m_list.GetNext(position));
}

CRukLayer* CLayerList::Find(const CSharedString& name) const {
    return m_byName.value(name.Identity(), nullptr);
}

// Not const: after construction or a removal, the first call fills m_byNoCaseName by walking the
// list. try_emplace keeps the earliest layer of each folded name, which is the same first-layer
// rule Find follows.
CRukLayer* CLayerList::FindNoCase(const CString& name) {
    if (!m_noCaseCurrent) {
        m_byNoCaseName.clear();
        for (POSITION position = m_list.GetHeadPosition(); position;) {
            CRukLayer* layer = GetNext(position);
            m_byNoCaseName.try_emplace(NoCaseKey(layer->m_name.view()), layer);
        }
        m_noCaseCurrent = true;
    }
    const auto found = m_byNoCaseName.find(NoCaseKey(name.view()));
    return found != m_byNoCaseName.end() ? found->second : nullptr;
}

void CLayerList::Add(CRukLayer* layer) {
    m_list.AddTail(layer);
    Index(layer);
}

CRukLayer* CLayerList::FindOrAdd(const CSharedString& name) {
    // One look-up: the slot of a new name is made empty.
    CRukLayer*& slot = m_byName[name.Identity()];
    if (!slot) {
        slot = new CRukLayer;
        slot->m_name = name;
        m_list.AddTail(slot);
        // The identity slot was filled just above, so only the no-case index still needs the new
        // layer.
        IndexNoCase(slot);
    }
    return slot;
}

void CLayerList::Index(CRukLayer* layer) {
    // The first layer of a name is the one found, as a walk would find it.
    // One look-up: the slot of a new name is made empty.
    CRukLayer*& slot = m_byName[layer->m_name.Identity()];
    if (!slot)
        slot = layer;
    IndexNoCase(layer);
}

void CLayerList::IndexNoCase(CRukLayer* layer) {
    if (m_noCaseCurrent)
        m_byNoCaseName.try_emplace(NoCaseKey(layer->m_name.view()), layer);
}

void CLayerList::RemoveEmpty() {
    bool removed = false;
    for (POSITION position = m_list.GetHeadPosition(); position;) {
        // The element's own position is kept before GetNext moves on, because RemoveAt needs it,
        // while the advanced position stays valid after the removal.
        const POSITION here = position;
        auto* layer = GetNext(position);
        if (layer->m_entities.IsEmpty()) {
            m_list.RemoveAt(here);
            delete layer;
            removed = true;
        }
    }
    if (!removed)
        return;
    // Advanced only when something left the list, so a model filled earlier stays usable after a
    // call that found nothing empty.
    ++m_generation;
    // A later layer of a removed one's name is found now.
    m_noCaseCurrent = false;
    // Rebuilt from the surviving layers. Example: layers A1 and A2 share name A and A1 was empty;
    // A now maps to A2.
    m_byName.clear();
    for (POSITION position = m_list.GetHeadPosition(); position;)
        Index(GetNext(position));
}

void CLayerList::DeleteAll() {
    for (POSITION position = m_list.GetHeadPosition(); position;)
        delete GetNext(position);
    RemoveAll();
}

void CLayerList::RemoveAll() {
    // Advanced even though nothing is deleted here, because the list no longer holds the pointers
    // a model may still keep.
    ++m_generation;
    m_list.RemoveAll();
    m_byName.clear();
    m_byNoCaseName.clear();
    m_noCaseCurrent = false;
}

void CLayerList::Store(CArchive& ar) {
    assert(ar.IsStoring());
    m_list.Serialize(ar);
}
