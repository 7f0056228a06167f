#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace rt {

// Decoded pixels in memory: RGBA8, rows top first, straight alpha unless said otherwise.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* pixel(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* pixel(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }

    // PNG, JPEG (and whatever else SDL_image reads), converted to RGBA. Safe to call on any thread.
    // A picture wider or taller than sizeLimit() is refused (with a warning) before decoding.
    static std::optional<Bitmap> load(const std::filesystem::path& file);
    static std::optional<Bitmap> decode(const void* data, std::size_t size);

    // Width and height from a PNG or JPEG header, without decoding; nullopt for other data.
    static std::optional<std::pair<int, int>> headerSize(const void* data, std::size_t size);
    // The largest side a texture may have: the GL limit once a context reported it.
    static int sizeLimit();
    static void setSizeLimit(int pixels);
    // Writes the pixels; JPEG drops the alpha channel. False (and a log line) on failure.
    [[nodiscard]] bool savePng(const std::filesystem::path& file) const;
    [[nodiscard]] bool saveJpg(const std::filesystem::path& file, int quality = 70) const;
};

using BitmapPtr = std::shared_ptr<const Bitmap>;

}  // namespace rt
