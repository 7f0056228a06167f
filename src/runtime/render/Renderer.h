#pragma once

#include "runtime/core/Signal.h"
#include "runtime/platform/Viewport.h"
#include "runtime/render/Bitmap.h"
#include "runtime/render/GlPainter.h"

#include <functional>
#include <memory>
#include <vector>

namespace rt {

class App;
class DisplaySystem;
namespace harness {
class Harness;
}

// A texture drawn over everything, in window pixels (the native layer above the stage).
struct OverlaySprite {
    TexturePtr texture;
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float alpha = 1;
    bool visible = true;
};
using OverlaySpritePtr = std::shared_ptr<OverlaySprite>;

// Draws a frame: the stage into its 1024 by 600 framebuffer, then that stretched per axis
// over the whole window, then the overlay sprites. When the window is the stage's size the
// stage is drawn straight into it instead; the stage framebuffer is then drawn only when a
// picture is read or rendering stops. Make it after the window (it needs the GL context) and
// drop it before; one per process.
class Renderer {
public:
    using DrawStage = std::function<void(Painter&)>;

    // nullptr (and a log line) without a GL context.
    static std::unique_ptr<Renderer> create();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* find();

    // Draws one frame into the window's back buffer (the caller swaps). While rendering is
    // stopped the stage is not drawn; the window keeps showing the last stage picture.
    // Returns whether the stage was drawn.
    // The stage is first filled with clearRgb (0xRRGGBB, opaque).
    // A frame drawn straight into the window keeps drawStage until the next frame (or until a
    // picture is read) to draw the stage framebuffer from: what it draws must live that long.
    bool renderFrame(const DrawStage& drawStage, const Viewport& viewport, std::uint32_t clearRgb = 0);
    // Calls renderFrame in the App's Render phase with the App's viewport.
    [[nodiscard]] Connection attach(App& app, DrawStage drawStage);
    // The same for a display system's stage (its colour as the background); rendering stops
    // and restarts with the display system's flag. Headless, the frame is drawn only when
    // a picture is read (readStage, readWindow), from the tree as it then is.
    [[nodiscard]] Connection attach(App& app, DisplaySystem& display);

    void setStopped(bool stopped) { m_stopped = stopped; }
    bool stopped() const { return m_stopped; }

    OverlaySpritePtr addOverlay(TexturePtr texture);
    void removeOverlay(const OverlaySpritePtr& sprite);

    // The stage as last drawn, 1024 by 600, opaque, rows top first.
    Bitmap readStage();
    // What the window shows (stage stretched, overlay on top) at the viewport's window size.
    Bitmap readWindow(const Viewport& viewport);
    // The harness `screenshot` command and --screenshot write readWindow as PNG.
    void installScreenshotter(harness::Harness& harness);

    GlPainter& painter() { return *m_painter; }
    const TexturePtr& stageTexture() const { return m_stage; }

private:
    Renderer() = default;
    static bool oneToOne(const Viewport& viewport);
    void drawStageTarget(const DrawStage& drawStage, std::uint32_t clearRgb);
    // Draws the stage framebuffer from the last frame drawn straight into the window.
    void refreshStage();
    // Before a picture is read: the pending frame drawn, the stage framebuffer up to date.
    void prepareRead();
    void compose(int widthPx, int heightPx);
    void drawOverlay();
    void flushPending();

    std::unique_ptr<GlPainter> m_painter;
    TexturePtr m_stage;
    std::vector<OverlaySpritePtr> m_overlay;
    bool m_stopped = false;
    std::function<void()> m_pendingDraw;
    // Set while a picture is read: a pending frame then draws into the stage framebuffer.
    bool m_reading = false;
    DrawStage m_lastDraw;  // while the stage framebuffer lags the window
    std::uint32_t m_lastClear = 0;
};

}  // namespace rt
