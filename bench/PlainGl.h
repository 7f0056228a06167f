#pragma once

#include "runtime/render/GlProgram.h"
#include "runtime/render/Painter.h"
#include "runtime/render/Texture.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace bench {

// The floor under the painter: the same passes (the 1024 by 600 stage cleared and drawn,
// then shown over the window) as a minimal GL loop with vertices prepared once, no batching
// decisions, no state tracking.
class PlainGl {
public:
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
        m_program.use();
        glUniform1i(m_program.uniform("uTex"), 0);
        glGenVertexArrays(1, &m_vao);
        glGenBuffers(1, &m_vbo);
        glGenBuffers(1, &m_ibo);
        std::vector<std::uint16_t> idx;
        for (std::uint16_t q = 0; q < 8192; ++q)
            for (std::uint16_t k : {0, 1, 2, 0, 2, 3}) idx.push_back(static_cast<std::uint16_t>(q * 4 + k));
        glBindVertexArray(m_vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(), GL_STATIC_DRAW);
        m_stage = rt::Texture::renderTarget(1024, 600);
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
            const unsigned a = s.rgba & 0xFF;
            auto pm = [&](int shift) {
                return static_cast<std::uint8_t>((((s.rgba >> shift) & 0xFF) * a + 127) / 255);
            };
            m_quads.push_back({s.x, s.y, s.u, s.v, {pm(24), pm(16), pm(8), static_cast<std::uint8_t>(a)}});
        }
    }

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
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, windowW, windowH);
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
        const rt::Texture* texture = nullptr;
        rt::BlendMode blend = rt::BlendMode::Normal;
        std::vector<rt::Vertex> vertices;
    };
    void setRuns(const std::vector<Run>& runs) {
        m_runs.clear();
        for (const Run& r : runs) {
            setQuads(r.vertices);
            m_runs.push_back({r.texture, r.blend, m_quads});
        }
        m_quads.clear();
        if (!m_white) {
            const std::uint8_t px[4] = {255, 255, 255, 255};
            m_white = rt::Texture::fromPixels(1, 1, px);
        }
    }
    std::size_t runCount() const { return m_runs.size(); }

    void frameRuns(std::uint32_t clearRgb, int windowW, int windowH) {
        glBindVertexArray(m_vao);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, m_stage->framebuffer());
        glViewport(0, 0, 1024, 600);
        glClearColor(static_cast<float>((clearRgb >> 16) & 0xFF) / 255,
                     static_cast<float>((clearRgb >> 8) & 0xFF) / 255, static_cast<float>(clearRgb & 0xFF) / 255, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_program.use();
        glUniform4f(m_proj, 2.0f / 1024, 2.0f / 600, -1, -1);
        for (const auto& r : m_runs) {
            glBindTexture(GL_TEXTURE_2D, (r.texture ? r.texture : m_white.get())->glName());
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
    void draw(const std::vector<GpuVertex>& v) {
        glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(GpuVertex)), v.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), reinterpret_cast<void*>(16));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(v.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    }

    rt::GlProgram m_program;
    int m_proj = -1;
    unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
    rt::TexturePtr m_stage;
    std::vector<GpuVertex> m_quads;
    std::vector<GpuRun> m_runs;
    rt::TexturePtr m_white;
    bool m_ok = false;
};

}  // namespace bench
