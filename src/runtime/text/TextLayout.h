#pragma once

#include "runtime/render/Texture.h"

#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Font;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct TextStyle {
    float size = 12;
    bool bold = false;
    bool italic = false;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Center;
    bool wordWrap = true;
    // Shrink the size one step at a time until the text fits its box.
    bool autoScale = false;
};

// Where the lines of a text go in a box: greedy word wrap at blanks, explicit line breaks
// ("\n"), words longer than the box broken between characters (not when shrinking to fit),
// each line aligned on its own, the block aligned vertically. Positions are whole units.
class TextLayout {
public:
    struct Line {
        std::string text;
        float x = 0, y = 0, width = 0;
    };

    static TextLayout compute(Font& font, std::string_view text, float boxWidth, float boxHeight,
                              const TextStyle& style);

    const std::vector<Line>& lines() const { return m_lines; }
    // The size used (smaller than asked after shrinking to fit).
    float size() const { return m_size; }
    float lineHeight() const { return m_lineHeight; }
    // The rectangle the lines cover, in box coordinates (empty for no text).
    const Rect& bounds() const { return m_bounds; }

private:
    static std::vector<Line> wrap(Font& font, std::string_view text, float boxWidth, float size, const TextStyle& style,
                                  bool breakWords);
    std::vector<Line> m_lines;
    float m_size = 0;
    float m_lineHeight = 0;
    Rect m_bounds;
};

}  // namespace rt
