/*
 * Measures strings and draws them into RGBA bitmaps through SDL_ttf. The metrics, the measuring
 * and the drawing all go through face(), which opens a handle on first use for a whole size and a
 * style pair and keeps it in m_faces. create() puts the regular file in m_files before anyone gets
 * the font, so face() can fall back to it. When no handle can be had, line height and ascent are
 * worked out from the size, the width is 0 and no bitmap comes back.
 */
#include "runtime/text/VectorFont.h"

#include "runtime/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {
namespace {

bool ttfReady() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::error(std::string("fonts: SDL_ttf does not start: ") + TTF_GetError());
        return false;
    }
    return true;
}

}  // namespace

VectorFontPtr VectorFont::create(const std::string& name, const std::filesystem::path& regular) {
    if (!ttfReady()) return nullptr;
    // Opening at size 12 proves that the file is a usable font; the handle is then kept as the
    // cached regular face for 12 instead of being closed.
    TTF_Font* probe = TTF_OpenFont(regular.string().c_str(), 12);
    if (!probe) {
        Log::warning("fonts: " + regular.string() + " does not open: " + TTF_GetError());
        return nullptr;
    }
    auto f = VectorFontPtr(new VectorFont(name));
    f->m_files[{false, false}] = regular;
    f->m_faces[{12, false, false}] = probe;
    return f;
}

VectorFont::~VectorFont() {
    // SDL_ttf handles must not be closed after the library has shut down, so they are left alone
    // in that case.
    if (!TTF_WasInit()) return;
    for (auto& [key, face] : m_faces) TTF_CloseFont(face);
}

void VectorFont::addVariant(const std::filesystem::path& file, bool bold, bool italic) {
    m_files[{bold, italic}] = file;
    // Handles already open for this style came from the earlier file or a synthetic style. They
    // are closed here so that the next face() call opens the new file, which means a pointer from
    // face() must not be kept across this call.
    for (auto it = m_faces.begin(); it != m_faces.end();) {
        if (std::get<1>(it->first) == bold && std::get<2>(it->first) == italic) {
            TTF_CloseFont(it->second);
            it = m_faces.erase(it);
        } else {
            ++it;
        }
    }
}

float VectorFont::effectiveSize(float size) const {
    // Rounds to the nearest whole size, at least 1: 12.4 gives 12, 12.5 gives 13, and 0.3 gives 1.
    return static_cast<float>(std::max(1, static_cast<int>(std::lround(size))));
}

_TTF_Font* VectorFont::face(float size, bool bold, bool italic) {
    // The key uses the rounded size, so 11.6 and 12.4 share the handle for 12.
    const int px = static_cast<int>(effectiveSize(size));
    auto key = std::make_tuple(px, bold, italic);
    if (auto it = m_faces.find(key); it != m_faces.end()) return it->second;
    // The variant's own file, else the regular one with a synthetic style.
    auto file = m_files.find({bold, italic});
    int style = TTF_STYLE_NORMAL;
    if (file == m_files.end()) {
        file = m_files.find({false, false});
        if (bold) style |= TTF_STYLE_BOLD;
        if (italic) style |= TTF_STYLE_ITALIC;
    }
    TTF_Font* f = TTF_OpenFont(file->second.string().c_str(), px);
    if (!f) {
        Log::warning("fonts: " + file->second.string() + " does not open: " + TTF_GetError());
        // A styled face that fails falls back to the plain regular one. The retry passes false for
        // both flags, so it recurses once at most. Failures are not cached, so the next request
        // tries the file again.
        if (bold || italic) return face(size, false, false);
        return nullptr;
    }
    TTF_SetFontStyle(f, style);
    m_faces[key] = f;
    return f;
}

float VectorFont::lineHeight(float size, bool bold, bool italic) {
    TTF_Font* f = face(size, bold, italic);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : effectiveSize(size);
}

float VectorFont::ascent(float size, bool bold, bool italic) {
    TTF_Font* f = face(size, bold, italic);
    return f ? static_cast<float>(TTF_FontAscent(f)) : effectiveSize(size) * 0.8f;
}

float VectorFont::measure(std::string_view utf8, float size, bool bold, bool italic) {
    if (utf8.empty()) return 0;
    TTF_Font* f = face(size, bold, italic);
    if (!f) return 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise, hence the copy.
    std::string s(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

std::optional<Bitmap> VectorFont::renderLine(std::string_view utf8, float size, bool bold, bool italic) {
    if (utf8.empty()) return std::nullopt;
    TTF_Font* f = face(size, bold, italic);
    if (!f) return std::nullopt;
    std::string s(utf8);
    SDL_Surface* blended = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!blended) return std::nullopt;
    // RGBA32 means the bytes lie in the order R, G, B, A on any byte order, which is the layout
    // the copy below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(blended, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(blended);
    if (!rgba) return std::nullopt;
    Bitmap b;
    b.width = rgba->w;
    b.height = rgba->h;
    b.rgba.resize(static_cast<std::size_t>(b.width) * b.height * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because the surface's pitch may be larger than width * 4, while
    // the bitmap is packed tightly.
    for (int y = 0; y < b.height; ++y)
        std::memcpy(b.rgba.data() + static_cast<std::size_t>(y) * b.width * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(b.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return b;
}

}  // namespace rt
