/*
 * Keeps skeleton data and texture atlases under names and builds armatures from matching pairs.
 * Both must be registered before buildArmature is called, which logs a warning and returns null
 * when either is missing. Ownership is shared, so removing or replacing an entry affects later
 * builds but not armatures already made.
 */
#include "runtime/skeleton/SkeletonFactory.h"

#include "runtime/core/Log.h"

namespace rt {

void SkeletonFactory::addSkeletonData(SkeletonDataPtr data, const std::string& name) {
    if (!data) return;
    // A name already in use is overwritten.
    m_skeletons[name] = std::move(data);
}

void SkeletonFactory::addTextureAtlas(TextureAtlasPtr atlas, const std::string& name) {
    if (!atlas) return;
    m_atlases[name] = std::move(atlas);
}

void SkeletonFactory::removeSkeletonData(const std::string& name) { m_skeletons.erase(name); }

void SkeletonFactory::removeTextureAtlas(const std::string& name) { m_atlases.erase(name); }

SkeletonDataPtr SkeletonFactory::skeletonData(std::string_view name) const {
    auto it = m_skeletons.find(name);
    return it == m_skeletons.end() ? nullptr : it->second;
}

TextureAtlasPtr SkeletonFactory::textureAtlas(std::string_view name) const {
    auto it = m_atlases.find(name);
    return it == m_atlases.end() ? nullptr : it->second;
}

ArmaturePtr SkeletonFactory::buildArmature(std::string_view armatureName, std::string_view skeletonName,
                                           std::string_view atlasName) const {
    SkeletonDataPtr data;
    std::string foundIn(skeletonName);
    if (!skeletonName.empty()) {
        data = skeletonData(skeletonName);
    } else {
        // Without a skeleton name, the first entry containing the armature wins. Its registered
        // name is kept because it also serves as the default atlas name: an armature found under
        // "hero" looks for the atlas "hero".
        for (const auto& [name, d] : m_skeletons)
            if (d->armature(armatureName)) {
                data = d;
                foundIn = name;
                break;
            }
    }
    // The armature is checked again because a skeleton fetched by name has not been searched yet.
    if (!data || !data->armature(armatureName)) {
        Log::warning("skeleton: no armature \"" + std::string(armatureName) + "\" in skeleton data \"" +
                     std::string(skeletonName) + "\"");
        return nullptr;
    }
    TextureAtlasPtr atlas = textureAtlas(atlasName.empty() ? std::string_view(foundIn) : atlasName);
    if (!atlas) {
        Log::warning("skeleton: no texture atlas \"" + std::string(atlasName.empty() ? foundIn : atlasName) +
                     "\" for armature \"" + std::string(armatureName) + "\"");
        return nullptr;
    }
    return Armature::create(std::move(data), armatureName, std::move(atlas));
}

}  // namespace rt
