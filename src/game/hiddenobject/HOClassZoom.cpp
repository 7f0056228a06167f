// Zoom and pan of the scene container, the magic lens and the night torch.
#include "game/hiddenobject/HOClass.h"

#include "game/QuestID.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/cImage.h"
#include "game/hiddenobject/Spotlight.h"
#include "game/managers/QuestManager.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/display/Container.h"
#include "runtime/display/Image.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kMinScale = 1, kMaxScale = 1.5f;
// The play area runs from x 200 to 1024 and from y 0 to 600. Its width of 824 is also the torch
// overlay's width, so the two must change together.
constexpr float kAreaLeft = 200, kAreaRight = 1024, kAreaBottom = 600;
constexpr float kTorchWidth = 824, kTorchHeight = 600;
constexpr float kScrollMargin = 100, kTorchMargin = 70;
constexpr double kScaleBackSeconds = 0.2;

float distance(const rt::Point& a, const rt::Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
rt::Point midpoint(const rt::Point& a, const rt::Point& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
// Lower bound first, like the play area's rules read; an upside-down range gives its lower end.
float clampTo(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

void HOClass::initZoom() {
    // Starting from 1 lets the first pinch outwards count as a zoom when a finger is lifted.
    lastZoomScale = 1;
    onScaleBack = false;
    m_links.push_back(
        zoomContainer->on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) { zoomEvent(e); }));
}

void HOClass::initNight() {
    TPlayerData::State& p = TPlayerData::state();
    flashlightSize = p.betterFlashlight ? 300 : 200;
    // The better flashlight is used up by a single level: its size is taken first, then the flag
    // is cleared and saved.
    if (p.betterFlashlight) {
        p.betterFlashlight = false;
        TPlayerData::saveVariable(&TPlayerData::State::betterFlashlight);
    }
    // Measured inside the overlay, not the screen. The middle is (412, 300), and the overlay
    // itself is shifted right by 200 to lie over the play area.
    torchPosition = {kTorchWidth / 2, kTorchHeight / 2};
    Global& g = Global::getInstance();
    rt::TexturePtr oval = g.assetManager ? g.assetManager->getTexture("oval") : nullptr;
    spotFx = Spotlight::create(kTorchWidth, kTorchHeight, oval);
    spotFx->create(0.85f, 0x000000);
    spotFx->setX(kAreaLeft);
    layer().addChild(spotFx);
    spotFx->updateSpot(torchPosition.x, torchPosition.y, flashlightSize, flashlightSize);
}

// Gives the background's rectangle in the space of the scene's parent, where the container's x and
// y are also measured. The edge tests in pinch, pan and dragTorch rely on that shared space.
rt::Rect HOClass::backgroundOnScreen() const {
    const rt::Container* space = zoomContainer->parent();
    if (_background) return _background->getBounds(space);
    // No background image: the play area it would cover.
    const float s = zoomContainer->scaleX();
    // A point maps as (point - pivot) * scale + position. With a width of 824, scale 1.5 and both
    // pivot and x at 1024, the left edge 200 lands at -212 and the width becomes 1236, so the
    // right edge stays at 1024.
    const float left = kAreaRight - _backgroundWidth;
    return {(left - zoomContainer->pivotX()) * s + zoomContainer->x(),
            (0 - zoomContainer->pivotY()) * s + zoomContainer->y(), _backgroundWidth * s, kAreaBottom * s};
}

rt::Rect HOClass::lensWindowOnScreen() const {
    // The clip rectangle is kept in the scene's own units and needs the same mapping as the
    // background. With pivot and position 0 and scale 1.5, a window at x 300 and 200 wide appears
    // at 450 and 300 wide. No clip gives an empty rectangle.
    const rt::Rect w = zoomContainer->clipRect().value_or(rt::Rect{});
    const float s = zoomContainer->scaleX();
    return {(w.x - zoomContainer->pivotX()) * s + zoomContainer->x(),
            (w.y - zoomContainer->pivotY()) * s + zoomContainer->y(), w.width * s, w.height * s};
}

void HOClass::zoomEvent(rt::TouchEvent& event) {
    // Touches do nothing to the view while a hint is showing or in difference mode.
    if (!zoomContainer || showingHint > 0 || options().differenceMode) return;
    rt::Container& c = *zoomContainer;
    const rt::Container* space = c.parent();
    // Converts to the parent's space, which stays fixed while the scene scales. Coordinates inside
    // the scene would shift with each change made here.
    auto at = [space](float x, float y) { return space ? space->globalToLocal({x, y}) : rt::Point{x, y}; };

    // The touches on the scene; a finger that did not change in this event stands where it is.
    struct Finger {
        rt::Point now, before;
        rt::TouchPhase phase;
    };
    std::vector<Finger> fingers;
    int began = 0, moved = 0, ended = 0;
    for (const rt::Touch& t : event.touches()) {
        if (t.phase == rt::TouchPhase::Hover || !t.isTouching(&c)) continue;
        const rt::Point now = at(t.globalX, t.globalY);
        // A finger that did not move gets equal points, so in a pinch it acts as the fixed end.
        const rt::Point before = t.phase == rt::TouchPhase::Moved ? at(t.previousGlobalX, t.previousGlobalY) : now;
        fingers.push_back({now, before, t.phase});
        began += t.phase == rt::TouchPhase::Began;
        moved += t.phase == rt::TouchPhase::Moved;
        ended += t.phase == rt::TouchPhase::Ended;
    }
    const HOOptions& o = options();

    // Offsets are taken only when exactly one finger lands in the event, which also guarantees
    // that the search below finds it.
    if (began == 1) {
        const Finger& f = *std::find_if(fingers.begin(), fingers.end(),
                                        [](const Finger& x) { return x.phase == rt::TouchPhase::Began; });
        beganLocX = f.now.x;
        beganLocY = f.now.y;
        if (o.magicLensMode) {
            const rt::Rect w = c.clipRect().value_or(rt::Rect{});
            // Keeps the lens from jumping to the finger. With a 200 wide lens at x 500, a touch at
            // 630 stores 30; moving to 700 then puts the lens at 700 - 100 - 30 = 570, the same 70
            // further on.
            touchOffsetX = static_cast<int>(f.now.x - (w.x + magicflashlightSize / 2));
            touchOffsetY = static_cast<int>(f.now.y - (w.y + magicflashlightSize / 2));
        }
        if (o.nightMode) {
            // The finger is in the parent's space and the torch in the overlay's, and this
            // difference absorbs the shift. Torch 412 and finger 640 store 228, so a finger at 690
            // gives 462.
            torchTouchOffsetX = static_cast<int>(f.now.x - torchPosition.x);
            torchTouchOffsetY = static_cast<int>(f.now.y - torchPosition.y);
        }
    }

    // Fingers still down; with two of them any move is a pinch, with one a drag.
    std::vector<const Finger*> down;
    // Fingers that have just landed or lifted are left out, so a second finger joins a pinch from
    // the next event on. Three or more fingers down move nothing.
    for (const Finger& f : fingers)
        if (f.phase == rt::TouchPhase::Moved || f.phase == rt::TouchPhase::Stationary) down.push_back(&f);
    bool movedScene = false;
    // Moves are ignored while scaleBack is running, since they would fight its tween over the same
    // scale and position.
    if (moved > 0 && !onScaleBack) {
        if (down.size() == 2) {
            pinch(down[0]->now, down[1]->now, down[0]->before, down[1]->before);
            movedScene = true;
        } else if (down.size() == 1) {
            const Finger& f = *down[0];
            if (o.nightMode)
                dragTorch(f.now);
            else if (o.magicLensMode)
                dragLens(f.now);
            else
                pan({f.now.x - f.before.x, f.now.y - f.before.y});
            movedScene = true;
        }
    }

    if (ended > 0) {
        // The scale is compared with the one at the previous lift. Going from 1 to 1.2 counts
        // once; going back to 1.1 does not count but becomes the new mark.
        if (c.scaleX() > lastZoomScale)
            if (auto* g = Global::find(); g && g->questManager)
                g->questManager->changeCounter(QuestID::ZOOM_IN, 1, false);
        lastZoomScale = c.scaleX();
    }

    // Done after the move, so the lens's background copy takes the scene's final scale and place
    // and the two pictures stay aligned.
    if (movedScene && o.magicLensMode && flashLightBG) {
        const rt::Rect bg = backgroundOnScreen();
        flashLightBG->setScale(c.scaleX());
        flashLightBG->setPosition(bg.x, bg.y);
    }
}

void HOClass::pinch(const rt::Point& a, const rt::Point& b, const rt::Point& pa, const rt::Point& pb) {
    rt::Container& c = *zoomContainer;
    // The negated test below also turns away a distance that is not a number, which a plain "less
    // than" would let through.
    const float before = distance(pa, pb);
    // Fingers that stood on one point give no factor: the change is skipped.
    if (!(before > 1e-4f)) return;
    const float factor = distance(a, b) / before;
    if (!std::isfinite(factor)) return;
    // Fingers going from 200 to 260 apart give a factor of 1.3. At scale 1.2 that would make 1.56,
    // which is held at 1.5.
    const float s = clampTo(c.scaleX() * factor, kMinScale, kMaxScale);
    c.setScale(s);
    // The scene stays under the fingers: the old midpoint, in the scene's units at the new
    // scale, goes where the fingers are now.
    const rt::Point m0 = midpoint(pa, pb), m1 = midpoint(a, b);
    // Reads the container's old position and pivot, so it must come before setPosition overwrites
    // them.
    c.setPivot((m0.x - c.x()) / s + c.pivotX(), (m0.y - c.y()) / s + c.pivotY());
    c.setPosition(m1.x, m1.y);

    const rt::Rect bg = backgroundOnScreen();
    const float left = kAreaRight - _backgroundWidth;
    // When a gap opens at an edge, pivot and position are both put on that edge, which then maps
    // to itself at any scale. With a width of 824 at scale 1.2, pinning the right side gives a
    // background from 35.2 to 1024.
    if (bg.x > left) {
        c.setPivotX(left), c.setX(left);
    } else if (bg.x + bg.width < kAreaRight) {
        c.setPivotX(kAreaRight), c.setX(kAreaRight);
    }
    if (bg.y > 0) {
        c.setPivotY(0), c.setY(0);
    } else if (bg.y + bg.height < kAreaBottom) {
        c.setPivotY(kAreaBottom), c.setY(kAreaBottom);
    }

    if (options().magicLensMode) {
        // May shift the scene, so the frame is placed afterwards from the final position.
        keepLensInside();
        placeLensFrame();
    }
    if (options().nightMode && spotFx) {
        // The margin grows with the zoom: at 1.5 it is 150, which holds the light between 150 and
        // 674 across.
        const float m = kScrollMargin * s;
        torchPosition = {clampTo(spotFx->spotX(), m, kTorchWidth - m), clampTo(spotFx->spotY(), m, kTorchHeight - m)};
        redrawTorch();
    }
}

void HOClass::dragTorch(const rt::Point& finger) {
    rt::Container& c = *zoomContainer;
    const float s = c.scaleX();
    const float tx = finger.x - static_cast<float>(torchTouchOffsetX);
    const float ty = finger.y - static_cast<float>(torchTouchOffsetY);
    // Within this margin of an edge, the light scrolls the scene by its overshoot, but no further
    // than the background reaches. At scale 1.5 the right limit is 674; a light at 700 overshoots
    // by 26, and a background ending at 1040 allows only 16.
    const float m = kScrollMargin * s;
    const rt::Rect bg = backgroundOnScreen();
    const float right = bg.x + bg.width, bottom = bg.y + bg.height;
    // The light pushed against an edge scrolls a zoomed scene.
    if (tx > kTorchWidth - m && right > kAreaRight)
        c.setX(c.x() - std::min(tx - (kTorchWidth - m), right - kAreaRight));
    if (ty > kTorchHeight - m && bottom > kAreaBottom)
        c.setY(c.y() - std::min(ty - (kTorchHeight - m), bottom - kAreaBottom));
    if (tx < m && bg.x < kAreaLeft) c.setX(c.x() + std::min(m - tx, kAreaLeft - bg.x));
    if (ty < m && bg.y < 0) c.setY(c.y() + std::min(m - ty, -bg.y));
    // Smaller than the scroll margin, 105 against 150 at scale 1.5, so the light can rest inside
    // the scrolling zone and each further move event keeps scrolling.
    const float e = kTorchMargin * s;
    torchPosition = {clampTo(tx, e, kTorchWidth - e), clampTo(ty, e, kTorchHeight - e)};
    redrawTorch();
}

void HOClass::redrawTorch() {
    if (!spotFx) return;
    // The light grows with the scene, so it shows the same part of it at any zoom: size 200
    // becomes 300 at scale 1.5.
    const float size = flashlightSize * (zoomContainer ? zoomContainer->scaleX() : 1);
    spotFx->updateSpot(torchPosition.x, torchPosition.y, size, size);
}

void HOClass::dragLens(const rt::Point& finger) {
    rt::Container& c = *zoomContainer;
    const float half = magicflashlightSize / 2;
    const float x =
        clampTo(finger.x - half - static_cast<float>(touchOffsetX), kAreaLeft, kAreaRight - magicflashlightSize);
    const float y = clampTo(finger.y - half - static_cast<float>(touchOffsetY), 0, kAreaBottom - magicflashlightSize);
    // The clip is set first, because keepLensInside and placeLensFrame both read it back through
    // lensWindowOnScreen.
    c.setClipRect(rt::Rect{x, y, magicflashlightSize, magicflashlightSize});
    keepLensInside();
    placeLensFrame();
}

// Moves the scene and leaves the clip as it is. With pivot and position 0, a clip from 824 to 1024
// at scale 1.5 ends at 1536 on screen, so the scene shifts left by 512.
void HOClass::keepLensInside() {
    rt::Container& c = *zoomContainer;
    const rt::Rect w = lensWindowOnScreen();
    if (w.x + w.width > kAreaRight)
        c.setX(c.x() - (w.x + w.width - kAreaRight));
    else if (w.x < kAreaLeft)
        c.setX(c.x() + (kAreaLeft - w.x));
    if (w.y + w.height > kAreaBottom)
        c.setY(c.y() - (w.y + w.height - kAreaBottom));
    else if (w.y < 0)
        c.setY(c.y() - w.y);
}

void HOClass::placeLensFrame() {
    if (!lens) return;
    const float s = zoomContainer->scaleX();
    const rt::Rect w = lensWindowOnScreen();
    lens->setScale(s);
    // The frame is positioned by its centre, so half the lens size is added after scaling.
    lens->setPosition(w.x + magicflashlightSize / 2 * s, w.y + magicflashlightSize / 2 * s);
}

// Each axis is moved, tested and, if it would uncover an edge, put back on its own. A diagonal
// drag against one side therefore still slides along it. A step that goes too far is undone whole,
// not shortened.
void HOClass::pan(const rt::Point& delta) {
    rt::Container& c = *zoomContainer;
    c.setX(c.x() + delta.x);
    rt::Rect bg = backgroundOnScreen();
    if (bg.x > kAreaLeft || bg.x + bg.width < kAreaRight) c.setX(c.x() - delta.x);
    c.setY(c.y() + delta.y);
    bg = backgroundOnScreen();
    if (bg.y > 0 || bg.y + bg.height < kAreaBottom) c.setY(c.y() - delta.y);
}

void HOClass::scaleBack() {
    // At scale 1 there is nothing to undo, and onScaleBack must not be raised without a tween that
    // lowers it again.
    if (!zoomContainer || zoomContainer->scaleX() <= 1) return;
    rt::TweenEngine& tweens = rt::TweenEngine::current();
    onScaleBack = true;
    std::weak_ptr<int> alive = m_alive;
    // Position goes to the pivot's value because at scale 1 equal pivot and position cancel out,
    // and each point of the scene is back at its own coordinates. The pivot can then stay where
    // the last pinch left it.
    tweens.to(zoomContainer, kScaleBackSeconds,
              rt::TweenVars()
                  .prop("scaleX", 1)
                  .prop("scaleY", 1)
                  .prop("x", zoomContainer->pivotX())
                  .prop("y", zoomContainer->pivotY())
                  .ease(rt::Ease::linear)
                  .onComplete([this, alive] {
                      if (!alive.expired()) onScaleBack = false;
                  }));
    if (options().magicLensMode) {
        if (flashLightBG)
            tweens.to(flashLightBG, kScaleBackSeconds,
                      rt::TweenVars()
                          .prop("scaleX", 1)
                          .prop("scaleY", 1)
                          .prop("x", kAreaLeft)
                          .prop("y", 0)
                          .ease(rt::Ease::linear));
        if (lens) {
            // The window lies at its own place once the scene is back at scale 1.
            const rt::Rect w = zoomContainer->clipRect().value_or(rt::Rect{});
            const float half = magicflashlightSize / 2;
            tweens.to(lens, kScaleBackSeconds,
                      rt::TweenVars()
                          .prop("scaleX", 1)
                          .prop("scaleY", 1)
                          .prop("x", w.x + half)
                          .prop("y", w.y + half)
                          .ease(rt::Ease::linear));
        }
    }
    // The light is not tweened: it takes its unscaled size at once and stays where it is.
    if (options().nightMode && spotFx)
        spotFx->updateSpot(torchPosition.x, torchPosition.y, flashlightSize, flashlightSize);
}

}  // namespace game
