// The honey game's generated content: the board atlas holds every picture the board and the
// screen name, the clear burst's frames, the leaf emitter; the inner honeycomb cells tile
// the board at its pitch (58 units a column, 67.5 a row, even columns half a row lower).
#include "content/ContentChecks.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace content;

const fs::path kData = CASTLE_DATA_DIR;

class HoneyContent : public testing::TestWithParam<const char*> {
protected:
    fs::path graphics() const { return kData / "graphic" / GetParam(); }
    double scale() const { return std::string(GetParam()) == "sd" ? 0.8 : 1.0; }
};

TEST_P(HoneyContent, the_board_atlas_names_every_picture_and_the_emitter_exists) {
    Problems p;
    const fs::path xml = graphics() / "Match3HexScreen.xml";
    if (auto atlas = checkAtlas(xml, p)) {
        for (const char* name : {"honey", "blue_flower", "green_flower", "pink_flower", "purple_flower", "red_flower",
                                 "yellow_flower", "tile_select", "wood", "arrow", "tile_topleft", "tile_bottomleft",
                                 "tile_top", "tile_top2", "tile_left", "tile", "tile2", "tile3"})
            if (!atlas->textures.count(name)) p.add(xml, std::string("the picture \"") + name + "\" is missing");
        int frames = 0;
        for (const auto& [name, region] : atlas->textures) frames += name.rfind("match_effect/", 0) == 0;
        if (frames < 6) p.add(xml, "the clear burst has " + std::to_string(frames) + " frames \"match_effect/...\"");
    }
    if (!imageSize(graphics() / "particle" / "leaf_ps_tex.png")) p.add(graphics(), "no particle/leaf_ps_tex.png");
    if (auto doc = loadXml(graphics() / "particle" / "ice_ps.xml", p); doc && doc->root().name() != "particleEmitter")
        p.add(graphics() / "particle" / "ice_ps.xml", "is no <particleEmitter>");
    EXPECT_TRUE(p.empty()) << p.report();
}

TEST_P(HoneyContent, inner_cells_tile_the_board_at_its_pitch) {
    Problems p;
    const fs::path xml = graphics() / "Match3HexScreen.xml";
    const auto atlas = checkAtlas(xml, p);
    ASSERT_TRUE(atlas && atlas->textures.count("tile")) << p.report();
    const Region tile = atlas->textures.at("tile");
    SDL_Surface* loaded = IMG_Load(atlas->image.string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    const double s = scale();
    const double w = tile.width / s, h = tile.height / s;
    // Whether the cell centred at (cx, cy) covers the board point (x, y).
    auto covers = [&](double cx, double cy, double x, double y) {
        const int px = static_cast<int>(std::floor((x - cx + w / 2) * s));
        const int py = static_cast<int>(std::floor((y - cy + h / 2) * s));
        if (px < 0 || py < 0 || px >= tile.width || py >= tile.height) return false;
        const auto* row = static_cast<const unsigned char*>(rgba->pixels) + (tile.y + py) * rgba->pitch;
        return row[(tile.x + px) * 4 + 3] >= 128;
    };
    int points = 0, once = 0;
    // The middle of the board, away from its edge pieces; the ground's centres as the board places them.
    for (double y = 67.5 * 2 + 40; y < 67.5 * 5; y += 1.7)
        for (double x = 58 * 3; x < 58 * 6; x += 1.3) {
            int n = 0;
            for (int c = 1; c <= 8; ++c)
                for (int r = 1; r <= 6; ++r)
                    n += covers(58.0 * c + 40.5, 67.5 * r + 34.15 + (c % 2 == 0 ? 33.75 : 0), x, y);
            ++points;
            once += n == 1;
        }
    SDL_FreeSurface(rgba);
    EXPECT_GT(once, points * 0.96) << once << " of " << points << " points lie under exactly one cell";
}

INSTANTIATE_TEST_SUITE_P(Content, HoneyContent, testing::Values("hd", "sd"));

}  // namespace
