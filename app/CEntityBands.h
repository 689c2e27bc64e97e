#pragma once
// The objects of one screen paint sorted into the bands of the picture:
// each band keeps, in drawing order, the objects whose box meets its cull
// rectangle, so that a band's painter walks only its own objects. The pass
// is sorted on several threads, each taking a run of the pass's lists; the
// runs in turn give the pass's order.

#include "entities/CDrawnEntitySink.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CCommonDoc;
class CDrawDefaults;
class CEntityDrawer;

class CEntityBands {
public:
    // Objects per run of the pass: runs enough to keep every thread busy,
    // big enough that starting one costs little beside it.
    static constexpr std::size_t kRunLength = 16384;

    // The view-space cull rectangle of each band; the pass is cut into runs
    // of that many objects.
    explicit CEntityBands(std::vector<RECT> clips, std::size_t runLength = kRunLength);

    // Sorts what the document's screen pass draws within the clip.
    void Collect(const CCommonDoc& document, const RECT& clip, const CDrawDefaults& settings,
                 bool partialLayerPass);

    // Draws the band's objects in order.
    void Draw(std::size_t band, const CEntityDrawer& drawer) const;
    // Hands the band's objects in order to visit(entity, patternFactor, drawBlack).
    template <typename Visit> void ForEach(std::size_t band, Visit visit) const;

private:
    // How an object is drawn; a pass has one or two.
    struct Style {
        double patternFactor;
        BOOL drawBlack;
    };
    struct Item {
        const CRukEntity* entity;
        std::uint32_t style;
    };
    // Per band the objects of a run of the pass, and the styles they name.
    // A large drawing files an object by the million: sixteen bytes each.
    struct Run {
        std::vector<Style> styles;
        std::vector<std::vector<Item>> bands;
    };
    // Files what one thread's walk hands it into its run.
    class RunSink final : public CDrawnEntitySink {
    public:
        RunSink(const CEntityBands& bands, Run& run);
        void Add(const CRukEntity& entity, const RECT& box, double patternFactor,
                 BOOL drawBlack) override;

    private:
        const CEntityBands& m_bands;
        Run& m_run;
    };

    void File(Run& run, const CRukEntity& entity, const RECT& box, double patternFactor,
              BOOL drawBlack) const;
    static std::uint32_t StyleOf(Run& run, double patternFactor, BOOL drawBlack);

    std::vector<RECT> m_clips;
    std::size_t m_runLength;
    std::vector<Run> m_runs;
};

template <typename Visit> void CEntityBands::ForEach(std::size_t band, Visit visit) const {
    for (const Run& run : m_runs) {
        for (const Item& item : run.bands[band]) {
            const Style& style = run.styles[item.style];
            visit(*item.entity, style.patternFactor, style.drawBlack);
        }
    }
}
