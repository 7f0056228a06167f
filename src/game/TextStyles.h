#pragma once

#include "runtime/text/TextLayout.h"

#include <cstdint>
#include <string>

namespace rt {
class TextField;
}

namespace game {

// The shared text formats, all in the font "brady" and centred. The names keep their old
// sizes and colours only as labels (DELICIOUS_24_WHITE is size 30).
struct TextStyles {
    struct Format {
        std::string font;
        float size;
        std::uint32_t color;
        bool bold;
        rt::HAlign hAlign = rt::HAlign::Center;
        rt::VAlign vAlign = rt::VAlign::Center;
        // Gives a field this font, size, colour, weight and alignment.
        void applyTo(rt::TextField& field) const;
    };
    static const Format DELICIOUS_40_BLACK;
    static const Format DELICIOUS_35_WHITE;
    static const Format DELICIOUS_24_WHITE;
    static const Format DELICIOUS_24_RED;
    static const Format DELICIOUS_24_GRAY;
    static const Format DELICIOUS_24_BLACK;
};

}  // namespace game
