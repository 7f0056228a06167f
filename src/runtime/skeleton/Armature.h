#pragma once

#include "runtime/display/Animatable.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/skeleton/SkeletonData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Armature;
class Texture;
class TextureAtlas;
using ArmaturePtr = std::shared_ptr<Armature>;
using TextureAtlasPtr = std::shared_ptr<TextureAtlas>;

// One skeleton on the display list: its bones posed by a named animation, its slots drawn as
// atlas images. It moves only while a clock advances it (the factory's shared skeleton clock,
// which the caller ticks). Made by SkeletonFactory::buildArmature. Touch: the box of its slots.
class Armature : public DisplayObject, public Animatable {
public:
    // Shown per slot, after the animation (tests and the tree dump).
    struct SlotState {
        bool visible = true;
        std::uint32_t color = 0xFFFFFF;
        float alpha = 1;
    };

    // Null when `data` has no armature of that name. Slots whose image the atlas lacks draw nothing.
    static ArmaturePtr create(SkeletonDataPtr data, std::string_view armatureName, TextureAtlasPtr atlas);

    const std::string& armatureName() const { return m_def->name; }
    bool hasAnimation(std::string_view name) const { return m_def->animation(name) != nullptr; }
    std::vector<std::string> animationNames() const;

    // Plays the animation from its start (looping, or once and then holding its last pose).
    // An unknown name changes nothing and returns false (with a log line).
    bool play(std::string_view animation, bool loop = true);
    // The same, blending from the pose shown now into the new animation over `seconds`.
    bool crossfade(std::string_view animation, double seconds, bool loop = true);
    // Holds the pose shown now.
    void stop();
    bool isPlaying() const { return m_playing; }
    // The animation playing or last played ("" before the first play).
    std::string currentAnimation() const { return m_anim ? m_anim->name : std::string(); }
    // Seconds into the current run of it.
    double animationTime() const { return m_time; }

    // A bone's transform into the armature's own space; nullopt for an unknown bone.
    std::optional<Matrix> boneTransform(std::string_view bone) const;
    std::optional<SlotState> slotState(std::string_view slot) const;

    void advanceTime(double seconds) override;
    bool animationDone() const override { return disposed(); }
    Rect getBounds(const DisplayObject* targetSpace) const override;

protected:
    Armature(SkeletonDataPtr data, const SkeletonData::Armature& def, TextureAtlasPtr atlas);
    void render(Painter& painter, const RenderState& state) override;
    void onDispose() override;

private:
    struct Pose {
        std::vector<BoneTransform> bones;  // offsets from rest
        std::vector<SlotState> slots;
    };
    bool begin(std::string_view animation, bool loop);
    // The animation's pose at time t.
    void sample(const SkeletonData::Animation* anim, double t, Pose& out) const;
    // Poses the bones and slots for the current time (and fade).
    void update();
    // Each slot's image rectangle (image units) and transform into the armature's space.
    Matrix slotMatrix(std::size_t slot) const;
    Rect slotRect(std::size_t slot) const;

    SkeletonDataPtr m_data;  // keeps m_def alive
    const SkeletonData::Armature* m_def;
    TextureAtlasPtr m_atlas;
    std::vector<std::shared_ptr<Texture>> m_textures;  // per slot, null when missing
    const SkeletonData::Animation* m_anim = nullptr;
    double m_time = 0;
    bool m_loop = true;
    bool m_playing = false;
    Pose m_pose;      // shown now
    Pose m_fadeFrom;  // the pose the crossfade starts from
    double m_fadeTime = 0, m_fadeLength = 0;
    std::vector<Matrix> m_world;  // per bone, into the armature's space
};

}  // namespace rt
