/*
 * Confirms that the pictures and the particle file behind one game screen are present and usable
 * in both texture sizes. The test builds one list of picture names, walks the hd and sd folders
 * with it and puts whatever is wrong into one shared Problems object. The expectation comes last,
 * so a single run reports both sizes together.
 */
#include "content/ContentChecks.h"
#include "runtime/particles/ParticleConfig.h"

#include <gtest/gtest.h>

namespace content {
namespace {

const fs::path kData = CASTLE_DATA_DIR;

// Every picture the fireworks screen asks its atlas for, the background and the fire emitter,
// in both texture sizes.
TEST(PlumberContentTest, the_fireworks_screen_finds_every_picture_it_names) {
    // The list grows to 33 names: 3 written out, 5 stems times 5 colours such as "two90_white",
    // and rocket1 to rocket5.
    std::vector<std::string> names{"tile_BG", "rope_fire", "rocket_holder"};
    for (const char* stem : {"two90", "two180", "three", "four", "one"})
        for (const char* colour : {"_white", "_yellow", "_red", "_green", "_orange"})
            names.push_back(std::string(stem) + colour);
    for (int i = 1; i <= 5; ++i) names.push_back("rocket" + std::to_string(i));
    Problems p;
    for (const char* size : {"hd", "sd"}) {
        const fs::path dir = kData / "graphic" / size;
        if (const auto atlas = checkAtlas(dir / "PlumberScreen.xml", p))
            for (const std::string& n : names)
                if (!atlas->textures.count(n)) p.add(dir / "PlumberScreen.xml", "has no picture \"" + n + "\"");
        if (!imageSize(dir / "PlumberScreen_BG.jpg")) p.add(dir / "PlumberScreen_BG.jpg", "missing or undecodable");
        const fs::path fire = dir / "particle" / "plumber_fire.xml";
        std::string why;
        // The file test comes first so that readFile is not called on a missing path; why then
        // stays empty.
        const auto config = fs::is_regular_file(fire) ? rt::ParticleConfig::parse(readFile(fire), &why) : std::nullopt;
        if (!config)
            p.add(fire, "not a particle configuration the game reads " + why);
        else if (config->textureName != "circle_tex")
            p.add(fire, "must name its texture \"circle_tex\"");
        if (!imageSize(dir / "particle" / "circle_tex.png")) p.add(dir / "particle" / "circle_tex.png", "missing");
    }
    EXPECT_TRUE(p.empty()) << p.report();
}

}  // namespace
}  // namespace content
