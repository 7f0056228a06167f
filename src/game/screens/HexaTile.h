#pragma once

#include "runtime/display/Container.h"

#include <memory>
#include <string>

namespace rt {
class Image;
class Texture;
}  // namespace rt

namespace game {

class HexaTile;
using HexaTilePtr = std::shared_ptr<HexaTile>;

// The picture of one honey-board tile: its kind, the selection mark above it and, while it has
// one, the wooden overlay. It never takes touches; the board computes cells from points.
class HexaTile : public rt::Container {
public:
    static constexpr float TILE_WIDTH = 68;
    static constexpr float TILE_HEIGHT = 67.5f;
    static const char* const tileNames[7];

    static HexaTilePtr create(std::shared_ptr<rt::Texture> texture, std::shared_ptr<rt::Texture> selectTexture);

    // Takes the kind's texture, re-centred; flowers at 0.9, honey at 1.
    void setKind(int kind, std::shared_ptr<rt::Texture> texture);
    bool selected() const { return m_selected; }
    void setSelected(bool on);
    bool frozen() const { return frozenImg != nullptr; }

    std::shared_ptr<rt::Image> bg, selectedQuad, frozenImg;
    int type = 0;

protected:
    HexaTile() = default;

private:
    bool m_selected = false;
};

}  // namespace game
