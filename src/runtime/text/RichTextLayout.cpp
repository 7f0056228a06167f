/*
 * Places styled runs in a box. Each try cuts the runs into words, wraps them into lines, gives the
 * pieces of a line a common baseline and measures the block. If shrinking is on and the block does
 * not fit, the whole try is repeated at a smaller scale, because widths and wrapping change with
 * the size. The accepted try is then aligned, and its pieces move from line-relative to box
 * coordinates.
 */
#include "runtime/text/RichTextLayout.h"

#include "runtime/text/Font.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace rt {
namespace {

struct Frag {
    std::string text;
    RichText::Style style;
};
using Word = std::vector<Frag>;

// Joins neighbouring text of one style, so a line ends up with one piece per style change and not
// one per word.
void append(std::vector<Frag>& out, const Frag& f) {
    if (f.text.empty()) return;
    if (!out.empty() && out.back().style == f.style)
        out.back().text += f.text;
    else
        out.push_back(f);
}

struct Measurer {
    const std::function<Font*(const std::string&)>& fontFor;
    float scale;

    Font* font(const RichText::Style& s) const { return fontFor(s.face); }
    // Input sizes are unscaled; the scale is applied here. Passing a size that has already been
    // through this method would shrink it twice.
    float size(const RichText::Style& s) const {
        Font* f = font(s);
        return f ? f->effectiveSize(std::max(1.0f, s.size * scale)) : s.size * scale;
    }
    float width(const std::vector<Frag>& frags) const {
        float w = 0;
        for (const auto& f : frags)
            if (Font* ft = font(f.style)) w += ft->measure(f.text, size(f.style), f.style.bold, f.style.italic);
        return w;
    }
};

}  // namespace

RichTextLayout RichTextLayout::compute(const std::vector<RichText::Run>& runs, float boxWidth, float boxHeight,
                                       const TextStyle& st, const std::function<Font*(const std::string&)>& fontFor) {
    RichTextLayout out;
    if (runs.empty()) return out;
    float largest = 1;
    // Starting from 1 keeps the divisor in the shrink step at 1 or more.
    for (const auto& r : runs) largest = std::max(largest, r.style.size);

    float scale = 1;
    while (true) {
        Measurer m{fontFor, scale};
        // Paragraphs at the breaks; each paragraph's words at blanks, across runs.
        std::vector<std::pair<std::vector<Frag>, RichText::Style>> wrapped;  // one per line
        std::vector<Word> words(1);
        // There is one entry fewer than there are words, and flushParagraph resets both lists
        // together to keep it so.
        std::vector<RichText::Style> blankStyles;  // the blank before words[k], k >= 1
        // Wraps the words gathered so far and starts a new paragraph. A paragraph without words
        // still gives one empty line, so a text ending in a break has an empty last line.
        auto flushParagraph = [&](const RichText::Style& endStyle) {
            std::vector<Frag> line;
            bool started = false;
            for (std::size_t k = 0; k < words.size(); ++k) {
                std::vector<Frag> candidate = started ? line : std::vector<Frag>{};
                if (started) append(candidate, {" ", blankStyles[k - 1]});
                for (const auto& f : words[k]) append(candidate, f);
                // The first word is accepted whatever its width, as words are not split. A flag is
                // used and not line.empty(), because an empty first word stands for a leading
                // blank that must be kept.
                if (!started || !st.wordWrap || m.width(candidate) <= boxWidth) {
                    line = std::move(candidate);
                    started = true;
                } else {
                    // The blank that led to this word is dropped at the wrap, so the new line
                    // starts with the word itself.
                    wrapped.emplace_back(std::move(line), endStyle);
                    line.clear();
                    for (const auto& f : words[k]) append(line, f);
                }
            }
            wrapped.emplace_back(std::move(line), endStyle);
            words.assign(1, Word{});
            blankStyles.clear();
        };
        for (const auto& r : runs) {
            if (r.text == "\n") {
                flushParagraph(r.style);
                continue;
            }
            std::size_t pos = 0;
            while (true) {
                const std::size_t sp = r.text.find(' ', pos);
                const std::string part = r.text.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
                // Adds to the last word instead of starting one, so "foo" in bold followed
                // directly by "bar" in plain stays one unbreakable word. Two blanks in a row leave
                // an empty word between them, which keeps both blanks.
                append(words.back(), {part, r.style});
                if (sp == std::string::npos) break;
                blankStyles.push_back(r.style);
                words.emplace_back();
                pos = sp + 1;
            }
        }
        flushParagraph(runs.back().style);

        // Lines of pieces on a shared baseline.
        std::vector<Line> lines;
        for (auto& [frags, endStyle] : wrapped) {
            Line line;
            float ascent = 0;
            for (auto& f : frags) {
                Piece p;
                p.style = f.style;
                p.style.size = m.size(f.style);
                p.font = m.font(f.style);
                p.text = std::move(f.text);
                if (p.font) {
                    p.width = p.font->measure(p.text, p.style.size, p.style.bold, p.style.italic);
                    ascent = std::max(ascent, p.font->ascent(p.style.size, p.style.bold, p.style.italic));
                    line.height = std::max(line.height, p.font->lineHeight(p.style.size, p.style.bold, p.style.italic));
                }
                p.x = line.width;
                line.width += p.width;
                line.pieces.push_back(std::move(p));
            }
            // An empty line has no piece to give it a height, so it takes that of the style at its
            // end.
            if (line.pieces.empty()) {
                Font* f = m.font(endStyle);
                const float size = m.size(endStyle);
                line.height = f ? f->lineHeight(size, endStyle.bold, endStyle.italic) : size;
            }
            // Needs the line's greatest ascent, hence a second pass. With ascents of 20 and 12 the
            // smaller piece moves down by 8.
            for (auto& p : line.pieces)
                if (p.font) p.y = std::round(ascent - p.font->ascent(p.style.size, p.style.bold, p.style.italic));
            lines.push_back(std::move(line));
        }

        float blockHeight = 0, widest = 0;
        for (const auto& l : lines) blockHeight += l.height, widest = std::max(widest, l.width);
        const bool fits = blockHeight <= boxHeight && widest <= boxWidth;
        // Each step takes one unit off the largest size and shrinks the others in proportion: with
        // a largest size of 20 the scale goes 1, 0.95, 0.9, and a run of 10 goes 10, 9.5, 9.
        const float smaller = (largest * scale - 1) / largest;
        // The last two tests end the loop when the text cannot be made to fit; the result may then
        // be larger than the box.
        if (!st.autoScale || fits || largest * scale <= 1 || smaller <= 0) {
            out.m_scale = scale;
            float top = 0;
            // A box of 100 and a block of 60 give a top of 20 here, or 40 for Bottom. A block
            // taller than the box gives a negative top.
            if (st.vAlign == VAlign::Center) top = std::floor((boxHeight - blockHeight) / 2);
            if (st.vAlign == VAlign::Bottom) top = std::floor(boxHeight - blockHeight);
            float y = top, minX = 0, maxX = 0;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                Line& l = lines[i];
                if (st.hAlign == HAlign::Center) l.x = std::floor((boxWidth - l.width) / 2);
                if (st.hAlign == HAlign::Right) l.x = std::floor(boxWidth - l.width);
                // Only the stored position is floored; y keeps its fraction, so rounding does not
                // add up over many lines.
                l.y = std::floor(y);
                y += l.height;
                for (auto& p : l.pieces) p.x += l.x, p.y += l.y;
                if (i == 0 || l.x < minX) minX = l.x;
                if (i == 0 || l.x + l.width > maxX) maxX = l.x + l.width;
            }
            out.m_bounds = {minX, top, maxX - minX, blockHeight};
            out.m_lines = std::move(lines);
            return out;
        }
        scale = smaller;
    }
}

// An empty line keeps its entry, so the indices match those of m_lines.
std::vector<TextLayout::Line> RichTextLayout::plainLines() const {
    std::vector<TextLayout::Line> out;
    for (const auto& l : m_lines) {
        TextLayout::Line p;
        for (const auto& piece : l.pieces) p.text += piece.text;
        p.x = l.x, p.y = l.y, p.width = l.width;
        out.push_back(std::move(p));
    }
    return out;
}

}  // namespace rt
