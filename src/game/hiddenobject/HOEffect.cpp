/*
 * Builds a scene's ambient light, fires and fence once, in the constructor, and takes them down in
 * dispose(), which the destructor also runs. The scene name decides which effects exist, and the
 * engine's modes can suppress them, in which case the pointers stay empty. Every fire comes from
 * makeFire() with the same parsed configuration, which the constructor then adjusts per scene. The
 * constructor gives the grouped fires and the fence to the zoom container, but leaves the light
 * and the single fire without a parent.
 */
#include "game/hiddenobject/HOEffect.h"

#include "game/ExtrasID.h"
#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/hiddenobject/HOClass.h"
#include "game/screens/HiddenObjectScreen.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Container.h"
#include "runtime/display/Image.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <algorithm>

namespace game {
namespace {

// Mirrored scenes flip about the play area's centre line.
constexpr float kMirrorAxis = 612;
// Reflects x about the axis: 834 becomes 2 * 612 - 834 = 390, and 612 stays where it is.
float mirrorX(float x, bool mirrored) { return mirrored ? 2 * kMirrorAxis - x : x; }

struct Light {
    const char* scene;
    float x, y;
};
// Every name in LIGHTING_LATAR needs a row here, because the constructor uses the row it looks up
// without testing for the end.
constexpr Light kLights[] = {{"Gazebo", 834, 225}, {"Wizard Room", 497.5f, 362.5f}, {"Secret Garden", 703, 123.5f}};
constexpr double kPulseSeconds = 3;

}  // namespace

const std::array<std::string, 3> HOEffect::LIGHTING_LATAR{"Gazebo", "Wizard Room", "Secret Garden"};

float HOEffect::getParticleEmitterX(const std::string& name) {
    return name == "Storage Room" ? 470.f : name == "Queen Desk" ? 220.f : 0.f;
}

float HOEffect::getParticleEmitterY(const std::string& name) {
    return name == "Storage Room" ? 110.f : name == "Queen Desk" ? 312.f : 0.f;
}

HOEffect::HOEffect(HOClass& engine, int sceneId) {
    if (TGlobalClass::state().HOGameMode == ExtrasID::DIFFERENCE_MODE) return;
    // A negative id turns into a huge unsigned value, so the one range test below rejects it too.
    const auto s = static_cast<std::size_t>(sceneId);
    if (s >= HiddenObjectScreen::latarAr.size()) return;
    latar = HiddenObjectScreen::latarAr[s];
    const HOOptions& o = HOClass::options();
    // The scene name is already stored at this point, so latar is set even when these modes leave
    // the scene without effects.
    if (o.nightMode || o.clueSearchMode) return;
    const bool mirrored = o.mirrorObjects;

    if (std::find(LIGHTING_LATAR.begin(), LIGHTING_LATAR.end(), latar) != LIGHTING_LATAR.end() && engine.itemsAtlas) {
        if (rt::TexturePtr t = engine.itemsAtlas->getTexture("lighting,shade")) {
            const Light* l =
                std::find_if(std::begin(kLights), std::end(kLights), [&](const Light& x) { return latar == x.scene; });
            light = rt::Image::create(t);
            light->setName("light");
            // With the pivot in the middle, the position below is the light's centre and the -1
            // scale flips it in place.
            light->setPivot(light->imageWidth() / 2, light->imageHeight() / 2);
            light->setTouchable(false);
            light->setPosition(mirrorX(l->x, mirrored), l->y);
            if (mirrored) light->setScaleX(-1);
            // Out in 3 s, back in 3 s, for as long as the level runs.
            lightTween = rt::TweenEngine::current().to(
                light, kPulseSeconds, rt::TweenVars().prop("alpha", 0).ease(rt::Ease::linear).repeat(-1).yoyo());
        }
    }

    rt::Container* scene = engine.zoomContainer.get();
    // These scenes have one fire, kept in particle and not in particleAr.
    if (latar == "Storage Room" || latar == "Queen Desk") {
        particle = makeFire(getParticleEmitterX(latar), getParticleEmitterY(latar), mirrored);
        if (particle) {
            rt::ParticleConfig& c = particle->config();
            c.sourceVarianceX = c.sourceVarianceY = 3;
            if (latar == "Storage Room") {
                c.sourceVarianceX = c.sourceVarianceY = 10;
                c.startSize = 20;
            }
        }
    } else if (latar == "Wizard Desk" || latar == "Castle Gate") {
        // The position arrays hold two groups of three: indices 0 to 2 for Wizard Desk, 3 to 5 for
        // Castle Gate.
        const std::size_t first = latar == "Wizard Desk" ? 0 : 3;
        for (std::size_t i = first; i < first + 3; ++i) {
            auto fire = makeFire(PARTICLE_X[i], PARTICLE_Y[i], mirrored);
            if (!fire) break;
            if (scene) scene->addChild(fire);
            particleAr.push_back(fire);
        }
        // The tuning below indexes all three fires, so it is skipped if makeFire() failed part
        // way.
        if (particleAr.size() == 3) {
            if (latar == "Wizard Desk") {
                particleAr[1]->config().sourceVarianceX = particleAr[1]->config().sourceVarianceY = 5;
            } else {
                for (std::size_t i = 0; i < 2; ++i) {
                    particleAr[i]->config().sourceVarianceX = particleAr[i]->config().sourceVarianceY = 5;
                    particleAr[i]->config().startSize = 15;
                }
                // Index 5 of the position arrays, at (328, 262), or x = 896 when mirrored.
                rt::ParticleConfig& big = particleAr[2]->config();
                big.sourceVarianceX = 13;
                big.sourceVarianceY = 43;
                big.startSize = 70;
                big.maxParticles = 70;
            }
        }
        if (latar == "Castle Gate" && engine.itemsAtlas) {
            if (rt::TexturePtr t = engine.itemsAtlas->getTexture("pagar,bg")) {
                fence = rt::Image::create(t);
                fence->setName("pagar");
                fence->setTouchable(false);
                // No pivot is set on the fence, so the mirrored x is its reflected edge, 2 * 612 -
                // 288 = 936, from which the flipped picture extends to the left.
                fence->setPosition(mirrored ? 936.f : 288.f, 226);
                if (mirrored) fence->setScaleX(-1);
                // Above the fires, which burn behind it.
                if (scene) scene->addChild(fence);
            }
        }
    }
}

HOEffect::~HOEffect() { dispose(); }

// Returns a running fire that has no parent yet, or null when the configuration is missing or does
// not parse. Callers must test for null before tuning it.
std::shared_ptr<rt::ParticleSystem> HOEffect::makeFire(float x, float y, bool mirrored) {
    Global& g = Global::getInstance();
    rt::XmlPtr xml = g.assetManager ? g.assetManager->getXml("api") : nullptr;
    std::optional<rt::ParticleConfig> config = xml ? rt::ParticleConfig::parse(xml->root()) : std::nullopt;
    if (!config) {
        rt::Log::warning("HOEffect: no particle configuration \"api\"; " + latar + " burns without fire");
        return nullptr;
    }
    // A configuration exists only if the asset manager did, so the manager needs no second test
    // here.
    auto fire = rt::ParticleSystem::create(*config, g.assetManager->getTexture("circle_tex"));
    fire->setName("fire");
    fire->setEmitterPosition(mirrorX(x, mirrored), y);
    // The clock registration is separate from the display tree, so dispose() has to undo both.
    rt::AnimationClock::current().add(fire);
    fire->start();
    return fire;
}

// Each pointer is reset once its effect is gone, so a second call, such as the destructor's after
// an explicit dispose, finds nothing to do.
void HOEffect::dispose() {
    if (lightTween) {
        // The pulse repeats without end, so it has to be killed before its target is disposed.
        if (auto* e = rt::TweenEngine::find(); e && light) e->killTweensOf(light);
        lightTween.reset();
    }
    if (light) {
        light->removeFromParent();
        light->dispose();
        light.reset();
    }
    auto drop = [](std::shared_ptr<rt::ParticleSystem>& fire) {
        if (!fire) return;
        // The clock is given the raw pointer, so this must come before the reset below.
        if (auto* clock = rt::AnimationClock::find()) clock->remove(fire.get());
        fire->removeFromParent();
        fire->dispose();
        fire.reset();
    };
    drop(particle);
    for (auto& fire : particleAr) drop(fire);
    particleAr.clear();
    fence.reset();
}

}  // namespace game
