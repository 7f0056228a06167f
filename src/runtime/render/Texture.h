#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rt {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool operator==(const Rect&) const = default;
};

// A GPU texture or a region of one. Sizes are logical units (pixels / scale). A sub-texture
// keeps its parent alive. `frame` is the trim frame: where the stored region sits inside
// the untrimmed picture (x, y may be negative; empty when untrimmed).
// Textures are only made and drawn on the main thread with a GL context; without one
// (pure unit tests) they still carry their sizes and no GL name.
class Texture {
public:
    // Uploads RGBA8 pixels (straight alpha; premultiplied on upload).
    static TexturePtr fromPixels(int widthPx, int heightPx, const std::uint8_t* rgba, float scale = 1.0f,
                                 bool repeat = false);
    // The same for pixels already premultiplied (see premultiply, which any thread may run).
    // `opaque` as premultiply returned it; unknown (-1) scans the pixels.
    static TexturePtr fromPremultiplied(int widthPx, int heightPx, const std::uint8_t* rgba, float scale = 1.0f,
                                        bool repeat = false, int opaque = -1);
    // Returns whether every pixel is fully opaque.
    static bool premultiply(std::uint8_t* rgba, std::size_t pixelCount);
    // An empty, transparent render-target texture.
    static TexturePtr renderTarget(int widthPx, int heightPx, float scale = 1.0f);
    // A region of `parent` in the parent's logical units, with an optional trim frame.
    static TexturePtr sub(const TexturePtr& parent, const Rect& region, const Rect& frame = {}, bool rotated = false);
    // The 1 by 1 transparent texture that survives every purge.
    static const TexturePtr& empty();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Untrimmed logical size (frame size when trimmed).
    float width() const;
    float height() const;
    // Stored region size, logical units.
    float regionWidth() const { return m_region.width; }
    float regionHeight() const { return m_region.height; }
    const Rect& region() const { return m_region; }
    const Rect& frame() const { return m_frame; }
    bool trimmed() const { return m_frame.width > 0 && m_frame.height > 0; }
    float scale() const { return m_root->m_scale; }
    // The texture that owns the GL name.
    const Texture& root() const { return *m_root; }
    const TexturePtr& parent() const { return m_parent; }
    // UV rectangle of this region in the root texture (0..1).
    Rect uv() const;
    unsigned glName() const { return m_root->m_gl; }
    unsigned framebuffer() const { return m_root->m_fbo; }
    int pixelWidth() const { return m_root->m_pxW; }
    int pixelHeight() const { return m_root->m_pxH; }
    bool isRenderTarget() const { return m_root->m_fbo != 0 || m_root->m_target; }
    bool rotated() const { return m_rotated; }
    // Every pixel of the root is fully opaque (a picture drawn over the whole target hides all below it).
    bool opaque() const { return m_root->m_opaque; }
    // Linear (the default) or nearest sampling of the root; the caller flushes draws that used the other.
    void setSmoothing(bool linear) const;
    // True when the root has a GL name in the GL context that is current now.
    bool uploaded() const;
    std::string name;  // for the tree dump

private:
    Texture() = default;
    TexturePtr m_parent;
    const Texture* m_root = this;
    Rect m_region;
    Rect m_frame;
    bool m_rotated = false;
    unsigned m_gl = 0;
    unsigned m_fbo = 0;
    unsigned m_depthStencil = 0;
    int m_pxW = 0, m_pxH = 0;
    float m_scale = 1.0f;
    bool m_target = false;
    bool m_opaque = false;
    mutable bool m_linear = true;
    // The SDL window id whose context made the GL names (ids are never reused), 0 for none.
    std::uint32_t m_context = 0;

    void upload(const std::uint8_t* rgba, bool repeat, bool premultiplied = false);
    void releaseGl();
};

}  // namespace rt
