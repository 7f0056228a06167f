#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Image;
class ParticleSystem;
class Tween;
}  // namespace rt

namespace game {

class HOClass;

// The ambient effects of a scene: a slowly pulsing light in three scenes, fires in four, and
// the Castle Gate's fence in front of its fires. They live in the engine's zoom container,
// above the items, and take no touches. Made by the hidden-object screen right after the
// engine, disposed when the screen is killed.
class HOEffect {
public:
    static constexpr std::array<float, 6> PARTICLE_X{476, 518, 460, 550, 807, 328};
    static constexpr std::array<float, 6> PARTICLE_Y{166, 200, 227, 275, 294, 262};
    static const std::array<std::string, 3> LIGHTING_LATAR;

    // Builds the effects of the play of `sceneId` under the engine's modes. The fires of
    // "Wizard Desk" and "Castle Gate" and the fence go into the zoom container here; the
    // screen adds `light` and `particle`.
    HOEffect(HOClass& engine, int sceneId);
    ~HOEffect();
    HOEffect(const HOEffect&) = delete;
    HOEffect& operator=(const HOEffect&) = delete;

    // Removes every effect; the fence goes with the zoom container.
    void dispose();

    std::string latar;
    std::shared_ptr<rt::Image> light;
    std::shared_ptr<rt::Tween> lightTween;
    std::shared_ptr<rt::ParticleSystem> particle;
    std::vector<std::shared_ptr<rt::ParticleSystem>> particleAr;
    // Castle Gate only; owned by the zoom container.
    std::shared_ptr<rt::Image> fence;

private:
    static float getParticleEmitterX(const std::string& name);
    static float getParticleEmitterY(const std::string& name);
    std::shared_ptr<rt::ParticleSystem> makeFire(float x, float y, bool mirrored);
};

}  // namespace game
