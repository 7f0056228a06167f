/*
 * Keeps a dark overlay and a spot image, and composes them into the render texture each time the
 * hole changes. The constructor only prepares the spot; the create method taking alpha and colour
 * must follow, because redraw does nothing until the overlay exists. Positions and sizes are
 * halved on their way in and doubled by the getters.
 */
#include "game/hiddenobject/Spotlight.h"

#include "runtime/core/Log.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/render/Texture.h"

#include <array>

namespace game {
namespace {

rt::TexturePtr squareSpot() {
    std::array<std::uint8_t, 4 * 4 * 4> px{};
    // With every byte at 255 the square is opaque throughout, so it erases its whole area.
    px.fill(255);
    return rt::Texture::fromPixels(4, 4, px.data());
}

}  // namespace

SpotlightPtr Spotlight::create(float width, float height, rt::TexturePtr spot) {
    return SpotlightPtr(new Spotlight(width, height, std::move(spot)));
}

Spotlight::Spotlight(float width, float height, rt::TexturePtr spot)
    : rt::RenderTexture(width / 2, height / 2, true, 1.0f), scrWidth(width), scrHeight(height) {
    if (!spot) {
        rt::Log::warning("Spotlight: no \"oval\" texture; the light is a plain square");
        spot = squareSpot();
    }
    mSpot = rt::Image::create(std::move(spot));
    setName("spotFx");
}

void Spotlight::create(float alpha, std::uint32_t color) {
    mAlpha = alpha;
    mOverlay = rt::Quad::create(scrWidth / 2, scrHeight / 2, color);
    mOverlay->setAlpha(mAlpha);
    // The pivot at the image's centre makes its position the hole's centre.
    mSpot->setPivot(mSpot->imageWidth() / 2, mSpot->imageHeight() / 2);
    mSpot->setPosition(scrWidth / 4, scrHeight / 4);
    redraw();
    setTouchable(false);
    setScale(2);
}

void Spotlight::updateSpot(float x, float y, float w, float h) {
    if (!mSpot) return;
    mSpot->setPosition(x / 2, y / 2);
    if (w > 0) mSpot->setWidth(w / 2);
    if (h > 0) mSpot->setHeight(h / 2);
    redraw();
}

float Spotlight::spotX() const { return mSpot ? mSpot->x() * 2 : 0; }
float Spotlight::spotY() const { return mSpot ? mSpot->y() * 2 : 0; }
float Spotlight::spotWidth() const { return mSpot ? mSpot->width() * 2 : 0; }
float Spotlight::spotHeight() const { return mSpot ? mSpot->height() * 2 : 0; }

void Spotlight::redraw() {
    if (!mOverlay || disposed()) return;
    // Clearing removes the old hole. The overlay must come before the spot, since Erase only cuts
    // what is already drawn.
    clear();
    draw(mOverlay);
    draw(mSpot, rt::BlendMode::Erase);
}

void Spotlight::onDispose() {
    if (mSpot) mSpot->dispose();
    if (mOverlay) mOverlay->dispose();
    // With the pointers empty, a later updateSpot returns at once and the getters give 0.
    mSpot.reset();
    mOverlay.reset();
    rt::RenderTexture::onDispose();
}

}  // namespace game
