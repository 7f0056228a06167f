#include "runtime/render/Bitmap.h"

#include "runtime/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace rt {
namespace {

// IMG_Init keeps unguarded flags; decoding threads must not race on the first call.
void initCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

std::optional<Bitmap> fromSurface(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    Bitmap b;
    b.width = s->w;
    b.height = s->h;
    b.rgba.resize(static_cast<std::size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(b.rgba.data() + static_cast<std::size_t>(y) * s->w * 4,
                    static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    if (b.empty()) return std::nullopt;
    return b;
}

// A surface over the bitmap's own memory (no copy); free it with SDL_FreeSurface.
SDL_Surface* wrap(const Bitmap& b) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(b.rgba.data()), b.width, b.height, 32,
                                              b.width * 4, SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

std::optional<Bitmap> Bitmap::load(const std::filesystem::path& file) {
    initCodecs();
    return fromSurface(IMG_Load(file.string().c_str()));
}

std::optional<Bitmap> Bitmap::decode(const void* data, std::size_t size) {
    initCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return std::nullopt;
    return fromSurface(IMG_Load_RW(rw, 1));
}

bool Bitmap::savePng(const std::filesystem::path& file) const {
    if (empty()) return false;
    initCodecs();
    SDL_Surface* s = wrap(*this);
    bool ok = s && IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) Log::error("could not write " + file.string() + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

bool Bitmap::saveJpg(const std::filesystem::path& file, int quality) const {
    if (empty()) return false;
    initCodecs();
    SDL_Surface* s = wrap(*this);
    bool ok = s && IMG_SaveJPG(s, file.string().c_str(), quality) == 0;
    if (!ok) Log::error("could not write " + file.string() + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace rt
