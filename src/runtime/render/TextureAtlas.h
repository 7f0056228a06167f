#pragma once

#include "runtime/render/Texture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class TextureAtlas;
class XmlElement;
using TextureAtlasPtr = std::shared_ptr<TextureAtlas>;

// Named regions of one texture, from the atlas XML:
//   <TextureAtlas imagePath="x.png"><SubTexture name x y width height [frameX frameY frameWidth frameHeight]/>
// Coordinates in the XML are picture pixels; the regions are in the texture's logical units.
class TextureAtlas {
public:
    struct Region {
        std::string name;
        Rect region;  // pixels
        Rect frame;   // pixels; empty when untrimmed
    };

    // The regions of an atlas document; nullopt (and a log line) when it is not one.
    static std::optional<std::vector<Region>> parse(std::string_view xml);
    // The same for a document already parsed, given its root element.
    static std::optional<std::vector<Region>> parse(const XmlElement& root);
    static TextureAtlasPtr create(TexturePtr texture, const std::vector<Region>& regions);
    // nullptr when the XML is not an atlas.
    static TextureAtlasPtr create(TexturePtr texture, std::string_view xml);

    const TexturePtr& texture() const { return m_texture; }
    // Null when the atlas has no region of that name.
    TexturePtr getTexture(const std::string& name) const;
    // The regions whose names start with prefix, in name order (frame clips rely on it).
    std::vector<TexturePtr> getTextures(std::string_view prefix = {}) const;
    std::vector<std::string> getNames(std::string_view prefix = {}) const;
    // Region in the texture's logical units, frame likewise (empty when untrimmed).
    void addRegion(const std::string& name, const Rect& region, const Rect& frame = {});
    void removeRegion(const std::string& name);
    std::size_t size() const { return m_regions.size(); }

private:
    TextureAtlas() = default;
    TexturePtr m_texture;
    std::map<std::string, TexturePtr, std::less<>> m_regions;
};

}  // namespace rt
