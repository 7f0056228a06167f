/*
 * Builds filters of two kinds, colour matrix and displacement, and hands their parameters to the
 * painter. The factory functions set the kind with the fields it uses, and push() picks the
 * painter call from that kind.
 */
#include "runtime/display/FragmentFilter.h"

namespace rt {

FragmentFilterPtr FragmentFilter::colorMatrix(const ColorMatrix& m) {
    auto f = FragmentFilterPtr(new FragmentFilter());
    f->m_kind = Kind::ColorMatrix;
    f->m_matrix = m;
    return f;
}

// Each row holds four channel weights and an offset, so a colour channel becomes 1 - c, for
// example 0.25 to 0.75. The last row leaves alpha unchanged.
FragmentFilterPtr FragmentFilter::inverted() {
    return colorMatrix({-1, 0,  0,  0, 1,  //
                        0,  -1, 0,  0, 1,  //
                        0,  0,  -1, 0, 1,  //
                        0,  0,  0,  1, 0});
}

FragmentFilterPtr FragmentFilter::displacement(TexturePtr map, float scaleX, float scaleY, float mapX, float mapY) {
    auto f = FragmentFilterPtr(new FragmentFilter());
    f->m_kind = Kind::Displacement;
    f->m_map = std::move(map);
    f->m_scaleX = scaleX;
    f->m_scaleY = scaleY;
    f->m_mapX = mapX;
    f->m_mapY = mapY;
    return f;
}

void FragmentFilter::push(Painter& painter) const {
    if (m_kind == Kind::ColorMatrix)
        painter.pushColorMatrix(m_matrix);
    else
        painter.pushDisplacement(m_map, m_scaleX, m_scaleY, m_mapX, m_mapY);
}

}  // namespace rt
