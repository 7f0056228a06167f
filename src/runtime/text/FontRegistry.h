#pragma once

#include "runtime/text/BitmapFont.h"
#include "runtime/text/Font.h"
#include "runtime/text/VectorFont.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace rt {

// The named fonts text fields use; names compare without regard to case. A name nobody
// registered falls back to the default font (a chosen name, else DejaVu Sans). Main thread only.
class FontRegistry {
public:
    static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // A vector face, or a bold / italic variant of a name registered before. False (and a
    // log line) when the file does not open; the name then keeps what it had.
    static bool registerVectorFont(const std::string& name, const std::filesystem::path& file, bool bold = false,
                                   bool italic = false);
    // A bitmap font from its descriptor and the page pictures beside it.
    static bool registerBitmapFont(const std::string& name, const std::filesystem::path& descriptor,
                                   float scale = 1.0f);
    static void registerFont(const std::string& name, FontPtr font);
    // Registers the fonts of a font list:
    //   <fonts default="NAME"><font name kind="vector|bitmap" file [size]/>...</fonts>
    // with files relative to the list's folder (and staying inside it) or absolute inside the
    // system font folders. Returns how many registered; the others are logged and skipped.
    static int registerFromFile(const std::filesystem::path& fontList);
    // Far more fonts than a game ships; entries past it are skipped with a warning.
    static constexpr int kMaxListEntries = 1000;
    // The name that unknown names use (it must be registered; else DejaVu Sans serves).
    static void setDefaultName(const std::string& name);
    static bool has(const std::string& name);
    // The font of that name, else the default font; null only when not even DejaVu Sans opens.
    static Font* find(const std::string& name);
    static Font* defaultFont();
    // Goes up whenever a registration changes what a name finds (text fields lay out again).
    static std::uint64_t generation();
    // Forgets every font (tests, shutdown).
    static void reset();
};

}  // namespace rt
