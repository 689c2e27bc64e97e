/*
 * Texts are gathered, measured once per distinct measure key, and only then written back, so
 * threads never touch an entity. The texts go either onto the caller's DC or onto per-run DCs
 * copied from it. Group fitting waits until every text box is final.
 */
#include "app/CTextBoxPass.h"

#include "app/ParallelFor.h"
#include "entities/CRukGroup.h"
#include "entities/CRukText.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CDeviceCaps.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace {

// Maps the DC as the model is mapped.
void MapLike(const CDC& model, CDC& dc) {
    // The map mode goes first and the window extent before the viewport extent. In GDI, extents
    // only count under the isotropic or anisotropic modes, and an isotropic viewport is adjusted
    // to the window extent already set.
    dc.SetMapMode(model.GetMapMode());
    dc.SetWindowOrg(model.GetWindowOrg());
    dc.SetWindowExt(model.GetWindowExt());
    dc.SetViewportExt(model.GetViewportExt());
    dc.SetViewportOrg(model.GetViewportOrg());
}

// A text whose box the pass measures: a group measures only these.
CRukText* MeasuredText(CRukEntity& object) {
    // Only objects of kind kKindText count, so a CRukText subclass that reports another kind gets
    // no measured box.
    auto* text = dynamic_cast<CRukText*>(&object);
    return text && text->GetKind() == kKindText ? text : nullptr;
}

} // namespace

// A run length of 0 becomes 1, which keeps the run count in Run from dividing by zero.
CTextBoxPass::CTextBoxPass(double scale, double textScale, std::size_t runLength)
    : m_scale(scale), m_textScale(textScale), m_runLength(std::max<std::size_t>(runLength, 1)) {}

void CTextBoxPass::Add(CRukEntity* object) {
    // The kind is checked first and the cast second; a group-kind object that is no CRukGroup is
    // dropped.
    if (object->GetKind() == kKindGroup) {
        if (auto* group = dynamic_cast<CRukGroup*>(object))
            m_groups.push_back(group);
    } else if (CRukText* text = MeasuredText(*object)) {
        m_texts.push_back(text);
    }
}

std::vector<CRukText*> CTextBoxPass::TextsToMeasure() const {
    std::vector<CRukText*> texts = m_texts;
    if (m_groups.empty())
        return texts;
    // The set also catches a text held by several groups, so it is listed once.
    std::unordered_set<const CRukText*> listed(m_texts.begin(), m_texts.end());
    for (const CRukGroup* group : m_groups) {
        group->m_children.ForEach([&](CRukEntity& child) {
            if (CRukText* text = MeasuredText(child); text && listed.insert(text).second)
                texts.push_back(text);
        });
    }
    return texts;
}

void CTextBoxPass::Run(CDC* dc) const {
    const std::vector<CRukText*> texts = TextsToMeasure();
    std::unordered_map<CRukText::MeasureKey, std::size_t, CRukText::MeasureKeyHash> index;
    std::vector<const CRukText*> unlike;
    std::vector<std::size_t> measuredAs;
    measuredAs.reserve(texts.size());
    for (const CRukText* text : texts) {
        // try_emplace keeps the index of the first text with a key. For keys A, B, A, unlike holds
        // the first two texts and measuredAs is 0, 1, 0.
        const auto [entry, added] = index.try_emplace(text->GetMeasureKey(), unlike.size());
        if (added)
            unlike.push_back(text);
        measuredAs.push_back(entry->second);
    }
    // An empty optional means MeasureSize gave no size; such texts keep their earlier size.
    std::vector<std::optional<SIZE>> sizes(unlike.size());
    const auto measure = [&](CDC* on, std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i)
            sizes[i] = unlike[i]->MeasureSize(on, m_scale, m_textScale);
    };
    // This is a ceiling division. For example, 5000 distinct texts with runs of 2048 give 3 runs:
    // 0–2048, 2048–4096 and 4096–5000.
    const std::size_t runs = (unlike.size() + m_runLength - 1) / m_runLength;
    if (runs <= 1) {
        // A single run measures on the caller's DC, so no second DC is made.
        measure(dc, 0, unlike.size());
    } else {
        // The device is queried once, before any thread starts; every run copies it.
        const CDeviceCaps device = dc->QueriedDevice();
        ParallelFor(runs, [&](std::size_t run) {
            CDC own(device);
            MapLike(*dc, own);
            const std::size_t first = run * m_runLength;
            // Runs cover disjoint index ranges, so each writes its own slots of sizes.
            measure(&own, first, std::min(first + m_runLength, unlike.size()));
        });
    }
    // Every text of a key gets that key's size.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (const std::optional<SIZE>& size = sizes[measuredAs[i]])
            texts[i]->SetMeasuredSize(*size);
    // Groups fit only after all texts are sized, in the order they were added.
    for (CRukGroup* group : m_groups)
        group->FitToChildren();
}
