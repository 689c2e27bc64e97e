/*
 * Sorts the objects of a screen pass into per-band lists, working in parallel. Collect asks the
 * document for the pass's lists and walks only the list nodes to mark where each run of
 * m_runLength objects starts. ParallelFor then fills one Run per start through a RunSink, whose
 * Add files the object into every band whose clip its box meets. Each Run keeps its own style
 * table, so no two threads write to the same data. ForEach and Draw read the runs in index order,
 * which restores the pass's order.
 */
#include "app/CEntityBands.h"

#include "app/CCommonDoc.h"
#include "app/ParallelFor.h"
#include "entities/CEntityDrawer.h"
#include "entities/CRukEntity.h"
#include "entities/CRukLayer.h"

#include <algorithm>
#include <optional>
#include <utility>

// A run length of 0 becomes 1, so the modulo in Collect never divides by zero.
CEntityBands::CEntityBands(std::vector<RECT> clips, std::size_t runLength)
    : m_clips(std::move(clips)), m_runLength(std::max<std::size_t>(runLength, 1)) {}

void CEntityBands::Collect(const CCommonDoc& document, const RECT& clip,
                           const CDrawDefaults& settings, bool partialLayerPass) {
    m_runs.clear();
    const std::vector<CCommonDoc::PassList> lists =
        document.ScreenPass(clip, settings, partialLayerPass);
    // Where each run of the pass starts: the list nodes only, so that the
    // objects themselves are first read on the threads.
    struct Start {
        std::size_t list;
        POSITION position;
    };
    std::vector<Start> starts;
    std::size_t count = 0;
    for (std::size_t list = 0; list < lists.size(); ++list) {
        const CObList& objects = *lists[list].list;
        // count runs across all lists, so a run can start in one list and go on into the next.
        // With run length 3 and lists of 2 and 4 objects, runs start at object 0 of list 0 and at
        // object 1 of list 1.
        for (POSITION position = objects.GetHeadPosition(); position; ++count) {
            if (count % m_runLength == 0)
                starts.push_back(Start{list, position});
            objects.GetNext(position);
        }
    }
    // There is at least one run even for an empty pass, so every band vector exists for ForEach;
    // that run returns at once.
    const std::size_t runs = std::max<std::size_t>(1, starts.size());
    m_runs.resize(runs);
    ParallelFor(runs, [&](std::size_t index) {
        Run& run = m_runs[index];
        run.bands.resize(m_clips.size());
        if (starts.empty())
            return;
        std::size_t list = starts[index].list;
        POSITION position = starts[index].position;
        RunSink sink(*this, run);
        // walk hands the sink at most left objects from position and returns how many it took. At
        // a list's end the loop moves to the next list's head and stops after the last list.
        for (std::size_t left = m_runLength; left > 0;) {
            if (!position) {
                if (++list == lists.size())
                    return;
                position = lists[list].list->GetHeadPosition();
                continue;
            }
            left -= lists[list].walk(position, left, sink);
        }
    });
}

CEntityBands::RunSink::RunSink(const CEntityBands& bands, Run& run) : m_bands(bands), m_run(run) {}

void CEntityBands::RunSink::Add(const CRukEntity& entity, const RECT& box, double patternFactor,
                                BOOL drawBlack) {
    m_bands.File(m_run, entity, box, patternFactor, drawBlack);
}

// The style index is looked up only for the first band the box meets, and the other bands share
// it.
void CEntityBands::File(Run& run, const CRukEntity& entity, const RECT& box, double patternFactor,
                        BOOL drawBlack) const {
    std::optional<std::uint32_t> style;
    for (std::size_t band = 0; band < m_clips.size(); ++band) {
        if (CRukLayer::BoxMeetsClip(box, m_clips[band])) {
            if (!style)
                style = StyleOf(run, patternFactor, drawBlack);
            run.bands[band].push_back(Item{&entity, *style});
        }
    }
}

// patternFactor is compared exactly, and an equal pair reuses its index; a linear search suffices
// for the one or two styles a pass has.
std::uint32_t CEntityBands::StyleOf(Run& run, double patternFactor, BOOL drawBlack) {
    for (std::size_t i = 0; i < run.styles.size(); ++i) {
        if (run.styles[i].patternFactor == patternFactor && run.styles[i].drawBlack == drawBlack)
            return static_cast<std::uint32_t>(i);
    }
    run.styles.push_back(Style{patternFactor, drawBlack});
    return static_cast<std::uint32_t>(run.styles.size() - 1);
}

void CEntityBands::Draw(std::size_t band, const CEntityDrawer& drawer) const {
    ForEach(band, [&drawer](const CRukEntity& entity, double patternFactor, BOOL drawBlack) {
        drawer.Draw(entity, patternFactor, drawBlack);
    });
}
