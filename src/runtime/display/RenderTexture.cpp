/*
 * Draws queued objects and then its children into a texture of its own, and shows that texture as
 * one rectangle in the parent's space. draw() and clear() only add to a queue; the painting
 * happens in render(), which empties the queue each time. Each render therefore has two stages:
 * the pass into the texture, between pushTarget and popTarget, and the quad drawn onto whatever
 * target was current before.
 */
#include "runtime/display/RenderTexture.h"

#include "runtime/render/Texture.h"

#include <cmath>

namespace rt {

RenderTexturePtr RenderTexture::create(float width, float height, bool persistent, float scale) {
    return RenderTexturePtr(new RenderTexture(width, height, persistent, scale));
}

RenderTexture::RenderTexture(float width, float height, bool persistent, float scale)
    : m_w(width), m_h(height), m_persistent(persistent) {
    // Rounded up so that a fraction of a pixel is not cut off: 10.2 units at scale 2 is 20.4, so
    // 21 pixels. The floor of 1 keeps a zero size from asking for an empty target.
    const int pw = std::max(1, static_cast<int>(std::ceil(width * scale)));
    const int ph = std::max(1, static_cast<int>(std::ceil(height * scale)));
    m_texture = Texture::renderTarget(pw, ph, scale);
}

// The queue shares ownership, so the object stays alive until it is painted even if the caller
// lets go of it.
void RenderTexture::draw(DisplayObjectPtr object, BlendMode blend) {
    if (object && !disposed()) m_pending.push_back({std::move(object), blend});
}

void RenderTexture::clear() {
    if (disposed()) return;
    // What was queued before would be wiped anyway; dropping it keeps the queue short when
    // a caller redraws several times a frame (or nothing renders, as in tests).
    m_pending.clear();
    m_pending.push_back({nullptr, BlendMode::Auto});
}

Rect RenderTexture::getBounds(const DisplayObject* targetSpace) const {
    return transformRect({0, 0, m_w, m_h}, targetSpace);
}

std::string RenderTexture::textureName() const { return m_texture ? m_texture->name : std::string(); }

void RenderTexture::render(Painter& painter, const RenderState& state) {
    if (!m_texture) return;
    // Starting from a default state keeps this object's transform and alpha out of the contents;
    // they apply once, to the quad at the end.
    RenderState inner;  // the texture's own space
    bool clearFirst = m_fresh || !m_persistent;
    std::size_t i = 0;
    // Queued clears before the first draw merge into the target's clear.
    while (i < m_pending.size() && !m_pending[i].object) {
        clearFirst = true;
        ++i;
    }
    painter.pushTarget(m_texture, clearFirst);
    m_fresh = false;
    std::vector<Pending> pending;
    // Taken out before any drawing, so a draw() or clear() called meanwhile waits for the next
    // render and does not change the list being walked. The index i stays valid, as the contents
    // are the same.
    pending.swap(m_pending);
    for (; i < pending.size(); ++i) {
        auto& p = pending[i];
        if (!p.object) {
            // A clear between draws: the target starts over.
            painter.popTarget();
            painter.pushTarget(m_texture, true);
            continue;
        }
        RenderState s = inner;
        if (p.blend != BlendMode::Auto) {
            const BlendMode own = p.object->blendMode();
            // The blend is set on the object itself just for this draw and put back afterwards,
            // since the object may also be shown in another tree.
            p.object->setBlendMode(p.blend);
            p.object->draw(painter, s);
            p.object->setBlendMode(own);
        } else {
            p.object->draw(painter, s);
        }
    }
    // Children come after the queued draws and so lie on top of them.
    renderChildren(painter, inner);
    painter.popTarget();

    std::array<Vertex, 4> v{};
    quadVertices({0, 0, m_w, m_h}, state.matrix, v);
    const Rect uv = m_texture->uv();
    v[0].u = uv.x, v[0].v = uv.y;
    v[1].u = uv.x + uv.width, v[1].v = uv.y;
    v[2].u = uv.x + uv.width, v[2].v = uv.y + uv.height;
    v[3].u = uv.x, v[3].v = uv.y + uv.height;
    const std::uint32_t rgba = vertexColor(0xFFFFFF, state.alpha);
    for (auto& p : v) p.rgba = rgba;
    painter.drawQuad(v, m_texture.get(), state.blend);
}

void RenderTexture::onDispose() {
    m_pending.clear();
    Container::onDispose();
    m_texture.reset();
}

}  // namespace rt
