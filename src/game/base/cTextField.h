#pragma once

#include "runtime/text/TextField.h"

#include <string>

namespace game {

class cTextField;
using cTextFieldPtr = std::shared_ptr<cTextField>;

// A text field that understands the content files' spellings: a backslash followed by n is
// a line break and "_QUOTE_" an apostrophe, in every text it is given.
class cTextField : public rt::TextField {
public:
    static cTextFieldPtr create(float width, float height, const std::string& text = "",
                                const std::string& fontName = "Verdana", float fontSize = 12,
                                std::uint32_t color = 0x000000, bool bold = false);

    // The two conversions, as every assignment applies them.
    static std::string convert(std::string text);

    int idx = 0;
    // Shows the hand pointer over the field (kept for the reset; off by default).
    bool useHandCursor = false;

    void setText(std::string value) override;

    // Pool reset: text "", font "brady" 25, white, centred both ways, word wrap without
    // shrinking, scale 1, no listeners,
    // visible, opaque, no hand cursor. Box size, position, pivot and touchability stay.
    void reset();

protected:
    cTextField(float width, float height) : rt::TextField(width, height) {}
};

}  // namespace game
