/*
 * Turns a bitmap font descriptor into glyph and kerning tables, then measures and places text with
 * them. Both descriptor forms are first reduced to the same list of tagged lines, so create()
 * handles them in one loop. load() reads the descriptor, loads the page pictures in id order and
 * hands both to create(), which cuts each glyph out of its page. All metrics stay in native pixels
 * and are multiplied by requested size over native size when they are used.
 */
#include "runtime/text/BitmapFont.h"

#include "runtime/core/Numbers.h"

#include "runtime/core/Log.h"
#include "runtime/files/Files.h"
#include "runtime/render/Bitmap.h"
#include "runtime/text/Utf8.h"
#include "runtime/xml/XmlDocument.h"

#include <cmath>

namespace rt {
namespace {

using Fields = std::map<std::string, std::string>;
// One descriptor entry in the form shared by both parsers; values stay text until num() or whole()
// reads them.
struct Line {
    std::string tag;
    Fields fields;
};

// `tag key=value key="quoted value" ...` per line.
std::vector<Line> parseText(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(pos, end - pos);
        // Stepping past the newline also ends the loop after a last line that has none, as pos is
        // then beyond the text.
        pos = end + 1;
        Line line;
        std::size_t i = 0;
        auto skip = [&] {
            while (i < l.size() && (l[i] == ' ' || l[i] == '\t' || l[i] == '\r')) ++i;
        };
        skip();
        while (i < l.size() && l[i] != ' ' && l[i] != '\t' && l[i] != '\r') line.tag += l[i++];
        // Each round reads one field: from "char id=65 x=2" the tag is "char" and the fields are
        // id "65" and x "2". A key without "=" gets an empty value, which num() and whole() treat
        // as missing.
        while (true) {
            skip();
            if (i >= l.size()) break;
            std::string key, value;
            while (i < l.size() && l[i] != '=' && l[i] != ' ' && l[i] != '\t') key += l[i++];
            if (i < l.size() && l[i] == '=') {
                ++i;
                if (i < l.size() && l[i] == '"') {
                    ++i;
                    while (i < l.size() && l[i] != '"') value += l[i++];
                    // Skips the closing quote. With no closing quote i ends up past the line,
                    // which the size checks here and in skip() allow for.
                    ++i;
                } else {
                    while (i < l.size() && l[i] != ' ' && l[i] != '\t' && l[i] != '\r') value += l[i++];
                }
            }
            line.fields[key] = value;
        }
        if (!line.tag.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

// The XML form carries the same tags as elements with the same attributes.
std::optional<std::vector<Line>> parseXml(std::string_view text) {
    const auto doc = XmlDocument::parse(text);
    if (!doc || doc->root().name() != "font") return std::nullopt;
    const XmlElement font = doc->root();
    std::vector<Line> lines;
    auto add = [&](const XmlElement& n) {
        Line l;
        l.tag = n.name();
        for (const auto& [name, value] : n.attributes()) l.fields[std::string(name)] = value;
        lines.push_back(std::move(l));
    };
    // The info element goes in before common, because create() falls back to the size from info
    // when common lacks a value.
    if (auto n = font.child("info")) add(n);
    if (auto n = font.child("common")) add(n);
    for (const XmlElement& n : font.child("pages").children("page")) add(n);
    for (const XmlElement& n : font.child("chars").children("char")) add(n);
    for (const XmlElement& n : font.child("kernings").children("kerning")) add(n);
    return lines;
}

std::optional<std::vector<Line>> parseDescriptor(std::string_view text) {
    // The bytes of a UTF-8 byte order mark are passed over along with blanks, so an XML descriptor
    // that starts with one is still recognised by its "<".
    std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first != std::string_view::npos && text[first] == '<') return parseXml(text);
    auto lines = parseText(text);
    if (lines.empty()) return std::nullopt;
    return lines;
}

// Reads a measurement, where a missing, empty or unreadable value can be replaced by the fallback;
// ids go through whole() instead, because a made-up id would hit the wrong glyph or page.
float num(const Fields& f, const char* key, float fallback = 0) {
    auto it = f.find(key);
    if (it == f.end() || it->second.empty()) return fallback;
    const auto v = numbers::read(it->second, -numbers::kContentLimit, numbers::kContentLimit);
    return v ? static_cast<float>(*v) : fallback;
}

// A whole number in [lo, hi], checked before any conversion: a missing, negative, huge,
// fractional or NaN value gives nothing.
std::optional<long> whole(const Fields& f, const char* key, long lo, long hi) {
    auto it = f.find(key);
    if (it == f.end() || it->second.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    // An end pointer that has not moved means no digits were read. The finite and range tests come
    // before the cast to long, which is undefined for values that do not fit.
    if (end == it->second.c_str() || !std::isfinite(v) || v != std::floor(v)) return std::nullopt;
    if (v < static_cast<double>(lo) || v > static_cast<double>(hi)) return std::nullopt;
    return static_cast<long>(v);
}

constexpr long kMaxCodePoint = 0x10FFFF;
constexpr long kMaxPages = 256;

}  // namespace

std::vector<std::string> BitmapFont::pageFiles(std::string_view descriptor) {
    // The map puts the files in id order whatever the order of the lines, and a repeated id keeps
    // its last file. create() later uses a char's page number as an index into the textures made
    // from this list.
    std::map<int, std::string> pages;
    if (auto lines = parseDescriptor(descriptor))
        for (const auto& l : *lines)
            if (l.tag == "page" && l.fields.count("file"))
                if (const auto id = whole(l.fields, "id", 0, kMaxPages - 1))
                    pages[static_cast<int>(*id)] = l.fields.at("file");
    std::vector<std::string> out;
    for (auto& [id, file] : pages) out.push_back(file);
    return out;
}

BitmapFontPtr BitmapFont::load(const std::string& name, const std::filesystem::path& descriptor, float scale) {
    files::TextResult read = files::readText(descriptor);
    if (!read.ok()) {
        Log::warning("fonts: " + read.error);
        return nullptr;
    }
    const std::string& text = read.text;
    std::vector<TexturePtr> pages;
    // A descriptor that does not parse names no pages, so the loop is skipped and create() logs
    // the failure. One unreadable page gives up the whole font.
    for (const auto& file : pageFiles(text)) {
        // Page names come from the file; only their base name is used, beside the descriptor.
        std::filesystem::path page = descriptor.parent_path() / std::filesystem::path(file).filename();
        auto bmp = Bitmap::load(page);
        if (!bmp) {
            Log::warning("fonts: cannot read the page " + page.string());
            return nullptr;
        }
        pages.push_back(Texture::fromPixels(bmp->width, bmp->height, bmp->rgba.data(), scale));
    }
    return create(name, text, std::move(pages));
}

BitmapFontPtr BitmapFont::create(const std::string& name, std::string_view descriptor, std::vector<TexturePtr> pages) {
    auto lines = parseDescriptor(descriptor);
    if (!lines) {
        Log::warning("fonts: the descriptor of " + name + " does not parse");
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot reach it.
    auto f = BitmapFontPtr(new BitmapFont(name));
    f->m_pages = std::move(pages);
    for (const auto& l : *lines) {
        if (l.tag == "info") {
            // The size may be written as a negative number, so only its magnitude counts. Zero is
            // replaced because every later scale divides by m_size.
            f->m_size = std::abs(num(l.fields, "size", 16));
            if (f->m_size <= 0) f->m_size = 16;
        } else if (l.tag == "common") {
            // The fallbacks use m_size as it stands now, so the info line has to come first for
            // its size to count here.
            f->m_lineHeight = num(l.fields, "lineHeight", f->m_size);
            f->m_base = num(l.fields, "base", f->m_size);
        } else if (l.tag == "char") {
            const auto id = whole(l.fields, "id", 0, kMaxCodePoint);
            // A char line without a page means page 0; one naming a bad page is skipped.
            const auto page =
                l.fields.count("page") ? whole(l.fields, "page", 0, kMaxPages - 1) : std::optional<long>(0);
            if (!id || !page) continue;
            Glyph g;
            g.id = static_cast<char32_t>(*id);
            g.xOffset = num(l.fields, "xoffset");
            g.yOffset = num(l.fields, "yoffset");
            g.xAdvance = num(l.fields, "xadvance");
            const auto p = static_cast<std::size_t>(*page);
            Rect r{num(l.fields, "x"), num(l.fields, "y"), num(l.fields, "width"), num(l.fields, "height")};
            // A glyph with no area or no usable page keeps a null texture but is still stored, so
            // a space keeps its advance.
            if (r.width > 0 && r.height > 0 && p < f->m_pages.size() && f->m_pages[p]) {
                // The descriptor gives the rectangle in picture pixels, while Texture::sub takes
                // it divided by the page scale: at scale 2, x 64 and width 20 become 32 and 10.
                // layoutLine multiplies the scale back in.
                const float s = f->m_pages[p]->scale();
                g.texture = Texture::sub(f->m_pages[p], {r.x / s, r.y / s, r.width / s, r.height / s});
                g.texture->name = name;
            }
            f->m_glyphs[g.id] = std::move(g);
        } else if (l.tag == "kerning") {
            const auto first = whole(l.fields, "first", 0, kMaxCodePoint);
            const auto second = whole(l.fields, "second", 0, kMaxCodePoint);
            if (!first || !second) continue;
            // The key is an ordered pair, so "A" then "V" says nothing about "V" then "A".
            f->m_kerning[{static_cast<char32_t>(*first), static_cast<char32_t>(*second)}] = num(l.fields, "amount");
        }
    }
    return f;
}

// The pointer leads into this font's own table, so it must not outlive the font.
const BitmapFont::Glyph* BitmapFont::glyph(char32_t id) const {
    auto it = m_glyphs.find(id);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::kerning(char32_t first, char32_t second) const {
    auto it = m_kerning.find({first, second});
    return it == m_kerning.end() ? 0.0f : it->second;
}

float BitmapFont::lineHeight(float size, bool, bool) { return m_lineHeight * effectiveSize(size) / m_size; }

// Sums advances and pair kerning. At size 16 with a native size of 32 the factor is 0.5, so
// advances 20 and 18 with kerning -2 give 10 + 8 = 18. layoutLine must advance its pen by the same
// rule, or measured and drawn widths drift apart.
float BitmapFont::measure(std::string_view utf8, float size, bool, bool) {
    const float s = effectiveSize(size) / m_size;
    float w = 0;
    char32_t prev = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = utf8::next(utf8, i);
        const Glyph* g = glyph(c);
        // Skipping before prev is updated means the glyphs on both sides of a missing one are
        // kerned as neighbours.
        if (!g) continue;  // glyphs the font lacks are left out
        w += (kerning(prev, c) + g->xAdvance) * s;
        prev = c;
    }
    return w;
}

// Appends to out without clearing it, so several lines can be gathered in one list. The entries
// point at this font's glyphs, so the font must outlive them.
void BitmapFont::layoutLine(std::string_view utf8, float size, float x, float y, std::vector<Placed>& out) const {
    const float s = effectiveSize(size) / m_size;
    float pen = 0;
    char32_t prev = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = utf8::next(utf8, i);
        const Glyph* g = glyph(c);
        if (!g) continue;
        // Kerning moves the pen before the glyph is placed, so it shifts this picture as well as
        // what follows; the glyph's own offsets move only the picture.
        pen += kerning(prev, c) * s;
        if (g->texture)
            out.push_back({g, x + pen + g->xOffset * s, y + g->yOffset * s,
                           g->texture->width() * g->texture->scale() * s,
                           g->texture->height() * g->texture->scale() * s});
        pen += g->xAdvance * s;
        prev = c;
    }
}

}  // namespace rt
