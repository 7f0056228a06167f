#include "runtime/render/TextureAtlas.h"

#include "runtime/core/Log.h"

#include <pugixml.hpp>

namespace rt {

std::optional<std::vector<TextureAtlas::Region>> TextureAtlas::parse(std::string_view xml) {
    pugi::xml_document doc;
    // Default parsing: no DOCTYPE, only the predefined entities.
    pugi::xml_parse_result ok = doc.load_buffer(xml.data(), xml.size());
    if (!ok) {
        Log::warning(std::string("atlas XML does not parse: ") + ok.description());
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) {
        Log::warning("atlas XML has no TextureAtlas element");
        return std::nullopt;
    }
    std::vector<Region> regions;
    for (pugi::xml_node sub : root.children("SubTexture")) {
        Region r;
        r.name = sub.attribute("name").as_string();
        r.region = {sub.attribute("x").as_float(), sub.attribute("y").as_float(), sub.attribute("width").as_float(),
                    sub.attribute("height").as_float()};
        if (sub.attribute("frameWidth") && sub.attribute("frameHeight"))
            r.frame = {sub.attribute("frameX").as_float(), sub.attribute("frameY").as_float(),
                       sub.attribute("frameWidth").as_float(), sub.attribute("frameHeight").as_float()};
        if (r.name.empty() || r.region.width < 0 || r.region.height < 0) {
            Log::warning("atlas region without a name or with a negative size skipped");
            continue;
        }
        regions.push_back(std::move(r));
    }
    return regions;
}

TextureAtlasPtr TextureAtlas::create(TexturePtr texture, const std::vector<Region>& regions) {
    auto a = TextureAtlasPtr(new TextureAtlas());
    a->m_texture = std::move(texture);
    const float s = a->m_texture ? a->m_texture->scale() : 1.0f;
    for (const auto& r : regions) {
        Rect frame = r.frame;
        if (frame.width > 0 && frame.height > 0) frame = {frame.x / s, frame.y / s, frame.width / s, frame.height / s};
        a->addRegion(r.name, {r.region.x / s, r.region.y / s, r.region.width / s, r.region.height / s}, frame);
    }
    return a;
}

TextureAtlasPtr TextureAtlas::create(TexturePtr texture, std::string_view xml) {
    auto regions = parse(xml);
    if (!regions) return nullptr;
    return create(std::move(texture), *regions);
}

void TextureAtlas::addRegion(const std::string& name, const Rect& region, const Rect& frame) {
    if (!m_texture) return;
    TexturePtr t = Texture::sub(m_texture, region, frame);
    t->name = name;
    m_regions[name] = std::move(t);
}

void TextureAtlas::removeRegion(const std::string& name) {
    auto it = m_regions.find(name);
    if (it != m_regions.end()) m_regions.erase(it);
}

TexturePtr TextureAtlas::getTexture(const std::string& name) const {
    auto it = m_regions.find(name);
    return it == m_regions.end() ? nullptr : it->second;
}

std::vector<TexturePtr> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<TexturePtr> out;
    for (auto it = m_regions.lower_bound(prefix); it != m_regions.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto it = m_regions.lower_bound(prefix); it != m_regions.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace rt
