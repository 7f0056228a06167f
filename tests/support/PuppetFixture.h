#pragma once

#include "runtime/files/Files.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/skeleton/SkeletonData.h"

#include <filesystem>
#include <string>

namespace rt::testing {

// The puppet fixture: tests/runtime/skeleton/data/puppet.xml with its atlas.
inline std::filesystem::path puppetDir() {
    return std::filesystem::path(CASTLE_SOURCE_DIR) / "tests/runtime/skeleton/data";
}

inline std::string readText(const std::filesystem::path& file) { return files::readText(file).text; }

inline SkeletonDataPtr puppetData() {
    auto data = SkeletonData::parse(readText(puppetDir() / "puppet.xml"));
    return data ? std::make_shared<const SkeletonData>(std::move(*data)) : nullptr;
}

// The atlas over a texture of the picture's size (no pixels: enough where nothing is shown).
inline TextureAtlasPtr puppetAtlas(TexturePtr texture = Texture::fromPixels(64, 64, nullptr)) {
    return TextureAtlas::create(std::move(texture), readText(puppetDir() / "puppet_atlas.xml"));
}

}  // namespace rt::testing
