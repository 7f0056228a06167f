#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class XmlElement;
}

namespace game {

// What a layer of a scene's item layout is, decided by its flags.
enum class HOLayerKind {
    Overlay,  // "bg2": drawn, never takes touches
    Blocker,  // "bg": takes touches on its opaque pixels only, with no effect
    Shadow,   // "sh" (also "shade"): drawn, untouchable, hidden when its item is found
    Coin,     // "nm,coin": scattered coin
    Logo,     // "nm,logo": maker-logo collectible
    Item,     // anything else ("nm", "nm,mul"): findable item
};

const char* toString(HOLayerKind kind);

// One `item` element of a layout file (ho/STEM_data_PACK.xml), in file (drawing) order.
struct HOLayer {
    std::string name;      // the whole name, also the layer's sub-texture in the pack's atlas
    std::string baseName;  // see HOLayout::baseNameOf
    std::string flags;     // the text after the first ","
    int locX = 0;          // top-left corner in stage units
    int locY = 0;
    HOLayerKind kind = HOLayerKind::Item;
};

// Reads item layouts: `<xml><item name="key_1,nm,mul" locX="300" locY="120"/>...</xml>`
// (the three fields may also be child elements). Nothing else of the file is read.
class HOLayout {
public:
    // Flags are tested as substrings, first match wins: bg2, bg, sh, nm,coin, nm,logo, else item.
    static HOLayerKind kindOf(std::string_view flags);
    // The text before the first ","; for a multi-instance layer ("nm,mul") cut at its first "_".
    static std::string baseNameOf(std::string_view name);
    static HOLayer layerOf(std::string_view name, int locX, int locY);

    // nullopt with a reason when the document is not a layout (wrong root, an item without
    // a name). An empty layout is valid.
    static std::optional<std::vector<HOLayer>> read(const rt::XmlElement& root, std::string* error = nullptr);
    static std::optional<std::vector<HOLayer>> parse(std::string_view xml, std::string* error = nullptr);
};

}  // namespace game
