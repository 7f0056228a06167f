#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class XmlDocument;
}

namespace game {

// A mistake in a layout file that the screen cannot build around (an image or button
// without a texture, a texture its atlas does not have). Caught where a screen starts.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One screen's layout file ("data/UI/<class>Pos.xml"): the images, buttons and texts a
// screen builds, in document order. Only reads; the screen base builds them.
class LayoutFile {
public:
    enum class Kind { Image, Button, Text };

    struct Item {
        Kind kind = Kind::Image;
        std::string key;      // the name from its fifth character on
        std::string texture;  // as written ("" when absent)
        float locX = 0, locY = 0;
        std::optional<float> scaleX, scaleY;
        std::string btnText;  // "\n" written as backslash-n is already a line break
        std::string font;
        float size = 0;
        std::uint32_t color = 0;
        std::optional<float> baseScale;
        float width = 0, height = 0;
        std::string text;  // as written; the text field applies its own escapes
        std::string hAlign;

        // The texture without its atlas prefix, and whether the prefix picks the window atlas.
        std::string textureName() const;
        bool fromWindowAtlas() const;
    };

    // Items of the kinds IMG, BTN and TXT (exact case); others are skipped. A document
    // that does not parse gives no items and a reason in *error.
    static std::vector<Item> parse(std::string_view text, std::string* error = nullptr);
    static std::vector<Item> parse(const rt::XmlDocument& doc);

    // "0x" followed by hexadecimal digits; anything else is 0.
    static std::uint32_t parseColor(std::string_view text);

    static constexpr const char* kNoTextureMessage = "Texture's name have not been specified in UI position XML";
};

}  // namespace game
