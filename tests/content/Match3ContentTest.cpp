// The match-3 content: the screen's atlas holds every tile, web, piece and effect picture the
// board draws, each effect a run of at least two numbered frames; the background covers the
// stage; the web burst reads; the texts are in the table.

#include "content/ContentChecks.h"

#include "runtime/particles/ParticleConfig.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace content;

const fs::path kData = CASTLE_DATA_DIR;

inline constexpr std::string_view kMatch3Textures[] = {
    "item1",        "item2",       "item3",      "item4",         "item5",         "item6",     "blue_flower",
    "green_flower", "pink_flower", "red_flower", "purple_flower", "yellow_flower", "lumber",    "nails",
    "brick",        "bomb",        "dynamite",   "rocket",        "big_web",       "small_web", "ice",
};
// Frame runs "<run>/0000", "<run>/0001"...
inline constexpr std::string_view kMatch3Runs[] = {"bomb", "dynamite", "match 3"};
inline constexpr std::string_view kMatch3Keys[] = {"Found",
                                                   "Energy",
                                                   "Are you sure?",
                                                   "skip_match3_info",
                                                   "match3_quit_info",
                                                   "throne_room_info",
                                                   "level_complete",
                                                   "items_matched",
                                                   "match5",
                                                   "times",
                                                   "web_cleared",
                                                   "wood_collected",
                                                   "nail_collected",
                                                   "brick_collected",
                                                   "cup_collected",
                                                   "your_reward",
                                                   "bonus_coins",
                                                   "your_coins",
                                                   "dollar"};

void expectClean(const Problems& p) {
    if (!p.empty()) ADD_FAILURE() << p.size() << " content problem(s):\n" << p.report();
}

// The parameter is both the folder name under graphic and the value the tests compare to pick a
// size's numbers, so it must match a real folder.
class Match3Size : public testing::TestWithParam<std::string_view> {
protected:
    fs::path graphics() const { return kData / "graphic" / std::string(GetParam()); }
};

TEST_P(Match3Size, the_atlas_holds_every_picture_and_frame_run) {
    Problems p;
    const fs::path xml = graphics() / "Match3Screen.xml";
    const auto atlas = checkAtlas(xml, p);
    // Without an atlas the lookups are skipped, but the background and the particle files below
    // are still checked.
    if (atlas) {
        for (auto name : kMatch3Textures)
            if (!atlas->textures.count(std::string(name)))
                p.add(xml, "the texture \"" + std::string(name) + "\" is missing");
        for (auto run : kMatch3Runs) {
            int frames = 0;
            char name[64];
            // Counts frames from 0000 up to the first missing number, so a gap ends the run: with
            // 0000, 0001 and 0003 present the count is 2. For the run "match 3" the first name
            // tried is "match 3/0000".
            for (;; ++frames) {
                std::snprintf(name, sizeof name, "%s/%04d", std::string(run).c_str(), frames);
                if (!atlas->textures.count(name)) break;
            }
            // A run with no frames at all also lands here, with a count of 0.
            if (frames < 2)
                p.add(xml, "the frame run \"" + std::string(run) + "/\" has " + std::to_string(frames) +
                               " frame(s); a run needs two or more");
        }
    }
    const fs::path bg = graphics() / "Match3Screen_BG.jpg";
    const auto size = imageSize(bg);
    // The stage is 1024 wide; at 0.8 that is 819.2, rounded up to 820. Only the width is compared,
    // so a wider background passes, and its height is not checked.
    const int w = GetParam() == "sd" ? 820 : 1024;
    if (!size || size->width < w) p.add(bg, "the background is missing or narrower than the stage");

    const fs::path ps = graphics() / "particle" / "ice_ps.xml";
    if (const auto doc = loadXml(ps, p)) {
        std::string why;
        // The reader's reason goes into the problem, and the texture name is compared only when
        // the configuration was read.
        const auto config = rt::ParticleConfig::parse(doc->root(), &why);
        if (!config)
            p.add(ps, "the particle reader refuses it: " + why);
        else if (config->textureName != "web_ps_tex")
            p.add(ps, "its texture is \"" + config->textureName + "\", not \"web_ps_tex\"");
    }
    // The configuration holds just the name of its texture, so the picture itself needs its own
    // check; a file that doesn't decode counts as missing.
    if (!imageSize(graphics() / "particle" / "web_ps_tex.png")) p.add(graphics() / "particle", "web_ps_tex.png");
    expectClean(p);
}

// Each TEST_P of the class runs once per value, so hd and sd fail separately. A further size needs
// its folder and its own background width in the test, which treats every value but "sd" as full
// size.
INSTANTIATE_TEST_SUITE_P(Sizes, Match3Size, testing::Values("hd", "sd"));

TEST(Match3Content, the_texts_of_the_screen_are_in_the_table) {
    Problems p;
    const fs::path file = kData / "EnglishText.csv";
    if (const auto table = checkLocalisation(file, p))
        for (auto key : kMatch3Keys) {
            // A key with an empty text is as bad as an absent one, so both give the same problem.
            auto it = table->find(std::string(key));
            if (it == table->end() || it->second.empty())
                p.add(file, "the key \"" + std::string(key) + "\" is missing or empty");
        }
    expectClean(p);
}

}  // namespace
