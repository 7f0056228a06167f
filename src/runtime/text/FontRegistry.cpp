#include "runtime/text/FontRegistry.h"

#include "runtime/core/Log.h"

#include <map>

namespace rt {
namespace {

struct State {
    std::map<std::string, FontPtr> fonts;
    FontPtr fallback;
    bool fallbackTried = false;
    std::uint64_t generation = 1;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

bool FontRegistry::registerVectorFont(const std::string& name, const std::filesystem::path& file, bool bold, bool italic) {
    auto& s = state();
    if (bold || italic) {
        auto it = s.fonts.find(name);
        if (it != s.fonts.end() && !it->second->isBitmap()) {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) {
                Log::warning("fonts: no file " + file.string() + " for " + name);
                return false;
            }
            static_cast<VectorFont&>(*it->second).addVariant(file, bold, italic);
            ++s.generation;
            return true;
        }
    }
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
    s.fonts[name] = std::move(font);
    ++s.generation;
}

bool FontRegistry::has(const std::string& name) { return state().fonts.count(name) != 0; }

Font* FontRegistry::find(const std::string& name) {
    auto& s = state();
    auto it = s.fonts.find(name);
    if (it != s.fonts.end()) return it->second.get();
    return defaultFont();
}

Font* FontRegistry::defaultFont() {
    auto& s = state();
    if (!s.fallbackTried) {
        s.fallbackTried = true;
        std::filesystem::path regular = kDefaultFontFile;
        auto f = VectorFont::create("default", regular);
        if (f) {
            const auto dir = regular.parent_path();
            std::error_code ec;
            if (std::filesystem::exists(dir / "DejaVuSans-Bold.ttf", ec)) f->addVariant(dir / "DejaVuSans-Bold.ttf", true, false);
            if (std::filesystem::exists(dir / "DejaVuSans-Oblique.ttf", ec))
                f->addVariant(dir / "DejaVuSans-Oblique.ttf", false, true);
            if (std::filesystem::exists(dir / "DejaVuSans-BoldOblique.ttf", ec))
                f->addVariant(dir / "DejaVuSans-BoldOblique.ttf", true, true);
        } else {
            Log::error("fonts: the default face " + regular.string() + " does not open; text will not show");
        }
        s.fallback = std::move(f);
    }
    return s.fallback.get();
}

std::uint64_t FontRegistry::generation() { return state().generation; }

void FontRegistry::reset() {
    auto& s = state();
    s.fonts.clear();
    s.fallback.reset();
    s.fallbackTried = false;
    ++s.generation;
}

}  // namespace rt
