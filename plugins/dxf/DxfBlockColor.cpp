/*
 * Pushes a block reference's colour down into the records it holds. An insert record passes the
 * colour to each of its child records, and nested inserts are reached through the same call. Any
 * other record whose type appears in SlotTable gets the colour written into every slot listed for
 * its type. This happens only when the first listed slot holds the by-block marker, or when force
 * is set. A record too short to hold a word is left as it is, and a type that is not in the table
 * is never changed.
 */
#include "plugins/dxf/DxfBlockColor.h"

#include "plugins/dxf/PorRecordsInPlace.h"
#include "por/PorRecords.h"
#include "por/PorWord.h"

#include <array>

namespace {

// The word indexes of the colours that one record type takes from its block,
// tested on the first.
struct ColorSlots {
    LONG type;
    std::array<int, 3> slots;
    int count;
};

// Each type appears once, and the slot count stays within the three places of the array.
constexpr ColorSlots SlotTable[] = {
    {3, {11}, 1},         {4, {13, 15, 16}, 3}, {5, {7}, 1},           {6, {7, 9, 10}, 3},
    {7, {13, 15, 16}, 3}, {8, {7}, 1},          {9, {15, 17, 18}, 3},  {10, {15, 17, 18}, 3},
    {11, {19}, 1},        {12, {19}, 1},        {13, {19, 21, 22}, 3}, {14, {24}, 1},
    {15, {5, 17}, 2},     {16, {5, 17}, 2},     {17, {17, 29}, 2},     {18, {9, 11, 12}, 3},
    {19, {25}, 1},        {20, {9}, 1},         {21, {8}, 1},          {29, {7}, 1},
    {30, {7, 9, 10}, 3},  {36, {6}, 1},         {37, {7, 9, 10}, 3},   {38, {7}, 1},
    {39, {7, 9, 10}, 3},
};

// Tells whether the word at this index lies wholly inside the record, so that no read or write
// goes past its end.
bool Holds(std::span<const BYTE> record, int word) {
    const std::size_t offset = PorByteOf(word);
    return offset + PorWordSize <= record.size();
}

// The children are always pushed without force, so a child that carries its own colour keeps it
// even when the parent was forced.
void PushDownChildren(COLORREF color, std::span<BYTE> record) {
    ForEachPorChild(record,
                    [color](std::span<BYTE> child) { PushDownBlockColor(color, child, false); });
}

} // namespace

void PushDownBlockColor(COLORREF color, std::span<BYTE> record, bool force) {
    // A record too short for its type word cannot be matched against the table.
    if (!Holds(record, 0)) {
        return;
    }
    const LONG type = LoadPorWord(record.data());
    if (type == PorInsert::Type) {
        PushDownChildren(color, record);
        return;
    }
    for (const ColorSlots& row : SlotTable) {
        if (row.type != type) {
            continue;
        }
        const int first = row.slots[0];
        // If the record cannot hold the tested slot, nothing in it is changed.
        if (!Holds(record, first)) {
            return;
        }
        const auto marker = static_cast<DWORD>(LoadPorWord(record.data() + first * PorWordSize));
        // Without force, a record whose first slot names a colour of its own keeps all of its
        // slots unchanged.
        if (!force && marker != PorByBlockColor) {
            return;
        }
        for (int i = 0; i < row.count; ++i) {
            const int slot = row.slots[static_cast<std::size_t>(i)];
            // Slots after the first are checked one by one, so a short record gets only the slots
            // that fit.
            if (Holds(record, slot)) {
                StorePorWord(record.data() + slot * PorWordSize, static_cast<LONG>(color));
            }
        }
        return;
    }
}
