// Hints (magnifier, binoculars, magnet), their particle pools and the level's pending work.
#include "game/hiddenobject/HOClass.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/hiddenobject/HOCustomer.h"
#include "game/hiddenobject/Spotlight.h"
#include "game/managers/ScoreManager.h"
#include "game/managers/TutorialManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/utilities/WrapperClass.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Container.h"
#include "runtime/display/Image.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <algorithm>
#include <numbers>

namespace game {
namespace {

// Stagger, flight and circle add up to how long a hint blocks the next one: a magnifier takes 2 +
// 3 = 5 s, and the fourth binoculars particle leaves 1.5 s late, so it ends after about 6.5 s
// unless its item is found earlier.
constexpr double kFlightSeconds = 2, kCircleSeconds = 3, kStepSeconds = 0.5, kLensSeconds = 0.5;
constexpr float kPi = std::numbers::pi_v<float>;

// Never fails: with no asset manager, no "hint_ps" XML or XML that does not parse, it logs a
// warning and returns a default configuration, so both pools can still be built.
rt::ParticleConfig hintConfig() {
    Global& g = Global::getInstance();
    if (g.assetManager)
        if (rt::XmlPtr xml = g.assetManager->getXml("hint_ps"))
            if (auto config = rt::ParticleConfig::parse(xml->root())) return *config;
    rt::Log::warning("HOClass: no particle configuration \"hint_ps\"; hint particles use the defaults");
    return rt::ParticleConfig{};
}

// The lower bound is applied last, so it would win if the two bounds ever crossed.
float clampTo(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

// Configuration and texture are looked up once here and captured by value in both factories, so
// making another particle later needs no asset lookup.
void HOClass::initHintPools() {
    Global& g = Global::getInstance();
    const rt::ParticleConfig config = hintConfig();
    const rt::TexturePtr texture = g.assetManager ? g.assetManager->getTexture("hint_ps_tex") : nullptr;
    // A factory of factories: the flag picks the hint or the found variant, and the inner lambda
    // runs whenever a pool needs a new system. It captures this, so the pools must not outlive the
    // engine.
    auto make = [this, config, texture](bool found) {
        return [this, config, texture, found] {
            auto ps = rt::ParticleSystem::create(config, texture);
            ps->setName(found ? "foundParticle" : "hintParticle");
            if (found) {
                ps->config().emitAngleVariance = 3;
                ps->config().speed = 70;
                ps->config().startColorVariance = rt::ParticleColor::fromRgb(0xFFFFFF, 0);
            }
            // A new system joins the clock and the screen layer at once. The list entry below is
            // what lets disposeHints undo both, whether the system is lent out or idle at that
            // moment.
            rt::AnimationClock::current().add(ps);
            layer().addChild(ps);
            m_particleSystems.push_back(ps);
            return ps;
        };
    };
    auto reset = [](rt::ParticleSystem& ps) { ps.stop(); };
    hintPSPool = std::make_unique<LoanShark<rt::ParticleSystem>>(make(false), reset);
    foundPSPool = std::make_unique<LoanShark<rt::ParticleSystem>>(make(true), reset);
}

// During the second level's dialogue its arrow follows the magnifier to the item, and the
// box moves out of the item's way.
void HOClass::pointTutorialAt(const HOImage& item) {
    Global* g = Global::find();
    TutorialManager* t = g ? g->tutorialManager.get() : nullptr;
    if (!t || t->currentDialogueID != TutorialID::LEVEL_2) return;
    // The item's position is relative to its parent, while the arrow is given global coordinates.
    // An item without a parent keeps its raw position.
    rt::Point at{item.x(), item.y()};
    if (item.parent()) at = item.parent()->localToGlobal(at);
    t->showArrow(at.x, at.y);
    std::weak_ptr<rt::DisplayObject> box = t->container;
    // The box goes to the other half of the screen: an item at y 120 sends it to 450, one at y 300
    // or lower on the screen sends it to 150.
    const float boxY = at.y < 300 ? 450.0f : 150.0f;
    rt::TweenEngine::current().delayedCall(0.01, [box, boxY] {
        if (auto b = box.lock()) b->setY(boxY);
    });
}

bool HOClass::useHint(int type) {
    // showingHint is the lock between hints. It goes up once for each item picked below and comes
    // down in circleComplete, in stopHintParticle or in the magnet's delayed call, so each of
    // those paths must lower it exactly once.
    if (showingHint > 0 || m_disposed || !zoomContainer) return false;
    std::vector<HOImagePtr> candidates;
    for (const auto& slot : customers)
        for (const std::string& name : slot->itemsWanted)
            if (auto it = hoItems.find(name); it != hoItems.end())
                for (const HOImagePtr& item : it->second.items)
                    if (item->custIndex > 0 && !item->found && item->visible()) candidates.push_back(item);
    // Decided before anything is changed, so a refused hint leaves zoom, lens and counter as they
    // were. Visible coins alone do not make a magnet usable; a wanted item is needed.
    if (candidates.empty()) return false;

    // pointAt uses the item's scene coordinates as layer coordinates without converting them, so
    // its path would miss the item in a scene that stayed zoomed.
    scaleBack();
    const TGlobalClass::State& g = TGlobalClass::state();
    rt::TweenEngine& tweens = rt::TweenEngine::current();
    std::weak_ptr<int> alive = m_alive;
    // Binoculars and magnet take up to four items; the loop stops sooner when the candidates run
    // out, so two candidates give two hints.
    const int count = type == 1 ? 1 : 4;
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const int pick = TGlobalClass::RandomRange(0, static_cast<int>(candidates.size()) - 1);
        HOImagePtr item = candidates[static_cast<std::size_t>(pick)];
        // Erasing the pick makes this a draw without replacement: from five candidates the index
        // is drawn from 0 to 4, then from 0 to 3.
        candidates.erase(candidates.begin() + pick);
        revealedItem = item;
        if (count == 1) pointTutorialAt(*item);
        if (count == 1) {
            const float x = item->x(), y = item->y();
            if (options().magicLensMode && zoomContainer->clipRect()) {
                // Centres the window on the item but keeps it in the play area. An item at (250,
                // 50) would want the corner (150, -50) and gets (200, 0); the largest corner,
                // (824, 400), plus the size of 200 ends at (1024, 600).
                const float wx = clampTo(x - magicflashlightSize / 2, 200, 824),
                            wy = clampTo(y - magicflashlightSize / 2, 0, 400);
                std::weak_ptr<rt::Container> scene = zoomContainer;
                // Gives a getter and setter for one edge of the clip rectangle. The setter reads
                // the current rectangle and changes only its own axis, so the x and y tweens do
                // not overwrite each other. The weak pointer turns both into no-ops once the scene
                // is gone.
                auto window = [scene](bool vertical) {
                    return std::pair{[scene, vertical] {
                                         auto c = scene.lock();
                                         if (!c || !c->clipRect()) return 0.f;
                                         return vertical ? c->clipRect()->y : c->clipRect()->x;
                                     },
                                     [scene, vertical](float v) {
                                         auto c = scene.lock();
                                         if (!c || !c->clipRect()) return;
                                         rt::Rect r = *c->clipRect();
                                         (vertical ? r.y : r.x) = v;
                                         c->setClipRect(r);
                                     }};
                };
                auto [getX, setX] = window(false);
                auto [getY, setY] = window(true);
                // Beside the scene's own return to scale 1, so overlapping.
                tweens.to(zoomContainer, kLensSeconds,
                          rt::TweenVars().prop(getX, setX, wx).prop(getY, setY, wy).overlap());
                // The frame is placed by its centre, so its limits are the window's corner limits
                // plus half the size: 200 + 100 = 300 and 824 + 100 = 924 across, 100 and 500
                // down.
                if (lens)
                    tweens.to(
                        lens, kLensSeconds,
                        rt::TweenVars().prop("x", clampTo(x, 300, 924)).prop("y", clampTo(y, 100, 500)).overlap());
            }
            // Torch x counts from 200, hence the subtraction: an item at x 612 puts the torch at
            // 412, one at x 250 gives 50 and is held at 70. The limits keep the centre 70 from
            // each edge of the play area.
            if (options().nightMode && spotFx) {
                std::weak_ptr<Spotlight> spot = spotFx;
                const float size = flashlightSize;
                tweens.to(spotFx, kLensSeconds,
                          rt::TweenVars()
                              .prop(&torchPosition.x, clampTo(x - 200, 70, 754))
                              .prop(&torchPosition.y, clampTo(y, 70, 530))
                              .onUpdate([this, alive, spot, size] {
                                  if (alive.expired()) return;
                                  if (auto s = spot.lock()) s->updateSpot(torchPosition.x, torchPosition.y, size, size);
                              }));
            }
        }
        ++showingHint;
        if (type == 3) {
            std::weak_ptr<HOImage> weak = item;
            // The magnet finds its items one after another, at 0.5, 1.0, 1.5 and 2.0 s, instead of
            // sending particles.
            tweens.delayedCall(
                kStepSeconds + kStepSeconds * i,
                [this, alive, weak] {
                    auto found = weak.lock();
                    // Must come before any use of a member: the lambda holds a plain this, and an
                    // expired token means the engine may no longer exist.
                    if (alive.expired()) return;
                    // Lowered before the checks that follow, so an item the player found in the
                    // meantime still frees its share of the lock.
                    --showingHint;
                    if (!found || found->found || found->disposed()) return;
                    correctClick(*found);
                    if (TGlobalClass::state().arcadeMode && m_screen.scoreManager) {
                        const int modifier = TGlobalClass::getMoneyModifier();
                        payMoney(modifier);
                        showCoinText(found->x(), found->y(), modifier);
                    }
                },
                this);
        } else if (g.EnableHintParticle && hintPSPool) {
            pointAt(item, type, i);
        }
    }
    if (type == 3) {
        // Counts coins across all coin names, so they go at 0, 0.5, 1.0 s and so on without two at
        // once. Coins do not raise showingHint, so a long row of them does not hold back the next
        // hint.
        int k = 0;
        for (const std::string& name : itemCoins) {
            auto it = hoItems.find(name);
            if (it == hoItems.end()) continue;
            for (const HOImagePtr& coin : it->second.items) {
                if (coin->found || !coin->visible()) continue;
                std::weak_ptr<HOImage> weak = coin;
                tweens.delayedCall(
                    kStepSeconds * k++,
                    [this, alive, weak] {
                        auto c = weak.lock();
                        if (!alive.expired() && c && !c->disposed()) correctClick(*c);
                    },
                    this);
            }
        }
    }
    if (auto* gl = Global::find(); gl && gl->_soundAsset)
        gl->_soundAsset->playSFX("hint_sfx_" + std::to_string(TGlobalClass::CosmeticRange(1, 2)));
    WrapperClass::LogEvent("use hint");
    return true;
}

// First leg of a particle hint: borrows a system, starts it at the button and flies its emitter to
// just below the item, where onTweenHintComplete takes over. The caller must have checked that
// hintPSPool exists.
void HOClass::pointAt(const HOImagePtr& item, int type, int i) {
    rt::ParticleSystemPtr ps = hintPSPool->borrowObject();
    layer().addChild(ps);
    // From the button that was pressed, or the corner of the buttons while the panel has none.
    rt::Point from{HINT_X, HINT_Y};
    if (auto button = layer().getChildByName(type == 1 ? "Hint" : "Hint2")) {
        const rt::Rect b = button->getBounds(&layer());
        from = {b.x + b.width / 2, b.y + b.height / 2};
    }
    // Set before start, since a borrowed system may still have its emitter where its last hint
    // ended.
    ps->setEmitterPosition(from.x, from.y);
    ps->start();
    // This link lets stopHintParticle end the hint when the item is found before the particle has
    // finished.
    item->particle = ps;
    const float x = item->x(), y = item->y();
    // Random bends vary the route: the first lies at a height between 213 and 613, the second 200
    // to 400 left of the item.
    const float bendX = HINT_X, bendY = HINT_Y - static_cast<float>(TGlobalClass::CosmeticRange(-100, 300));
    const float nearX = x - static_cast<float>(TGlobalClass::CosmeticRange(200, 400));
    // Approaches from the side of the screen's middle: an item at y 300 is neared from 400, one at
    // y 301 from 201.
    const float nearY = y <= 300 ? y + 100 : y - 100;
    std::weak_ptr<int> alive = m_alive;
    std::weak_ptr<HOImage> weakItem = item;
    std::weak_ptr<rt::ParticleSystem> weakPs = ps;
    // The tween moves the emitter, not the display object, yet is registered on the system so that
    // killTweensOf(ps) can cancel it. The delay holds back only the flight: the fourth system
    // already emits at the button for 1.5 s.
    rt::TweenEngine::current().to(ps, kFlightSeconds,
                                  rt::TweenVars()
                                      .delay(kStepSeconds * i)
                                      .bezierThrough({{bendX, bendY}, {nearX, nearY}, {x, y + item->height()}})
                                      .point(
                                          [weakPs] {
                                              auto p = weakPs.lock();
                                              return p ? rt::Point{p->emitterX(), p->emitterY()} : rt::Point{};
                                          },
                                          [weakPs](rt::Point p) {
                                              if (auto s = weakPs.lock()) s->setEmitterPosition(p.x, p.y);
                                          })
                                      .ease(rt::Ease::linear)
                                      .onComplete([this, alive, weakItem, weakPs] {
                                          auto it = weakItem.lock();
                                          auto p = weakPs.lock();
                                          if (!alive.expired() && it && p) onTweenHintComplete(it, p);
                                      }));
}

// Second leg: the tween moves item->dummy along an ellipse with the item's width and height as
// radii, and circleUpdate copies that point to the emitter. The start angle of pi/2 is the
// flight's end point, so the particle does not jump; subtracting 4 pi makes the two turns.
void HOClass::onTweenHintComplete(const HOImagePtr& item, const rt::ParticleSystemPtr& ps) {
    if (item->disposed()) return;
    std::weak_ptr<int> alive = m_alive;
    std::weak_ptr<HOImage> weakItem = item;
    std::weak_ptr<rt::ParticleSystem> weakPs = ps;
    // Two turns round the item, counter-clockwise on screen, from straight below it.
    item->dummy = {item->x(), item->y() + item->height()};
    rt::TweenEngine::current().to(
        ps, kCircleSeconds,
        rt::TweenVars()
            .circle({item->x(), item->y()}, item->width(), item->height(), kPi / 2, kPi / 2 - 4 * kPi)
            .point(
                [weakItem] {
                    auto i = weakItem.lock();
                    return i ? i->dummy : rt::Point{};
                },
                [weakItem](rt::Point p) {
                    if (auto i = weakItem.lock()) i->dummy = p;
                })
            .ease(rt::Ease::linear)
            .onUpdate([this, alive, weakItem, weakPs] {
                auto i = weakItem.lock();
                auto p = weakPs.lock();
                if (!alive.expired() && i && p) circleUpdate(i, p);
            })
            .onComplete([this, alive, weakItem, weakPs] {
                auto i = weakItem.lock();
                auto p = weakPs.lock();
                if (!p) return;
                // With the engine gone there is no pool to return to and circleComplete cannot be
                // called, so the system is disposed of directly.
                if (alive.expired()) {
                    p->dispose();
                    return;
                }
                if (i) circleComplete(i, p);
            }));
}

void HOClass::circleUpdate(const HOImagePtr& item, const rt::ParticleSystemPtr& ps) {
    ps->setEmitterPosition(item->dummy.x, item->dummy.y);
}

// Normal end of a particle hint, when the circle has run out without the item being found. It
// returns the system and releases this hint's share of the lock.
void HOClass::circleComplete(const HOImagePtr& item, const rt::ParticleSystemPtr& ps) {
    if (!hintPSPool || hintPSPool->disposed()) {
        ps->dispose();
        return;
    }
    ps->stop();
    hintPSPool->returnObject(ps);
    // Cleared only if the item still refers to this system, so a link to a different one is left
    // alone.
    if (item->particle == ps) item->particle.reset();
    --showingHint;
}

// Early end of a hint. An item without a particle returns at once and leaves the count alone, so
// it can be called for any item.
void HOClass::stopHintParticle(HOImage& item) {
    if (!item.particle) return;
    rt::ParticleSystemPtr ps = std::move(item.particle);
    item.particle.reset();
    // Without this the flight or circle would go on to circleComplete, which would return the same
    // system a second time and lower showingHint twice.
    if (auto* e = rt::TweenEngine::find()) e->killTweensOf(ps);
    ps->stop();
    if (hintPSPool) hintPSPool->returnObject(ps);
    --showingHint;
}

void HOClass::startFoundParticle(HOImage& item) {
    if (!TGlobalClass::state().EnableFoundItemParticle || !foundPSPool || foundPSPool->disposed()) return;
    rt::ParticleSystemPtr ps = foundPSPool->borrowObject();
    layer().addChild(ps);
    // The item can still sit in a scene with its own scale and offset, so its pivot goes through
    // global coordinates to reach the layer's.
    const rt::Point at = item.localToGlobal({item.pivotX(), item.pivotY()});
    const rt::Point local = layer().globalToLocal(at);
    ps->setEmitterPosition(local.x, local.y);
    ps->start();
    item.foundParticle = ps;
}

// Takes the item's x and y directly as layer coordinates, unlike startFoundParticle, so it is
// right only while the item's parent shares the layer's coordinate system.
void HOClass::onTweenCorrectUpdate(const HOImagePtr& item) {
    if (item->foundParticle) item->foundParticle->setEmitterPosition(item->x(), item->y());
}

// A second call finds the field empty and does nothing, so a system is not returned twice. There
// are no tweens to cancel here, because this particle is moved by onTweenCorrectUpdate.
void HOClass::releaseFoundParticle(HOImage& item) {
    if (!item.foundParticle) return;
    rt::ParticleSystemPtr ps = std::move(item.foundParticle);
    item.foundParticle.reset();
    ps->stop();
    if (foundPSPool) foundPSPool->returnObject(ps);
}

// Tweens go first, so that their callbacks do not reach particles being disposed of, then the
// systems, then the pools. Tween engine and clock are each optional here, and a repeated call
// finds the fields already empty.
void HOClass::disposeHints() {
    rt::TweenEngine* tweens = rt::TweenEngine::find();
    rt::AnimationClock* clock = rt::AnimationClock::find();
    if (tweens) {
        // Tweens of the scene, the lens, the torch and the items that outlive their targets'
        // removal until their next step; none of them may run after the level.
        if (zoomContainer) tweens->killTweensOf(zoomContainer);
        if (lens) tweens->killTweensOf(lens);
        if (flashLightBG) tweens->killTweensOf(flashLightBG);
        if (foundText) tweens->killTweensOf(foundText);
        if (whiteQuad) tweens->killTweensOf(whiteQuad);
        for (const HOImagePtr& image : m_images) tweens->killTweensOf(image);
    }
    // Goes through the list rather than the pools, since systems still lent to items have to leave
    // the clock and the layer too.
    for (const rt::ParticleSystemPtr& ps : m_particleSystems) {
        if (tweens) tweens->killTweensOf(ps);
        if (clock) clock->remove(ps.get());
        ps->removeFromParent();
        ps->dispose();
    }
    m_particleSystems.clear();
    if (hintPSPool) hintPSPool->dispose();
    if (foundPSPool) foundPSPool->dispose();
    // The other particle methods test these pointers, so a call that comes after disposal skips
    // the pool.
    hintPSPool.reset();
    foundPSPool.reset();
    revealedItem.reset();
    // The completions that would have lowered the count were cancelled above, so it is set to zero
    // directly.
    showingHint = 0;
    if (spotFx) {
        spotFx->removeFromParent();
        spotFx->dispose();
        spotFx.reset();
    }
}

}  // namespace game
