#pragma once

#include "runtime/display/RenderTexture.h"

#include <cstdint>
#include <memory>

namespace rt {
class Image;
class Quad;
}  // namespace rt

namespace game {

class Spotlight;
using SpotlightPtr = std::shared_ptr<Spotlight>;

// The darkness of a night play: a dark layer with one soft oval hole through which the scene
// shows. It draws into its own texture at half the covered size (shown at scale 2), so a
// redraw on every drag step touches a quarter of the pixels. Takes no touches.
class Spotlight : public rt::RenderTexture {
public:
    // The spot is the screen's "oval" texture; without it the hole is a plain square.
    static SpotlightPtr create(float width, float height, rt::TexturePtr spot);

    // Makes the overlay and the centred hole and draws them.
    void create(float alpha = 0.7f, std::uint32_t color = 0x333333);
    // The hole's centre at (x, y) in the covered area's units; a size of 0 keeps that axis.
    void updateSpot(float x, float y, float w = 0, float h = 0);

    float scrWidth = 0, scrHeight = 0;
    float mAlpha = 0.7f;
    std::shared_ptr<rt::Quad> mOverlay;
    // Its position times 2 is the hole's centre in the covered area's units.
    std::shared_ptr<rt::Image> mSpot;

    // The hole's centre and size in the covered area's units.
    float spotX() const;
    float spotY() const;
    float spotWidth() const;
    float spotHeight() const;

protected:
    Spotlight(float width, float height, rt::TexturePtr spot);
    void onDispose() override;

private:
    void redraw();
};

}  // namespace game
