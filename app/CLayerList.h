#pragma once
// The layers of the open drawing in the drawing's own order (the order the
// layer bar shows and the layer pass paints), found by name through an index
// instead of a walk: a drawing may name a layer for every one of its lines.
// Every change of the list goes through here, so the index follows each one.
// Names are shared texts, so the index hashes their identity and never
// reads a name's bytes. A listed layer keeps its name. The list owns its
// layers.

#include "entities/CSharedString.h"
#include "platform/mfc/CObList.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/SeededHash.h"

#include <QHash>

#include <string>
#include <string_view>

class CArchive;
class CRukLayer;

class CLayerList {
public:
    CLayerList() = default;
    CLayerList(const CLayerList&) = delete;
    CLayerList& operator=(const CLayerList&) = delete;

    POSITION GetHeadPosition() const { return m_list.GetHeadPosition(); }
    CRukLayer* GetNext(POSITION& position) const;
    bool IsEmpty() const { return m_list.IsEmpty(); }

    // The first layer of the name. Threads may look up at once while the
    // list does not change.
    CRukLayer* Find(const CSharedString& name) const;
    // The first layer of the name, compared as _mbsicmp compares. Only
    // moving objects between layers asks this, so its index is built at the
    // first such look-up (and again after a layer is removed).
    CRukLayer* FindNoCase(const CString& name);

    // Appends the layer, which the list then owns.
    void Add(CRukLayer* layer);
    // The first layer of the name; a new one of that name appended when
    // there is none.
    CRukLayer* FindOrAdd(const CSharedString& name);
    // Deletes the layers whose entity list is empty.
    void RemoveEmpty();
    // Deletes every layer.
    void DeleteAll();
    // Forgets every layer without deleting it.
    void RemoveAll();
    // Writes the list as an object list (storing only: a loaded list would
    // bypass the index).
    void Store(CArchive& ar);
    // Moves on whenever a layer leaves the list, so that a holder of layer
    // pointers can tell they may be gone.
    unsigned Generation() const { return m_generation; }

private:
    // By the identity of the layers' names. Its entries lie in arrays, not
    // in a heap block each: a drawing may bring a layer for every line.
    QHash<const void*, CRukLayer*> m_byName;
    SeededTextMap<CRukLayer*> m_byNoCaseName;
    bool m_noCaseCurrent = false;
    unsigned m_generation = 0;

    void Index(CRukLayer* layer);
    // Into the no-case index, while that is kept current.
    void IndexNoCase(CRukLayer* layer);

    CObList m_list;
};
