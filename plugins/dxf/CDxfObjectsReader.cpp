/*
 * Reads the OBJECTS section: each DICTIONARY that has a handle is kept, and each GROUP with
 * members becomes a group record in the drawing, named from an entry of its owner dictionary. The
 * name is found only when that dictionary comes earlier in the file than the group. Reading stops
 * at ENDSEC, at a SECTION or EOF that is pushed back, or when the progress poll returns false.
 */
#include "plugins/dxf/CDxfObjectsReader.h"

#include "plugins/dxf/CDxfFile.h"
#include "plugins/dxf/CDxfProgress.h"
#include "plugins/dxf/CDxfTextDecoder.h"
#include "plugins/dxf/CPorStream.h"
#include "plugins/dxf/DxfNumber.h"
#include "por/PorRecordBuilder.h"
#include "por/PorRecords.h"

#include <optional>

namespace {

// A GROUP flag value that leaves the group out.
constexpr int SkippedGroupFlag = 3;

} // namespace

void CDxfObjectsReader::Read() {
    CDxfGroup group;
    // The poll is made before each group, so a false poll ends the read mid-section and leaves the
    // file where it stands.
    while (m_progress.Poll(m_file.GetPosition()) && m_file.ReadGroup(group)) {
        if (group.code != 0) {
            continue;
        }
        if (group.value == "ENDSEC") {
            return;
        }
        if (group.value == "SECTION" || group.value == "EOF") {
            // The section lost its end: what follows belongs to the caller.
            m_file.UngetGroup();
            return;
        }
        if (group.value == "DICTIONARY") {
            ReadDictionary();
        } else if (group.value == "GROUP") {
            ReadGroup();
        }
    }
}

void CDxfObjectsReader::ReadDictionary() {
    Dictionary dictionary;
    std::optional<Entry> current;
    CDxfGroup group;
    while (m_file.ReadGroup(group)) {
        if (group.code == 0) {
            m_file.UngetGroup();
            break;
        }
        switch (group.code) {
        case 5:
            dictionary.handle = CString(group.value);
            break;
        case 330:
        case 360:
            // Codes 330 and 360 both set the owner, and the later one wins.
            dictionary.owner = CString(group.value);
            break;
        case 3:
            // A 3 opens an entry with its decoded name, and the next 350 completes and adds it. A
            // 350 with no 3 before it is ignored, and a second 3 replaces an unfinished entry.
            current = Entry{m_decoder.Decode(group.value), CString()};
            break;
        case 350:
            if (current) {
                current->handle = CString(group.value);
                dictionary.entries.Add(std::move(*current));
                current.reset();
            }
            break;
        default:
            break;
        }
    }
    // A dictionary without a handle is dropped.
    if (!dictionary.handle.IsEmpty()) {
        m_dictionaries.Add(std::move(dictionary));
    }
}

void CDxfObjectsReader::ReadGroup() {
    CString handle;
    CString owner;
    int flag = 0;
    std::vector<CString> members;
    CDxfGroup group;
    while (m_file.ReadGroup(group)) {
        if (group.code == 0) {
            m_file.UngetGroup();
            break;
        }
        switch (group.code) {
        case 5:
            handle = CString(group.value);
            break;
        case 70:
            flag = DxfToInt(group.value);
            break;
        case 330:
            owner = CString(group.value);
            break;
        case 340:
            members.emplace_back(group.value);
            break;
        default:
            break;
        }
    }
    // A group with no members, or with flag 3, makes no record.
    if (members.empty() || flag == SkippedGroupFlag) {
        return;
    }
    PorRecordBuilder record(PorGroup::Type);
    for (const CString& member : members) {
        record.Append(PorGroup::Members, member);
    }
    record.Set(PorGroup::Id, handle);
    // The name is looked up only when the group has a handle; otherwise it stays empty.
    record.Set(PorGroup::Name,
               handle.IsEmpty() ? CString() : FindGroupName(owner.view(), handle.view()));
    m_drawing.AppendRecord(record);
}

// Finds the owner's dictionary, then the entry found by the group's handle; if either is missing,
// the name is empty.
CString CDxfObjectsReader::FindGroupName(std::string_view owner, std::string_view handle) const {
    const Dictionary* dictionary = m_dictionaries.Find(owner);
    const Entry* entry = dictionary ? dictionary->entries.Find(handle) : nullptr;
    return entry ? entry->name : CString();
}
