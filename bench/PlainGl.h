/*
 * Draws prepared quads with bare GL calls, as the reference cost for a frame. Vertices are
 * converted to premultiplied GPU form ahead of time, by setQuads(), setRuns() or setRecording(),
 * and then drawn as often as wanted by frame(), frameRuns() or replay() respectively. The first
 * two draw into a 1024 by 600 stage texture that present() shows over the window. replay() walks
 * the recorded ops with a stack of targets, whose top decides framebuffer, projection, scissor and
 * stencil; colour matrices and displacements go through a separate layer texture composited on the
 * target below. A current GL context is needed throughout, from construction to destruction.
 */
#pragma once

#include "FrameRecording.h"

#include "runtime/render/GlProgram.h"
#include "runtime/render/Painter.h"
#include "runtime/render/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The floor under the painter: a minimal GL loop with vertices prepared once, no batching
// decisions, no state tracking. frame() and frameRuns() draw the old way (the 1024 by 600
// stage cleared and drawn into a framebuffer, then shown over the window); replay() draws a
// recorded frame that way or straight into the window, as the painter does at 1:1.
class PlainGl {
public:
    // Builds the programs and buffers once, so that drawing a frame only binds them. m_ok stays
    // true only if all four programs build, so ok() should be checked before drawing.
    PlainGl() {
        const char* vs = R"(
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
        const char* fs = R"(
VARY vec2 vUv;
VARY vec4 vColor;
uniform sampler2D uTex;
void main() {
    FRAG = TEX(uTex, vUv) * vColor;
}
)";
        m_ok = m_program.build("plain", vs, fs);
        m_proj = m_program.uniform("uProj");
        // glUniform calls act on the program in use, so each program is made current before its
        // sampler units are set, here and below.
        m_program.use();
        glUniform1i(m_program.uniform("uTex"), 0);
        glGenVertexArrays(1, &m_vao);
        glGenBuffers(1, &m_vbo);
        glGenBuffers(1, &m_ibo);
        std::vector<std::uint16_t> idx;
        // Two triangles per quad: quad 1 gets 4, 5, 6, 4, 6, 7. The 8192 quads end at index 32767,
        // within 16 bits, and set the most quads one draw() call can take.
        for (std::uint16_t q = 0; q < 8192; ++q)
            for (std::uint16_t k : {0, 1, 2, 0, 2, 3}) idx.push_back(static_cast<std::uint16_t>(q * 4 + k));
        // The vertex array must be bound first, since it is what remembers the index buffer; later
        // frames bind only m_vao and get the indices with it.
        glBindVertexArray(m_vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
        m_stage = rt::Texture::renderTarget(1024, 600);
        const std::uint8_t px[4] = {255, 255, 255, 255};
        m_white = rt::Texture::fromPixels(1, 1, px);
        m_white->setSmoothing(false);  // as the painter's own white
        // The matrix works on straight colours while the layer holds premultiplied ones, so the
        // shader divides by alpha, transforms, clamps and multiplies back.
        const char* mfs = R"(
VARY vec2 vUv;
VARY vec4 vColor;
uniform sampler2D uTex;
uniform mat4 uMatrix;
uniform vec4 uOffset;
void main() {
    vec4 c = TEX(uTex, vUv) * vColor;
    if (c.a > 0.0) c.rgb /= c.a;
    c = clamp(uMatrix * c + uOffset, 0.0, 1.0);
    c.rgb *= c.a;
    FRAG = c;
}
)";
        m_ok = m_ok && m_matrixProgram.build("plain matrix", vs, mfs);
        // Blending and colour do not matter for a mask, only which pixels reach the stencil: those
        // below half alpha are discarded and leave it untouched.
        const char* afs = R"(
VARY vec2 vUv;
VARY vec4 vColor;
uniform sampler2D uTex;
void main() {
    vec4 c = TEX(uTex, vUv) * vColor;
    if (c.a < 0.5) discard;
    FRAG = c;
}
)";
        m_ok = m_ok && m_maskProgram.build("plain mask", vs, afs);
        // The painter's displacement, on the layer's texture coordinates.
        const char* dfs = R"(
VARY vec2 vUv;
VARY vec4 vColor;
uniform sampler2D uTex;
uniform sampler2D uMap;
uniform vec2 uTarget;
uniform vec4 uMapUv;
uniform vec4 uMapRect;
uniform vec2 uScale;
void main() {
    vec2 pos = vUv * uTarget;
    vec2 t = (pos - uMapRect.xy) / uMapRect.zw;
    vec2 off = vec2(0.0);
    if (t.x >= 0.0 && t.y >= 0.0 && t.x <= 1.0 && t.y <= 1.0) {
        vec4 m = TEX(uMap, uMapUv.xy + t * uMapUv.zw);
        if (m.a > 0.0) off = (m.rg / m.a * 255.0 - 128.0) / 256.0 * uScale;
    }
    vec2 s = (pos + off) / uTarget;
    if (s.x < 0.0 || s.y < 0.0 || s.x > 1.0 || s.y > 1.0)
        FRAG = vec4(0.0);
    else
        FRAG = TEX(uTex, s);
}
)";
        m_ok = m_ok && m_displaceProgram.build("plain displacement", vs, dfs);
        m_displaceProj = m_displaceProgram.uniform("uProj");
        m_displaceProgram.use();
        glUniform1i(m_displaceProgram.uniform("uTex"), 0);
        // The displacement map sits on unit 1, next to the layer on unit 0; composite() binds it
        // there.
        glUniform1i(m_displaceProgram.uniform("uMap"), 1);
        m_maskProj = m_maskProgram.uniform("uProj");
        m_maskProgram.use();
        glUniform1i(m_maskProgram.uniform("uTex"), 0);
        m_matrixProj = m_matrixProgram.uniform("uProj");
        m_matrixUniform = m_matrixProgram.uniform("uMatrix");
        m_offsetUniform = m_matrixProgram.uniform("uOffset");
        m_matrixProgram.use();
        glUniform1i(m_matrixProgram.uniform("uTex"), 0);
        // Clip control can flip the y axis of the window. Without it replay() falls back to going
        // through the stage texture.
        m_hasClipControl = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
    }
    ~PlainGl() {
        glDeleteBuffers(1, &m_vbo);
        glDeleteBuffers(1, &m_ibo);
        glDeleteVertexArrays(1, &m_vao);
    }
    bool ok() const { return m_ok; }

    // Quads of four vertices, colours straight RGBA as the painter takes them.
    void setQuads(const std::vector<rt::Vertex>& v) {
        m_quads.clear();
        for (const auto& s : v) {
            // rgba holds red in the top byte and alpha in the lowest. The colours are multiplied
            // by alpha with rounding: 0xFF800080 has alpha 128 and becomes 128, 64, 0, 128.
            const unsigned a = s.rgba & 0xFF;
            auto pm = [&](int shift) {
                return static_cast<std::uint8_t>((((s.rgba >> shift) & 0xFF) * a + 127) / 255);
            };
            m_quads.push_back({s.x, s.y, s.u, s.v, {pm(24), pm(16), pm(8), static_cast<std::uint8_t>(a)}});
        }
    }

    // Draws what the last setQuads() left in m_quads. setRuns() and setRecording() use that vector
    // as scratch and empty it, so setQuads() has to be called again after them. With no quads or a
    // null texture the frame is just the clear and the present.
    void frame(const rt::Texture* texture, int windowW, int windowH) {
        glBindVertexArray(m_vao);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, m_stage->framebuffer());
        glViewport(0, 0, 1024, 600);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_program.use();
        if (!m_quads.empty() && texture) {
            // Maps x 0..1024 and y 0..600 onto -1..1 with y upwards, so the top of the picture
            // lands in the texture's first row. present() turns it the right way up.
            glUniform4f(m_proj, 2.0f / 1024, 2.0f / 600, -1, -1);
            glBindTexture(GL_TEXTURE_2D, texture->glName());
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            draw(m_quads);
        }
        present(windowW, windowH);
    }

    // Shown over the window, unblended, nearest at 1:1 as the painter does.
    void present(int windowW, int windowH) {
        // Sets only a uniform, not the program, so m_program must be current and m_vao bound, with
        // scissor and stencil tests off.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowW, windowH);
        // The negative y scale puts y 0 at the top of the window, where texture row 0, the top of
        // the picture, belongs.
        glUniform4f(m_proj, 2.0f / static_cast<float>(windowW), -2.0f / static_cast<float>(windowH), -1, 1);
        m_stage->setSmoothing(windowW != 1024 || windowH != 600);
        glBindTexture(GL_TEXTURE_2D, m_stage->glName());
        glDisable(GL_BLEND);
        const float w = static_cast<float>(windowW), h = static_cast<float>(windowH);
        draw({{0, 0, 0, 0, {255, 255, 255, 255}},
              {w, 0, 1, 0, {255, 255, 255, 255}},
              {w, h, 1, 1, {255, 255, 255, 255}},
              {0, h, 0, 1, {255, 255, 255, 255}}});
    }

    // Runs of quads that share a texture and a blend, in drawing order: one draw call each,
    // the fewest a frame of them can take. A null texture draws white.
    struct Run {
        // Not owned: the texture has to live until the last frameRuns() that draws the run.
        const rt::Texture* texture = nullptr;
        rt::BlendMode blend = rt::BlendMode::Normal;
        std::vector<rt::Vertex> vertices;
    };
    // Converts every run up front through setQuads(), so the colour work is not counted in the
    // frames.
    void setRuns(const std::vector<Run>& runs) {
        m_runs.clear();
        for (const Run& r : runs) {
            setQuads(r.vertices);
            m_runs.push_back({r.texture, r.blend, m_quads});
        }
        m_quads.clear();
    }
    std::size_t runCount() const { return m_runs.size(); }

    void frameRuns(std::uint32_t clearRgb, int windowW, int windowH) {
        glBindVertexArray(m_vao);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, m_stage->framebuffer());
        glViewport(0, 0, 1024, 600);
        // clearRgb is 0xRRGGBB: 0xFF8000 clears to 1, 0.502 and 0, with alpha always 1.
        glClearColor(static_cast<float>((clearRgb >> 16) & 0xFF) / 255,
                     static_cast<float>((clearRgb >> 8) & 0xFF) / 255, static_cast<float>(clearRgb & 0xFF) / 255, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_program.use();
        glUniform4f(m_proj, 2.0f / 1024, 2.0f / 600, -1, -1);
        for (const auto& r : m_runs) {
            glBindTexture(GL_TEXTURE_2D, (r.texture ? r.texture : m_white.get())->glName());
            // Only None and Add get their own state; the other modes draw with the normal
            // premultiplied blend.
            switch (r.blend) {
                case rt::BlendMode::None: glDisable(GL_BLEND); break;
                case rt::BlendMode::Add:
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_ONE, GL_ONE);
                    break;
                default:
                    glEnable(GL_BLEND);
                    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                    break;
            }
            draw(r.quads);
        }
        present(windowW, windowH);
    }

    // A recorded frame, replayed with the least GL: one call per run of quads, scissor for
    // clips, a framebuffer per render target, a layer for a colour matrix. Empty when the
    // floor can draw every op; else what it cannot draw (masks, displacement).
    std::string setRecording(const FrameRecording& rec) {
        // Replaces the previous recording. When a reason is returned, m_ops holds only the ops
        // before the one refused, so the recording should not be replayed.
        m_ops.clear();
        for (const auto& op : rec.ops) {
            if (op.kind == FrameRecording::Kind::Other && (!op.map || !op.map->uploaded())) return "a displacement";
            const bool layered = op.kind == FrameRecording::Kind::Matrix || op.kind == FrameRecording::Kind::Other;
            // The layer texture is made the first time an op needs it and reused by later layers
            // and recordings.
            if (layered && !m_layer) m_layer = rt::Texture::renderTarget(1024, 600);
            GpuOp g{op.kind, op.texture, op.blend, {}, op.rect, op.clear, op.matrix};
            g.map = op.map;
            g.scaleX = op.scaleX, g.scaleY = op.scaleY, g.mapX = op.mapX, g.mapY = op.mapY;
            if (op.kind == FrameRecording::Kind::Quads) {
                setQuads(op.vertices);
                g.quads = m_quads;
            }
            m_ops.push_back(std::move(g));
        }
        m_quads.clear();
        return {};
    }
    // Counts the recorded quad runs, mask shapes included. The calls replay() adds itself, for
    // taking masks back out, compositing layers and presenting, are not in it.
    std::size_t drawOps() const {
        std::size_t n = 0;
        for (const auto& op : m_ops) n += op.kind == FrameRecording::Kind::Quads ? 1 : 0;
        return n;
    }

    // The recording drawn the old way (into the stage framebuffer, then that over the window),
    // or straight into the window with its origin at the top (the way the painter does at 1:1).
    void replay(std::uint32_t clearRgb, int windowW, int windowH, bool straight) {
        // Walks m_ops in order, keeping the state of each open target in m_targets. Targets point
        // at ops inside m_ops, so that vector must not change during the walk. Pushes and pops are
        // expected to pair up, which leaves the base target on top at the end.
        glBindVertexArray(m_vao);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        straight = straight && m_hasClipControl;
        m_targets.clear();
        // The base target, 1024 by 600 both in units and in pixels. Only when drawn straight into
        // the window, framebuffer 0, is it flipped.
        m_targets.push_back(straight ? Target{0, 1024, 600, 600, true, {}}
                                     : Target{m_stage->framebuffer(), 1024, 600, 600, false, {}});
        bind();
        glClearColor(static_cast<float>((clearRgb >> 16) & 0xFF) / 255,
                     static_cast<float>((clearRgb >> 8) & 0xFF) / 255, static_cast<float>(clearRgb & 0xFF) / 255, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_program.use();
        std::vector<float> layerBounds;
        for (const auto& op : m_ops) {
            switch (op.kind) {
                case FrameRecording::Kind::Quads: {
                    Target& t = m_targets.back();
                    glBindTexture(GL_TEXTURE_2D, (op.texture ? op.texture : m_white.get())->glName());
                    // While a mask is being written, stencil() has switched colour writes off and
                    // the mask program on, so this draw only marks the stencil. The op is
                    // remembered because PopMask must draw the same shapes again.
                    if (t.writingMask) {
                        blend(rt::BlendMode::None);
                        draw(op.quads);
                        t.masks.back().push_back(&op);
                        break;
                    }
                    blend(op.blend);
                    draw(op.quads);
                    // Only layers need the box of what was drawn, which composite() uses to cover
                    // no more than necessary.
                    if (t.layer) grow(t, op.quads);
                    break;
                }
                case FrameRecording::Kind::BeginMask: {
                    Target& t = m_targets.back();
                    // The stencil is cleared once per target, at its first mask. glClear obeys the
                    // scissor, so the clip is lifted for it and put back after; otherwise old
                    // values would stay outside the clip.
                    if (!t.stencilReady) {
                        t.stencilReady = true;
                        glDisable(GL_SCISSOR_TEST);
                        glClearStencil(0);
                        glClear(GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                        scissor();
                    }
                    t.writingMask = true;
                    t.masks.emplace_back();
                    stencil();
                    break;
                }
                case FrameRecording::Kind::EndMask:
                    m_targets.back().writingMask = false;
                    // From here content is drawn only where the stencil equals the new level, that
                    // is, inside this mask and all those around it.
                    ++m_targets.back().maskLevel;
                    stencil();
                    break;
                case FrameRecording::Kind::PopMask: {
                    Target& t = m_targets.back();
                    if (t.masks.empty()) break;
                    // The mask's shapes again, taking it back out of the stencil.
                    glEnable(GL_STENCIL_TEST);
                    // Only pixels still at the current level are lowered. Where two shapes
                    // overlap, the first takes 1 down to 0 and the second no longer matches, so
                    // each pixel drops exactly once.
                    glStencilFunc(GL_EQUAL, t.maskLevel, 0xFF);
                    glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
                    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                    useMaskProgram();
                    blend(rt::BlendMode::None);
                    for (const GpuOp* q : t.masks.back()) {
                        glBindTexture(GL_TEXTURE_2D, (q->texture ? q->texture : m_white.get())->glName());
                        draw(q->quads);
                    }
                    t.masks.pop_back();
                    --t.maskLevel;
                    // Brings back colour writes, the normal program and the test for the enclosing
                    // level, or no test at level 0.
                    stencil();
                    break;
                }
                case FrameRecording::Kind::PushClip: {
                    Target& t = m_targets.back();
                    const rt::Rect& r = op.rect;
                    if (t.clips.empty()) {
                        t.clips.push_back(r);
                    } else {
                        const rt::Rect& b = t.clips.back();
                        // Each entry is already cut to the one below, so the top clip alone is
                        // enough for scissor(). Inside 0..100 by 0..100, a clip at 80, 20 of 50 by
                        // 30 becomes 20 by 30. Clips that do not meet give a size of zero, which
                        // draws nothing.
                        const float x0 = std::max(r.x, b.x), y0 = std::max(r.y, b.y);
                        const float x1 = std::min(r.x + r.width, b.x + b.width);
                        const float y1 = std::min(r.y + r.height, b.y + b.height);
                        t.clips.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
                    }
                    scissor();
                    break;
                }
                case FrameRecording::Kind::PopClip:
                    if (!m_targets.back().clips.empty()) m_targets.back().clips.pop_back();
                    scissor();
                    break;
                case FrameRecording::Kind::PushTarget: {
                    const rt::Texture* t = op.texture;
                    // Width and height are in drawing units, pixels divided by the texture's
                    // scale: 512 pixels at scale 2 are 256 units. The clips start empty, so those
                    // of the target below do not reach in here.
                    m_targets.push_back({t->framebuffer(),
                                         static_cast<float>(t->pixelWidth()) / t->scale(),
                                         static_cast<float>(t->pixelHeight()) / t->scale(),
                                         t->pixelHeight(),
                                         false,
                                         {}});
                    m_targets.back().pxW = t->pixelWidth();
                    bind();
                    if (op.clear) {
                        glClearColor(0, 0, 0, 0);
                        glClear(GL_COLOR_BUFFER_BIT);
                    }
                    break;
                }
                case FrameRecording::Kind::PopTarget:
                    // The base target is never popped, so m_targets.back() stays valid.
                    if (m_targets.size() > 1) m_targets.pop_back();
                    bind();
                    break;
                case FrameRecording::Kind::Other:
                case FrameRecording::Kind::Matrix: {
                    // A copy, since pushing onto m_targets may move its elements. It keeps the
                    // size and clips of the target below, so the layer lines up with it pixel for
                    // pixel.
                    Target t = m_targets.back();
                    t.displace = op.kind == FrameRecording::Kind::Other ? &op : nullptr;
                    t.fbo = m_layer->framebuffer();
                    t.flipped = false;
                    t.layer = true;
                    t.matrix = op.matrix;
                    // The layer has a stencil of its own and starts without masks. Masks open
                    // below still take effect, when the layer is composited there.
                    t.stencilReady = false;
                    t.maskLevel = 0;
                    t.masks.clear();
                    m_targets.push_back(t);
                    bind();
                    glClearColor(0, 0, 0, 0);
                    // bind() has just applied the inherited clip, which would limit the clear and
                    // leave pixels of an earlier layer outside it.
                    glDisable(GL_SCISSOR_TEST);
                    glClear(GL_COLOR_BUFFER_BIT);
                    scissor();
                    break;
                }
                case FrameRecording::Kind::Pop: {
                    // Copied before the pop destroys it. bind() must then come before composite(),
                    // which draws into whatever target is bound. A layer that drew nothing is
                    // dropped without a draw call.
                    const Target layer = m_targets.back();
                    m_targets.pop_back();
                    bind();
                    if (layer.drew) composite(layer);
                    break;
                }
                default: break;
            }
        }
        if (!straight) present(windowW, windowH);
        // Clip control is context state, and frame() and frameRuns() never set it, so the GL
        // default has to be back before they or other code draw.
        if (m_hasClipControl) glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    }

private:
    struct GpuVertex {
        float x, y, u, v;
        std::uint8_t rgba[4];
    };
    struct GpuRun {
        const rt::Texture* texture;
        rt::BlendMode blend;
        std::vector<GpuVertex> quads;
    };
    // Uploads and draws one batch of quads. The count turns every four vertices into six indices,
    // so 8 vertices draw 12. m_vao must be bound, as its index buffer supplies them.
    void draw(const std::vector<GpuVertex>& v) {
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(GpuVertex)), v.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        // The offsets follow GpuVertex: position at 0, texture coordinates at 8, colour at 16. The
        // colour bytes are normalized to 0..1; a change to that struct has to be made here too.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(16));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(v.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    }

    struct GpuOp {
        FrameRecording::Kind kind;
        // A plain pointer, null for white; the texture must outlive the recording's use. The map
        // further down is held through its rt::TexturePtr.
        const rt::Texture* texture;
        rt::BlendMode blend;
        std::vector<GpuVertex> quads;
        rt::Rect rect;
        bool clear;
        rt::ColorMatrix matrix;
        rt::TexturePtr map;
        float scaleX = 0, scaleY = 0, mapX = 0, mapY = 0;
    };
    // One entry of the replay stack. Width and height are drawing units, pxW and pxH framebuffer
    // pixels; scissor() converts between them. The min and max fields mean something only once
    // drew is set.
    struct Target {
        unsigned fbo;
        float width, height;
        int pxH;
        bool flipped;  // the window, drawn with the origin at the top
        std::vector<rt::Rect> clips;
        int pxW = 1024;
        bool layer = false;
        rt::ColorMatrix matrix{};
        bool drew = false;
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        const GpuOp* displace = nullptr;  // a displacement layer's op
        bool stencilReady = false, writingMask = false;
        int maskLevel = 0;
        std::vector<std::vector<const GpuOp*>> masks;  // the shapes of each open mask
    };
    void useMaskProgram() {
        const Target& t = m_targets.back();
        m_maskProgram.use();
        glUniform4f(m_maskProj, 2.0f / t.width, 2.0f / t.height, -1, -1);
    }
    // Puts the stencil test, colour mask, program and projection in line with the top target. It
    // has to run after each change of target, writingMask or maskLevel.
    void stencil() {
        const Target& t = m_targets.back();
        if (t.writingMask) {
            glEnable(GL_STENCIL_TEST);
            // Writing succeeds only where the stencil equals the current level, so an inner mask
            // stays within the outer ones. Overlapping shapes count once: the first raises 0 to 1
            // and the second finds 1, not 0.
            glStencilFunc(GL_EQUAL, t.maskLevel, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            useMaskProgram();
            return;
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (t.maskLevel > 0) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, t.maskLevel, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        m_program.use();
        glUniform4f(m_proj, 2.0f / t.width, 2.0f / t.height, -1, -1);
    }
    // Makes the top target current. Framebuffer, viewport and y direction change first, then
    // scissor and stencil are set again, because both depend on the target's size and state.
    void bind() {
        const Target& t = m_targets.back();
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glViewport(0, 0, t.pxW, t.pxH);
        if (m_hasClipControl) glClipControl(t.flipped ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
        scissor();
        stencil();
    }
    void scissor() {
        const Target& t = m_targets.back();
        if (t.clips.empty()) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        const rt::Rect& r = t.clips.back();
        const float sx = static_cast<float>(t.pxW) / t.width, sy = static_cast<float>(t.pxH) / t.height;
        // Each edge is rounded by itself, not the width, so clips that touch share a pixel edge.
        // At two pixels per unit, x 10.3 and width 5 give edges 21 and 31, ten pixels wide.
        const int x0 = std::clamp(static_cast<int>(std::lround(r.x * sx)), 0, t.pxW);
        const int x1 = std::clamp(static_cast<int>(std::lround((r.x + r.width) * sx)), 0, t.pxW);
        const int y0 = std::clamp(static_cast<int>(std::lround(r.y * sy)), 0, t.pxH);
        const int y1 = std::clamp(static_cast<int>(std::lround((r.y + r.height) * sy)), 0, t.pxH);
        glEnable(GL_SCISSOR_TEST);
        const int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
        // Clip control does not affect glScissor, which counts from the bottom, so a flipped
        // target mirrors the box by hand: y 100 and height 50 in 600 pixels start at 450.
        glScissor(x0, t.flipped ? t.pxH - y0 - h : y0, w, h);
    }
    static void blend(rt::BlendMode b) {
        if (b == rt::BlendMode::None) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        // The factors assume premultiplied sources, hence GL_ONE where straight colours would take
        // the source alpha. Erase adds nothing and scales what is there by one minus alpha, so a
        // half opaque shape halves it.
        switch (b) {
            case rt::BlendMode::Add: glBlendFunc(GL_ONE, GL_ONE); break;
            case rt::BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
            case rt::BlendMode::Screen: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR); break;
            case rt::BlendMode::Erase: glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA); break;
            default: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        }
    }
    // Widens the target's box to hold these vertices. The first vertex sets the box, so the zeros
    // it starts with do not pull it to the origin.
    static void grow(Target& t, const std::vector<GpuVertex>& v) {
        for (const auto& g : v) {
            if (!t.drew) t.minX = t.maxX = g.x, t.minY = t.maxY = g.y, t.drew = true;
            t.minX = std::min(t.minX, g.x), t.maxX = std::max(t.maxX, g.x);
            t.minY = std::min(t.minY, g.y), t.maxY = std::max(t.maxY, g.y);
        }
    }
    // The layer's drawn box through the matrix onto the target below, as one quad.
    void composite(const Target& layer) {
        const Target& t = m_targets.back();
        float mx = 0, my = 0;
        // A displacement can move pixels out of the drawn box by up to half its scale, plus one
        // for the edge: a scale of 20 widens the box by 11 on each side.
        if (const GpuOp* d = layer.displace) {
            mx = std::abs(d->scaleX) * 0.5f + 1;
            my = std::abs(d->scaleY) * 0.5f + 1;
        }
        const float x0 = std::clamp(layer.minX - mx, 0.0f, t.width), x1 = std::clamp(layer.maxX + mx, 0.0f, t.width);
        const float y0 = std::clamp(layer.minY - my, 0.0f, t.height), y1 = std::clamp(layer.maxY + my, 0.0f, t.height);
        // Nothing is left inside the target, so no draw call is spent. m_program is still current
        // at this point.
        if (x1 <= x0 || y1 <= y0) return;
        if (const GpuOp* d = layer.displace) {
            m_displaceProgram.use();
            glUniform4f(m_displaceProj, 2.0f / t.width, 2.0f / t.height, -1, -1);
            glUniform2f(m_displaceProgram.uniform("uTarget"), t.width, t.height);
            const rt::Rect uv = d->map->uv();
            glUniform4f(m_displaceProgram.uniform("uMapUv"), uv.x, uv.y, uv.width, uv.height);
            glUniform4f(m_displaceProgram.uniform("uMapRect"), d->mapX, d->mapY, std::max(d->map->regionWidth(), 1e-6f),
                        std::max(d->map->regionHeight(), 1e-6f));
            glUniform2f(m_displaceProgram.uniform("uScale"), d->scaleX, d->scaleY);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, d->map->glName());
            // The layer below is bound on unit 0, and the rest of the class expects that unit to
            // be active.
            glActiveTexture(GL_TEXTURE0);
        } else {
            m_matrixProgram.use();
            glUniform4f(m_matrixProj, 2.0f / t.width, 2.0f / t.height, -1, -1);
            float cols[16];
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 4; ++col)
                    cols[col * 4 + row] = layer.matrix[static_cast<std::size_t>(row * 5 + col)];
            glUniformMatrix4fv(m_matrixUniform, 1, GL_FALSE, cols);
            glUniform4f(m_offsetUniform, layer.matrix[4], layer.matrix[9], layer.matrix[14], layer.matrix[19]);
        }
        glBindTexture(GL_TEXTURE_2D, m_layer->glName());
        m_layer->setSmoothing(false);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const float w = t.width, h = t.height;
        // Texture coordinates are positions divided by the target's size, so each layer pixel
        // lands where it was drawn.
        draw({{x0, y0, x0 / w, y0 / h, {255, 255, 255, 255}},
              {x1, y0, x1 / w, y0 / h, {255, 255, 255, 255}},
              {x1, y1, x1 / w, y1 / h, {255, 255, 255, 255}},
              {x0, y1, x0 / w, y1 / h, {255, 255, 255, 255}}});
        // The draws that follow expect m_program; its projection still holds from the bind()
        // before this call.
        m_program.use();
        // When the target below is itself a layer, its box has to take in this quad. Two opposite
        // corners are enough for that.
        if (m_targets.back().layer) {
            Target& below = m_targets.back();
            grow(below, {{x0, y0, 0, 0, {}}, {x1, y1, 0, 0, {}}});
        }
    }

    rt::GlProgram m_program;
    rt::GlProgram m_matrixProgram, m_maskProgram, m_displaceProgram;
    int m_maskProj = -1, m_displaceProj = -1;
    int m_matrixProj = -1, m_matrixUniform = -1, m_offsetUniform = -1;
    bool m_hasClipControl = false;
    std::vector<GpuOp> m_ops;
    std::vector<Target> m_targets;
    rt::TexturePtr m_layer;
    int m_proj = -1;
    unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
    rt::TexturePtr m_stage;
    std::vector<GpuVertex> m_quads;
    std::vector<GpuRun> m_runs;
    rt::TexturePtr m_white;
    bool m_ok = false;
};

}  // namespace bench
