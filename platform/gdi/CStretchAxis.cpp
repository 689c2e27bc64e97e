#include "platform/gdi/CStretchAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

CStretchAxis CStretchAxis::Of(double to0, double to1, int from0, int from1, int shownLow,
                              int shownHigh, int extent, int samplesPerPixel, bool byDevicePixel) {
    CStretchAxis axis;
    const double targetLow = std::min(to0, to1);
    const double targetHigh = std::max(to0, to1);
    const std::int64_t fromLow = std::min(from0, from1);
    const std::int64_t fromHigh = std::max(from0, from1);
    const double target = targetHigh - targetLow;
    const std::int64_t from = fromHigh - fromLow;
    // The pixels the target covers, as its ends round, of those that may be
    // painted.
    const double firstPixel = std::max<double>(shownLow, std::floor(targetLow + 0.5));
    const double endPixel = std::min<double>(shownHigh, std::floor(targetHigh + 0.5));
    if (!(target > 0) || from <= 0 || firstPixel >= endPixel)
        return axis;
    const bool mirror = (to1 < to0) != (from1 < from0);
    const int samples = samplesPerPixel;
    if (byDevicePixel || static_cast<double>(from) > target * samples) {
        // Each sample takes the source pixel under its middle, counted from
        // the target's far end when the picture is mirrored. A middle on the
        // border of two source pixels takes the one towards the device's
        // origin, as a point there rounds to the pixel after it.
        axis.m_step = 1.0 / samples;
        bool first = true;
        const auto low = static_cast<std::int64_t>(firstPixel) * samples;
        const auto high = static_cast<std::int64_t>(endPixel) * samples;
        for (std::int64_t g = low; g < high; ++g) {
            const double middle = (static_cast<double>(g) + 0.5) / samples;
            const double along = mirror ? targetHigh - middle : middle - targetLow;
            const double units = along * static_cast<double>(from) / target;
            const double index = mirror ? std::floor(units) : std::ceil(units) - 1;
            const std::int64_t source = std::clamp<std::int64_t>(
                fromLow + static_cast<std::int64_t>(index), fromLow, fromHigh - 1);
            if (source < 0 || source >= extent)
                continue;
            if (first)
                axis.m_start = static_cast<double>(g) * axis.m_step;
            first = false;
            axis.m_sources.push_back(static_cast<int>(source));
        }
        return axis;
    }
    // Every source pixel of the part that shows, with one to spare on each
    // side for the rounding of the stretch.
    const double low = std::max<double>(targetLow, shownLow);
    const double high = std::min<double>(targetHigh, shownHigh);
    const double toSource = static_cast<double>(from) / target;
    const double near = mirror ? targetHigh - high : low - targetLow;
    const double far = mirror ? targetHigh - low : high - targetLow;
    const std::int64_t first =
        std::max({fromLow + static_cast<std::int64_t>(std::floor(near * toSource)) - 1, fromLow,
                  std::int64_t{0}});
    const std::int64_t last =
        std::min({fromLow + static_cast<std::int64_t>(std::ceil(far * toSource)) + 1, fromHigh,
                  std::int64_t{extent}});
    if (first >= last)
        return axis;
    const double toDevice = target / static_cast<double>(from);
    const std::int64_t skip = mirror ? fromHigh - last : first - fromLow;
    axis.m_start = targetLow + static_cast<double>(skip) * toDevice;
    axis.m_step = toDevice;
    for (std::int64_t source = first; source < last; ++source)
        axis.m_sources.push_back(static_cast<int>(source));
    if (mirror)
        std::reverse(axis.m_sources.begin(), axis.m_sources.end());
    return axis;
}
