/*
 * Tests reading picture sizes from raw headers, refusing pictures over the size limit, and saving
 * and loading real files. The first test feeds handmade PNG and JPEG headers to the size reader
 * and then to the decoder, while the other two work in temporary folders. The size limit and the
 * log sink are shared by the whole process, so a test that changes them saves the old value first
 * and puts it back afterwards.
 */
#include "runtime/render/Bitmap.h"

#include "runtime/core/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rt {
namespace {

namespace fs = std::filesystem;

// Builds a PNG signature and an IHDR chunk with its length of 13, with no picture data after it.
// Sizes are big-endian 32-bit numbers: a width of 100000 becomes the bytes 00 01 86 A0.
std::vector<std::uint8_t> pngHeader(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // depth, colour type, methods, a made-up CRC
    return b;
}

// A JPEG start marker, a four-byte APP0 segment that a reader has to step over, then the start of
// an SOF0 segment. SOF0 stores height before width in 16 bits each, so 65000 becomes FD E8. The
// bytes end at the component count, which is enough for the size and too little for a picture.
std::vector<std::uint8_t> jpegHeader(unsigned w, unsigned h) {
    return {0xFF,
            0xD8,
            0xFF,
            0xE0,
            0x00,
            0x04,
            'J',
            'F',
            0xFF,
            0xC0,
            0x00,
            0x11,
            0x08,
            static_cast<std::uint8_t>(h >> 8),
            static_cast<std::uint8_t>(h),
            static_cast<std::uint8_t>(w >> 8),
            static_cast<std::uint8_t>(w),
            0x03};
}

// The size comes from the header, so a picture too large for a texture is refused before
// a single row is decoded (and before its memory is asked for).
TEST(render_Bitmap, oversized_picture_headers_are_refused_before_decoding) {
    // The expected size may differ from the one written: a side of 0xFFFFFFFF is reported as
    // 0x7FFFFFFF, the largest signed 32-bit value, instead of turning negative.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int width, height;
    } cases[] = {
        {"png wide", pngHeader(100000, 1), 100000, 1},
        {"png tall", pngHeader(1, 9000), 1, 9000},
        {"png side over 2^31", pngHeader(0xFFFFFFFFu, 0xFFFFFFFFu), 0x7FFFFFFF, 0x7FFFFFFF},
        {"jpeg", jpegHeader(65000, 65000), 65000, 65000},
    };
    std::vector<std::string> warnings;
    // The sink writes into the local vector, so it must not stay installed once the vector is
    // gone.
    const Log::Sink old = Log::setSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    const int limit = Bitmap::sizeLimit();
    Bitmap::setSizeLimit(8192);
    for (const auto& c : cases) {
        const auto size = Bitmap::headerSize(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(size) << c.name;
        EXPECT_EQ(size->first, c.width) << c.name;
        EXPECT_EQ(size->second, c.height) << c.name;
        // Emptied right before decoding, so the count below covers the messages of this one
        // decode.
        warnings.clear();
        EXPECT_FALSE(Bitmap::decode(c.bytes.data(), c.bytes.size())) << c.name;
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].find("texture limit"), std::string::npos) << warnings[0];
    }
    // A signature of another format gives no size at all.
    EXPECT_FALSE(Bitmap::headerSize("GIF89a", 6));
    Bitmap::setSizeLimit(limit);
    Log::setSink(old);
}

TEST(render_Bitmap, pictures_within_the_limit_load_and_others_are_refused_by_file) {
    // The process id keeps test runs that go on at the same time out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("bitmap_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Bitmap b;
    b.width = 20;
    b.height = 10;
    b.rgba.assign(20 * 10 * 4, 200);
    ASSERT_TRUE(b.savePng(dir / "small.png"));
    // The refusals below are expected, so their messages are dropped.
    const Log::Sink old = Log::setSink([](LogLevel, std::string_view) {});
    const int limit = Bitmap::sizeLimit();
    auto loaded = Bitmap::load(dir / "small.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 20);
    Bitmap::setSizeLimit(16);  // the side of 20 is now over it
    EXPECT_FALSE(Bitmap::load(dir / "small.png"));
    Bitmap::setSizeLimit(limit);
    EXPECT_FALSE(Bitmap::load(dir / "missing.png"));
    EXPECT_FALSE(Bitmap::load(dir));  // a folder
    Log::setSink(old);
    fs::remove_all(dir);
}

// Pictures are written whole beside their place: a link planted at the name is replaced, never
// followed, and both codecs' files read back with the pixels written.
TEST(render_Bitmap, saved_pictures_replace_a_planted_link_and_read_back) {
    const fs::path dir = fs::temp_directory_path() / ("bitmap_save_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Bitmap b;
    b.width = 8;
    b.height = 4;
    b.rgba.assign(8 * 4 * 4, 0);
    for (std::size_t i = 0; i < b.rgba.size(); i += 4) b.rgba[i] = b.rgba[i + 3] = 255;  // opaque red
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "keep";
    for (const char* name : {"shot.png", "shot.jpg"}) {
        SCOPED_TRACE(name);
        const fs::path target = dir / name;
        // Writing through this link would overwrite the text in the victim file, which is read
        // again after the loop.
        fs::create_symlink(victim, target);
        const bool png = std::string(name).ends_with(".png");
        ASSERT_TRUE(png ? b.savePng(target) : b.saveJpg(target, 90));
        EXPECT_FALSE(fs::is_symlink(target));
        auto back = Bitmap::load(target);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width, 8);
        EXPECT_EQ(back->height, 4);
        // JPEG is lossy, so red and green get a margin here instead of exact values of 255 and 0.
        EXPECT_GT(back->rgba[0], 240);
        EXPECT_LT(back->rgba[1], 15);
    }
    std::ifstream in(victim);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    // The three are the victim and the two pictures.
    EXPECT_EQ(entries, 3u);  // no temporary file left behind
    fs::remove_all(dir);
}

}  // namespace
}  // namespace rt
