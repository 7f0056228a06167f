/*
 * Breaks text into lines, measures them and places them in a box. compute picks the size and calls
 * wrap for the lines; with autoScale on it repeats this at smaller sizes until the text fits or
 * the font cannot shrink further. wrap fills in text and width only, and compute then adds the
 * positions and the bounds from the alignment.
 */
#include "runtime/text/TextLayout.h"

#include "runtime/text/Font.h"
#include "runtime/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

// Splits a word that is wider than the box into pieces that fit (at least one character each).
void breakWord(Font& font, std::string_view word, float boxWidth, float size, const TextStyle& st,
               std::vector<std::string>& out) {
    std::string piece;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t start = i;
        utf8::next(word, i);
        std::string candidate = piece + std::string(word.substr(start, i - start));
        // The test for an empty piece lets a single character wider than the box through. With
        // characters 10 wide and a box of 25, "abcde" becomes "ab", "cd" and "e".
        if (!piece.empty() && font.measure(candidate, size, st.bold, st.italic) > boxWidth) {
            out.push_back(piece);
            piece = std::string(word.substr(start, i - start));
        } else {
            piece = std::move(candidate);
        }
    }
    // Added even when empty, so the caller can rely on at least one piece.
    out.push_back(piece);
}

}  // namespace

std::vector<TextLayout::Line> TextLayout::wrap(Font& font, std::string_view text, float boxWidth, float size,
                                               const TextStyle& st, bool breakWords) {
    std::vector<Line> lines;
    auto width = [&](const std::string& s) { return font.measure(s, size, st.bold, st.italic); };
    std::size_t pos = 0;
    // One round per paragraph. Empty text gives one empty line, and a closing line break gives an
    // empty last line: "a\n" is two lines.
    while (true) {
        std::size_t end = text.find('\n', pos);
        std::string_view para = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (!st.wordWrap) {
            lines.push_back({std::string(para), 0, 0, 0});
        } else {
            std::string line;
            bool started = false;
            std::size_t wpos = 0;
            // Equality is let in so that an empty paragraph, or one ending in a space, still runs
            // a last round with an empty word.
            while (wpos <= para.size()) {
                std::size_t wend = para.find(' ', wpos);
                std::string_view word =
                    para.substr(wpos, wend == std::string_view::npos ? std::string_view::npos : wend - wpos);
                std::string candidate = started ? line + " " + std::string(word) : std::string(word);
                // With characters and spaces 10 wide and a box of 70, "one two" (70) still fits
                // but "one two six" (110) does not, so the lines are "one two" and "six". The
                // first word is taken at any width.
                if (!started || width(candidate) <= boxWidth) {
                    line = std::move(candidate);
                    started = true;
                } else {
                    lines.push_back({line, 0, 0, 0});
                    line = std::string(word);
                }
                // A lone word wider than the box is cut between characters.
                if (breakWords && width(line) > boxWidth && line == word) {
                    std::vector<std::string> pieces;
                    breakWord(font, word, boxWidth, size, st, pieces);
                    // The last piece stays open as the current line, so the next word can join it:
                    // in a box of 45, "abcde f" becomes "abcd" and "e f".
                    for (std::size_t k = 0; k + 1 < pieces.size(); ++k) lines.push_back({pieces[k], 0, 0, 0});
                    line = pieces.back();
                }
                if (wend == std::string_view::npos) break;
                wpos = wend + 1;
            }
            lines.push_back({line, 0, 0, 0});
        }
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    for (auto& l : lines) l.width = width(l.text);
    return lines;
}

TextLayout TextLayout::compute(Font& font, std::string_view text, float boxWidth, float boxHeight,
                               const TextStyle& st) {
    TextLayout out;
    float size = font.effectiveSize(st.size);
    std::vector<Line> lines;
    while (true) {
        // Words are cut only when the size is fixed. With autoScale a word that is too wide must
        // stay whole, so that it fails the width test below and shrinks the text instead.
        lines = wrap(font, text, boxWidth, size, st, !st.autoScale);
        if (!st.autoScale) break;
        const float lh = font.lineHeight(size, st.bold, st.italic);
        float widest = 0;
        for (const auto& l : lines) widest = std::max(widest, l.width);
        const bool fits = lh * static_cast<float>(lines.size()) <= boxHeight && widest <= boxWidth;
        const float smaller = font.effectiveSize(size - 1);
        // The last test ends the loop for a font that offers no smaller size. If the font takes
        // any size and its line height equals it, three lines in a box 30 high go from 12 (36)
        // over 11 (33) to 10 (30), which fits. At size 1 or below the text is kept even if it
        // overflows.
        if (fits || size <= 1 || smaller >= size) break;
        size = smaller;
    }
    out.m_size = size;
    out.m_lineHeight = font.lineHeight(size, st.bold, st.italic);
    // Empty text still reports its size and line height, but no lines and default bounds.
    if (text.empty()) return out;

    const float blockHeight = out.m_lineHeight * static_cast<float>(lines.size());
    float top = 0;
    // Negative when the block is taller than the box, so it sticks out at both ends: 33 in a box
    // of 20 gives floor(-6.5) = -7.
    if (st.vAlign == VAlign::Center) top = std::floor((boxHeight - blockHeight) / 2);
    if (st.vAlign == VAlign::Bottom) top = std::floor(boxHeight - blockHeight);
    float minX = 0, maxX = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line& l = lines[i];
        if (st.hAlign == HAlign::Center) l.x = std::floor((boxWidth - l.width) / 2);
        if (st.hAlign == HAlign::Right) l.x = std::floor(boxWidth - l.width);
        l.y = top + out.m_lineHeight * static_cast<float>(i);
        // The first line sets both limits, so the bounds hug the text and need not include x 0.
        // Centred lines of 40 and 60 in a box of 100 start at 30 and 20, which gives bounds from
        // 20 to 80.
        if (i == 0 || l.x < minX) minX = l.x;
        if (i == 0 || l.x + l.width > maxX) maxX = l.x + l.width;
    }
    out.m_bounds = {minX, top, maxX - minX, blockHeight};
    out.m_lines = std::move(lines);
    return out;
}

}  // namespace rt
