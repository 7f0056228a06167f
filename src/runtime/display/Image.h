#pragma once

#include "runtime/display/AlphaMap.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

class Image;
using ImagePtr = std::shared_ptr<Image>;

// A texture drawn as a rectangle of its own size (the untrimmed size of a trimmed texture;
// the trimmed-away border stays transparent). Tint multiplies the texture's colours.
// Touch: the rectangle (with the hit margins), or, with an alpha map, its opaque pixels only.
class Image : public DisplayObject {
public:
    // The image takes the texture's size. A null texture draws nothing and has size 0.
    static ImagePtr create(TexturePtr texture);

    const TexturePtr& texture() const { return m_texture; }
    // Keeps the current size; call readjustSize() to take the new texture's.
    void setTexture(TexturePtr texture) { m_texture = std::move(texture); }
    void readjustSize();
    float imageWidth() const { return m_w; }
    float imageHeight() const { return m_h; }
    void setSize(float w, float h) { m_w = w, m_h = h; }

    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t rgb) { m_color = rgb & 0xFFFFFFu; }

    // The map is sampled through the texture's place in its root texture, so a map of a whole
    // atlas serves every image of it. Null restores the rectangle.
    void setHitArea(AlphaMapPtr map) { m_hitArea = std::move(map); }
    const AlphaMapPtr& hitArea() const { return m_hitArea; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    std::string textureName() const override;

protected:
    explicit Image(TexturePtr texture);
    void render(Painter& painter, const RenderState& state) override;
    bool opaqueBox(const RenderState& state, Rect& box) const override;
    bool hitsLocal(Point local) const override;
    void onDispose() override;
    // Where the stored region is drawn, in local units.
    Rect regionRect() const;

private:
    TexturePtr m_texture;
    AlphaMapPtr m_hitArea;
    float m_w = 0, m_h = 0;
    std::uint32_t m_color = 0xFFFFFF;
};

}  // namespace rt
