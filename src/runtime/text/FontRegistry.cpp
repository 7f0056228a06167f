/*
 * Keeps the process-wide table of named fonts and decides which font a name leads to. Every entry
 * point works on one shared state: registrations replace or extend entries under a lower-cased
 * name, and lookups try that name, then the chosen default, then a built-in face opened on first
 * need. A font list is read entry by entry through the same registration calls, after each path
 * has been checked. Changes raise a generation number, by which users of the fonts can tell that
 * earlier results are out of date.
 */
#include "runtime/text/FontRegistry.h"

#include "runtime/core/Log.h"
#include "runtime/core/Strings.h"
#include "runtime/files/Files.h"
#include "runtime/xml/XmlDocument.h"

#include <algorithm>
#include <map>
#include <optional>

namespace rt {
namespace {

std::string key(const std::string& name) { return toLower(name); }

struct State {
    std::map<std::string, FontPtr> fonts;  // by lower-case name
    // Stored lower-cased and looked up on each use, so it may be set before its font is
    // registered.
    std::string defaultName;
    FontPtr fallback;
    // Set before the first attempt, so a face that fails to open is not tried, or logged, on every
    // lookup.
    bool fallbackTried = false;
    // Not set back by reset(), so a number remembered from before a reset cannot match again.
    std::uint64_t generation = 1;
};

State& state() {
    static State s;
    return s;
}

// Where a font list's file entry may lead: relative paths stay inside the list's folder,
// absolute ones inside the system font folders (links judged by where they lead).
std::optional<std::filesystem::path> fontFile(const std::filesystem::path& listFolder, std::string_view entry) {
    const std::filesystem::path p{std::string(entry)};
    if (!p.is_absolute()) return files::confine(listFolder, entry);
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        // Normalising first resolves "..": "/usr/share/fonts/../../etc/x" becomes "/usr/etc/x",
        // whose relative form starts with ".." and is refused. "/usr/share/fonts/a/b.ttf" gives
        // "a/b.ttf", which then goes through the same confinement as a relative entry.
        const auto rel = p.lexically_normal().lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..") continue;
        if (auto confined = files::confine(root, rel.string())) return confined;
    }
    return std::nullopt;
}

}  // namespace

bool FontRegistry::registerVectorFont(const std::string& name, const std::filesystem::path& file, bool bold,
                                      bool italic) {
    auto& s = state();
    if (bold || italic) {
        auto it = s.fonts.find(key(name));
        // A variant joins an existing vector face. The cast below relies on every font that is not
        // a bitmap being a VectorFont.
        if (it != s.fonts.end() && !it->second->isBitmap()) {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) {
                Log::warning("fonts: no file " + file.string() + " for " + name);
                return false;
            }
            static_cast<VectorFont&>(*it->second).addVariant(file, bold, italic);
            // The table entry stays the same object and registerFont is not called, so the change
            // has to be counted here.
            ++s.generation;
            return true;
        }
    }
    // Reached for a plain face, and for a variant whose name is unknown or belongs to a bitmap
    // font. In the latter case the file serves as the base face as well as the variant. A failure
    // returns before the table is touched.
    auto f = VectorFont::create(name, file);
    if (!f) return false;
    if (bold || italic) f->addVariant(file, bold, italic);
    registerFont(name, std::move(f));
    return true;
}

bool FontRegistry::registerBitmapFont(const std::string& name, const std::filesystem::path& descriptor, float scale) {
    auto f = BitmapFont::load(name, descriptor, scale);
    if (!f) return false;
    registerFont(name, std::move(f));
    return true;
}

void FontRegistry::registerFont(const std::string& name, FontPtr font) {
    if (!font) return;
    auto& s = state();
    // Replaces a font whose name differs only in case. The registry then drops its share of the
    // old one, so a pointer from an earlier find() may no longer be valid.
    s.fonts[key(name)] = std::move(font);
    ++s.generation;
}

int FontRegistry::registerFromFile(const std::filesystem::path& fontList) {
    const auto doc = XmlDocument::load(fontList);
    if (!doc) {
        Log::warning("fonts: cannot read the font list " + fontList.string());
        return 0;
    }
    const XmlElement root = doc->root();
    if (root.name() != "fonts") return 0;
    int count = 0;
    int entries = 0;
    for (const XmlElement& f : root.children("font")) {
        // Counts every font element, including those rejected below, so the limit bounds the work
        // and not just the successes.
        if (++entries > kMaxListEntries) {
            Log::warning("fonts: the font list " + fontList.string() + " has more than " +
                         std::to_string(kMaxListEntries) + " entries; the rest are skipped");
            break;
        }
        const std::string name(f.attribute("name", ""));
        const std::string_view kind = f.attribute("kind", "vector");
        const std::string_view fileText = f.attribute("file", "");
        if (name.empty() || fileText.empty()) {
            Log::warning("fonts: an entry of " + fontList.string() + " has no name or file");
            continue;
        }
        const auto file = fontFile(fontList.parent_path(), fileText);
        if (!file) {
            Log::warning("fonts: " + std::string(fileText) + " of " + name +
                         " lies outside the content folder and the system font folders; skipped");
            continue;
        }
        if (!files::isFile(*file)) {
            Log::warning("fonts: " + file->string() + " of " + name + " is not a regular file; skipped");
            continue;
        }
        // Any kind other than "bitmap" is taken as a vector face, always as the regular style.
        const bool ok = kind == "bitmap" ? registerBitmapFont(name, *file) : registerVectorFont(name, *file);
        if (ok) ++count;
    }
    // Applied even when the named font failed to register; lookups then go on to the built-in
    // face.
    if (const auto def = root.attribute("default")) setDefaultName(std::string(*def));
    return count;
}

void FontRegistry::setDefaultName(const std::string& name) {
    state().defaultName = key(name);
    ++state().generation;
}

// Tells whether the name itself is registered; unlike find(), it ignores the default.
bool FontRegistry::has(const std::string& name) { return state().fonts.count(key(name)) != 0; }

// The registry keeps ownership, so callers should look the font up again after the generation
// changes.
Font* FontRegistry::find(const std::string& name) {
    auto& s = state();
    auto it = s.fonts.find(key(name));
    if (it != s.fonts.end()) return it->second.get();
    return defaultFont();
}

Font* FontRegistry::defaultFont() {
    auto& s = state();
    if (!s.defaultName.empty()) {
        auto it = s.fonts.find(s.defaultName);
        if (it != s.fonts.end()) return it->second.get();
    }
    if (!s.fallbackTried) {
        s.fallbackTried = true;
        std::filesystem::path regular = kDefaultFontFile;
        auto f = VectorFont::create("default", regular);
        if (f) {
            const auto dir = regular.parent_path();
            std::error_code ec;
            // The styled files are optional, and the error_code form makes a failed check count as
            // absent instead of throwing.
            if (std::filesystem::exists(dir / "DejaVuSans-Bold.ttf", ec))
                f->addVariant(dir / "DejaVuSans-Bold.ttf", true, false);
            if (std::filesystem::exists(dir / "DejaVuSans-Oblique.ttf", ec))
                f->addVariant(dir / "DejaVuSans-Oblique.ttf", false, true);
            if (std::filesystem::exists(dir / "DejaVuSans-BoldOblique.ttf", ec))
                f->addVariant(dir / "DejaVuSans-BoldOblique.ttf", true, true);
        } else {
            Log::error("fonts: the default face " + regular.string() + " does not open; text will not show");
        }
        // Kept outside the table, so has("default") does not report it. A null result is stored
        // too and returned from then on, until reset() allows another attempt.
        s.fallback = std::move(f);
    }
    return s.fallback.get();
}

std::uint64_t FontRegistry::generation() { return state().generation; }

void FontRegistry::reset() {
    auto& s = state();
    s.fonts.clear();
    s.defaultName.clear();
    s.fallback.reset();
    s.fallbackTried = false;
    ++s.generation;
}

}  // namespace rt
