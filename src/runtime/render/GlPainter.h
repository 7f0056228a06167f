#pragma once

#include "runtime/render/Bitmap.h"
#include "runtime/render/GlProgram.h"
#include "runtime/render/Painter.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace rt {

// The OpenGL painter: batches quads into one draw call per run of the same texture, blend
// and program; keeps the target, clip, mask and filter stacks. Needs a current GL context
// for its whole life (make it after the window, drop it before).
// Targets are stored with their rows top first, so render textures sample like uploaded
// pictures and read back in picture order.
class GlPainter final : public Painter {
public:
    // nullptr (and a log line) without a GL context or when a shader does not build.
    static std::unique_ptr<GlPainter> create();
    ~GlPainter() override;
    GlPainter(const GlPainter&) = delete;
    GlPainter& operator=(const GlPainter&) = delete;

    // A frame: stats start at zero; endFrame flushes and unwinds what was left pushed. A frame
    // that is not counted (drawn to read a picture) leaves the last frame's stats as they were.
    void beginFrame();
    void endFrame(bool counted = true);

    void drawQuad(const std::array<Vertex, 4>& v, const Texture* texture, BlendMode blend) override;
    // The raw batch: `quadCount` quads of four vertices each, one texture and blend.
    void drawQuads(const Vertex* v, std::size_t quadCount, const Texture* texture, BlendMode blend) override;

    void pushClip(const Rect& rect) override;
    void popClip() override;
    void beginMask() override;
    void endMask() override;
    void popMask() override;
    void pushTarget(const TexturePtr& target, bool clear) override;
    void popTarget() override;
    void pushColorMatrix(const ColorMatrix& m) override;
    // mapX, mapY: the map's top-left corner in the current target's units.
    void pushDisplacement(const TexturePtr& map, float scaleX, float scaleY, float mapX, float mapY) override;
    void popFilter() override;
    int drawCalls() const override { return m_lastDrawCalls; }
    bool visibleArea(Rect& area, float& pixelSize) const override;
    int drawCallsSoFar() const { return m_drawCalls; }

    // Whether the window rasterises as a render target does, so drawing into either gives
    // the same picture (not so where the clip origin cannot be moved).
    bool windowMatchesTargets() const { return m_clipControl; }
    // The window's own framebuffer as a target, in window pixels (rows bottom first, as GL shows them).
    void pushWindow(int widthPx, int heightPx);
    // Fills the current target (inside the current clip) with a premultiplied colour.
    void clear(float r, float g, float b, float a);
    // The same for a target just pushed, left out when the first thing drawn into it hides
    // all of it (an opaque picture or an unblended quad over the whole target).
    void clearUnlessCovered(float r, float g, float b, float a);
    // glClear calls of the last frame (colour and stencil).
    int clears() const { return m_lastClears; }
    // The pixels of a render target, premultiplied, rows top first.
    Bitmap readPixels(const Texture& target);
    void flush();

private:
    struct GpuVertex {
        float x, y, u, v;
        std::uint8_t rgba[4];
    };
    enum class Program { Basic, AlphaTest };
    enum class FilterKind { None, ColorMatrix, Displacement };
    struct PendingQuad {
        std::array<Vertex, 4> v;
        unsigned texture;
        BlendMode blend;
    };
    struct Frame {
        TexturePtr target;  // null for the window
        unsigned fbo = 0;
        int pxW = 0, pxH = 0;
        float width = 0, height = 0;  // logical units
        bool rowsTopFirst = true;
        bool originFlipped = false;  // drawn with the clip origin at the top (rows still bottom first)
        std::vector<Rect> clips;
        int maskLevel = 0;
        FilterKind filter = FilterKind::None;
        ColorMatrix matrix{};
        TexturePtr map;
        float mapScaleX = 0, mapScaleY = 0, mapX = 0, mapY = 0;
        // What was drawn into a filter layer, logical units.
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool drewSomething = false;
        // The stencil is cleared when the target's first mask begins, not on every push.
        bool stencilReady = false;
        bool clearPending = false;
        float clearColor[4] = {0, 0, 0, 0};
        // A colour-matrix layer not made yet: its quads wait here, so one quad can go through
        // the matrix on its own and more get a layer only as large as they are.
        bool deferred = false;
        std::vector<PendingQuad> pending;
        float originX = 0, originY = 0;  // where a layer smaller than its parent sits on it, units
    };
    struct MaskRecord {
        std::vector<GpuVertex> vertices;
        std::vector<unsigned> textures;  // one per quad
        std::size_t frame = 0;
        bool writing = true;
    };

    GlPainter() = default;
    bool init();
    Frame& frame() { return m_frames.back(); }
    const Frame& frame() const { return m_frames.back(); }
    void append(const Vertex* v, std::size_t quads, const Texture* texture, BlendMode blend);
    void appendResolved(const Vertex* v, std::size_t quads, unsigned texture, BlendMode blend);
    // Makes a deferred colour-matrix layer now: the whole parent's size, or `bounds` pixels.
    void materialize();
    void materializeAt(int x0, int y0, int x1, int y1);
    // The deferred layer's one quad straight through the matrix onto the target below.
    bool drawThroughMatrix(const Frame& layer);
    void bindFrame(const Frame& f);
    void applyScissor();
    void applyStencil();
    void applyBlend(BlendMode blend);
    void setProjection(const GlProgram& program, int location, const Frame& f);
    void drawBatch(const GpuVertex* v, std::size_t quads, unsigned texture, BlendMode blend, Program program);
    // Uploads the quads and draws them with the program, texture and blend in place.
    void submit(const GpuVertex* v, std::size_t quads);
    static void setMatrixUniforms(const ColorMatrix& m, int matrixLocation, int offsetLocation);
    static void growBounds(Frame& f, const Vertex* v, std::size_t count);
    void pushLayer(FilterKind kind);
    TexturePtr acquireTemp(int pxW, int pxH, float scale);
    void releaseTemp(TexturePtr t);
    void replayMask(const MaskRecord& rec);
    void prepareStencil();
    void resolveClear();
    bool covers(const Vertex* v, const Texture* texture, BlendMode blend) const;
    void clearNow(unsigned bits);  // the whole target, whatever the clip

    GlProgram m_basic, m_alphaTest, m_colorMatrix, m_displacement, m_quadMatrix;
    int m_basicProj = -1, m_alphaProj = -1, m_cmProj = -1, m_cmMatrix = -1, m_cmOffset = -1, m_cmTarget = -1,
        m_cmOrigin = -1;
    int m_qmProj = -1, m_qmMatrix = -1, m_qmOffset = -1;
    int m_dpProj = -1, m_dpTarget = -1, m_dpMapUv = -1, m_dpMapRect = -1, m_dpScale = -1;
    unsigned m_vao = 0, m_vbo = 0, m_ibo = 0, m_white = 0;
    std::uint32_t m_contextId = 0;
    bool m_clipControl = false;

    std::vector<GpuVertex> m_batch;
    unsigned m_batchTexture = 0;
    BlendMode m_batchBlend = BlendMode::Normal;
    Program m_batchProgram = Program::Basic;
    BlendMode m_glBlend = BlendMode::Auto;
    std::vector<Frame> m_frames;
    std::vector<MaskRecord> m_masks;
    std::vector<TexturePtr> m_temps;
    int m_drawCalls = 0;
    int m_lastDrawCalls = 0;
    int m_clears = 0;
    int m_lastClears = 0;
};

}  // namespace rt
