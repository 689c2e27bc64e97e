/*
 * The record removes objects from a document and restores them at the same positions. Capture
 * notes where each object stands in the draw order, among the top objects and in its layer.
 * TakeAway serialises the objects into a global memory block the first time, then unlinks and
 * deletes them. BringBack rebuilds objects from that block and inserts them at the captured
 * places. Exchange swaps the current objects for the stored ones and keeps a snapshot of those it
 * removed, so a later call can swap back.
 */
#include "app/CUndoRecord.h"

#include "app/CListCursor.h"
#include "app/CZumeoDoc.h"
#include "entities/CRukEntity.h"
#include "entities/CRukLayer.h"
#include "entities/EntityKinds.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CSharedFile.h"
#include "platform/mfc/SeededHash.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace {

constexpr UINT kSnapshotFlags = GMEM_MOVEABLE | GMEM_SHARE;
constexpr UINT kSnapshotGrowth = 4096;
constexpr int kArchiveBuffer = 4096;

// Index 0 puts the object at the head. An index past the end, or a negative one, appends it. For
// example, in a three-item list, index 5 finds no position 4 and goes to the tail.
void InsertAt(CObList& list, int index, CObject* object) {
    const POSITION before = index > 0 ? list.FindIndex(index - 1) : nullptr;
    if (index == 0)
        list.AddHead(object);
    else if (before)
        list.InsertAfter(before, object);
    else
        list.AddTail(object);
}

// An object the list does not hold leaves it unchanged.
void RemoveFrom(CObList& list, const CObject* object) {
    if (const POSITION position = list.Find(const_cast<CObject*>(object)))
        list.RemoveAt(position);
}

// The indexes of the places, in ascending order of a key, so that inserting
// in that order puts every object at its own position.
template <class Key>
std::vector<std::size_t> Ascending(const CUndoRecord::Places& places, Key key) {
    // Inserting in ascending order means every lower position is already filled when an object
    // goes in. The stable sort keeps equal keys in capture order; for instance, orders 5, 2, 7
    // insert as 2, 5, 7.
    std::vector<std::size_t> order(places.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return key(places[a]) < key(places[b]); });
    return order;
}

} // namespace

CUndoRecord::CUndoRecord(CZumeoDoc* document, const CString& name)
    : m_name(name), m_doc(document) {}

CUndoRecord::~CUndoRecord() {
    if (m_snapshot)
        GlobalFree(m_snapshot);
}

// Both return 1 without touching the document.
int CUndoRecord::Undo() {
    return 1;
}

int CUndoRecord::Redo() {
    return 1;
}

std::vector<CRukEntity*> CUndoRecord::Widened(const CObList& objects) const {
    CObList ordered;
    // The document turns the list into its ordered selection; that result, not the list as given,
    // is what gets located.
    m_doc->GetSelectionInOrder(ordered, &objects);
    std::vector<CRukEntity*> widened;
    for (POSITION position = ordered.GetHeadPosition(); position;)
        widened.push_back(static_cast<CRukEntity*>(ordered.GetNext(position)));
    return widened;
}

CUndoRecord::Places CUndoRecord::Capture(const CObList& objects, bool widen) const {
    if (widen)
        return Capture(Widened(objects));
    std::vector<CRukEntity*> listed;
    for (POSITION position = objects.GetHeadPosition(); position;)
        listed.push_back(static_cast<CRukEntity*>(objects.GetNext(position)));
    return Capture(listed);
}

CUndoRecord::Places CUndoRecord::CaptureWidened(std::initializer_list<CRukEntity*> objects) const {
    CObList list;
    for (CRukEntity* object : objects)
        list.AddTail(object);
    return Capture(list, true);
}

CUndoRecord::Places CUndoRecord::Capture(const std::vector<CRukEntity*>& objects) const {
    // The objects come in drawing order or in its reverse, so the cursors
    // walk each list about once.
    CListCursor order;
    CListCursor top;
    SeededTextMap<CListCursor> layers;
    Places places;
    for (const CRukEntity* object : objects) {
        Place place;
        // An object missing from the draw order gets no place, so places can be shorter than
        // objects.
        place.order = m_doc->FindInDrawOrder(object, order);
        if (place.order < 0)
            continue;
        // Only markups and groups stand among the top objects: looking for
        // a markup's part there would walk the whole list.
        if (CCommonDoc::IsMarkup(object) || object->GetKind() == kKindGroup)
            place.top = m_doc->FindInTopObjects(object, top);
        // The layer name is kept even without a layer index, as Unlink uses it to find the layer
        // list.
        place.layer = object->GetLayerName();
        // A markup stands on no layer's list, a cut-out aside.
        if (!CCommonDoc::IsMarkup(object) || object->GetKind() == CCommonDoc::kKindPath)
            place.layerIndex = m_doc->FindInLayer(object, place.layer, layers[place.layer.str()]);
        places.push_back(place);
    }
    return places;
}

std::vector<CRukEntity*> CUndoRecord::ObjectsAt(const Places& places) const {
    std::vector<CRukEntity*> objects;
    for (const Place& place : places) {
        // Places resolve against the current draw order; an index beyond it yields a null entry.
        const POSITION position = m_doc->m_drawOrder.FindIndex(place.order);
        objects.push_back(position ? static_cast<CRukEntity*>(m_doc->m_drawOrder.GetAt(position))
                                   : nullptr);
    }
    return objects;
}

void CUndoRecord::Unlink(const std::vector<CRukEntity*>& objects, const Places& places) const {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        CRukEntity* object = objects[i];
        // An object is removed from every list it may be on: draw order, top objects, selection
        // and its layer.
        RemoveFrom(m_doc->m_drawOrder, object);
        RemoveFrom(m_doc->m_topObjects, object);
        RemoveFrom(m_doc->m_selection, object);
        if (CRukLayer* layer = m_doc->FindLayer(places[i].layer))
            RemoveFrom(layer->m_entities, object);
    }
}

void CUndoRecord::Insert(const std::vector<CRukEntity*>& objects, const Places& places) const {
    for (std::size_t i : Ascending(places, [](const Place& p) { return p.order; })) {
        objects[i]->m_redline = 1;
        InsertAt(m_doc->m_drawOrder, places[i].order, objects[i]);
    }
    for (std::size_t i : Ascending(places, [](const Place& p) { return p.top; })) {
        if (places[i].top < 0)
            continue;
        InsertAt(m_doc->m_topObjects, places[i].top, objects[i]);
        objects[i]->SetColor(objects[i]->GetColor());
    }
    for (std::size_t i : Ascending(places, [](const Place& p) { return p.layerIndex; })) {
        if (places[i].layerIndex < 0)
            continue;
        // If the layer has gone, for instance removed as empty, the document adds the object to a
        // layer itself.
        if (CRukLayer* layer = m_doc->FindLayer(places[i].layer))
            InsertAt(layer->m_entities, places[i].layerIndex, objects[i]);
        else
            m_doc->AddToLayer(objects[i]);
    }
}

void CUndoRecord::Delete(const std::vector<CRukEntity*>& objects) {
    for (CRukEntity* object : objects)
        delete object;
}

HGLOBAL CUndoRecord::MakeSnapshot(const std::vector<CRukEntity*>& objects) {
    CObList list;
    for (CRukEntity* object : objects)
        list.AddTail(object);
    // The block is moveable and shared, and grows in steps of 4096 bytes.
    CSharedFile file(kSnapshotFlags, kSnapshotGrowth);
    CArchive ar(&file, CArchive::store, kArchiveBuffer);
    list.Serialize(ar);
    ar.Close();
    // Detach hands the block to the caller, which owns it; here it is stored in m_snapshot and
    // freed by the destructor or by Exchange.
    HGLOBAL block = file.Detach();
    GlobalUnlock(block);
    return block;
}

std::vector<CRukEntity*> CUndoRecord::Rebuild() const {
    CSharedFile file(kSnapshotFlags, kSnapshotGrowth);
    // FALSE in the MFC call forbids the file from growing the block; it is only read.
    file.SetHandle(m_snapshot, FALSE);
    CObList list;
    try {
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        // Objects loading from the archive can reach the document through m_pDocument.
        ar.m_pDocument = m_doc;
        list.Serialize(ar);
        ar.Close();
    } catch (...) {
        GlobalUnlock(file.Detach());
        throw;
    }
    // The block goes back to the record, which keeps it.
    GlobalUnlock(file.Detach());
    std::vector<CRukEntity*> objects;
    for (POSITION position = list.GetHeadPosition(); position;)
        objects.push_back(static_cast<CRukEntity*>(list.GetNext(position)));
    return objects;
}

void CUndoRecord::TakeAway(const Places& places) {
    const std::vector<CRukEntity*> objects = ObjectsAt(places);
    // The snapshot is made only on the first call; a repeated TakeAway removes objects rebuilt
    // from that same block.
    if (!m_snapshot)
        m_snapshot = MakeSnapshot(objects);
    Unlink(objects, places);
    Delete(objects);
}

void CUndoRecord::BringBack(const Places& places) const {
    Insert(Rebuild(), places);
}

void CUndoRecord::Exchange(const Places& now, const Places& then) {
    const std::vector<CRukEntity*> current = ObjectsAt(now);
    // The current objects are serialised before they are deleted, since the new snapshot must
    // describe them.
    HGLOBAL replaced = MakeSnapshot(current);
    Unlink(current, now);
    Delete(current);
    // BringBack still reads the old block, which is freed and replaced only afterwards.
    BringBack(then);
    GlobalFree(m_snapshot);
    m_snapshot = replaced;
}

void CUndoRecord::Finish(bool layersChanged) const {
    m_doc->ClearSelection();
    // Layers are tidied and the bar refreshed only when the change touched layers.
    if (layersChanged) {
        m_doc->RemoveEmptyLayers();
        m_doc->RefreshLayerBar();
    }
    m_doc->m_redlineModified = 1;
}
