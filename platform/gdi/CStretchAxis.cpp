#include "platform/gdi/CStretchAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

CStretchAxis CStretchAxis::Of(int to0, int to1, int from0, int from1, int shownLow, int shownHigh,
                              int extent, int samplesPerPixel) {
    CStretchAxis axis;
    const std::int64_t targetLow = std::min(to0, to1);
    const std::int64_t targetHigh = std::max(to0, to1);
    const std::int64_t fromLow = std::min(from0, from1);
    const std::int64_t fromHigh = std::max(from0, from1);
    const std::int64_t target = targetHigh - targetLow;
    const std::int64_t from = fromHigh - fromLow;
    const std::int64_t low = std::max<std::int64_t>(targetLow, shownLow);
    const std::int64_t high = std::min<std::int64_t>(targetHigh, shownHigh);
    if (target <= 0 || from <= 0 || low >= high)
        return axis;
    const bool mirror = (to1 < to0) != (from1 < from0);
    const std::int64_t samples = samplesPerPixel;
    if (from > target * samples) {
        // Each sample takes the source pixel under its middle, counted from
        // the target's far end when the picture is mirrored. Sources and
        // targets are held far inside 2^31, so the products stay exact.
        const std::int64_t count = target * samples;
        axis.m_step = 1.0 / static_cast<double>(samples);
        bool first = true;
        for (std::int64_t g = (low - targetLow) * samples; g < (high - targetLow) * samples; ++g) {
            const std::int64_t along = mirror ? count - 1 - g : g;
            const std::int64_t source = fromLow + (2 * along + 1) * from / (2 * count);
            if (source < 0 || source >= extent)
                continue;
            if (first)
                axis.m_start =
                    static_cast<double>(targetLow) + static_cast<double>(g) * axis.m_step;
            first = false;
            axis.m_sources.push_back(static_cast<int>(source));
        }
        return axis;
    }
    // Every source pixel of the part that shows, with one to spare on each
    // side for the rounding of the stretch.
    const double toSource = static_cast<double>(from) / static_cast<double>(target);
    const std::int64_t near = mirror ? targetHigh - high : low - targetLow;
    const std::int64_t far = mirror ? targetHigh - low : high - targetLow;
    const std::int64_t first =
        std::max({fromLow + static_cast<std::int64_t>(std::floor(near * toSource)) - 1, fromLow,
                  std::int64_t{0}});
    const std::int64_t last =
        std::min({fromLow + static_cast<std::int64_t>(std::ceil(far * toSource)) + 1, fromHigh,
                  std::int64_t{extent}});
    if (first >= last)
        return axis;
    const double toDevice = static_cast<double>(target) / static_cast<double>(from);
    const std::int64_t skip = mirror ? fromHigh - last : first - fromLow;
    axis.m_start = static_cast<double>(targetLow) + static_cast<double>(skip) * toDevice;
    axis.m_step = toDevice;
    for (std::int64_t source = first; source < last; ++source)
        axis.m_sources.push_back(static_cast<int>(source));
    if (mirror)
        std::reverse(axis.m_sources.begin(), axis.m_sources.end());
    return axis;
}
