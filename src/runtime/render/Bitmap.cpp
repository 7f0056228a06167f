#include "runtime/render/Bitmap.h"

#include "runtime/core/Log.h"
#include "runtime/files/Files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace rt {
namespace {

// 8192 is what the GL drivers we meet offer at least; the window replaces it with its own.
std::atomic<int> g_sizeLimit{8192};

unsigned bigEndian16(const std::uint8_t* p) { return (unsigned(p[0]) << 8) | p[1]; }
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::optional<std::pair<int, int>> pngSize(const std::uint8_t* d, std::size_t n) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 24 || std::memcmp(d, signature, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t w = bigEndian32(d + 16), h = bigEndian32(d + 20);
    // PNG sides are at most 2^31 - 1; anything above is a broken header, reported as huge.
    auto side = [](std::uint32_t v) { return static_cast<int>(std::min<std::uint32_t>(v, 0x7FFFFFFF)); };
    return std::pair{side(w), side(h)};
}

std::optional<std::pair<int, int>> jpegSize(const std::uint8_t* d, std::size_t n) {
    if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF) return std::nullopt;
        const std::uint8_t marker = d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            i += 2;
            continue;
        }
        const unsigned length = bigEndian16(d + i + 2);
        if (length < 2) return std::nullopt;
        // Start of frame (every kind but the huffman, arithmetic and JPEG-extension tables).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (i + 9 > n) return std::nullopt;
            return std::pair{static_cast<int>(bigEndian16(d + i + 7)), static_cast<int>(bigEndian16(d + i + 5))};
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // scan data before any frame header
        i += 2 + length;
    }
    return std::nullopt;
}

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
    const files::ReadResult read = files::readBinary(file);
    if (!read.ok()) {
        Log::warning("pictures: " + read.error);
        return std::nullopt;
    }
    return decode(read.bytes.data(), read.bytes.size());
}

std::optional<Bitmap> Bitmap::decode(const void* data, std::size_t size) {
    if (size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    const int limit = sizeLimit();
    if (const auto dims = headerSize(data, size)) {
        if (dims->first > limit || dims->second > limit) {
            Log::warning("pictures: " + std::to_string(dims->first) + " x " + std::to_string(dims->second) +
                         " is larger than the texture limit of " + std::to_string(limit) + "; refused");
            return std::nullopt;
        }
    }
    initCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return std::nullopt;
    auto b = fromSurface(IMG_Load_RW(rw, 1));
    // Formats without a header we read are checked once decoded.
    if (b && (b->width > limit || b->height > limit)) {
        Log::warning("pictures: " + std::to_string(b->width) + " x " + std::to_string(b->height) +
                     " is larger than the texture limit of " + std::to_string(limit) + "; refused");
        return std::nullopt;
    }
    return b;
}

std::optional<std::pair<int, int>> Bitmap::headerSize(const void* data, std::size_t size) {
    const auto* d = static_cast<const std::uint8_t*>(data);
    if (auto png = pngSize(d, size)) return png;
    return jpegSize(d, size);
}

int Bitmap::sizeLimit() { return g_sizeLimit.load(std::memory_order_relaxed); }

void Bitmap::setSizeLimit(int pixels) {
    if (pixels > 0) g_sizeLimit.store(pixels, std::memory_order_relaxed);
}

namespace {

// An SDL stream that appends what is written to a byte vector (the codecs write through it).
SDL_RWops* vectorWriter(std::vector<std::uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(c->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        // Only asked where the end is: the encoders write straight through.
        const auto size = static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(c->hidden.unknown.data1)->size());
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
        return SDL_SetError("the picture stream only appends");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t num) -> size_t {
        auto& v = *static_cast<std::vector<std::uint8_t>*>(c->hidden.unknown.data1);
        const auto* bytes = static_cast<const std::uint8_t*>(p);
        v.insert(v.end(), bytes, bytes + size * num);
        return num;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

// Encodes in memory, then replaces the file whole through an exclusive temporary file, so a
// link planted at the name is never followed and a failed write leaves the old file.
template <typename Encode>
bool encodeAndWrite(const Bitmap& b, const std::filesystem::path& file, Encode encode) {
    if (b.empty()) return false;
    initCodecs();
    std::vector<std::uint8_t> bytes;
    SDL_Surface* s = wrap(b);
    SDL_RWops* rw = s ? vectorWriter(bytes) : nullptr;
    const bool encoded = rw && encode(s, rw) == 0;
    if (rw) SDL_RWclose(rw);
    if (!encoded) Log::error("could not encode " + file.string() + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return encoded && !bytes.empty() && files::writeAtomic(file, bytes);
}

}  // namespace

bool Bitmap::savePng(const std::filesystem::path& file) const {
    return encodeAndWrite(*this, file, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

bool Bitmap::saveJpg(const std::filesystem::path& file, int quality) const {
    return encodeAndWrite(*this, file,
                          [quality](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, quality); });
}

}  // namespace rt
