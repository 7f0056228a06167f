/*
 * Turns a screen's layout XML into a list of plain items. The text overload parses the document
 * and passes it to the document overload, which walks the "item" children of the root, picks a
 * kind from the first three letters of the name and converts the attributes. Bad numbers and
 * colours fall back to nothing or 0 rather than failing the file. The Item helpers later split the
 * texture string into atlas and name.
 */
#include "game/base/LayoutFile.h"

#include "runtime/xml/XmlDocument.h"

#include <cstdlib>

namespace game {
namespace {

// Far beyond any stage position or size; keeps every later conversion defined.
constexpr double kMaxNumber = 1e6;

// An absent number, one that is not a number, NaN, infinite or out of range: nothing.
std::optional<float> optionalNumber(const rt::XmlElement& n, std::string_view name) {
    // The range check comes before the cast, so the conversion to float stays defined.
    const auto v = n.attributeNumberIn(name, -kMaxNumber, kMaxNumber);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

// Use this where absent and 0 may mean the same; optionalNumber keeps the two apart, as the scales
// need.
float number(const rt::XmlElement& n, std::string_view name) { return optionalNumber(n, name).value_or(0.0f); }

// Replaces each backslash followed by n with one line break, so the four characters a\nb become
// three. A backslash at the very end is kept, since the bound is tested before the next character
// is read.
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

// The cut is at a fixed four characters, not at the colon, so prefixes must be three letters long:
// "WIN:panel" gives "panel", and "WIN:" gives an empty name.
std::string LayoutFile::Item::textureName() const {
    if (texture.find(':') == std::string::npos) return texture;
    return texture.size() > 4 ? texture.substr(4) : std::string();
}

// The colon is required too, so an unprefixed texture called "WINDOW" does not count.
bool LayoutFile::Item::fromWindowAtlas() const {
    return texture.find(':') != std::string::npos && texture.compare(0, 3, "WIN") == 0;
}

std::uint32_t LayoutFile::parseColor(std::string_view text) {
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return 0;
    std::string digits(text.substr(2));
    char* end = nullptr;
    unsigned long v = std::strtoul(digits.c_str(), &end, 16);
    // strtoul stops at the first character that is no hexadecimal digit, so anything left over
    // rejects the whole text: "0x12G4" gives 0, while "0xFF8000" gives 16744448.
    if (!end || *end) return 0;
    return static_cast<std::uint32_t>(v & 0xFFFFFFFFul);
}

std::vector<LayoutFile::Item> LayoutFile::parse(std::string_view text, std::string* error) {
    // No DOCTYPE, no entity expansion beyond the predefined ones.
    const auto doc = rt::XmlDocument::parse(text, 0, error);
    if (!doc) return {};
    return parse(*doc);
}

std::vector<LayoutFile::Item> LayoutFile::parse(const rt::XmlDocument& doc) {
    std::vector<Item> items;
    for (const rt::XmlElement& n : doc.root().children("item")) {
        std::string_view name = n.attribute("name", "");
        std::string_view kind = name.substr(0, 3);
        Item item;
        if (kind == "IMG")
            item.kind = Kind::Image;
        else if (kind == "BTN")
            item.kind = Kind::Button;
        else if (kind == "TXT")
            item.kind = Kind::Text;
        else
            continue;
        // "IMG_logo" has kind "IMG" and key "logo". The fourth character is skipped unchecked, and
        // a name of four characters or fewer gets an empty key.
        item.key = name.size() > 4 ? std::string(name.substr(4)) : std::string();
        item.texture = n.attribute("texture", "");
        item.locX = number(n, "locX");
        item.locY = number(n, "locY");
        item.scaleX = optionalNumber(n, "scaleX");
        item.scaleY = optionalNumber(n, "scaleY");
        item.btnText = lineBreaks(n.attribute("btnText", ""));
        item.font = n.attribute("font", "");
        item.size = number(n, "size");
        item.color = parseColor(n.attribute("color", ""));
        item.baseScale = optionalNumber(n, "baseScale");
        item.width = number(n, "width");
        item.height = number(n, "height");
        item.text = n.attribute("text", "");
        item.hAlign = n.attribute("hAlign", "");
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace game
