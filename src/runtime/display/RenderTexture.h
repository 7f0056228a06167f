#pragma once

#include "runtime/display/Container.h"

#include <optional>

namespace rt {

class RenderTexture;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

// A container whose children are drawn into its own texture, which is then shown as an
// image of the container's size. Persistent: the texture keeps what was drawn into it and
// draw() paints into it once (an Erase blend rubs pixels out: scratch cards, fog);
// otherwise it is cleared every frame and shows exactly its children.
// Touch and bounds are its rectangle; its children take no touches of their own.
class RenderTexture : public Container {
public:
    static RenderTexturePtr create(float width, float height, bool persistent = true, float scale = 1.0f);

    const TexturePtr& texture() const { return m_texture; }
    float textureWidth() const { return m_w; }
    float textureHeight() const { return m_h; }
    bool persistent() const { return m_persistent; }

    // Paints `object` into the texture at the next render, with its own transform (as if it
    // were a child) and `blend` (Auto: the object's own). The object may be in another tree.
    void draw(DisplayObjectPtr object, BlendMode blend = BlendMode::Auto);
    // Empties the texture at the next render (before any draw queued after this call).
    void clear();

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override { return DisplayObject::hitTest(local); }
    std::string textureName() const override;

protected:
    RenderTexture(float width, float height, bool persistent, float scale);
    void render(Painter& painter, const RenderState& state) override;
    void onDispose() override;

private:
    struct Pending {
        DisplayObjectPtr object;  // null: a clear
        BlendMode blend;
    };
    TexturePtr m_texture;
    float m_w, m_h;
    bool m_persistent;
    bool m_fresh = true;
    std::vector<Pending> m_pending;
};

}  // namespace rt
