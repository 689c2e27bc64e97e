/*
 * Holds a fixed table of the markup kinds and answers lookups on it, either by kind code or by the
 * view's tool, then builds empty markups from the class name a tool's row gives. Find and FindTool
 * scan the rows in order and return the first match. IsClosed and TextListOf read one field, with
 * a default for kinds outside the table. CreateForTool resolves the row's class name through the
 * runtime class registry and keeps the new object only when it is a CRukMark.
 */
#include "markups/CMarkupKinds.h"

#include "entities/EntityKinds.h"
#include "markups/CRukMark.h"
#include "platform/mfc/CObject.h"

#include <algorithm>
#include <array>

namespace {

// Several rows carry this tool value, so FindTool must refuse it outright, or it would return the
// first of them, 0x0C.
constexpr int kFileOnly = -1;
constexpr CMarkupTextList kMarkup = CMarkupTextList::kMarkupTexts;
constexpr CMarkupTextList kNotes = CMarkupTextList::kNoteTexts;
// A freehand stroke carries no text.
constexpr CMarkupTextList kNone = CMarkupTextList::kNone;

// Numbers 0x10 to 0x12 have no row, so Find returns null for their kind codes even when
// IsMarkupKind accepts them.
constexpr std::array<CMarkupKindRow, 19> kRows{{
    {0x00, "CRukMarkCircle", 2, 3, false, 2, false, kMarkup},
    {0x01, "CRukMarkEllipse", 0, 3, false, 2, false, kMarkup},
    {0x02, "CRukMarkSquare", 1, 3, false, 2, false, kMarkup},
    {0x03, "CRukMarkCloud", 3, 3, true, 2, true, kMarkup},
    {0x04, "CRukMarkBalloon", 4, 3, false, 2, false, kMarkup},
    {0x05, "CRukMarkTBox", 5, 2, false, 1, true, kNotes},
    {0x06, "CRukMarkPolygon", 6, 3, true, 1, true, kMarkup},
    {0x07, "CRukRedLine", 7, 2, false, 0, false, kMarkup},
    {0x08, "CRukRedCircle", 8, 2, false, 0, true, kMarkup},
    {0x09, "CRukRedEllipse", 9, 2, false, 0, true, kMarkup},
    {0x0A, "CRukRedSquare", 10, 2, false, 0, true, kMarkup},
    {0x0B, "CRukRedPolyline", 11, 2, true, 0, false, kMarkup},
    {0x0C, "CRukMarkPartLine", kFileOnly, 2, false, 0, false, kMarkup},
    {0x0D, "CRukMarkFlag", kFileOnly, 2, false, 0, true, kMarkup},
    {0x0E, "CRukMarkFinger", kFileOnly, 2, false, 0, true, kMarkup},
    {0x0F, "CRukMarkPomp", kFileOnly, 3, true, 0, false, kMarkup},
    {0x13, "CRukFreeCurve", 12, 0, true, 0, false, kNone},
    {0x14, "CRukPath", kFileOnly, 0, false, 0, false, kMarkup},
    {0x15, "CRukRedImage", 13, 2, false, 0, false, kMarkup},
}};

} // namespace

const CMarkupKindRow* CMarkupKinds::Find(int kind) {
    if (!IsMarkupKind(kind))
        return nullptr;
    // A linear search over the 19 rows, comparing the kind code each row's number maps to.
    const auto found = std::find_if(kRows.begin(), kRows.end(), [kind](const CMarkupKindRow& row) {
        return MarkupKind(row.m_number) == kind;
    });
    return found == kRows.end() ? nullptr : &*found;
}

const CMarkupKindRow* CMarkupKinds::FindTool(int tool) {
    if (tool == kFileOnly)
        return nullptr;
    const auto found = std::find_if(kRows.begin(), kRows.end(), [tool](const CMarkupKindRow& row) {
        return row.m_tool == tool;
    });
    return found == kRows.end() ? nullptr : &*found;
}

bool CMarkupKinds::IsClosed(int kind) {
    const CMarkupKindRow* row = Find(kind);
    return row && row->m_closed;
}

CMarkupTextList CMarkupKinds::TextListOf(int kind) {
    const CMarkupKindRow* row = Find(kind);
    // An unknown kind falls back to the markups' list rather than kNone, so only a freehand stroke
    // skips the recent texts.
    return row ? row->m_texts : CMarkupTextList::kMarkupTexts;
}

namespace {

const CRuntimeClass* ToolClass(int tool) {
    const CMarkupKindRow* row = CMarkupKinds::FindTool(tool);
    // Null when no runtime class of that name is registered, which HasToolClass reports as false.
    return row ? CRuntimeClass::FromName(row->m_className) : nullptr;
}

} // namespace

bool CMarkupKinds::HasToolClass(int tool) {
    return ToolClass(tool) != nullptr;
}

CRukMark* CMarkupKinds::CreateForTool(int tool) {
    const CRuntimeClass* runtimeClass = ToolClass(tool);
    if (!runtimeClass)
        return nullptr;
    CObject* object = runtimeClass->CreateObject();
    // An object of another class is deleted here, so the caller gets either a markup it owns or
    // null.
    auto* markup = dynamic_cast<CRukMark*>(object);
    if (!markup)
        delete object;
    return markup;
}
