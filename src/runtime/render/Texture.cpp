/*
 * Makes GL textures from RGBA pixels, hands out regions of them that share the GL name, and
 * deletes the names at the end. The factories fill in size, scale and region, then call upload,
 * which reads those fields and notes the id of the current window. A region from sub makes no GL
 * call: it points at the root texture, and uploaded, setSmoothing and uv work from that root.
 * Without a context the sizes are still set and the names stay 0.
 */
#include "runtime/render/Texture.h"

#include "runtime/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cassert>
#include <vector>

namespace rt {
namespace {

// Identifies the GL context that is current now by its window; 0 when there is none.
std::uint32_t currentContextId() {
    // The SDL check comes first because the static texture in empty is released at program exit,
    // when video may already be shut down.
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GL_GetCurrentContext()) return 0;
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    return w ? SDL_GetWindowID(w) : 0;
}

}  // namespace

// Works in place, so a second run over the same pixels would darken them again. Adding 127 before
// the division rounds to the nearest value: colour 201 at alpha 128 gives (25728 + 127) / 255 =
// 101, where plain division would give 100. Zero pixels count as opaque.
bool Texture::premultiply(std::uint8_t* p, std::size_t pixelCount) {
    bool opaque = true;
    for (std::size_t i = 0; i < pixelCount * 4; i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255) continue;
        opaque = false;
        p[i + 0] = static_cast<std::uint8_t>((p[i + 0] * a + 127) / 255);
        p[i + 1] = static_cast<std::uint8_t>((p[i + 1] * a + 127) / 255);
        p[i + 2] = static_cast<std::uint8_t>((p[i + 2] * a + 127) / 255);
    }
    return opaque;
}

namespace {
// Starts at byte 3, the alpha of the first pixel, and stops at the first one below 255.
bool allOpaque(const std::uint8_t* p, std::size_t pixelCount) {
    for (std::size_t i = 3; i < pixelCount * 4; i += 4)
        if (p[i] != 255) return false;
    return true;
}
}  // namespace

// Changes the root, so the setting is shared by all regions of the picture. Without an uploaded
// name nothing is recorded either, so a call made too early has no effect and must be repeated.
// The texture binding is put back for whoever draws next.
void Texture::setSmoothing(bool linear) const {
    const Texture& r = *m_root;
    if (r.m_linear == linear || !uploaded()) return;
    r.m_linear = linear;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, r.m_gl);
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

// The name test is needed because a released texture has context 0, which equals the id returned
// when no context is current.
bool Texture::uploaded() const { return m_root->m_gl != 0 && m_root->m_context == currentContextId(); }

// Needs m_pxW, m_pxH and m_target set beforehand. It overwrites the GL names without deleting old
// ones, so a texture that already has some must go through releaseGl first. Null pixels reserve
// storage without filling it.
void Texture::upload(const std::uint8_t* rgba, bool repeat, bool premultiplied) {
    m_context = currentContextId();
    if (!m_context) return;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Declared outside the block because rgba may point into it until glTexImage2D has read the
    // pixels.
    std::vector<std::uint8_t> pm;
    // The caller's pixels are const, so straight alpha is converted in a copy. Premultiplied
    // pixels go up as they are, and m_opaque keeps what fromPremultiplied put there.
    if (rgba && !premultiplied) {
        pm.assign(rgba, rgba + static_cast<std::size_t>(m_pxW) * m_pxH * 4);
        m_opaque = premultiply(pm.data(), static_cast<std::size_t>(m_pxW) * m_pxH);
        rgba = pm.data();
    }
    // GLES 2 wants the internal format spelled like the format.
    const GLint internal = epoxy_is_desktop_gl() ? GL_RGBA8 : GL_RGBA;
    // Errors left by earlier calls are not this upload's (bounded: a lost context repeats its error).
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, internal, m_pxW, m_pxH, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        Log::error("texture upload of " + std::to_string(m_pxW) + " x " + std::to_string(m_pxH) + " failed: GL error " +
                   std::to_string(error));
    m_gl = name;
    if (m_target) {
        GLint prevFbo = 0, prevRb = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &prevRb);
        GLuint fbo = 0, rb = 0;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &rb);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        // Masks need only a stencil; a stencil alone clears without touching a depth half.
        // Where the driver cannot take one, the packed depth-stencil buffer serves.
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, m_pxW, m_pxH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
        if (glGetError() != GL_NO_ERROR || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // The stencil attachment is taken off before the same renderbuffer gets its new
            // storage, then the buffer is attached as depth and stencil together.
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_pxW, m_pxH);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::error("render target framebuffer is incomplete");
        // The new storage has undefined contents, so it must be cleared before use. glClear obeys
        // the scissor test, and a rectangle left on by earlier drawing would leave part of the
        // target uncleared.
        GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        GLfloat cc[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, cc);
        glClearColor(0, 0, 0, 0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearColor(cc[0], cc[1], cc[2], cc[3]);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(prevFbo));
        glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(prevRb));
        m_fbo = fbo;
        m_depthStencil = rb;
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
}

// A GL name is only a number within its context: deleting one made elsewhere could hit an
// unrelated texture with the same number here. The fields are zeroed in either case, so a second
// call does nothing.
void Texture::releaseGl() {
    // Names of a context that is gone (or not current) are not ours to delete.
    if (m_gl && m_context && m_context == currentContextId()) {
        GLuint t = m_gl;
        glDeleteTextures(1, &t);
        if (m_fbo) {
            GLuint f = m_fbo;
            glDeleteFramebuffers(1, &f);
        }
        if (m_depthStencil) {
            GLuint r = m_depthStencil;
            glDeleteRenderbuffers(1, &r);
        }
    }
    m_gl = m_fbo = m_depthStencil = 0;
    m_context = 0;
}

// The region is in logical units: 200 by 100 pixels at scale 2 give a region of 100 by 50.
TexturePtr Texture::fromPixels(int widthPx, int heightPx, const std::uint8_t* rgba, float scale, bool repeat) {
    assert(widthPx > 0 && heightPx > 0 && scale > 0);
    auto t = TexturePtr(new Texture());
    t->m_pxW = widthPx;
    t->m_pxH = heightPx;
    t->m_scale = scale;
    t->m_region = {0, 0, widthPx / scale, heightPx / scale};
    t->upload(rgba, repeat);
    return t;
}

TexturePtr Texture::fromPremultiplied(int widthPx, int heightPx, const std::uint8_t* rgba, float scale, bool repeat,
                                      int opaque) {
    assert(widthPx > 0 && heightPx > 0 && scale > 0);
    auto t = TexturePtr(new Texture());
    const auto pixels = static_cast<std::size_t>(widthPx) * static_cast<std::size_t>(heightPx);
    // Set here because upload leaves the flag alone for premultiplied pixels. Negative means scan,
    // 0 means not opaque, other values are taken on trust; null pixels are not opaque.
    t->m_opaque = rgba && (opaque < 0 ? allOpaque(rgba, pixels) : opaque != 0);
    t->m_pxW = widthPx;
    t->m_pxH = heightPx;
    t->m_scale = scale;
    t->m_region = {0, 0, widthPx / scale, heightPx / scale};
    t->upload(rgba, repeat, true);
    return t;
}

TexturePtr Texture::renderTarget(int widthPx, int heightPx, float scale) {
    assert(widthPx > 0 && heightPx > 0 && scale > 0);
    auto t = TexturePtr(new Texture());
    t->m_pxW = widthPx;
    t->m_pxH = heightPx;
    t->m_scale = scale;
    // Must be set before upload, which builds the framebuffer only for a target.
    t->m_target = true;
    t->m_region = {0, 0, widthPx / scale, heightPx / scale};
    t->upload(nullptr, false);
    return t;
}

TexturePtr Texture::sub(const TexturePtr& parent, const Rect& region, const Rect& frame, bool rotated) {
    assert(parent);
    auto t = TexturePtr(new Texture());
    t->m_parent = parent;
    // Taking the parent's root rather than the parent keeps nested regions one step from the GL
    // name. The pointer is raw; m_parent is what keeps the root alive.
    t->m_root = parent->m_root;
    // Offsets add up to root coordinates: a region at x 5 inside a parent region at x 10 is stored
    // at x 15.
    t->m_region = {parent->m_region.x + region.x, parent->m_region.y + region.y, region.width, region.height};
    t->m_frame = frame;
    t->m_rotated = rotated;
    t->m_scale = parent->m_root->m_scale;
    return t;
}

const TexturePtr& Texture::empty() {
    static const std::uint8_t clear[4] = {0, 0, 0, 0};
    static TexturePtr s_empty = fromPixels(1, 1, clear);
    // Made before any context (or in an earlier one): upload into the current one.
    if (!s_empty->uploaded() && currentContextId()) {
        // The same object gets the new name, so pointers handed out earlier stay usable in the new
        // context.
        s_empty->releaseGl();
        s_empty->upload(clear, false);
    }
    return s_empty;
}

Texture::~Texture() {
    if (m_root == this) releaseGl();
}

// The trim frame is taken without swapping sides. An untrimmed rotated region is stored on its
// side: 30 wide and 80 high in the texture reports a width of 80 and a height of 30.
float Texture::width() const {
    if (trimmed()) return m_frame.width;
    return m_rotated ? m_region.height : m_region.width;
}

float Texture::height() const {
    if (trimmed()) return m_frame.height;
    return m_rotated ? m_region.width : m_region.height;
}

// Divides by the root's logical size: for 256 pixels at scale 2, 128 units wide, a region at x 32
// with width 64 gives u 0.25 and width 0.5. Rotation is not applied, so the rectangle is the one
// stored.
Rect Texture::uv() const {
    float w = m_root->m_pxW / m_root->m_scale;
    float h = m_root->m_pxH / m_root->m_scale;
    if (w <= 0 || h <= 0) return {};
    return {m_region.x / w, m_region.y / h, m_region.width / w, m_region.height / h};
}

}  // namespace rt
