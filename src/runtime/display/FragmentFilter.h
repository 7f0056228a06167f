#pragma once

#include "runtime/render/Painter.h"

#include <memory>

namespace rt {

class FragmentFilter;
using FragmentFilterPtr = std::shared_ptr<FragmentFilter>;

// A filter in an object's filter slot: its subtree is drawn into a layer and the layer
// goes through the filter onto the target below. A value; share it between objects freely.
class FragmentFilter {
public:
    enum class Kind { ColorMatrix, Displacement };

    static FragmentFilterPtr colorMatrix(const ColorMatrix& m);
    // The identity matrix with the colours inverted (alpha kept).
    static FragmentFilterPtr inverted();
    // map's red channel moves x by scaleX, green moves y by scaleY; the map sits at (mapX, mapY).
    static FragmentFilterPtr displacement(TexturePtr map, float scaleX, float scaleY, float mapX = 0, float mapY = 0);

    Kind kind() const { return m_kind; }
    const ColorMatrix& matrix() const { return m_matrix; }
    void setMatrix(const ColorMatrix& m) { m_matrix = m; }
    const TexturePtr& map() const { return m_map; }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    float mapX() const { return m_mapX; }
    float mapY() const { return m_mapY; }
    void setMapPosition(float x, float y) {
        m_mapX = x;
        m_mapY = y;
    }

    void push(Painter& painter) const;
    void pop(Painter& painter) const { painter.popFilter(); }

private:
    FragmentFilter() = default;
    Kind m_kind = Kind::ColorMatrix;
    ColorMatrix m_matrix{};
    TexturePtr m_map;
    float m_scaleX = 0, m_scaleY = 0, m_mapX = 0, m_mapY = 0;
};

}  // namespace rt
