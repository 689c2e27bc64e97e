/*
 * Loads an SXF document from ".sfc" text or from a ".p21" file. ".sfc" text streams statements out
 * of CSfcScanner; a ".p21" file is mapped whole into statements first. Both paths feed Take and
 * end with Finish. Take hands each statement to the tables, the group features or the feature
 * decoder. Features pile up after m_pending until a group feature claims them all as its members,
 * so a group's features come before it in the file; Finish settles those left after the last
 * group.
 */
#include "platform/sxf/CSfcDocument.h"

#include "platform/mfc/CFile.h"

#include "platform/sxf/CP21Mapper.h"
#include "platform/sxf/CP21Model.h"
#include "platform/sxf/CSfcFeatureDecoder.h"
#include "platform/sxf/CSfcParameters.h"
#include "platform/sxf/CSfcScanner.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace {

// Parameters follow the drawing_sheet_feature order: name, size type, orientation, width, height.
// The name is copied no further than the size of its fixed buffer.
SxfSheetData Sheet(const CSfcParameters& p) {
    SxfSheetData data{};
    p.CopyText(0, data.name, sizeof data.name);
    data.sizeType = p.Int(1);
    data.orientation = p.Int(2);
    data.width = p.Int(3);
    data.height = p.Int(4);
    return data;
}

SxfSfigOrgData SfigOrg(const CSfcParameters& p) {
    SxfSfigOrgData data{};
    p.CopyText(0, data.name, sizeof data.name);
    data.flag = p.Int(1);
    return data;
}

SxfCompositeCurveData CompositeCurve(const CSfcParameters& p) {
    return {p.Int(0), p.Int(1), p.Int(2), p.Int(3)};
}

} // namespace

CSfcDocument CSfcDocument::Load(const std::string& path, Form form) {
    // CFile refuses pipes and devices, which would block or never end.
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead)) {
        throw CSfcError("cannot open " + path);
    }
    // A file above MaxFileSize is refused before a buffer of its size is allocated; a short read
    // is refused as well.
    const ULONGLONG size = file.GetLength();
    if (size > MaxFileSize) {
        throw CSfcError("cannot read " + path);
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (file.Read(bytes.data(), static_cast<UINT>(size)) != size) {
        throw CSfcError("cannot read " + path);
    }
    return form == P21 ? ParseP21(bytes) : Parse(bytes);
}

CSfcDocument CSfcDocument::Parse(std::string_view bytes) {
    CSfcScanner scanner(bytes);
    if (!scanner.IsPart21()) {
        throw CSfcError("not an ISO-10303-21 file");
    }
    // One statement at a time: a file's features never stand in memory as text.
    CSfcDocument document;
    CSfcStatement statement;
    while (scanner.Next(statement)) {
        document.Take(statement);
    }
    document.Finish();
    return document;
}

CSfcDocument CSfcDocument::ParseP21(std::string_view bytes) {
    return Build(CP21Mapper::Map(CP21Model::Parse(bytes)));
}

CSfcDocument CSfcDocument::Build(const std::vector<CSfcStatement>& statements) {
    CSfcDocument document;
    for (const CSfcStatement& statement : statements) {
        document.Take(statement);
    }
    document.Finish();
    return document;
}

void CSfcDocument::Take(const CSfcStatement& statement) {
    if (!statement.error.empty()) {
        // Its group still reports it when the feature is read.
        CSfcFeature broken;
        broken.id = static_cast<int>(statement.id);
        broken.error = statement.line
                           ? "line " + std::to_string(statement.line) + ": " + statement.error
                           : statement.error;
        m_features.push_back(std::move(broken));
        return;
    }
    try {
        // Table statements end here. A table entry the tables reject is dropped, and nothing
        // stands for it.
        if (m_tables.Take(statement)) {
            return;
        }
    } catch (const CSfcError&) {
        // A wrong table entry is left out.
        return;
    }
    if (TakeGroup(statement)) {
        return;
    }
    // A statement the decoder yields nothing for is dropped.
    if (auto feature = CSfcFeatureDecoder::Decode(statement)) {
        m_features.push_back(std::move(*feature));
    }
}

void CSfcDocument::Finish() {
    const auto pending = m_features.begin() + static_cast<long>(m_pending);
    if (!m_lastGroup) {
        // No group can serve them: the file is refused with the reason
        // rather than read as if it held nothing.
        if (pending != m_features.end()) {
            throw CSfcError(
                "no group can be read: " + std::to_string(m_features.size() - m_pending) +
                " features belong to none");
        }
        return;
    }
    // Features after the last group belong to none and are not drawn; the
    // last group reports them, so none is lost without a word.
    std::for_each(pending, m_features.end(), [](CSfcFeature& feature) {
        if (feature.error.empty()) {
            feature.error = "#" + std::to_string(feature.id) + " belongs to no group";
        }
        feature.data = {};
    });
    // The last group's run ended exactly at m_pending, so the leftovers simply extend its count.
    // Setting m_pending to the end makes a second call add nothing.
    Assemblies(m_lastGroup->first)[m_lastGroup->second].count += m_features.size() - m_pending;
    m_pending = m_features.size();
}

// Kinds start at 1, so kind 1 is slot 0; at() throws std::out_of_range for a kind outside the
// slots.
std::vector<CSfcAssembly>& CSfcDocument::Assemblies(int kind) {
    return m_assemblies.at(static_cast<std::size_t>(kind - 1));
}

CSfcDocument::FeatureRun CSfcDocument::Features(const CSfcAssembly& assembly) {
    const auto first = m_features.begin() + static_cast<long>(assembly.first);
    return {first, first + static_cast<long>(assembly.count)};
}

bool CSfcDocument::TakeGroup(const CSfcStatement& statement) {
    struct GroupFeature {
        std::string_view name;
        int kind;
        // The lambdas capture nothing, so they convert to plain function pointers and the table
        // can be constexpr.
        decltype(CSfcAssembly::data) (*decode)(const CSfcParameters&);
    };
    static constexpr GroupFeature Groups[] = {
        {"drawing_sheet_feature", SxfAssemblySheet,
         [](const CSfcParameters& p) { return decltype(CSfcAssembly::data)(Sheet(p)); }},
        {"sfig_org_feature", SxfAssemblySfigOrg,
         [](const CSfcParameters& p) { return decltype(CSfcAssembly::data)(SfigOrg(p)); }},
        {"composite_curve_org_feature", SxfAssemblyCompositeCurve,
         [](const CSfcParameters& p) { return decltype(CSfcAssembly::data)(CompositeCurve(p)); }},
    };
    const auto group =
        std::find_if(std::begin(Groups), std::end(Groups),
                     [&](const GroupFeature& g) { return g.name == statement.name; });
    if (group == std::end(Groups)) {
        return false;
    }
    CSfcAssembly assembly;
    try {
        assembly.data = group->decode(CSfcParameters(statement));
    } catch (const CSfcError& error) {
        // A group that cannot be read is left out with its members; the
        // next group reports each of them, so none is lost without a word.
        const auto pending = m_features.begin() + static_cast<long>(m_pending);
        std::for_each(pending, m_features.end(), [&](CSfcFeature& member) {
            if (member.error.empty()) {
                member.error = "its group #" + std::to_string(statement.id) + " cannot be read";
            }
            member.data = {};
        });
        CSfcFeature lost;
        lost.id = static_cast<int>(statement.id);
        lost.error = error.what();
        // m_pending stays put, so the next group's run starts with this report followed by the
        // members it reports.
        m_features.insert(pending, std::move(lost));
        return true;
    }
    assembly.first = m_pending;
    assembly.count = m_features.size() - m_pending;
    m_pending = m_features.size();
    auto& list = Assemblies(group->kind);
    // Groups of a kind are numbered from 1 in file order: the third sheet gets code 3.
    assembly.code = static_cast<int>(list.size()) + 1;
    // Kind and index of the latest group, which Finish extends with the leftover features.
    m_lastGroup.emplace(group->kind, list.size());
    list.push_back(std::move(assembly));
    return true;
}
