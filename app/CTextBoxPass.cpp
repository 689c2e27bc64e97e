#include "app/CTextBoxPass.h"

#include "app/ParallelFor.h"
#include "entities/CRukText.h"
#include "entities/EntityKinds.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CDeviceCaps.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

// Maps the DC as the model is mapped.
void MapLike(const CDC& model, CDC& dc) {
    dc.SetMapMode(model.GetMapMode());
    dc.SetWindowOrg(model.GetWindowOrg());
    dc.SetWindowExt(model.GetWindowExt());
    dc.SetViewportExt(model.GetViewportExt());
    dc.SetViewportOrg(model.GetViewportOrg());
}

} // namespace

CTextBoxPass::CTextBoxPass(int originX, int originY, double scale, double textScale,
                           std::size_t runLength)
    : m_originX(originX), m_originY(originY), m_scale(scale), m_textScale(textScale),
      m_runLength(std::max<std::size_t>(runLength, 1)) {}

void CTextBoxPass::Add(CRukEntity* object) {
    if (object->GetKind() == kKindGroup)
        m_groups.push_back(object);
    else if (auto* text = dynamic_cast<CRukText*>(object); text && text->GetKind() == kKindText)
        m_texts.push_back(text);
}

void CTextBoxPass::Run(CDC* dc) const {
    std::unordered_map<CRukText::MeasureKey, std::size_t, CRukText::MeasureKeyHash> index;
    std::vector<const CRukText*> unlike;
    std::vector<std::size_t> measuredAs;
    measuredAs.reserve(m_texts.size());
    for (const CRukText* text : m_texts) {
        const auto [entry, added] = index.try_emplace(text->GetMeasureKey(), unlike.size());
        if (added)
            unlike.push_back(text);
        measuredAs.push_back(entry->second);
    }
    std::vector<std::optional<SIZE>> sizes(unlike.size());
    const auto measure = [&](CDC* on, std::size_t first, std::size_t end) {
        for (std::size_t i = first; i < end; ++i)
            sizes[i] = unlike[i]->MeasureSize(on, m_scale, m_textScale);
    };
    const std::size_t runs = (unlike.size() + m_runLength - 1) / m_runLength;
    if (runs <= 1) {
        measure(dc, 0, unlike.size());
    } else {
        const CDeviceCaps device = dc->QueriedDevice();
        ParallelFor(runs, [&](std::size_t run) {
            CDC own(device);
            MapLike(*dc, own);
            const std::size_t first = run * m_runLength;
            measure(&own, first, std::min(first + m_runLength, unlike.size()));
        });
    }
    for (std::size_t i = 0; i < m_texts.size(); ++i)
        if (const std::optional<SIZE>& size = sizes[measuredAs[i]])
            m_texts[i]->SetMeasuredSize(*size);
    for (CRukEntity* group : m_groups)
        group->ComputeGroupExtents(dc, m_originX, m_originY, m_scale, m_textScale);
}
