/*
 * Draws the stage and the overlay sprites into the window, and reads either back as a bitmap. A
 * frame takes one of two ways: straight into the window when both have the same size, or into the
 * m_stage texture, which compose then stretches over the window. After a straight frame m_stage is
 * out of date, so m_lastDraw and m_lastClear keep what is needed to draw it again; refreshStage
 * does so before a read or once rendering stops. Headless, the phase handler only stores the draw
 * in m_pendingDraw, and a read runs it.
 */
#include "runtime/render/Renderer.h"

#include "runtime/app/App.h"
#include "runtime/core/Log.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/harness/Harness.h"

#include <algorithm>
#include <utility>

namespace rt {
namespace {

// The first renderer created while none is registered; destroying it leaves null, and another
// living one does not take its place.
Renderer* g_renderer = nullptr;

void clearStage(GlPainter& p, std::uint32_t clearRgb) {
    p.clearUnlessCovered(static_cast<float>((clearRgb >> 16) & 0xFF) / 255.0f,
                         static_cast<float>((clearRgb >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(clearRgb & 0xFF) / 255.0f, 1);
}

void drawTexture(GlPainter& p, const Texture& t, float x, float y, float w, float h, std::uint32_t rgba,
                 BlendMode blend) {
    Rect uv = t.uv();
    std::array<Vertex, 4> v = {Vertex{x, y, uv.x, uv.y, rgba}, Vertex{x + w, y, uv.x + uv.width, uv.y, rgba},
                               Vertex{x + w, y + h, uv.x + uv.width, uv.y + uv.height, rgba},
                               Vertex{x, y + h, uv.x, uv.y + uv.height, rgba}};
    p.drawQuad(v, &t, blend);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create() {
    auto painter = GlPainter::create();
    if (!painter) return nullptr;
    auto r = std::unique_ptr<Renderer>(new Renderer());
    r->m_painter = std::move(painter);
    r->m_stage =
        Texture::renderTarget(static_cast<int>(Viewport::kStageWidth), static_cast<int>(Viewport::kStageHeight));
    r->m_stage->name = "stage";
    if (!g_renderer) g_renderer = r.get();
    return r;
}

Renderer::~Renderer() {
    if (g_renderer == this) g_renderer = nullptr;
}

Renderer* Renderer::find() { return g_renderer; }

bool Renderer::oneToOne(const Viewport& viewport) {
    return viewport.windowWidth == static_cast<int>(Viewport::kStageWidth) &&
           viewport.windowHeight == static_cast<int>(Viewport::kStageHeight);
}

// False while rendering is stopped: the window is still composed with the overlay, but from the
// kept stage picture, and drawStage is not called.
bool Renderer::renderFrame(const DrawStage& drawStage, const Viewport& viewport, std::uint32_t clearRgb) {
    // At 1:1 the stage framebuffer would only be copied over the window: draw there at once.
    const bool straight = !m_stopped && !m_reading && oneToOne(viewport) && m_painter->windowMatchesTargets();
    m_painter->beginFrame();
    if (m_stopped) {
        // If the last frame went straight to the window, m_stage lacks it; this draws it in once,
        // and later stopped frames reuse the texture.
        refreshStage();
    } else if (!straight) {
        // m_stage is about to hold the newest frame, so an older remembered draw must not be
        // replayed over it.
        m_lastDraw = nullptr;
        drawStageTarget(drawStage, clearRgb);
    }
    m_painter->pushWindow(viewport.windowWidth, viewport.windowHeight);
    if (straight) {
        // Remembered because this frame never reaches m_stage.
        m_lastDraw = drawStage;
        m_lastClear = clearRgb;
        clearStage(*m_painter, clearRgb);
        if (drawStage) drawStage(*m_painter);
        drawOverlay();
    } else {
        compose(viewport.windowWidth, viewport.windowHeight);
    }
    m_painter->popTarget();
    m_painter->endFrame();
    return !m_stopped;
}

void Renderer::drawStageTarget(const DrawStage& drawStage, std::uint32_t clearRgb) {
    // No clear is asked for here, since clearStage sets the colour and can leave the clear out
    // when the first quad covers the target.
    m_painter->pushTarget(m_stage, false);
    clearStage(*m_painter, clearRgb);
    if (drawStage) drawStage(*m_painter);
    m_painter->popTarget();
}

void Renderer::refreshStage() {
    // Taking the callback out makes the replay happen once; an empty m_lastDraw means there is
    // nothing to catch up on. The replay calls the callback anew, so it draws whatever state that
    // reads at this moment.
    const DrawStage draw = std::exchange(m_lastDraw, nullptr);
    if (!draw) return;
    drawStageTarget(draw, m_lastClear);
}

Connection Renderer::attach(App& app, DrawStage drawStage) {
    // The handler holds this and app by reference, so both must outlive the connection.
    return app.addPhaseHandler(
        FramePhase::Render, [this, &app, draw = std::move(drawStage)](double) { renderFrame(draw, app.viewport()); });
}

Connection Renderer::attach(App& app, DisplaySystem& display) {
    // Headless, nothing shows the window: a frame is drawn only when a picture is read,
    // with the same code, so screenshots are what a window would show.
    const bool lazy = app.options().headless;
    auto phase = app.addPhaseHandler(FramePhase::Render, [this, &app, &display, lazy](double) {
        const bool stopped = display.renderingStopped();
        auto draw = [this, &app, &display] {
            Stage& stage = display.stage();
            renderFrame([&stage](Painter& p) { stage.renderFrame(p); }, app.viewport(), stage.color());
        };
        if (!lazy) {
            m_stopped = stopped;
            draw();
            return;
        }
        // Keep the picture of the moment rendering stopped.
        if (stopped && !m_stopped) flushPending();
        // Set only after the flush: with m_stopped already true, renderFrame would skip the
        // pending stage drawing and the picture to keep would be lost.
        m_stopped = stopped;
        // Replaces a draw nobody read, so skipped frames cost no rendering.
        m_pendingDraw = std::move(draw);
    });
    auto inner = std::make_shared<Connection>(std::move(phase));
    return Connection([this, inner] {
        inner->disconnect();
        // The stored draw refers to app and display, so it must not outlive the connection.
        m_pendingDraw = nullptr;
    });
}

void Renderer::flushPending() {
    // Emptied before it runs, so a pending frame is drawn at most once and a second read reuses
    // m_stage.
    if (auto draw = std::exchange(m_pendingDraw, nullptr)) draw();
}

void Renderer::compose(int widthPx, int heightPx) {
    GlPainter& p = *m_painter;
    // The stage quad is drawn unblended over the whole window: the clear is left out then.
    p.clearUnlessCovered(0, 0, 0, 1);
    // At 1:1 every pixel samples one texel's centre; nearest gives the same picture for less.
    m_stage->setSmoothing(widthPx != m_stage->pixelWidth() || heightPx != m_stage->pixelHeight());
    drawTexture(p, *m_stage, 0, 0, static_cast<float>(widthPx), static_cast<float>(heightPx), 0xFFFFFFFF,
                BlendMode::None);
    drawOverlay();
}

void Renderer::drawOverlay() {
    GlPainter& p = *m_painter;
    // Sprites are drawn in the order they were added, later ones on top, in window pixels whatever
    // the stage's scale.
    for (const auto& s : m_overlay) {
        if (!s->visible || !s->texture || s->alpha <= 0) continue;
        const Texture& t = *s->texture;
        // A trimmed texture's quad covers only its stored region, so it is shifted by the cut
        // margin: frame x of -4 at scaleX 2 moves it 8 pixels right.
        float ox = t.trimmed() ? -t.frame().x : 0, oy = t.trimmed() ? -t.frame().y : 0;
        // Adding 0.5 rounds to the nearest byte: alpha 0.5 gives 128.
        auto a = static_cast<std::uint32_t>(std::clamp(s->alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
        drawTexture(p, t, s->x + ox * s->scaleX, s->y + oy * s->scaleY, t.regionWidth() * s->scaleX,
                    t.regionHeight() * s->scaleY, 0xFFFFFF00u | a, BlendMode::Normal);
    }
}

OverlaySpritePtr Renderer::addOverlay(TexturePtr texture) {
    auto s = std::make_shared<OverlaySprite>();
    s->texture = std::move(texture);
    m_overlay.push_back(s);
    return s;
}

void Renderer::removeOverlay(const OverlaySpritePtr& sprite) {
    // A sprite that is not in the list changes nothing; one added by the caller twice would go
    // entirely.
    m_overlay.erase(std::remove(m_overlay.begin(), m_overlay.end(), sprite), m_overlay.end());
}

// Brings m_stage up to date for a read. m_reading rules out the straight way, so a pending frame
// lands in the texture; a straight frame drawn earlier is replayed after that, uncounted so the
// stats stay those of the last real frame.
void Renderer::prepareRead() {
    m_reading = true;
    flushPending();
    m_reading = false;
    if (!m_lastDraw) return;
    m_painter->beginFrame();
    refreshStage();
    m_painter->endFrame(false);
}

Bitmap Renderer::readStage() {
    prepareRead();
    Bitmap b = m_painter->readPixels(*m_stage);
    // Sets every fourth byte, the alpha, to opaque and leaves the premultiplied colours, which
    // amounts to the picture over black.
    for (std::size_t i = 3; i < b.rgba.size(); i += 4) b.rgba[i] = 255;
    return b;
}

Bitmap Renderer::readWindow(const Viewport& viewport) {
    prepareRead();
    // A window of size 0 still gets a 1 by 1 target.
    int w = std::max(1, viewport.windowWidth), h = std::max(1, viewport.windowHeight);
    TexturePtr target = Texture::renderTarget(w, h);
    // Composes again into a texture of the window's size instead of reading the window, so this
    // works headless too and includes the overlay.
    m_painter->beginFrame();
    m_painter->pushTarget(target, false);  // compose covers it
    compose(w, h);
    m_painter->popTarget();
    m_painter->endFrame(false);
    Bitmap b = m_painter->readPixels(*target);
    for (std::size_t i = 3; i < b.rgba.size(); i += 4) b.rgba[i] = 255;
    return b;
}

void Renderer::installScreenshotter(harness::Harness& harness) {
    App& app = harness.app();
    // The callback keeps this and app by reference, so both must live as long as it can be called;
    // it reports false for an empty bitmap or a failed save.
    harness.setScreenshotter([this, &app](const std::filesystem::path& file) {
        Bitmap b = readWindow(app.viewport());
        return !b.empty() && b.savePng(file);
    });
}

}  // namespace rt
