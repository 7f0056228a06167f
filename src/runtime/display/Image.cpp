/*
 * Draws one texture as a single rectangle stretched to the image's own size, and answers for that
 * rectangle's bounds, coverage and touches. The size is kept apart from the texture, so swapping
 * textures does not resize the image until readjustSize() runs. Drawing, coverage and map-based
 * touches share regionRect(), which keeps them agreed on where a trimmed texture's pixels lie.
 */
#include "runtime/display/Image.h"

#include "runtime/render/Texture.h"

namespace rt {

ImagePtr Image::create(TexturePtr texture) { return ImagePtr(new Image(std::move(texture))); }

Image::Image(TexturePtr texture) : m_texture(std::move(texture)) { readjustSize(); }

void Image::readjustSize() {
    m_w = m_texture ? m_texture->width() : 0.0f;
    m_h = m_texture ? m_texture->height() : 0.0f;
}

Rect Image::getBounds(const DisplayObject* targetSpace) const { return transformRect({0, 0, m_w, m_h}, targetSpace); }

std::string Image::textureName() const { return m_texture ? m_texture->name : std::string(); }

Rect Image::regionRect() const {
    if (!m_texture || !m_texture->trimmed()) return {0, 0, m_w, m_h};
    // The trim frame's x, y are the negated offset of the region inside the full picture.
    const Rect& f = m_texture->frame();
    // Scales from the full picture's units to the image's size. A 100 wide frame with x = -10 and
    // a 50 wide region, shown 200 wide, has sx = 2: the region starts at 20 and is 100 wide.
    const float sx = m_w / f.width, sy = m_h / f.height;
    return {-f.x * sx, -f.y * sy, m_texture->regionWidth() * sx, m_texture->regionHeight() * sy};
}

void Image::render(Painter& painter, const RenderState& state) {
    if (!m_texture || m_w == 0.0f || m_h == 0.0f) return;
    std::array<Vertex, 4> v{};
    quadVertices(regionRect(), state.matrix, v);
    const Rect uv = m_texture->uv();
    v[0].u = uv.x, v[0].v = uv.y;
    v[1].u = uv.x + uv.width, v[1].v = uv.y;
    v[2].u = uv.x + uv.width, v[2].v = uv.y + uv.height;
    v[3].u = uv.x, v[3].v = uv.y + uv.height;
    const std::uint32_t rgba = vertexColor(m_color, state.alpha);
    for (auto& p : v) p.rgba = rgba;
    painter.drawQuad(v, m_texture.get(), state.blend);
}

bool Image::opaqueBox(const RenderState& state, Rect& box) const {
    if (!m_texture || !m_texture->uploaded() || m_w == 0.0f || m_h == 0.0f || mask() || filter()) return false;
    // Unblended, even a translucent picture replaces what is below it.
    if (!replaces(state) || (state.blend != BlendMode::None && !m_texture->opaque())) return false;
    // Only the stored region counts: a trimmed border is not drawn and covers nothing.
    return axisAlignedBox(regionRect(), state.matrix, box);
}

bool Image::hitsLocal(Point local) const {
    if (!m_hitArea) return DisplayObject::hitsLocal(local);
    if (!m_texture) return false;
    const Rect r = regionRect();
    if (r.width <= 0 || r.height <= 0) return false;
    const float fx = (local.x - r.x) / r.width, fy = (local.y - r.y) / r.height;
    // Written as a negation so that NaN fails too; the right and bottom edges lie outside.
    if (!(fx >= 0 && fx < 1 && fy >= 0 && fy < 1)) return false;
    const Rect uv = m_texture->uv();
    return m_hitArea->opaqueAt(uv.x + fx * uv.width, uv.y + fy * uv.height);
}

void Image::onDispose() {
    m_hitArea.reset();
    m_texture.reset();
}

}  // namespace rt
