#pragma once

#include "runtime/text/RichText.h"
#include "runtime/text/TextLayout.h"

#include <functional>
#include <string>
#include <vector>

namespace rt {

class Font;

// Where the runs of a rich text go in a box: greedy word wrap at blanks across runs (a word
// may change style inside), line breaks from the runs, runs of one line on a shared baseline,
// each line as tall as its tallest run, lines and block aligned as the style says. Shrinking
// to fit scales every run's size down together. Positions are whole units.
class RichTextLayout {
public:
    struct Piece {
        std::string text;
        RichText::Style style;  // size as drawn (after shrinking)
        Font* font = nullptr;
        float x = 0, y = 0;  // the piece's line-top at its own size, in box coordinates
        float width = 0;
    };
    struct Line {
        std::vector<Piece> pieces;
        float x = 0, y = 0, width = 0, height = 0;
    };

    // `fontFor` finds the font of a face name (the registry's fallback for unknown names).
    static RichTextLayout compute(const std::vector<RichText::Run>& runs, float boxWidth, float boxHeight,
                                  const TextStyle& style, const std::function<Font*(const std::string&)>& fontFor);

    const std::vector<Line>& lines() const { return m_lines; }
    // The shrink factor used (1 unless shrunk to fit).
    float scale() const { return m_scale; }
    const Rect& bounds() const { return m_bounds; }
    // The lines as plain text with their places (what TextField::lines reports).
    std::vector<TextLayout::Line> plainLines() const;

private:
    std::vector<Line> m_lines;
    float m_scale = 1;
    Rect m_bounds;
};

}  // namespace rt
