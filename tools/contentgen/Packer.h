#pragma once

#include <optional>
#include <vector>

namespace contentgen {

// Skyline bottom-left rectangle packer for atlas pages of a fixed width. Deterministic:
// the same sizes in the same order give the same places.
class Packer {
public:
    struct Place {
        int x = 0, y = 0;
    };
    explicit Packer(int width, int padding = 2);
    // Where a w by h rectangle goes (its padding included on the right and below), or
    // nothing when it is wider than the page.
    std::optional<Place> insert(int w, int h);
    // Height used so far.
    int height() const { return m_height; }

private:
    struct Segment {
        int x, y, width;
    };
    int m_width;
    int m_padding;
    int m_height = 0;
    std::vector<Segment> m_skyline;
};

}  // namespace contentgen
