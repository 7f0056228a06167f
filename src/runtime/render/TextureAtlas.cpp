/*
 * Reads an atlas document into pixel regions and turns each into a named sub-texture of one
 * picture. Text is parsed to a root element, the element to a list of regions, and create divides
 * those by the texture's scale before addRegion stores them in a sorted map. Lookups read only
 * that map, and its order gives the prefix searches their result order.
 */
#include "runtime/render/TextureAtlas.h"

#include "runtime/core/Log.h"
#include "runtime/xml/XmlDocument.h"

namespace rt {
namespace {

// Far beyond any texture side; keeps every later conversion to int or float defined.
constexpr double kMaxCoordinate = 1e6;

}  // namespace

std::optional<std::vector<TextureAtlas::Region>> TextureAtlas::parse(std::string_view xml) {
    std::string error;
    const auto doc = XmlDocument::parse(xml, 0, &error);
    if (!doc) {
        Log::warning("atlas XML does not parse: " + error);
        return std::nullopt;
    }
    return parse(doc->root());
}

std::optional<std::vector<TextureAtlas::Region>> TextureAtlas::parse(const XmlElement& root) {
    if (root.name() != "TextureAtlas") {
        Log::warning("atlas XML has no TextureAtlas element");
        return std::nullopt;
    }
    std::vector<Region> regions;
    for (const XmlElement& sub : root.children("SubTexture")) {
        // Absent numbers are 0; present ones must be finite and of a size a picture can have.
        bool bad = false;
        // A bad number sets the flag and reads as 0, so the region is filled in completely and
        // judged once afterwards.
        auto number = [&](std::string_view name) {
            if (!sub.attribute(name)) return 0.0f;
            const auto v = sub.attributeNumberIn(name, -kMaxCoordinate, kMaxCoordinate);
            if (!v) bad = true;
            return v ? static_cast<float>(*v) : 0.0f;
        };
        Region r;
        r.name = sub.attribute("name", "");
        r.region = {number("x"), number("y"), number("width"), number("height")};
        // Both sizes are needed for a trim frame; a missing frameX or frameY then counts as 0.
        if (sub.attribute("frameWidth") && sub.attribute("frameHeight"))
            r.frame = {number("frameX"), number("frameY"), number("frameWidth"), number("frameHeight")};
        if (bad) {
            Log::warning("atlas region " + r.name + " with a number that is not finite or out of range skipped");
            continue;
        }
        if (r.name.empty() || r.region.width < 0 || r.region.height < 0) {
            Log::warning("atlas region without a name or with a negative size skipped");
            continue;
        }
        regions.push_back(std::move(r));
    }
    return regions;
}

// At scale 2 a region at pixel x 100 with width 50 becomes x 50, width 25. A null texture gives an
// atlas without regions, since addRegion then stores nothing.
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

// A repeated name replaces the earlier region, while textures already handed out live on with
// their holders.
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
    // Names sharing a prefix stand together in the sorted map, so the walk starts at the first
    // candidate and ends at the first mismatch. The order is by character: run10 comes before
    // run2. An empty prefix matches every name.
    for (auto it = m_regions.lower_bound(prefix); it != m_regions.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second);
    return out;
}

// Walks the map as getTextures does, so for the same prefix and an unchanged atlas the entries
// match by index.
std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto it = m_regions.lower_bound(prefix); it != m_regions.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace rt
