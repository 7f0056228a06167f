/*
 * Shrinks an image's alpha channel to a grid of bits and answers whether a point in 0 to 1
 * coordinates is opaque. One pixel at the threshold is enough to mark its whole cell, so thin
 * details survive the shrinking. A null image or an empty size gives a map that answers false
 * everywhere.
 */
#include "runtime/display/AlphaMap.h"

#include <algorithm>
#include <cmath>

namespace rt {

AlphaMapPtr AlphaMap::create(const std::uint8_t* rgba, int width, int height, float resolution,
                             std::uint8_t threshold) {
    auto map = AlphaMapPtr(new AlphaMap());
    if (!rgba || width <= 0 || height <= 0) return map;
    resolution = std::clamp(resolution, 1.0f / 64.0f, 1.0f);
    map->m_cols = std::max(1, static_cast<int>(std::ceil(width * resolution)));
    map->m_rows = std::max(1, static_cast<int>(std::ceil(height * resolution)));
    map->m_bits.assign(static_cast<std::size_t>(map->m_cols) * static_cast<std::size_t>(map->m_rows), false);
    for (int y = 0; y < height; ++y) {
        const int row = std::min(map->m_rows - 1, static_cast<int>(y * resolution));
        const std::uint8_t* line = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            if (line[x * 4 + 3] < threshold) continue;
            // A width of 10 at resolution 0.25 gives 3 columns, and pixel 9 lands in column 2. The
            // min holds the index inside the grid.
            const int col = std::min(map->m_cols - 1, static_cast<int>(x * resolution));
            map->m_bits[static_cast<std::size_t>(row) * static_cast<std::size_t>(map->m_cols) +
                        static_cast<std::size_t>(col)] = true;
        }
    }
    return map;
}

bool AlphaMap::opaqueAt(float u, float v) const {
    // The negated test also turns NaN away before it reaches the casts.
    if (m_bits.empty() || !(u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f)) return false;
    const int col = std::min(m_cols - 1, static_cast<int>(u * static_cast<float>(m_cols)));
    const int row = std::min(m_rows - 1, static_cast<int>(v * static_cast<float>(m_rows)));
    return m_bits[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cols) + static_cast<std::size_t>(col)];
}

}  // namespace rt
