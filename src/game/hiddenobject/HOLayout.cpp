/*
 * Turns a scene's layout XML into a list of layers in document order. parse() reads the text and
 * hands the root to read(), which builds each layer through layerOf(). A layer's name carries its
 * data: the part before the first comma gives the base name, the rest the flags that decide its
 * kind. An item without a name fails the whole layout, while a missing coordinate just counts as
 * 0.
 */
#include "game/hiddenobject/HOLayout.h"

#include "runtime/core/Numbers.h"
#include "runtime/xml/XmlDocument.h"
#include "runtime/xml/XmlElement.h"

namespace game {
namespace {

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// An attribute, or else a child element of that name.
std::optional<std::string> field(const rt::XmlElement& e, std::string_view name) {
    // The attribute wins when both are present, even if it is empty.
    if (auto a = e.attribute(name)) return std::string(*a);
    if (rt::XmlElement c = e.child(name)) return c.text();
    return std::nullopt;
}

// Through the checked reader: a value that is not a finite number within the content limit
// is refused (logged with the file) and the layer stays at 0.
int number(const std::optional<std::string>& text, const rt::XmlElement& item, std::string_view key) {
    if (!text) return 0;
    return rt::numbers::contentInt(*text, item.source(), key);
}

}  // namespace

// A value outside the enum gives "?".
const char* toString(HOLayerKind kind) {
    switch (kind) {
        case HOLayerKind::Overlay: return "overlay";
        case HOLayerKind::Blocker: return "blocker";
        case HOLayerKind::Shadow: return "shadow";
        case HOLayerKind::Coin: return "coin";
        case HOLayerKind::Logo: return "logo";
        case HOLayerKind::Item: return "item";
    }
    return "?";
}

// These are substring tests, so their order matters: "bg2" also contains "bg" and would become a
// Blocker if the first two were swapped. Flags that match nothing make an ordinary item.
HOLayerKind HOLayout::kindOf(std::string_view flags) {
    if (has(flags, "bg2")) return HOLayerKind::Overlay;
    if (has(flags, "bg")) return HOLayerKind::Blocker;
    if (has(flags, "sh")) return HOLayerKind::Shadow;
    if (has(flags, "nm,coin")) return HOLayerKind::Coin;
    if (has(flags, "nm,logo")) return HOLayerKind::Logo;
    return HOLayerKind::Item;
}

// Drops the flags, and for "nm,mul" names also everything from the first underscore, so copies
// share one name: "apple_2,nm,mul" gives "apple", while "apple_2,nm" keeps "apple_2".
std::string HOLayout::baseNameOf(std::string_view name) {
    const std::size_t comma = name.find(',');
    std::string_view base = name.substr(0, comma);
    if (comma != std::string_view::npos && has(name.substr(comma + 1), "nm,mul")) {
        const std::size_t cut = base.find('_');
        if (cut != std::string_view::npos) base = base.substr(0, cut);
    }
    return std::string(base);
}

HOLayer HOLayout::layerOf(std::string_view name, int locX, int locY) {
    HOLayer l;
    l.name = std::string(name);
    const std::size_t comma = name.find(',');
    // The first comma is left out: "rose,nm,coin" has the flags "nm,coin" and so becomes a Coin.
    l.flags = comma == std::string_view::npos ? std::string() : std::string(name.substr(comma + 1));
    l.baseName = baseNameOf(name);
    l.locX = locX;
    l.locY = locY;
    l.kind = kindOf(l.flags);
    return l;
}

std::optional<std::vector<HOLayer>> HOLayout::read(const rt::XmlElement& root, std::string* error) {
    if (!root || root.name() != "xml") {
        if (error) *error = "the root element is not <xml>";
        return std::nullopt;
    }
    std::vector<HOLayer> layers;
    int index = 0;
    for (const rt::XmlElement& item : root.children("item")) {
        auto name = field(item, "name");
        if (!name || name->empty()) {
            // The index counts from 0, so a nameless third item is reported as item 2.
            if (error) *error = "item " + std::to_string(index) + " has no name";
            return std::nullopt;
        }
        layers.push_back(
            layerOf(*name, number(field(item, "locX"), item, "locX"), number(field(item, "locY"), item, "locY")));
        ++index;
    }
    return layers;
}

// Both stages get the same error pointer, so the caller reads one string whichever of them failed.
std::optional<std::vector<HOLayer>> HOLayout::parse(std::string_view xml, std::string* error) {
    auto doc = rt::XmlDocument::parse(xml, 0, error);
    if (!doc) return std::nullopt;
    return read(doc->root(), error);
}

}  // namespace game
