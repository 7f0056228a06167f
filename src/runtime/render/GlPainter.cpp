/*
 * Draws textured quads with OpenGL through a stack of frames, each a render target, the window or
 * a filter layer with its own clips and mask level. Quads are premultiplied and gathered in one
 * batch, which flush() sends with the state of the top frame; whatever changes that state
 * therefore flushes first. Clears and colour-matrix layers are put off until a later quad or pop
 * shows whether they are needed. Filter layers are composited into the frame below by popFilter(),
 * and their textures go to a short list of spares. Drawing belongs between beginFrame() and
 * endFrame(), with a target or window pushed.
 */
#include "runtime/render/GlPainter.h"

#include "runtime/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace rt {
namespace {

// 8192 quads have 32768 vertices, so the highest index is 32767.
constexpr std::size_t kMaxQuads = 8192;  // per draw call; indices stay 16-bit

// uProj holds a scale in xy and an offset in zw, filled by setProjection(). aColor arrives
// premultiplied, so the fragment shader can multiply it straight into the texel.
const char* kBasicVertex = R"(
ATTR vec2 aPos;
ATTR vec2 aUv;
ATTR vec4 aColor;
uniform vec4 uProj;
VARY vec2 vUv;
VARY vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos * uProj.xy + uProj.zw, 0.0, 1.0);
}
)";

const char* kBasicFragment = R"(
VARY vec2 vUv;
VARY vec4 vColor;
uniform sampler2D uTex;
void main() {
    FRAG = TEX(uTex, vUv) * vColor;
}
)";

// Mask shapes: only their opaque pixels reach the stencil.
const char* kAlphaTestFragment = R"(
VARY vec2 vUv;
VARY vec4 vColor;
uniform sampler2D uTex;
void main() {
    vec4 c = TEX(uTex, vUv) * vColor;
    if (c.a < 0.5) discard;
    FRAG = c;
}
)";

// Passes the position on in frame units, from which the filter shaders work out their own texture
// lookups; no texture coordinates are needed.
const char* kFilterVertex = R"(
ATTR vec2 aPos;
uniform vec4 uProj;
VARY vec2 vPos;
void main() {
    vPos = aPos;
    gl_Position = vec4(aPos * uProj.xy + uProj.zw, 0.0, 1.0);
}
)";

// The matrix works on straight colour; the layer is premultiplied. uOrigin, uTarget: where the
// layer sits on the target below and its size, units.
const char* kColorMatrixFragment = R"(
VARY vec2 vPos;
uniform sampler2D uTex;
uniform vec2 uOrigin;
uniform vec2 uTarget;
uniform mat4 uMatrix;
uniform vec4 uOffset;
void main() {
    vec4 c = TEX(uTex, (vPos - uOrigin) / uTarget);
    if (c.a > 0.0) c.rgb /= c.a;
    c = clamp(uMatrix * c + uOffset, 0.0, 1.0);
    c.rgb *= c.a;
    FRAG = c;
}
)";

// One quad through the matrix without a layer: its colour rounded as a layer would store it,
// then the layer's matrix, so the picture is the one the layer gives.
const char* kQuadMatrixFragment = R"(
VARY vec2 vUv;
VARY vec4 vColor;
uniform sampler2D uTex;
uniform mat4 uMatrix;
uniform vec4 uOffset;
void main() {
    vec4 c = floor(TEX(uTex, vUv) * vColor * 255.0 + 0.5) * (1.0 / 255.0);
    if (c.a > 0.0) c.rgb /= c.a;
    c = clamp(uMatrix * c + uOffset, 0.0, 1.0);
    c.rgb *= c.a;
    FRAG = c;
}
)";

// Each map channel value c moves the lookup by (c - 128) / 256 * scale units; outside the
// map, or where it is transparent, nothing moves.
const char* kDisplacementFragment = R"(
VARY vec2 vPos;
uniform sampler2D uTex;
uniform sampler2D uMap;
uniform vec2 uTarget;
uniform vec4 uMapUv;
uniform vec4 uMapRect;
uniform vec2 uScale;
void main() {
    vec2 t = (vPos - uMapRect.xy) / uMapRect.zw;
    vec2 off = vec2(0.0);
    if (t.x >= 0.0 && t.y >= 0.0 && t.x <= 1.0 && t.y <= 1.0) {
        vec4 m = TEX(uMap, uMapUv.xy + t * uMapUv.zw);
        if (m.a > 0.0) off = (m.rg / m.a * 255.0 - 128.0) / 256.0 * uScale;
    }
    vec2 s = (vPos + off) / uTarget;
    if (s.x < 0.0 || s.y < 0.0 || s.x > 1.0 || s.y > 1.0)
        FRAG = vec4(0.0);
    else
        FRAG = TEX(uTex, s);
}
)";

// The id of the window whose context is current stands for the context. 0 means there is no
// context or no window, and create() refuses to go on with it.
std::uint32_t currentContextId() {
    if (!SDL_GL_GetCurrentContext()) return 0;
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    return w ? SDL_GetWindowID(w) : 0;
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// Needs a current GL context and returns null without one or when init() fails; in the second case
// the destructor releases what had been made so far.
std::unique_ptr<GlPainter> GlPainter::create() {
    if (!currentContextId()) {
        Log::error("painter: no current GL context");
        return nullptr;
    }
    auto p = std::unique_ptr<GlPainter>(new GlPainter());
    if (!p->init()) return nullptr;
    return p;
}

bool GlPainter::init() {
    // Recorded before any GL object is made, because the destructor compares it with the current
    // context before it deletes anything.
    m_contextId = currentContextId();
    // Clip control lets the window use a top-left origin. Without it, pushWindow() leaves
    // originFlipped off and setProjection() turns y over instead.
    m_clipControl =
        !GlProgram::esDialect() && (epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control"));
    if (!m_basic.build("basic", kBasicVertex, kBasicFragment) ||
        !m_alphaTest.build("alpha test", kBasicVertex, kAlphaTestFragment) ||
        !m_colorMatrix.build("colour matrix", kFilterVertex, kColorMatrixFragment) ||
        !m_displacement.build("displacement", kFilterVertex, kDisplacementFragment) ||
        !m_quadMatrix.build("quad matrix", kBasicVertex, kQuadMatrixFragment))
        return false;
    m_qmProj = m_quadMatrix.uniform("uProj");
    m_qmMatrix = m_quadMatrix.uniform("uMatrix");
    m_qmOffset = m_quadMatrix.uniform("uOffset");
    m_cmTarget = m_colorMatrix.uniform("uTarget");
    m_cmOrigin = m_colorMatrix.uniform("uOrigin");
    m_basicProj = m_basic.uniform("uProj");
    m_alphaProj = m_alphaTest.uniform("uProj");
    m_cmProj = m_colorMatrix.uniform("uProj");
    m_cmMatrix = m_colorMatrix.uniform("uMatrix");
    m_cmOffset = m_colorMatrix.uniform("uOffset");
    m_dpProj = m_displacement.uniform("uProj");
    m_dpTarget = m_displacement.uniform("uTarget");
    m_dpMapUv = m_displacement.uniform("uMapUv");
    m_dpMapRect = m_displacement.uniform("uMapRect");
    m_dpScale = m_displacement.uniform("uScale");
    // A sampler uniform is set on the program in use, hence the use() before each one. The values
    // stay with the program, so drawing only has to bind textures to unit 0, and the displacement
    // map to unit 1.
    m_colorMatrix.use();
    glUniform1i(m_colorMatrix.uniform("uTex"), 0);
    m_displacement.use();
    glUniform1i(m_displacement.uniform("uTex"), 0);
    glUniform1i(m_displacement.uniform("uMap"), 1);
    m_quadMatrix.use();
    glUniform1i(m_quadMatrix.uniform("uTex"), 0);
    m_basic.use();
    glUniform1i(m_basic.uniform("uTex"), 0);
    m_alphaTest.use();
    glUniform1i(m_alphaTest.uniform("uTex"), 0);

    // OpenGL ES 2 has no vertex array objects in its core; m_vao is left unset there and the other
    // methods test it before use.
    if (!GlProgram::esDialect() || epoxy_gl_version() >= 30) {
        GLuint vao = 0;
        glGenVertexArrays(1, &vao);
        m_vao = vao;
        glBindVertexArray(vao);
    }
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    m_vbo = buffers[0];
    m_ibo = buffers[1];
    // The index pattern is the same for each batch, so it is built once and a draw uses as much of
    // its start as it needs. Quad 1 gets 4, 5, 6 and 4, 6, 7: corners must therefore come in order
    // around the quad.
    std::vector<std::uint16_t> indices(kMaxQuads * 6);
    for (std::size_t q = 0; q < kMaxQuads; ++q) {
        auto b = static_cast<std::uint16_t>(q * 4);
        std::uint16_t quad[6] = {b, static_cast<std::uint16_t>(b + 1), static_cast<std::uint16_t>(b + 2),
                                 b, static_cast<std::uint16_t>(b + 2), static_cast<std::uint16_t>(b + 3)};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    // The index buffer binding is part of the vertex array object's state, so it is made while
    // m_vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);

    GLuint white = 0;
    // One white texel lets quads without a texture use the same shader: white times the vertex
    // colour is the vertex colour.
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    m_white = white;
    m_batch.reserve(kMaxQuads * 4);
    return glGetError() == GL_NO_ERROR;
}

GlPainter::~GlPainter() {
    m_temps.clear();
    if (m_contextId != currentContextId()) return;  // the context went first; its objects went with it
    if (m_white) {
        GLuint t = m_white;
        glDeleteTextures(1, &t);
    }
    GLuint buffers[2] = {m_vbo, m_ibo};
    if (m_vbo) glDeleteBuffers(2, buffers);
    if (m_vao) {
        GLuint vao = m_vao;
        glDeleteVertexArrays(1, &vao);
    }
}

// Restores the GL state that other code may have changed since the last frame and restarts the
// counters. It binds no target, so pushTarget() or pushWindow() has to follow; until then append()
// drops what it is given.
void GlPainter::beginFrame() {
    m_drawCalls = 0;
    m_clears = 0;
    // append() turns Auto into Normal, so Auto can mean "unknown" here and makes the next
    // applyBlend() set the blend state for real.
    m_glBlend = BlendMode::Auto;
    if (m_vao) glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
}

// Unwinds from the top down, because popMask() accepts a mask of the top frame alone. With counted
// false the statistics of the previous counted frame stay as they were.
void GlPainter::endFrame(bool counted) {
    flush();
    if (!m_masks.empty() || !m_frames.empty()) Log::warning("painter: a frame ended with pushed state; unwinding it");
    while (!m_frames.empty()) {
        while (!m_masks.empty() && m_masks.back().frame == m_frames.size() - 1) popMask();
        // A filter needs a frame below to composite into; other frames are simply popped.
        if (m_frames.back().filter != FilterKind::None && m_frames.size() > 1)
            popFilter();
        else
            popTarget();
    }
    m_masks.clear();
    if (!counted) return;
    m_lastDrawCalls = m_drawCalls;
    m_lastClears = m_clears;
}

void GlPainter::drawQuad(const std::array<Vertex, 4>& v, const Texture* texture, BlendMode blend) {
    append(v.data(), 1, texture, blend);
}

void GlPainter::drawQuads(const Vertex* v, std::size_t quadCount, const Texture* texture, BlendMode blend) {
    append(v, quadCount, texture, blend);
}

// Sends quads one of two ways: a deferred layer stores them for popFilter(), any other frame puts
// them in the batch after settling a postponed clear. Both ways keep the GL texture name and not
// the texture object, so the texture has to live until the quads are drawn.
void GlPainter::append(const Vertex* v, std::size_t quads, const Texture* texture, BlendMode blend) {
    if (m_frames.empty() || quads == 0) return;
    Frame& f = frame();
    unsigned name = m_white;
    if (texture) {
        if (!texture->uploaded()) return;                                 // made without this context: nothing to show
        if (f.target && texture->glName() == f.target->glName()) return;  // a target cannot draw itself
        name = texture->glName();
    }
    // Auto must not get past this point, since m_glBlend uses it as its unknown state.
    if (blend == BlendMode::Auto) blend = BlendMode::Normal;
    if (f.deferred) {
        for (std::size_t q = 0; q < quads; ++q) {
            PendingQuad p{{}, name, blend};
            std::copy_n(v + q * 4, 4, p.v.begin());
            f.pending.push_back(p);
        }
        // popFilter() sizes the layer from these bounds before anything has been rasterised.
        growBounds(f, v, quads * 4);
        return;
    }
    if (f.clearPending) {
        // Looking at the first quad is enough: if it fills the target, the cleared colour cannot
        // show through, whatever follows. Otherwise the clear has to reach GL before the quad
        // does.
        if (covers(v, texture, blend))
            f.clearPending = false;
        else
            resolveClear();
    }
    appendResolved(v, quads, name, blend);
}

// Converts quads to GPU vertices and adds them to the batch. Consecutive quads with the same
// texture, blend mode and program share one draw call.
void GlPainter::appendResolved(const Vertex* v, std::size_t quads, unsigned name, BlendMode blend) {
    Frame& f = frame();
    // The mask must belong to the top frame. A layer opened while the frame below writes a mask
    // still draws in colour.
    bool writingMask = !m_masks.empty() && m_masks.back().writing && m_masks.back().frame == m_frames.size() - 1;
    Program program = writingMask ? Program::AlphaTest : Program::Basic;
    // Colour writes are off while a mask is written, so the blend mode makes no difference; one
    // fixed value avoids needless flushes.
    if (writingMask) blend = BlendMode::None;
    // Flushes before the three batch fields change, because flush() draws the old quads with them.
    if (!m_batch.empty() && (name != m_batchTexture || blend != m_batchBlend || program != m_batchProgram)) flush();
    m_batchTexture = name;
    m_batchBlend = blend;
    m_batchProgram = program;
    for (std::size_t q = 0; q < quads; ++q) {
        if (m_batch.size() >= kMaxQuads * 4) flush();
        for (int i = 0; i < 4; ++i) {
            const Vertex& s = v[q * 4 + static_cast<std::size_t>(i)];
            GpuVertex g;
            g.x = s.x;
            g.y = s.y;
            g.u = s.u;
            g.v = s.v;
            // The colour is packed with red in the top byte and alpha in the lowest.
            unsigned a = s.rgba & 0xFF;
            // Premultiplies in integers, with 127 added for rounding: red 200 at alpha 128 gives
            // (25600 + 127) / 255 = 100.
            g.rgba[0] = static_cast<std::uint8_t>((((s.rgba >> 24) & 0xFF) * a + 127) / 255);
            g.rgba[1] = static_cast<std::uint8_t>((((s.rgba >> 16) & 0xFF) * a + 127) / 255);
            g.rgba[2] = static_cast<std::uint8_t>((((s.rgba >> 8) & 0xFF) * a + 127) / 255);
            g.rgba[3] = static_cast<std::uint8_t>(a);
            m_batch.push_back(g);
        }
        // popFilter() composites just the area that was drawn. Mask shapes leave no colour behind
        // and so do not count.
        if (f.filter != FilterKind::None && !writingMask) growBounds(f, v + q * 4, 4);
        if (writingMask) {
            // popMask() needs the same vertices and textures again to take the mask out of the
            // stencil. They are copied now, while the four new vertices are still at the end of
            // the batch.
            auto& rec = m_masks.back();
            rec.vertices.insert(rec.vertices.end(), m_batch.end() - 4, m_batch.end());
            rec.textures.push_back(name);
        }
    }
}

// The first vertex sets the box by itself; otherwise the initial values would count as a drawn
// point and stretch it.
void GlPainter::growBounds(Frame& f, const Vertex* v, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& s = v[i];
        if (!f.drewSomething) {
            f.minX = f.maxX = s.x;
            f.minY = f.maxY = s.y;
            f.drewSomething = true;
        }
        f.minX = std::min(f.minX, s.x);
        f.maxX = std::max(f.maxX, s.x);
        f.minY = std::min(f.minY, s.y);
        f.maxY = std::max(f.maxY, s.y);
    }
}

// Tells whether the first quad at v hides the whole target, so that a postponed clear can be
// dropped. A doubtful case answers false, which costs one clear but leaves the picture right.
bool GlPainter::covers(const Vertex* v, const Texture* texture, BlendMode blend) const {
    const Frame& f = frame();
    // A clip or mask could keep the quad from some pixels, while the clear it would replace
    // reaches the whole target.
    if (!f.clips.empty() || f.maskLevel > 0 || !m_masks.empty() || f.filter != FilterKind::None) return false;
    if (blend != BlendMode::None) {
        // Premultiplied over: an opaque source replaces what is below it exactly.
        if (blend != BlendMode::Normal && blend != BlendMode::Layer) return false;
        if (texture && !texture->opaque()) return false;
        for (int i = 0; i < 4; ++i)
            if ((v[i].rgba & 0xFF) != 0xFF) return false;
    }
    // An axis-aligned rectangle (every corner on its box) over the whole target.
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, v[i].x);
        maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxY = std::max(maxY, v[i].y);
    }
    // Each of the four corners must turn up: index 0 is top left, 1 top right, 2 bottom left, 3
    // bottom right. A folded quad or one without width or height misses some and is refused.
    bool corners[4] = {false, false, false, false};
    for (int i = 0; i < 4; ++i) {
        const bool left = v[i].x == minX, right = v[i].x == maxX, top = v[i].y == minY, bottom = v[i].y == maxY;
        if (!(left || right) || !(top || bottom)) return false;
        corners[(right ? 1 : 0) + (bottom ? 2 : 0)] = true;
    }
    if (!(corners[0] && corners[1] && corners[2] && corners[3])) return false;
    return minX <= 0 && minY <= 0 && maxX >= f.width && maxY >= f.height;
}

// glClear obeys the scissor, so it is switched off to reach the whole target and then put back
// from the frame's clips.
void GlPainter::clearNow(unsigned bits) {
    glDisable(GL_SCISSOR_TEST);
    glClear(bits);
    ++m_clears;
    applyScissor();
}

// Carries out a clear put off by clearUnlessCovered(). It runs before anything that depends on the
// target's contents or changes the frame, such as clips, masks, new frames, pops and reads.
void GlPainter::resolveClear() {
    if (m_frames.empty() || !frame().clearPending) return;
    Frame& f = frame();
    f.clearPending = false;
    flush();
    glClearColor(f.clearColor[0], f.clearColor[1], f.clearColor[2], f.clearColor[3]);
    clearNow(GL_COLOR_BUFFER_BIT);
}

// Mask levels count up from 0, so the stencil is cleared before a frame's first mask. Once is
// enough, since popMask() takes each mask out again.
void GlPainter::prepareStencil() {
    Frame& f = frame();
    if (f.stencilReady) return;
    f.stencilReady = true;
    // The depth half of a packed buffer goes along, so a driver clears the whole buffer at once.
    glClearStencil(0);
    clearNow(GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws with the clip, mask and target in force now, not those at the time the quads were added.
// Callers must flush before they change any of these.
void GlPainter::flush() {
    if (m_batch.empty()) return;
    drawBatch(m_batch.data(), m_batch.size() / 4, m_batchTexture, m_batchBlend, m_batchProgram);
    m_batch.clear();
}

// Maps frame units to -1..1. In a frame 200 units wide with origin 0, sx is 0.01, so x = 0 gives
// -1 and x = 200 gives 1. With the top row first, y = 0 maps to -1; otherwise it maps to 1, the
// top of a window with GL's usual origin. Subtracting the origin lets a layer smaller than its
// parent keep the parent's coordinates.
void GlPainter::setProjection(const GlProgram& program, int location, const Frame& f) {
    const bool topFirst = f.rowsTopFirst || f.originFlipped;
    const float sx = 2.0f / f.width, sy = topFirst ? 2.0f / f.height : -2.0f / f.height;
    glUniform4f(location, sx, sy, -1.0f - f.originX * sx, (topFirst ? -1.0f : 1.0f) - f.originY * sy);
}

// Sets program, projection, texture and blend for each draw, so code that used another program in
// between has nothing to restore. Clip and stencil state must already be in place.
void GlPainter::drawBatch(const GpuVertex* v, std::size_t quads, unsigned texture, BlendMode blend, Program program) {
    const Frame& f = frame();
    const GlProgram& p = program == Program::AlphaTest ? m_alphaTest : m_basic;
    p.use();
    setProjection(p, program == Program::AlphaTest ? m_alphaProj : m_basicProj, f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    applyBlend(blend);
    submit(v, quads);
}

// Expects at most kMaxQuads quads, the length of the index buffer. Specifying the whole vertex
// buffer anew lets the driver hand out fresh storage instead of waiting for an earlier draw.
void GlPainter::submit(const GpuVertex* v, std::size_t quads) {
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads * 4 * sizeof(GpuVertex)), v, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // The position takes bytes 0 to 7, the texture coordinates 8 to 15 and the colour the four
    // bytes from 16, which are normalised to 0..1.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(8));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(16));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
    ++m_drawCalls;
}

// The factors assume premultiplied colour. Screen, for example, gives s + d * (1 - s), so 0.5 over
// 0.5 becomes 0.75; Erase with alpha 0.25 leaves three quarters of what is there.
void GlPainter::applyBlend(BlendMode blend) {
    if (blend == m_glBlend) return;
    m_glBlend = blend;
    if (blend == BlendMode::None) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    switch (blend) {
        case BlendMode::Add: glBlendFunc(GL_ONE, GL_ONE); break;
        case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Screen: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR); break;
        case BlendMode::Erase: glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA); break;
        // Everything is premultiplied, so a finished layer composites like any picture.
        case BlendMode::Layer:
        default: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    }
}

// The scissor and stencil steps read the top of the stack, so f must already be the top frame when
// this is called.
void GlPainter::bindFrame(const Frame& f) {
    glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    if (m_clipControl) glClipControl(f.originFlipped ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glViewport(0, 0, f.pxW, f.pxH);
    applyScissor();
    applyStencil();
}

void GlPainter::applyScissor() {
    const Frame& f = frame();
    if (f.clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    Rect r = f.clips.back();
    // Clips keep the coordinates of the full-size frame, so in a layer cut down to its content
    // they are shifted by the layer's origin.
    r.x -= f.originX;
    r.y -= f.originY;
    float sx = f.pxW / f.width, sy = f.pxH / f.height;
    // Rounds both edges instead of one edge and a width, so clips that share an edge meet without
    // a gap or overlap. At scale 1.5, units 1..3 become pixels 2..5 and units 3..5 become 5..8.
    int x0 = std::clamp(static_cast<int>(std::lround(r.x * sx)), 0, f.pxW);
    int x1 = std::clamp(static_cast<int>(std::lround((r.x + r.width) * sx)), 0, f.pxW);
    int y0 = std::clamp(static_cast<int>(std::lround(r.y * sy)), 0, f.pxH);
    int y1 = std::clamp(static_cast<int>(std::lround((r.y + r.height) * sy)), 0, f.pxH);
    glEnable(GL_SCISSOR_TEST);
    int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
    // GL counts scissor rows from the bottom, and clip control does not change that, so a window
    // is turned over even when its origin is flipped. In 100 rows, a clip at y0 = 10 with height
    // 20 starts at row 70.
    glScissor(x0, f.rowsTopFirst ? y0 : f.pxH - y0 - h, w, h);
}

// Each finished mask adds one to the stencil where it is opaque, so a pixel inside all nested
// masks holds exactly maskLevel.
void GlPainter::applyStencil() {
    const Frame& f = frame();
    bool writing = !m_masks.empty() && m_masks.back().writing && m_masks.back().frame == m_frames.size() - 1;
    if (writing) {
        glEnable(GL_STENCIL_TEST);
        // A new mask counts just where the masks around it are already met. Where two of its
        // shapes overlap, the second finds the raised value and fails the test, so the pixel is
        // raised once.
        glStencilFunc(GL_EQUAL, f.maskLevel, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    } else if (f.maskLevel > 0) {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, f.maskLevel, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    } else {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}

// Gives the drawable area in frame units and the size of one pixel in those units. It answers
// false without a frame or while a mask is being written, and then leaves both outputs alone.
bool GlPainter::visibleArea(Rect& area, float& pixelSize) const {
    if (m_frames.empty() || (!m_masks.empty() && m_masks.back().writing)) return false;
    const Frame& f = frame();
    area = {0, 0, f.width, f.height};
    if (!f.clips.empty()) area = intersect(area, f.clips.back());
    pixelSize = f.width / static_cast<float>(f.pxW);
    return true;
}

// A deferred layer stores its quads without their clips, so it gets a real target first. The flush
// draws the waiting quads under the old clip.
void GlPainter::pushClip(const Rect& rect) {
    if (m_frames.empty()) return;
    materialize();
    resolveClear();
    flush();
    Frame& f = frame();
    // Each entry is already cut by the one before, so applyScissor() needs just the last.
    Rect r = f.clips.empty() ? rect : intersect(f.clips.back(), rect);
    if (r.width < 0 || r.height < 0) r.width = r.height = 0;
    f.clips.push_back(r);
    applyScissor();
}

void GlPainter::popClip() {
    if (m_frames.empty() || frame().clips.empty()) return;
    flush();
    frame().clips.pop_back();
    applyScissor();
}

// The steps before the push work on ordinary drawing: waiting quads go out in colour, then the
// stencil is made ready. From applyStencil() on, quads mark the stencil until endMask().
void GlPainter::beginMask() {
    if (m_frames.empty()) return;
    materialize();
    resolveClear();
    flush();
    prepareStencil();
    MaskRecord rec;
    rec.frame = m_frames.size() - 1;
    m_masks.push_back(std::move(rec));
    applyStencil();
}

void GlPainter::endMask() {
    if (m_masks.empty() || !m_masks.back().writing) return;
    // The last shapes must reach the stencil while the frame is still in writing mode.
    flush();
    m_masks.back().writing = false;
    // Drawing now needs the higher value. A mask without any shapes leaves no pixel at that level,
    // so it hides everything drawn under it.
    ++frame().maskLevel;
    applyStencil();
}

// Removes the innermost mask of the top frame; a mask that belongs to a frame below is left alone.
void GlPainter::popMask() {
    if (m_masks.empty() || m_masks.back().frame != m_frames.size() - 1) return;
    flush();
    MaskRecord rec = std::move(m_masks.back());
    m_masks.pop_back();
    Frame& f = frame();
    // The shapes were stored as one above the level at writing time. If endMask() did not run,
    // maskLevel has not been raised yet, so the one is added here.
    int level = rec.writing ? f.maskLevel + 1 : f.maskLevel;
    // Take the mask back out of the stencil by drawing its shapes again, decrementing.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, level, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Where shapes overlap, the first replay lowers the pixel and the second then fails the test,
    // so it drops by one just as it rose by one.
    replayMask(rec);
    if (!rec.writing) --f.maskLevel;
    applyStencil();
}

// Draws the recorded quads in runs that share a texture, each at most kMaxQuads long, with the
// alpha test that decided which pixels were marked.
void GlPainter::replayMask(const MaskRecord& rec) {
    std::size_t start = 0;
    std::size_t quads = rec.textures.size();
    while (start < quads) {
        std::size_t end = start + 1;
        while (end < quads && rec.textures[end] == rec.textures[start] && end - start < kMaxQuads) ++end;
        drawBatch(rec.vertices.data() + start * 4, end - start, rec.textures[start], BlendMode::None,
                  Program::AlphaTest);
        start = end;
    }
}

// Settles the frame below first, since its waiting quads and clear belong to its own target and
// popTarget() will bind that target again.
void GlPainter::pushTarget(const TexturePtr& target, bool clear) {
    materialize();
    resolveClear();
    flush();
    Frame f;
    f.target = target;
    if (target && target->isRenderTarget() && target->uploaded()) {
        f.fbo = target->framebuffer();
        f.pxW = target->pixelWidth();
        f.pxH = target->pixelHeight();
    } else {
        // Nothing to draw into: a throwaway layer keeps the stack balanced.
        Log::warning("painter: drawing into a texture that is not a render target");
        f.target = acquireTemp(1, 1, 1.0f);
        f.fbo = f.target->framebuffer();
        f.pxW = f.pxH = 1;
    }
    // Drawing uses units, not pixels: 200 pixels at scale 2 are 100 units.
    f.width = static_cast<float>(f.pxW) / f.target->scale();
    f.height = static_cast<float>(f.pxH) / f.target->scale();
    m_frames.push_back(std::move(f));
    bindFrame(frame());
    if (clear) {
        glClearColor(0, 0, 0, 0);
        clearNow(GL_COLOR_BUFFER_BIT);
    }
}

// Coordinates in the window are pixels. Existing contents are kept; a caller that wants them gone
// has to clear.
void GlPainter::pushWindow(int widthPx, int heightPx) {
    materialize();
    resolveClear();
    flush();
    Frame f;
    f.fbo = 0;
    // At least one pixel, as the projection and scissor divide by the size.
    f.pxW = std::max(1, widthPx);
    f.pxH = std::max(1, heightPx);
    f.width = static_cast<float>(f.pxW);
    f.height = static_cast<float>(f.pxH);
    f.rowsTopFirst = false;
    // With the origin at the top, the window rasterises exactly as a stage framebuffer does
    // (the same pixels own an edge), so a stage drawn straight into it is the same picture.
    f.originFlipped = m_clipControl;
    m_frames.push_back(std::move(f));
    bindFrame(frame());
}

void GlPainter::popTarget() {
    if (m_frames.empty()) return;
    // A postponed clear is still owed when nothing was drawn after it.
    resolveClear();
    flush();
    while (!m_masks.empty() && m_masks.back().frame == m_frames.size() - 1) m_masks.pop_back();
    // Masks left open were dropped without a replay: the next frame pushed for this target starts
    // with its stencil not ready and clears it.
    m_frames.pop_back();
    if (!m_frames.empty())
        bindFrame(frame());
    else if (m_clipControl)
        glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);  // GL's own origin for whoever draws next
}

// Unlike clearNow(), this leaves the scissor on, so it clears within the current clip.
void GlPainter::clear(float r, float g, float b, float a) {
    if (m_frames.empty()) return;
    materialize();
    flush();
    frame().clearPending = false;
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
    ++m_clears;
}

// Puts the clear off until the next quad. If that quad covers the target, append() drops the clear
// and saves filling the pixels twice; otherwise resolveClear() carries it out.
void GlPainter::clearUnlessCovered(float r, float g, float b, float a) {
    if (m_frames.empty()) return;
    materialize();
    flush();
    Frame& f = frame();
    f.clearPending = true;
    f.clearColor[0] = r;
    f.clearColor[1] = g;
    f.clearColor[2] = b;
    f.clearColor[3] = a;
}

// Opens a layer that at first is just a list of quads. popFilter() then picks the cheapest way
// out: nothing for an empty layer, one direct draw for a single suitable quad, or a texture cut to
// the drawn area. A clip, mask, clear or nested frame makes the layer real at full size.
void GlPainter::pushColorMatrix(const ColorMatrix& m) {
    if (m_frames.empty()) return;
    materialize();
    resolveClear();
    flush();
    const Frame& parent = frame();
    Frame f;
    f.pxW = parent.pxW;
    f.pxH = parent.pxH;
    f.width = parent.width;
    f.height = parent.height;
    f.clips = parent.clips;
    f.filter = FilterKind::ColorMatrix;
    f.matrix = m;
    f.deferred = true;  // nothing is bound: the parent stays the target until the layer is needed
    m_frames.push_back(std::move(f));
}

void GlPainter::materialize() {
    if (m_frames.empty() || !frame().deferred) return;
    const Frame& f = frame();
    materializeAt(0, 0, f.pxW, f.pxH);
}

// Turns a deferred layer into a real one covering the given pixels of its full-size area, then
// draws the stored quads into it.
void GlPainter::materializeAt(int x0, int y0, int x1, int y1) {
    Frame& f = frame();
    f.deferred = false;
    // Taken before pxW changes, so the smaller layer keeps the same units per pixel. At 0.5 units
    // per pixel, x0 = 64 puts the origin at 32 units.
    const float unit = f.width / static_cast<float>(f.pxW);
    f.target = acquireTemp(x1 - x0, y1 - y0, 1.0f / unit);
    f.fbo = f.target->framebuffer();
    f.originX = static_cast<float>(x0) * unit;
    f.originY = static_cast<float>(y0) * unit;
    f.pxW = x1 - x0;
    f.pxH = y1 - y0;
    f.width = static_cast<float>(f.pxW) * unit;
    f.height = static_cast<float>(f.pxH) * unit;
    bindFrame(f);
    // A spare texture still holds the picture of its last use.
    glClearColor(0, 0, 0, 0);
    clearNow(GL_COLOR_BUFFER_BIT);
    std::vector<PendingQuad> pending = std::move(f.pending);
    f.pending.clear();
    for (const PendingQuad& q : pending) appendResolved(q.v.data(), 1, q.texture, q.blend);
}

// Expects the layer to be off the stack already, so frame() is the parent. On false nothing has
// been drawn and the caller goes on with a real layer.
bool GlPainter::drawThroughMatrix(const Frame& layer) {
    if (layer.pending.size() != 1) return false;
    const PendingQuad& q = layer.pending.front();
    // Over an empty layer these leave the quad's colour as it is; an alpha offset above 0 would
    // colour the empty part of the layer's box, which one quad alone does not reach.
    const bool plain = q.blend == BlendMode::Normal || q.blend == BlendMode::Layer || q.blend == BlendMode::None ||
                       q.blend == BlendMode::Add || q.blend == BlendMode::Screen;
    // Multiply and Erase are left out because over an empty layer they give nothing, whereas
    // drawing the quad directly would show it.
    if (!plain || layer.matrix[19] > 0) return false;
    // Borrowed for its conversion and for growing the parent's bounds. The batch is empty here,
    // since pushColorMatrix() flushed it, so it then holds exactly this quad; it is taken out
    // again before flush() could draw it with the basic shader.
    appendResolved(q.v.data(), 1, q.texture, BlendMode::Layer);
    std::vector<GpuVertex> v(m_batch.begin(), m_batch.end());
    m_batch.clear();
    const Frame& parent = frame();
    m_quadMatrix.use();
    setProjection(m_quadMatrix, m_qmProj, parent);
    setMatrixUniforms(layer.matrix, m_qmMatrix, m_qmOffset);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, q.texture);
    applyBlend(BlendMode::Layer);
    submit(v.data(), 1);
    return true;
}

// The map is placed at mapX, mapY in frame units. A missing or unloaded map is dealt with in
// popFilter(), which then composites the layer unchanged.
void GlPainter::pushDisplacement(const TexturePtr& map, float scaleX, float scaleY, float mapX, float mapY) {
    pushLayer(FilterKind::Displacement);
    Frame& f = frame();
    f.map = map;
    f.mapScaleX = scaleX;
    f.mapScaleY = scaleY;
    f.mapX = mapX;
    f.mapY = mapY;
}

// Opens a layer with a texture at once, as large as the parent and with the same units and clips,
// so drawing lands where it would have without the filter.
void GlPainter::pushLayer(FilterKind kind) {
    if (m_frames.empty()) return;
    materialize();
    resolveClear();
    flush();
    const Frame& parent = frame();
    Frame f;
    f.pxW = parent.pxW;
    f.pxH = parent.pxH;
    f.width = parent.width;
    f.height = parent.height;
    f.target = acquireTemp(f.pxW, f.pxH, static_cast<float>(f.pxW) / f.width);
    f.fbo = f.target->framebuffer();
    f.clips = parent.clips;
    f.filter = kind;
    m_frames.push_back(std::move(f));
    bindFrame(frame());
    glClearColor(0, 0, 0, 0);
    clearNow(GL_COLOR_BUFFER_BIT);
}

// The matrix is four rows of five, the fifth column being the offset, while GL wants columns
// first: m[7], row 1 and column 2, goes to cols[9]. The transposing is done here because OpenGL ES
// 2 accepts only GL_FALSE for that argument.
void GlPainter::setMatrixUniforms(const ColorMatrix& m, int matrixLocation, int offsetLocation) {
    float cols[16];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) cols[col * 4 + row] = m[static_cast<std::size_t>(row * 5 + col)];
    glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, cols);
    glUniform4f(offsetLocation, m[4], m[9], m[14], m[19]);
}

// Closes the top filter layer and draws the result into the frame below, under that frame's clips
// and masks.
void GlPainter::popFilter() {
    if (m_frames.size() < 2 || frame().filter == FilterKind::None) return;
    if (frame().deferred) {
        if (!frame().drewSomething) {
            m_frames.pop_back();  // nothing was bound for it: the parent is still the target
            return;
        }
        // A quad sent straight to a parent that is writing a mask would be recorded as a mask
        // shape, so that case takes the layer path.
        const bool parentWritesMask =
            !m_masks.empty() && m_masks.back().writing && m_masks.back().frame == m_frames.size() - 2;
        if (!parentWritesMask) {
            // The layer leaves the stack for the attempt, since drawThroughMatrix() draws into the
            // top frame, and returns if the attempt is refused.
            Frame layer = std::move(m_frames.back());
            m_frames.pop_back();
            if (drawThroughMatrix(layer)) return;
            m_frames.push_back(std::move(layer));
        }
        // A layer as large as what was drawn, in whole pixels so it rasterises as the target
        // below; sizes step by 64 so the spare layers serve the next frames.
        const Frame& f = frame();
        const float unit = f.width / static_cast<float>(f.pxW);
        auto px = [unit](float v, int limit, bool up) {
            const float q = v / unit;
            // Converting an infinite or NaN value to int is undefined, so such a bound becomes 0.
            const float p = std::isfinite(q) ? std::clamp(q, 0.0f, static_cast<float>(limit)) : 0.0f;
            return static_cast<int>(up ? std::ceil(p) : std::floor(p));
        };
        int x0 = px(f.minX, f.pxW, false), x1 = px(f.maxX, f.pxW, true);
        int y0 = px(f.minY, f.pxH, false), y1 = px(f.maxY, f.pxH, true);
        // What was drawn lies outside the target or has no area.
        if (x1 <= x0 || y1 <= y0) {
            m_frames.pop_back();
            return;
        }
        // Grows a range to a multiple of 64 and slides it back at the far edge. With a limit of
        // 800, 10..90 becomes 10..138 and 750..790 becomes 736..800.
        auto step = [](int lo, int hi, int limit, int& outLo, int& outHi) {
            const int size = std::min(limit, (hi - lo + 63) / 64 * 64);
            outHi = std::min(limit, lo + size);
            outLo = outHi - size;
        };
        step(x0, x1, f.pxW, x0, x1);
        step(y0, y1, f.pxH, y0, y1);
        materializeAt(x0, y0, x1, y1);
    }
    resolveClear();
    // The remaining quads must be drawn while the layer is still the bound target.
    flush();
    while (!m_masks.empty() && m_masks.back().frame == m_frames.size() - 1) m_masks.pop_back();
    Frame layer = std::move(m_frames.back());
    m_frames.pop_back();
    Frame& parent = frame();
    bindFrame(parent);
    if (layer.drewSomething) {
        float minX = layer.minX, minY = layer.minY, maxX = layer.maxX, maxY = layer.maxY;
        bool usable = true;
        // A map channel moves the lookup by at most half the scale, plus one unit of margin here:
        // a scale of 20 widens the box by 11 on each side.
        if (layer.filter == FilterKind::Displacement) {
            // Content can be pulled up to half the scale away from where it was drawn.
            float mx = std::abs(layer.mapScaleX) * 0.5f + 1, my = std::abs(layer.mapScaleY) * 0.5f + 1;
            minX -= mx;
            maxX += mx;
            minY -= my;
            maxY += my;
            usable = layer.map && layer.map->uploaded();
        }
        minX = std::clamp(minX, 0.0f, parent.width);
        maxX = std::clamp(maxX, 0.0f, parent.width);
        minY = std::clamp(minY, 0.0f, parent.height);
        maxY = std::clamp(maxY, 0.0f, parent.height);
        if (maxX > minX && maxY > minY) {
            // The filter vertex shader reads just the position. Full vertices are stored all the
            // same, so the attribute pointers left enabled by submit() stay inside the buffer.
            GpuVertex quad[4] = {{minX, minY, 0, 0, {255, 255, 255, 255}},
                                 {maxX, minY, 0, 0, {255, 255, 255, 255}},
                                 {maxX, maxY, 0, 0, {255, 255, 255, 255}},
                                 {minX, maxY, 0, 0, {255, 255, 255, 255}}};
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, layer.target->glName());
            if (layer.filter == FilterKind::ColorMatrix || !usable) {
                m_colorMatrix.use();
                setProjection(m_colorMatrix, m_cmProj, parent);
                glUniform2f(m_cmOrigin, layer.originX, layer.originY);
                glUniform2f(m_cmTarget, layer.width, layer.height);
                ColorMatrix m = layer.matrix;
                // The identity matrix draws the layer as it is when its displacement map cannot be
                // used.
                if (!usable) m = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
                setMatrixUniforms(m, m_cmMatrix, m_cmOffset);
            } else {
                m_displacement.use();
                setProjection(m_displacement, m_dpProj, parent);
                glUniform2f(m_dpTarget, parent.width, parent.height);
                // The map may be a part of a larger texture, so its own 0..1 range is carried over
                // to that part.
                Rect uv = layer.map->uv();
                glUniform4f(m_dpMapUv, uv.x, uv.y, uv.width, uv.height);
                // The shader divides by this size, so it is kept above zero.
                glUniform4f(m_dpMapRect, layer.mapX, layer.mapY, std::max(layer.map->regionWidth(), 1e-6f),
                            std::max(layer.map->regionHeight(), 1e-6f));
                glUniform2f(m_dpScale, layer.mapScaleX, layer.mapScaleY);
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, layer.map->glName());
                glActiveTexture(GL_TEXTURE0);
            }
            applyBlend(BlendMode::Layer);
            glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
            glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STREAM_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
            ++m_drawCalls;
            // In nested filters the parent layer has to count this result as drawn content, or its
            // own popFilter() would leave it out.
            if (parent.filter != FilterKind::None) {
                if (!parent.drewSomething) {
                    parent.minX = minX;
                    parent.minY = minY;
                    parent.maxX = maxX;
                    parent.maxY = maxY;
                    parent.drewSomething = true;
                }
                parent.minX = std::min(parent.minX, minX);
                parent.minY = std::min(parent.minY, minY);
                parent.maxX = std::max(parent.maxX, maxX);
                parent.maxY = std::max(parent.maxY, maxY);
            }
        }
    }
    releaseTemp(std::move(layer.target));
}

// Size and scale must match exactly. The texture leaves the list, so nested layers cannot share
// one; its old contents remain until the caller clears them.
TexturePtr GlPainter::acquireTemp(int pxW, int pxH, float scale) {
    for (auto it = m_temps.begin(); it != m_temps.end(); ++it) {
        if ((*it)->pixelWidth() == pxW && (*it)->pixelHeight() == pxH && (*it)->scale() == scale) {
            TexturePtr t = std::move(*it);
            m_temps.erase(it);
            return t;
        }
    }
    return Texture::renderTarget(pxW, pxH, scale);
}

void GlPainter::releaseTemp(TexturePtr t) {
    if (!t) return;
    m_temps.push_back(std::move(t));
    // Keeps four spares and drops the one released longest ago.
    if (m_temps.size() > 4) m_temps.erase(m_temps.begin());
}

// Waiting work is drawn first, as it may be meant for this very target. Returns an empty bitmap
// for a texture that cannot be read; otherwise the colours come out premultiplied, as they were
// drawn.
Bitmap GlPainter::readPixels(const Texture& target) {
    resolveClear();
    flush();
    Bitmap b;
    if (!target.isRenderTarget() || !target.uploaded()) return b;
    b.width = target.pixelWidth();
    b.height = target.pixelHeight();
    b.rgba.resize(static_cast<std::size_t>(b.width) * b.height * 4);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, b.width, b.height, GL_RGBA, GL_UNSIGNED_BYTE, b.rgba.data());
    // The top frame expects its own framebuffer to stay bound, so the earlier binding is put back.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return b;
}

}  // namespace rt
