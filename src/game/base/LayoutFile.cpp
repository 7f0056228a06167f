#include "game/base/LayoutFile.h"

#include <pugixml.hpp>

#include <cstdlib>

namespace game {
namespace {

std::optional<float> optionalNumber(const pugi::xml_node& n, const char* name) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return std::nullopt;
    return a.as_float();
}

std::string lineBreaks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

std::string LayoutFile::Item::textureName() const {
    if (texture.find(':') == std::string::npos) return texture;
    return texture.size() > 4 ? texture.substr(4) : std::string();
}

bool LayoutFile::Item::fromWindowAtlas() const {
    return texture.find(':') != std::string::npos && texture.compare(0, 3, "WIN") == 0;
}

std::uint32_t LayoutFile::parseColor(std::string_view text) {
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return 0;
    std::string digits(text.substr(2));
    char* end = nullptr;
    unsigned long v = std::strtoul(digits.c_str(), &end, 16);
    if (!end || *end) return 0;
    return static_cast<std::uint32_t>(v & 0xFFFFFFFFul);
}

std::vector<LayoutFile::Item> LayoutFile::parse(std::string_view text, std::string* error) {
    std::vector<Item> items;
    pugi::xml_document doc;
    // No DOCTYPE, no entity expansion beyond the predefined ones.
    const unsigned options = pugi::parse_default & ~pugi::parse_doctype;
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), options);
    if (!r) {
        if (error) *error = r.description();
        return items;
    }
    return parse(doc);
}

std::vector<LayoutFile::Item> LayoutFile::parse(const pugi::xml_document& doc) {
    std::vector<Item> items;
    pugi::xml_node root = doc.document_element();
    for (pugi::xml_node n : root.children("item")) {
        std::string_view name = n.attribute("name").as_string();
        std::string_view kind = name.substr(0, 3);
        Item item;
        if (kind == "IMG") item.kind = Kind::Image;
        else if (kind == "BTN") item.kind = Kind::Button;
        else if (kind == "TXT") item.kind = Kind::Text;
        else continue;
        item.key = name.size() > 4 ? std::string(name.substr(4)) : std::string();
        item.texture = n.attribute("texture").as_string();
        item.locX = n.attribute("locX").as_float();
        item.locY = n.attribute("locY").as_float();
        item.scaleX = optionalNumber(n, "scaleX");
        item.scaleY = optionalNumber(n, "scaleY");
        item.btnText = lineBreaks(n.attribute("btnText").as_string());
        item.font = n.attribute("font").as_string();
        item.size = n.attribute("size").as_float();
        item.color = parseColor(n.attribute("color").as_string());
        item.baseScale = optionalNumber(n, "baseScale");
        item.width = n.attribute("width").as_float();
        item.height = n.attribute("height").as_float();
        item.text = n.attribute("text").as_string();
        item.hAlign = n.attribute("hAlign").as_string();
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace game
