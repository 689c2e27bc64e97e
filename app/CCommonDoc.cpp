/*
 * Keeps the document model of an open drawing. It resets and tears down the owned lists, adds and
 * files entities and markups, moves objects between layers and within the drawing order, and
 * deletes redline objects with their children. It also derives the extent and scale behind the
 * coordinate conversions, tells drawing files from control files, takes the work file and builds
 * the line patterns. Drawing entities are held in m_objects and indexed by id, while redline
 * objects are held in m_drawOrder with m_redline set. Every object is also filed in its layer's
 * list, and m_topObjects and m_selection only point into these lists. Deletion therefore unlinks
 * an object from every pointer list before freeing it. Extent changes end in ComputeScale, which
 * the conversions read.
 */
#include "app/CCommonDoc.h"

#include "entities/CLineType.h"
#include "entities/CRukEntity.h"
#include "entities/CRukGroup.h"
#include "entities/CRukLayer.h"
#include "entities/EntityKinds.h"
#include "geometry/Geometry.h"
#include "markups/CRukMark.h"
#include "platform/mfc/CFile.h"
#include "platform/mfc/Cp932.h"
#include "platform/win/CDialogService.h"
#include "platform/win/PathFunctions.h"
#include "settings/CDrawDefaults.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>

IMPLEMENT_DYNCREATE(CCommonDoc, CDocument)

namespace {

// "任意文字列" and "ＭＳ Ｐゴシック" in CP932.
constexpr const char* kDefaultNoteText = "\x94\x43\x88\xD3\x95\xB6\x8E\x9A\x97\xF1";
constexpr const char* kDefaultFontFace =
    "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";

// The own files' headers carry a version above this; anything else is a
// file from before the header or a foreign one.
constexpr UINT kLegacyVersionMax = 0xFFFF;
// The header is read as 16 bytes: a four-character tag at offset 0 and a little-endian 32-bit
// version at offset 4.
constexpr int kFileHeaderSize = 16;

// Dash table units per line-type length: 260 to the inch, the lengths
// being millimetres in a metric drawing and inches otherwise.
constexpr double kDashFactorMetric = 260.0 / 25.4;
constexpr double kDashFactorInch = 260.0;
// In a standard dash entry a length of exactly 1 marks a dot, which BuildLinePatterns leaves
// unscaled.
constexpr LONG kDotLength = 1;

// Saturates a 64-bit result to the int range, for sums and differences of two ints that could
// overflow: INT_MAX minus -1 comes out as INT_MAX.
int ClampInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

bool Contains(const CObList& list, const CObject* object) {
    // The cast only feeds the search; the list is not changed.
    return list.Find(const_cast<CObject*>(object)) != nullptr;
}

void RemoveFrom(CObList& list, CObject* object) {
    // An object the list does not hold leaves the list as it is; the same holds for the two moves
    // below.
    if (POSITION position = list.Find(object))
        list.RemoveAt(position);
}

void MoveToTail(CObList& list, CObject* object) {
    if (POSITION position = list.Find(object)) {
        list.RemoveAt(position);
        list.AddTail(object);
    }
}

void MoveToHead(CObList& list, CObject* object) {
    if (POSITION position = list.Find(object)) {
        list.RemoveAt(position);
        list.AddHead(object);
    }
}

// Puts the object in front of the list's first redline object, so the
// redlines keep drawing over the drawing's own entities.
void MoveBeforeRedlines(CObList& list, CObject* object) {
    POSITION position = list.Find(object);
    if (!position)
        return;
    list.RemoveAt(position);
    for (POSITION walk = list.GetHeadPosition(); walk;) {
        const POSITION here = walk;
        // Every member of the list is read as a CRukEntity, so the list must hold only entities.
        if (static_cast<const CRukEntity*>(list.GetNext(walk))->m_redline == 1) {
            list.InsertBefore(here, object);
            return;
        }
    }
    // Without any redline object in the list, the object goes to the head.
    list.AddHead(object);
}

bool IsToolKind(int kind) {
    return kind == kKindClick || kind == kKindMove || kind == kKindPEdit;
}

// Little-endian: the bytes 01 00 01 00 give 0x00010001, which is 65537 and lies above
// kLegacyVersionMax.
UINT ReadUInt32(const unsigned char* bytes) {
    return static_cast<UINT>(bytes[0]) | static_cast<UINT>(bytes[1]) << 8 |
           static_cast<UINT>(bytes[2]) << 16 | static_cast<UINT>(bytes[3]) << 24;
}

} // namespace

CCommonDoc::CCommonDoc() {
    // The members start at the same reset values that ResetDocument gives a reopened document.
    ResetDocument();
}

CCommonDoc::~CCommonDoc() {
    // The owned objects are deleted with the document.
    ClearContents();
}

// Only empties the lists, so ClearContents must run first on a document that owns objects;
// otherwise those objects are lost without being deleted.
void CCommonDoc::ResetDocument() {
    m_idIndex.Clear();
    m_printHeader = CPrintHeader{};
    m_objects.RemoveAll();
    m_drawOrder.RemoveAll();
    m_topObjects.RemoveAll();
    m_selection.RemoveAll();
    m_saveGroups.RemoveAll();
    m_layers.RemoveAll();
    m_drawingLayers.RemoveAll();
    m_lineTypes.RemoveAll();
    m_imageNames.clear();
    m_extent = {};
    m_fullExtent = {};
    m_scaleX = 1.0;
    m_scaleY = 1.0;
    m_drawingPath.Empty();
    m_ownDocPath.Empty();
    m_workPath.Empty();
    m_controlPath.Empty();
    m_unit = 1000;
    m_fileVersion = 0;
    m_deviceSpanX = 10000;
    m_deviceSpanY = 100000;
    m_scale = 1.0;
    m_scaleMode = 1;
    m_paperSize = {0, 0};
    m_paperOrigin = {0, 0};
    m_headerLeftOut = 0;
    m_headerPartial = 0;
    m_headerFactor = 1.0;
    m_headerWord = 0;
    m_importLayerName.Empty();
    m_scaleMarkups = 1;
    m_curLayerName = CString("0");
    m_noteText = kDefaultNoteText;
    m_textSize = 0.2;
    m_markupKind = 0;
    m_newMarkTag.Empty();
    m_newMarkName.Empty();
    m_cloudSize = 0.4;
    m_arrowSize = 1.0;
    m_fontFace = kDefaultFontFace;
    m_style = CRedlineStyle{};
    m_partialLayerPass = 0;
    m_redlineModified = 0;
    m_saveAsControl = 0;
    m_selectionCount = 0;
    m_selectionIndex = 0;
}

void CCommonDoc::ClearContents() {
    // The pointer lists first: nothing may point to a deleted object.
    m_topObjects.RemoveAll();
    m_selection.RemoveAll();
    m_idIndex.Clear();
    // Gathered before any deletion, because the walk reads the listed objects and their children.
    const std::vector<CRukEntity*> strays = StrayChildren();
    DeleteAll(m_objects);
    DeleteAll(m_drawOrder);
    // The layers own their objects and are deleted; m_drawingLayers holds only stored states.
    m_layers.DeleteAll();
    m_drawingLayers.RemoveAll();
    DeleteAll(m_lineTypes);
    DeleteAll(m_saveGroups);
    // Deleted last, after the lists, each exactly once because StrayChildren reports each only
    // once.
    for (CRukEntity* stray : strays)
        delete stray;
    m_linePatterns.RemoveAll();
    RemoveWorkFile();
    // Undoes the m_dashTable.Set calls made by BuildLinePatterns.
    ResetLinePatterns();
}

// Example: m_objects holds a group G with children A and B, where A is also listed and B is not.
// The first pass marks G and A, so B is found unmarked and is taken. If B has a child C, C is
// appended while the list is walked.
std::vector<CRukEntity*> CCommonDoc::StrayChildren() {
    // Every object the lists hold is marked first; a child found unmarked is
    // a stray, marked as it is found, so each is taken once and a cycle ends.
    // A drawing of millions of placements then costs one pass over its
    // objects and their children, with no look-up and no memory per object.
    const auto forEachListed = [this](const auto& visit) {
        // Only the owning lists are walked; m_topObjects and m_selection point into them.
        for (const CObList* list : {&m_objects, &m_drawOrder})
            for (POSITION position = list->GetHeadPosition(); position;)
                if (auto* object = static_cast<CRukEntity*>(list->GetNext(position)))
                    visit(*object);
    };
    forEachListed([](CRukEntity& object) { object.m_closeMark = true; });
    // A save group read from a file may be any archived class.
    for (POSITION position = m_saveGroups.GetHeadPosition(); position;)
        if (auto* group = dynamic_cast<CRukEntity*>(m_saveGroups.GetNext(position)))
            group->m_closeMark = true;
    std::vector<CRukEntity*> strays;
    const auto takeChildren = [&strays](const CRukEntity& holder) {
        for (POSITION position = holder.GetHeadPosition(); position;) {
            CRukEntity* child = holder.GetNext(position);
            if (child && !child->m_closeMark) {
                child->m_closeMark = true;
                strays.push_back(child);
            }
        }
    };
    forEachListed(takeChildren);
    // The strays' own children join the end of the list as it is walked.
    for (std::size_t next = 0; next < strays.size(); ++next)
        takeChildren(*strays[next]);
    return strays;
}

void CCommonDoc::DeleteAll(CObList& list) {
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// ---- Kind tests

bool CCommonDoc::IsMarkup(const CRukEntity* object) {
    // A null object is no markup.
    return object && IsMarkupKind(object->GetKind());
}

bool CCommonDoc::IsAreaMarkup(const CRukEntity* object) {
    // A null object is no area markup; a path counts as one.
    if (!object)
        return false;
    const int kind = object->GetKind();
    return kind == MarkupKind(0x03) || kind == MarkupKind(0x06) ||
           (kind >= MarkupKind(0x08) && kind <= MarkupKind(0x0A)) || kind == kKindPath;
}

// ---- List maintenance

void CCommonDoc::AddEntity(CRukEntity* object) {
    // Tool objects (click, move, PEdit) are never stored; only their picks take effect.
    if (!IsToolKind(object->GetKind())) {
        m_objects.AddTail(object);
        m_idIndex.Add(object);
        return;
    }
    const CObList* picks = object->GetPickList();
    if (!picks)
        return;
    for (POSITION pick = picks->GetHeadPosition(); pick;) {
        CObject* picked = picks->GetNext(pick);
        // An object already selected is skipped, so the selection holds no duplicates.
        if (Contains(m_selection, picked))
            continue;
        // Sorted insertion from the tail: with selection indexes [2, 7], a pick at 5 passes 7,
        // goes in after 2 and gives [2, 5, 7]. A pick the document does not hold has index -1,
        // finds no smaller index and goes to the head.
        const int index = IndexOfObject(picked);
        bool placed = false;
        for (POSITION walk = m_selection.GetTailPosition(); walk && !placed;) {
            const POSITION here = walk;
            if (IndexOfObject(m_selection.GetPrev(walk)) < index) {
                m_selection.InsertAfter(here, picked);
                placed = true;
            }
        }
        if (!placed)
            m_selection.AddHead(picked);
    }
}

void CCommonDoc::AddRecordEntity(CRukEntity* entity) {
    // The entity is both stored and filed on its layer's list.
    AddEntity(entity);
    AddToLayer(entity);
}

CRukEntity* CCommonDoc::FindEntityById(const CString& id) const {
    return m_idIndex.Find(id);
}

void CCommonDoc::AddToLayer(CRukEntity* object) {
    InsertInLayer(object, -1);
}

void CCommonDoc::InsertInLayer(CRukEntity* object, int index) {
    // FindOrAdd creates the layer when no layer of that exact name exists.
    CObList& entities = m_layers.FindOrAdd(object->GetLayerName())->m_entities;
    if (index == 0) {
        entities.AddHead(object);
        return;
    }
    // A negative index, or one past the end, appends.
    const POSITION before = index > 0 ? entities.FindIndex(index - 1) : nullptr;
    // FindIndex returns null past the end: with 2 entries, index 2 goes after entry 1 and index 3
    // is appended.
    if (before)
        entities.InsertAfter(before, object);
    else
        entities.AddTail(object);
}

void CCommonDoc::AddMarkup(CRukEntity* object) {
    m_drawOrder.AddTail(object);
    // m_redline marks the object as a redline object for MoveBeforeRedlines.
    object->m_redline = 1;
    m_redlineModified = 1;
}

bool CCommonDoc::AddFinishedMarkup(CRukEntity* markup) {
    // A markup without children has no head position and is refused.
    if (!markup->GetHeadPosition())
        return false;
    AddMarkup(markup);
    m_topObjects.AddTail(markup);
    return true;
}

void CCommonDoc::RemoveFromLayer(CRukEntity* object) {
    // An object whose layer is missing is left alone.
    if (CRukLayer* layer = FindLayer(object->GetLayerName()))
        RemoveFrom(layer->m_entities, object);
}

BOOL CCommonDoc::DeleteEntity(CRukEntity* object) {
    // Only objects in the drawing order can be deleted; the drawing's own entities never are.
    if (!IsRedlineObject(object))
        return FALSE;
    // Unlinked while its children live: a group finds its layer through them.
    Unlink(object);
    // A path's children are markups, each deleted with its own parts; any other kind is deleted
    // without touching its children.
    if (object->GetKind() == kKindPath)
        DeletePathChildren(object);
    else if (IsMarkup(object) || object->GetKind() == kKindGroup)
        DeleteChildren(object);
    delete object;
    m_redlineModified = 1;
    return TRUE;
}

void CCommonDoc::DeleteChildren(CRukEntity* object) {
    // The children are copied before anything is deleted.
    for (CRukEntity* child : ChildrenOf(object)) {
        // A child outside the drawing order belongs to the drawing, which
        // still lists it; one that no list holds (a part an old control file
        // kept only in its markup) goes with its owner.
        if (!IsRedlineObject(child) && m_objects.Find(child))
            continue;
        if (IsMarkup(child)) {
            // A child markup goes through DeleteEntity and takes its own children with it.
            DeleteEntity(child);
        } else {
            Unlink(child);
            delete child;
        }
    }
}

void CCommonDoc::DeletePathChildren(CRukEntity* path) {
    // DeleteEntity returns FALSE and deletes nothing for a child that is not in the drawing order.
    for (CRukEntity* child : ChildrenOf(path))
        DeleteEntity(child);
}

void CCommonDoc::Unlink(CRukEntity* object) {
    // Only the lists that point to the object are touched; m_objects and the id index are not.
    RemoveFrom(m_drawOrder, object);
    RemoveFrom(m_topObjects, object);
    RemoveFrom(m_selection, object);
    RemoveFromLayer(object);
}

void CCommonDoc::ExpandCloudParts(CRukGroup* markup, POSITION position) {
    for (CRukEntity* child : ChildrenOf(markup)) {
        // Children of other kinds stay where they are.
        if (child->GetKind() == kKindArc)
            DropPart(markup, child);
        else if (child->GetKind() == kKindCloud)
            ListPart(child, position);
    }
}

void CCommonDoc::ExpandMarkupParts(CRukGroup* markup, POSITION position) {
    for (CRukEntity* child : ChildrenOf(markup)) {
        if (child->m_tag == CRukMark::kDeleteTag)
            DropPart(markup, child);
        else
            ListPart(child, position);
    }
    // The count is recomputed, since DropPart removed children.
    markup->SetChildCount(static_cast<int>(ChildrenOf(markup).size()));
}

void CCommonDoc::DropPart(CRukGroup* markup, CRukEntity* part) {
    // The part leaves its markup's child list and every document list before it is freed.
    markup->RemoveChild(part);
    Unlink(part);
    delete part;
}

void CCommonDoc::ListPart(CRukEntity* part, POSITION position) {
    // A part listed already (a control file that names it twice) stays once.
    if (m_drawOrder.Find(part))
        return;
    // A null position appends at the tail.
    if (position)
        m_drawOrder.InsertBefore(position, part);
    else
        m_drawOrder.AddTail(part);
    // The part is flagged as a redline object and filed on its layer.
    part->m_redline = 1;
    AddToLayer(part);
}

std::vector<CRukEntity*> CCommonDoc::ChildrenOf(const CRukEntity* object) {
    std::vector<CRukEntity*> children;
    // Null entries are skipped.
    for (POSITION position = object->GetHeadPosition(); position;)
        if (CRukEntity* child = object->GetNext(position))
            children.push_back(child);
    return children;
}

void CCommonDoc::ClearSelection() {
    m_selection.RemoveAll();
    m_selectionCount = 0;
    m_selectionIndex = 0;
}

bool CCommonDoc::IsRedlineObject(const CObject* object) const {
    // A linear search of the drawing order on every call.
    return object && Contains(m_drawOrder, object);
}

int CCommonDoc::IndexOfObject(const CObject* object) const {
    // The index runs on from m_objects into m_drawOrder: with 3 entities, the second redline
    // object has index 4.
    int index = 0;
    // Markups are filed in the drawing order only: they follow the drawing's
    // entities in the order they were made, so that a selection of markups
    // keeps that order.
    for (const CObList* list : {&m_objects, &m_drawOrder})
        for (POSITION position = list->GetHeadPosition(); position; ++index)
            if (list->GetNext(position) == object)
                return index;
    return -1;
}

// ---- Layers

int CCommonDoc::GetLayerState(const CSharedString& layerName) const {
    const CRukLayer* layer = FindLayer(layerName);
    // A missing layer reports state 0.
    return layer ? layer->m_visible : 0;
}

CRukLayer* CCommonDoc::FindLayer(const CSharedString& name) const {
    return m_layers.Find(name);
}

BOOL CCommonDoc::MoveToLayer(CRukEntity* object, const CString& name) {
    const CSharedString oldName = object->GetLayerName();
    // A name that differs only in case is no move: FALSE, and nothing changes.
    if (oldName.CompareNoCase(name) == 0)
        return FALSE;
    // The layer the object was filed on, found as it was filed.
    CRukLayer* oldLayer = FindLayer(oldName);
    if (!oldLayer)
        return FALSE;
    CRukLayer* target = FindLayerNoCase(name);
    // A new target layer takes the caller's spelling of the name.
    if (!target) {
        target = new CRukLayer;
        target->m_name = name;
        m_layers.Add(target);
    }
    // Everything moved takes the target's own spelling, so that the
    // case-sensitive look-ups find it there later.
    const auto move = [&](CRukEntity* entity) {
        // Only entities the old layer lists are moved; a child filed on another layer stays there.
        if (POSITION position = oldLayer->m_entities.Find(entity)) {
            oldLayer->m_entities.RemoveAt(position);
            target->m_entities.AddTail(entity);
            entity->SetLayerName(target->m_name);
        }
    };
    move(object);
    for (CRukEntity* child : ChildrenOf(object))
        move(child);
    // The object takes the target's name even when the old layer's list did not hold it.
    object->SetLayerName(target->m_name);
    return TRUE;
}

void CCommonDoc::RemoveEmptyLayers() {
    m_layers.RemoveEmpty();
}

void CCommonDoc::UpdateLayerStates() {
    m_drawingLayers.ApplyTo(m_layers);
}

// ---- Extent and conversions

void CCommonDoc::ExtendExtent(int x0, int y0, int x1, int y1) {
    m_extent.Extend(x0, y0, x1, y1);
}

void CCommonDoc::ComputeScale() {
    const std::int64_t side = m_extent.LargerSide();
    if (side == 0) {
        m_scaleX = 1.0;
        m_scaleY = 1.0;
        return;
    }
    // Example: a device span of 10000 over a larger side of 5000 gives a scale of 2.0.
    m_scaleX = static_cast<UINT>(m_deviceSpanX) / static_cast<double>(side);
    m_scaleY = static_cast<UINT>(m_deviceSpanY) / static_cast<double>(side);
}

bool CCommonDoc::HasPaper() const {
    // One nonzero side is enough here, whereas GetPaperCenter needs both sides.
    return m_paperSize.cx != 0 || m_paperSize.cy != 0;
}

CDocExtent CCommonDoc::PaperExtent() const {
    // The paper's origin becomes negative: an origin of (100, 50) and a size of (400, 300) give
    // the extent (-100, -50) to (300, 250).
    return CDocExtent{ClampInt(-std::int64_t{m_paperOrigin.x}),
                      ClampInt(-std::int64_t{m_paperOrigin.y}),
                      ClampInt(std::int64_t{m_paperSize.cx} - m_paperOrigin.x),
                      ClampInt(std::int64_t{m_paperSize.cy} - m_paperOrigin.y)};
}

CDocExtent CCommonDoc::TopObjectsBox() const {
    // Starts from the full extent and widens it by the box of each top object.
    CDocExtent box = m_fullExtent;
    for (POSITION position = m_topObjects.GetHeadPosition(); position;) {
        const auto* object = static_cast<const CRukEntity*>(m_topObjects.GetNext(position));
        int minX = 0, minY = 0, maxX = 0, maxY = 0;
        object->GetExtents(&minX, &minY, &maxX, &maxY);
        box.Extend(minX, minY, maxX, maxY);
    }
    return box;
}

CDocExtent CCommonDoc::VisibleBox(bool withLineless) const {
    CDocExtent box;
    for (POSITION position = m_layers.GetHeadPosition(); position;) {
        const auto* layer = static_cast<const CRukLayer*>(m_layers.GetNext(position));
        // Only layers whose state is exactly 1 count.
        if (layer->m_visible != 1)
            continue;
        for (POSITION walk = layer->m_entities.GetHeadPosition(); walk;) {
            const auto* entity = static_cast<const CRukEntity*>(layer->m_entities.GetNext(walk));
            if (entity->GetKind() == kKindDot || !entity->IsVisible() ||
                (!withLineless && entity->GetLineType() == 0))
                continue;
            int minX = 0, minY = 0, maxX = 0, maxY = 0;
            entity->GetExtents(&minX, &minY, &maxX, &maxY);
            box.Extend(minX, minY, maxX, maxY);
        }
    }
    return box;
}

void CCommonDoc::RecomputeExtent(BOOL usePaper) {
    m_extent = usePaper && HasPaper() ? PaperExtent() : TopObjectsBox();
    ComputeScale();
}

void CCommonDoc::RecomputeVisibleExtent(BOOL usePaper) {
    m_extent = usePaper && HasPaper() ? PaperExtent() : VisibleBox();
    ComputeScale();
}

POINT CCommonDoc::GetPaperCenter(BOOL usePaper) const {
    if (usePaper && m_paperSize.cx != 0 && m_paperSize.cy != 0)
        return {ClampInt((std::int64_t{m_paperSize.cx} - 2 * std::int64_t{m_paperOrigin.x}) / 2),
                ClampInt((std::int64_t{m_paperSize.cy} - 2 * std::int64_t{m_paperOrigin.y}) / 2)};
    // The fallback leaves out line type 0 entities, because withLineless is false.
    const CDocExtent box = VisibleBox(false);
    return {ClampInt((std::int64_t{box.m_minX} + box.m_maxX) / 2),
            ClampInt((std::int64_t{box.m_minY} + box.m_maxY) / 2)};
}

int CCommonDoc::GetDeviceWidth() const {
    // With no drawing entities the span is returned instead of a scaled size.
    if (m_objects.IsEmpty())
        return m_deviceSpanX;
    const int width = TruncInt(static_cast<double>(m_extent.Width()) * m_scaleX);
    // Truncation can make the size 0, which gives 100: a width of 40 at a scale of 0.02 is 0.8,
    // truncated to 0.
    return width == 0 ? 100 : width;
}

int CCommonDoc::GetDeviceHeight() const {
    if (m_objects.IsEmpty())
        return m_deviceSpanX;
    // The view space is isotropic: the height scales by m_scaleX too.
    const int height = TruncInt(static_cast<double>(m_extent.Height()) * m_scaleX);
    return height == 0 ? 100 : height;
}

int CCommonDoc::LogicalToDevice(int value) const {
    // Rounded, with DeviceToLogical below as its inverse.
    return RndInt(value * m_scaleX);
}

int CCommonDoc::DeviceToLogical(int value) const {
    return RndInt(value / m_scaleX);
}

POINT CCommonDoc::LogicalToDevicePoint(LONG x, LONG y) const {
    // Measured from the extent's minimum corner, at the one scale m_scaleX.
    return ToViewPoint(x, y, m_extent.m_minX, m_extent.m_minY, m_scaleX);
}

POINT CCommonDoc::DeviceToLogicalPoint(LONG x, LONG y) const {
    return FromViewPoint(x, y, m_extent.m_minX, m_extent.m_minY, m_scaleX);
}

double CCommonDoc::UnitDivisor() const {
    return m_unit == 0 ? 1000.0 : static_cast<double>(m_unit);
}

double CCommonDoc::GetExtentRatio() const {
    // Example: a height of 297000 at a unit of 1000 gives 297.
    return static_cast<double>(m_extent.Height()) / UnitDivisor();
}

// ---- Drawing order

void CCommonDoc::BringToFront(CRukEntity* object) {
    // Objects that are not markups, or are not in the drawing order, are ignored.
    if (!IsMarkup(object) || !IsRedlineObject(object))
        return;
    const std::vector<CRukEntity*> children = ChildrenOf(object);
    // For a path, the parts go first, then its markups, then the path, so the path ends up last;
    // only the path itself moves in its layer.
    if (object->GetKind() == kKindPath) {
        for (CRukEntity* markup : children)
            for (CRukEntity* part : ChildrenOf(markup))
                MoveToTail(m_drawOrder, part);
        for (CRukEntity* markup : children)
            MoveToTail(m_drawOrder, markup);
        MoveToTail(m_drawOrder, object);
        MoveToTail(m_topObjects, object);
        if (CRukLayer* layer = FindLayer(object->GetLayerName()))
            MoveToTail(layer->m_entities, object);
    } else {
        // The children are moved before the markup, so the markup comes after all of them.
        for (CRukEntity* child : children)
            MoveToTail(m_drawOrder, child);
        MoveToTail(m_drawOrder, object);
        MoveToTail(m_topObjects, object);
        for (CRukEntity* child : children)
            if (CRukLayer* layer = FindLayer(child->GetLayerName()))
                MoveToTail(layer->m_entities, child);
    }
    m_redlineModified = 1;
}

void CCommonDoc::SendToBack(CRukEntity* object) {
    if (!IsMarkup(object) || !IsRedlineObject(object))
        return;
    const bool isPath = object->GetKind() == kKindPath;
    const std::vector<CRukEntity*> children = ChildrenOf(object);
    // Each object moved to the head goes in front of those moved before it:
    // the children end up first, every markup after its own children.
    MoveToHead(m_drawOrder, object);
    for (CRukEntity* child : children) {
        MoveToHead(m_drawOrder, child);
        if (isPath)
            for (CRukEntity* part : ChildrenOf(child))
                MoveToHead(m_drawOrder, part);
    }
    // A path goes to the very head of its lists. Any other markup goes only in front of the first
    // redline object, which keeps it above the drawing's entities.
    if (isPath) {
        MoveToHead(m_topObjects, object);
        if (CRukLayer* layer = FindLayer(object->GetLayerName()))
            MoveToHead(layer->m_entities, object);
    } else {
        MoveBeforeRedlines(m_topObjects, object);
        for (CRukEntity* child : children)
            if (CRukLayer* layer = FindLayer(child->GetLayerName()))
                MoveBeforeRedlines(layer->m_entities, child);
    }
    m_redlineModified = 1;
}

// ---- Files and sizes

// Own drawing files from before the header are only their entity list; they
// are known by their extension.
bool CCommonDoc::IsOwnDrawingName(const CString& path) {
    return HasExtension(path, ".zmd");
}

int CCommonDoc::GetFileKind(const CString& path) {
    if (!FileExists(path))
        return 0;
    CFile file;
    // A file that exists but cannot be opened or read counts as -1.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return -1;
    unsigned char header[kFileHeaderSize] = {};
    UINT read = 0;
    try {
        read = file.Read(header, sizeof header);
    } catch (const CFileException&) {
        return -1;
    }
    // The header counts only when all 16 bytes were read and the version exceeds 0xFFFF; "RukD"
    // gives 1 and "RukC" gives 2.
    if (read == sizeof header && ReadUInt32(header + 4) > kLegacyVersionMax) {
        if (std::memcmp(header, "RukD", 4) == 0)
            return 1;
        if (std::memcmp(header, "RukC", 4) == 0)
            return 2;
    }
    // Without a valid header, a ".zmd" name still makes the file an own drawing.
    return IsOwnDrawingName(path) ? 1 : -1;
}

BOOL CCommonDoc::CreateWorkFile() {
    if (m_workFile.Create(m_workPath))
        return TRUE;
    // Only a name that is already taken shows a message, naming the work path; any other failure
    // returns FALSE silently.
    if (m_workFile.IsNameTaken())
        AfxMessageBox(CString(Cp932::FromUtf8("作業ファイルの名前は別のファイルが使っています。"
                                              "図面は読み取り専用で開きます。\n")) +
                      PathForDisplay(m_workPath));
    return FALSE;
}

void CCommonDoc::RemoveWorkFile() {
    m_workFile.Remove();
}

void CCommonDoc::RecalcMarkupSizes(const CDrawDefaults& settings) {
    // Each size is the height in units divided by a setting: a height of 297 over a divisor of 100
    // gives 2.97.
    const double height = GetExtentRatio();
    m_textSize = height / settings.m_markupTextSize[1];
    m_arrowSize = height / settings.m_markupArrowSize[1];
    m_cloudSize = height / settings.m_cloudSpace;
}

void CCommonDoc::BuildLinePatterns() {
    // A nonzero m_scaleMode reads the lengths as millimetres: 5 mm gives 260 / 25.4 × 5 ≈ 51.2,
    // truncated to 51, while 0.25 inch gives 65.
    const double factor = m_scaleMode != 0 ? kDashFactorMetric : kDashFactorInch;
    // fabs turns negative lengths positive before truncation.
    const auto scaled = [factor](double length) { return TruncInt(std::fabs(factor * length)); };
    for (POSITION position = m_lineTypes.GetHeadPosition(); position;) {
        const auto* lineType = static_cast<const CLineType*>(m_lineTypes.GetNext(position));
        // Only ids 2 to 25 are looked up in the standard table; Find may still return null, and
        // such a type then goes to the own patterns.
        const std::vector<LONG>* standard = lineType->m_id >= 2 && lineType->m_id <= 25
                                                ? CDashTable::Standard().Find(lineType->m_id)
                                                : nullptr;
        if (standard) {
            // The standard entry keeps its length and its dots; a line type
            // with more lengths than the entry has places for gives only as
            // many.
            std::vector<LONG> lengths = *standard;
            const std::size_t count = std::min(lengths.size(), lineType->m_dashes.size());
            for (std::size_t i = 0; i < count; ++i)
                if (lengths[i] != kDotLength)
                    lengths[i] = scaled(lineType->m_dashes[i]);
            m_dashTable.Set(lineType->m_id, std::move(lengths));
        } else if (!FindLinePattern(lineType->m_id)) {
            std::vector<LONG> lengths;
            lengths.reserve(lineType->m_dashes.size());
            for (double length : lineType->m_dashes)
                lengths.push_back(scaled(length));
            m_linePatterns.Add(lineType->m_id, std::move(lengths));
        }
    }
}

void CCommonDoc::ResetLinePatterns() {
    m_dashTable.Reset();
}
