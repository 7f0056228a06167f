/*
 * Reads a text bitmap font descriptor and draws single lines of text from its page picture. load
 * fills the metrics and the character table that the other methods use, and the size it reads is
 * the divisor of their scaling, so it has to succeed first. Tinting is done by loading a copy of
 * the page for each colour; pageFor keeps these copies until the object is destroyed.
 */
#include "BitmapText.h"

#include "AtlasView.h"

#include <fstream>
#include <sstream>

namespace contentgen {

BitmapText::~BitmapText() {
    for (auto& [k, s] : m_pages)
        if (s) cairo_surface_destroy(s);
}

bool BitmapText::load(const std::filesystem::path& fnt) {
    std::ifstream in(fnt);
    if (!in) return false;
    m_dir = fnt.parent_path();
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        std::map<std::string, std::string> kv;
        std::string tok;
        while (ls >> tok) {
            const auto eq = tok.find('=');
            if (eq == std::string::npos) continue;
            std::string v = tok.substr(eq + 1);
            if (!v.empty() && v.front() == '"') v = v.substr(1, v.size() - 2);
            kv[tok.substr(0, eq)] = v;
        }
        if (tag == "info") m_size = std::stoi(kv["size"]);
        if (tag == "common") {
            m_lineHeight = std::stoi(kv["lineHeight"]);
            m_base = std::stoi(kv["base"]);
        }
        if (tag == "page") m_pageFile = kv["file"];
        if (tag == "char")
            m_chars[std::stoul(kv["id"])] = {
                std::stoi(kv["x"]),       std::stoi(kv["y"]),       std::stoi(kv["width"]),   std::stoi(kv["height"]),
                std::stoi(kv["xoffset"]), std::stoi(kv["yoffset"]), std::stoi(kv["xadvance"])};
    }
    return m_size > 0 && !m_pageFile.empty();
}

double BitmapText::measure(const std::string& text, double size) const {
    // With a descriptor size of 48 and a requested size of 24, k is 0.5 and an advance of 20 adds
    // 10.
    const double k = size / m_size;
    double w = 0;
    // Bytes are read as unsigned so that codes from 128 up do not turn negative and miss the
    // table.
    for (unsigned char ch : text) {
        auto it = m_chars.find(ch);
        if (it != m_chars.end()) w += it->second.adv * k;
    }
    return w;
}

void BitmapText::centred(cairo_t* cr, const std::string& text, double cx, double cy, double size, const Rgba& color) {
    left(cr, text, cx - measure(text, size) / 2, cy, size, color);
}

void BitmapText::left(cairo_t* cr, const std::string& text, double x, double cy, double size, const Rgba& color) {
    const double k = size / m_size;
    const double top = cy - m_lineHeight * k / 2;
    cairo_surface_t* page = pageFor(color);
    for (unsigned char ch : text) {
        auto it = m_chars.find(ch);
        if (it == m_chars.end()) continue;
        const Char& c = it->second;
        // A character without ink, such as a space, draws nothing but still moves x on below.
        if (c.w > 0 && page) {
            cairo_save(cr);
            cairo_translate(cr, x + c.xo * k, top + c.yo * k);
            cairo_scale(cr, k, k);
            cairo_rectangle(cr, 0, 0, c.w, c.h);
            cairo_clip(cr);
            cairo_set_source_surface(cr, page, -c.x, -c.y);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        x += c.adv * k;
    }
}

cairo_surface_t* BitmapText::pageFor(const Rgba& c) {
    // Alpha is left out of the key because loadPicture ignores the tint's alpha too. A failed load
    // is stored as null, so it is not tried again for that colour.
    const std::uint32_t key = (static_cast<std::uint32_t>(c.r * 255) << 16) |
                              (static_cast<std::uint32_t>(c.g * 255) << 8) | static_cast<std::uint32_t>(c.b * 255);
    auto it = m_pages.find(key);
    if (it != m_pages.end()) return it->second;
    return m_pages[key] = loadPicture(m_dir / m_pageFile, c);
}

}  // namespace contentgen
