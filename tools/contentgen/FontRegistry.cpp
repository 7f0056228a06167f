/*
 * Reads the font list from fonts.xml in the data directory and answers lookups by name from
 * memory. load has to succeed first: until then the list and the default name are empty, and find
 * returns nullptr. Lookups are linear scans that ignore case, and vectorFile builds on find to
 * fall back to the default font.
 */
#include "FontRegistry.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace contentgen {

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
std::filesystem::path resolve(const std::filesystem::path& dataDir, const std::string& p) {
    std::filesystem::path path(p);
    return path.is_absolute() ? path : dataDir / path;
}
}  // namespace

bool FontRegistry::load(const std::filesystem::path& dataDir, std::string& error) {
    const auto file = dataDir / "fonts.xml";
    pugi::xml_document doc;
    const auto result = doc.load_file(file.string().c_str(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        error = file.string() + ": " + result.description();
        return false;
    }
    const auto root = doc.child("fonts");
    if (!root) {
        error = file.string() + ": the root element is not <fonts>";
        return false;
    }
    // Members change only after both checks, so a failed load keeps the previous fonts and
    // default.
    m_default = root.attribute("default").as_string();
    m_fonts.clear();
    for (const auto& node : root.children("font")) {
        Font f;
        f.name = node.attribute("name").as_string();
        f.kind = node.attribute("kind").as_string();
        f.file = resolve(dataDir, node.attribute("file").as_string());
        // An absent source has to stay an empty path; resolving "" would give the data directory
        // itself.
        if (node.attribute("source")) f.source = resolve(dataDir, node.attribute("source").as_string());
        f.size = node.attribute("size").as_int();
        m_fonts.push_back(std::move(f));
    }
    return true;
}

const FontRegistry::Font* FontRegistry::find(const std::string& name) const {
    const std::string key = lower(name);
    // Among duplicate names the first in file order wins.
    for (const Font& f : m_fonts)
        if (lower(f.name) == key) return &f;
    return nullptr;
}

std::filesystem::path FontRegistry::vectorFile(const std::string& name) const {
    const Font* f = find(name);
    if (!f) f = find(m_default);
    // Reached when neither the name nor the default is listed.
    if (!f) return {};
    return f->kind == "bitmap" ? f->source : f->file;
}

}  // namespace contentgen
