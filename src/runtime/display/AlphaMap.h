#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

class AlphaMap;
using AlphaMapPtr = std::shared_ptr<AlphaMap>;

// Which parts of a bitmap are opaque, kept at a chosen resolution, for pixel-exact touch.
// One map of a whole atlas picture serves every image cut from it (images sample it through
// their texture's place in the atlas).
class AlphaMap {
public:
    // rgba: width x height straight-alpha pixels. resolution: cells per pixel (0.5 = half).
    // A cell is opaque when some pixel it covers has alpha >= threshold.
    static AlphaMapPtr create(const std::uint8_t* rgba, int width, int height, float resolution = 1.0f,
                              std::uint8_t threshold = 128);

    // u, v: 0..1 across the bitmap; outside it nothing is opaque.
    bool opaqueAt(float u, float v) const;
    int columns() const { return m_cols; }
    int rows() const { return m_rows; }

private:
    AlphaMap() = default;
    int m_cols = 0, m_rows = 0;
    std::vector<bool> m_bits;
};

}  // namespace rt
