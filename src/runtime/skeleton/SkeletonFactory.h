#pragma once

#include "runtime/display/AnimationClock.h"
#include "runtime/skeleton/Armature.h"
#include "runtime/skeleton/SkeletonData.h"

#include <map>
#include <string>
#include <string_view>

namespace rt {

// Keeps skeleton data and texture atlases under names and builds armatures from them. It
// also owns the one skeleton clock every armature of the game runs on: the caller adds each
// armature it builds and ticks the clock (by real time, once a frame).
class SkeletonFactory {
public:
    SkeletonFactory() = default;
    SkeletonFactory(const SkeletonFactory&) = delete;
    SkeletonFactory& operator=(const SkeletonFactory&) = delete;

    // Adding under a name already used replaces it (armatures already built keep theirs).
    void addSkeletonData(SkeletonDataPtr data, const std::string& name);
    void addTextureAtlas(TextureAtlasPtr atlas, const std::string& name);
    void removeSkeletonData(const std::string& name);
    void removeTextureAtlas(const std::string& name);
    SkeletonDataPtr skeletonData(std::string_view name) const;
    TextureAtlasPtr textureAtlas(std::string_view name) const;

    // The armature `armatureName` of the skeleton data `skeletonName` with the atlas
    // `atlasName`. An empty skeleton name searches every skeleton; an empty atlas name takes
    // the atlas of the skeleton's name. Null (and a log line) when either is unknown. The
    // armature stands in its rest pose until it plays; it is not on the clock yet.
    ArmaturePtr buildArmature(std::string_view armatureName, std::string_view skeletonName = {},
                              std::string_view atlasName = {}) const;

    AnimationClock& clock() { return m_clock; }

private:
    std::map<std::string, SkeletonDataPtr, std::less<>> m_skeletons;
    std::map<std::string, TextureAtlasPtr, std::less<>> m_atlases;
    AnimationClock m_clock;
};

}  // namespace rt
