/*
 * Checks the rules that turn a scene's score into stars and choose the mode of its next play.
 * masteryThresholds gives a scene's five score limits, starDisplay measures a score against them,
 * and modeCode picks a code from the stars, the score and the last position in the rotation.
 * modeTexture and playableCode then turn a code into a badge name and into something that can be
 * played. The last test ties the rotation's rows to the lengths the result window uses.
 */
#include "game/screens/SceneModeRules.h"

#include "game/hiddenobject/LevelCompleteRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::SceneModeRules;

// Star n costs 75 * n more for each scene. For scene 14 the first limit is 100 + 14 * 75 = 1150
// and the fifth is 2000 + 14 * 375 = 7250.
TEST(SceneModeRules, thresholds_grow_with_the_scene) {
    EXPECT_EQ(SceneModeRules::masteryThresholds(0), (std::array<int, 5>{100, 250, 500, 1000, 2000}));
    EXPECT_EQ(SceneModeRules::masteryThresholds(1), (std::array<int, 5>{175, 400, 725, 1300, 2375}));
    EXPECT_EQ(SceneModeRules::masteryThresholds(14), (std::array<int, 5>{1150, 2350, 3650, 5200, 7250}));
}

TEST(SceneModeRules, star_display_and_percentage) {
    struct Case {
        int scene, score, full;
        double clip;
        int percent;
    };
    // A star is 40 wide, and the part of the next star is its share of the gap between two limits.
    // Score 999 has three stars and 499 of the 500 points to the fourth, so 3.998 * 40 = 159.92.
    // The percentage is that width out of 200, here 79.96, cut to 79. Past the last limit both
    // stay at their maximum.
    const Case cases[] = {
        {0, 0, 0, 0, 0},          // five grey slots
        {0, 50, 0, 20, 10},       // half of the first star
        {0, 100, 1, 40, 20},      // exactly on the first threshold
        {0, 175, 1, 60, 30},      // one star and half of the second
        {0, 999, 3, 159.92, 79},  // the fraction is dropped, not rounded
        {0, 2000, 5, 200, 100},   // every threshold reached
        {0, 9000, 5, 200, 100},  {1, 174, 0, 39.77, 19}, {1, 400, 2, 80, 40},
    };
    for (const Case& c : cases) {
        const auto d = SceneModeRules::starDisplay(c.score, SceneModeRules::masteryThresholds(c.scene));
        EXPECT_EQ(d.full, c.full) << c.scene << "/" << c.score;
        EXPECT_NEAR(d.clipWidth, c.clip, 0.01) << c.scene << "/" << c.score;
        EXPECT_EQ(d.percent, c.percent) << c.scene << "/" << c.score;
    }
}

// The star count picks the row and the last played position picks the entry in it. In the bonus
// rows the score sits exactly on the limit of the star just earned and the position is 0, and a
// special code comes out instead. The fifth star has no bonus. Story level 2 overrides all of this
// with CP, and a row or position out of range gives an empty code.
TEST(SceneModeRules, mode_code_of_the_next_play) {
    struct Case {
        const char* what;
        int scene, score, stars, lastPlayed, storyLevel;
        const char* code;
    };
    const Case cases[] = {
        {"fresh scene", 0, 0, 0, 0, 0, "CP"},
        {"row 0 position 2", 0, 60, 0, 2, 3, "CW"},
        {"star 1 just earned: clue search", 0, 100, 1, 0, 3, "Cl"},
        {"row 1 after the bonus play", 0, 130, 1, 1, 4, "CW"},
        {"row 1 last position", 0, 200, 1, 4, 4, "CS"},
        {"star 2 just earned: classic bonus", 0, 250, 2, 0, 4, "B"},
        {"row 2 after the bonus play", 0, 300, 2, 1, 5, "Mr"},
        {"row 2 last position", 0, 300, 2, 5, 5, "MP"},
        {"star 3 just earned: express", 1, 725, 3, 0, 6, "E"},
        {"row 3 position 4", 1, 800, 3, 4, 6, "MW"},
        {"star 4 just earned: item hunt", 1, 1300, 4, 0, 9, "H"},
        {"row 4 last position", 1, 1400, 4, 12, 9, "F"},
        {"five stars on the last threshold: row 5 from its start", 0, 2000, 5, 0, 20, "CP"},
        {"row 5 position 11", 0, 2300, 5, 11, 20, "CW"},
        {"story level 2 offers the picture play whatever the progress", 0, 250, 2, 3, 2, "CP"},
        {"story level 2 on a mastered scene", 3, 5000, 5, 7, 2, "CP"},
        {"another scene's threshold is no bonus", 1, 250, 1, 2, 5, "A"},
        {"position past the row", 0, 60, 0, 3, 5, ""},
        {"negative position", 0, 60, 0, -1, 5, ""},
        {"stars past five", 0, 60, 6, 0, 5, ""},
    };
    for (const Case& c : cases) {
        SceneModeRules::Progress p;
        p.scene = c.scene;
        p.score = c.score;
        p.stars = c.stars;
        p.lastPlayedMode = c.lastPlayed;
        p.storyLevel = c.storyLevel;
        EXPECT_EQ(SceneModeRules::modeCode(p), c.code) << c.what;
    }
}

// Codes are matched whole and by case, so "cp" and "CPW" are unknown. An unknown code gets the
// "error" texture but is played as CW, which also covers the empty code that modeCode can return.
TEST(SceneModeRules, badges_and_the_word_play_for_a_code_without_one) {
    const std::pair<const char*, const char*> badges[] = {
        {"CP", "picture_mode"}, {"CS", "silhoutte_mode"}, {"CW", "word_mode"},      {"A", "anagram_mode"},
        {"Ni", "night_mode"},   {"Mr", "mirror_mode"},    {"Ne", "negative_mode"},  {"L", "lens_mode"},
        {"Hi", "half_info"},    {"My", "mystery_mode"},   {"MP", "memory_picture"}, {"MW", "memory_word"},
        {"F", "memory_flash"},  {"Cl", "clue_search"},    {"B", "bonus_mode"},      {"E", "express_mode"},
        {"H", "item_hunt"},
    };
    for (const auto& [code, texture] : badges) {
        EXPECT_EQ(SceneModeRules::modeTexture(code), texture) << code;
        EXPECT_EQ(SceneModeRules::playableCode(code), code) << code;
    }
    for (const char* other : {"", "cp", "X", "CPW"}) {
        EXPECT_EQ(SceneModeRules::modeTexture(other), "error") << other;
        EXPECT_EQ(SceneModeRules::playableCode(other), "CW") << other;
    }
    // Every code of the rotation has a badge.
    for (const auto& row : SceneModeRules::HO_GAMEMODE)
        for (const auto& code : row) EXPECT_NE(SceneModeRules::modeTexture(code), "error") << code;
    for (const auto& code : SceneModeRules::BONUS_MODE) EXPECT_NE(SceneModeRules::modeTexture(code), "error") << code;
}

// LevelCompleteRules keeps its own table of row lengths, so adding or removing a code in
// HO_GAMEMODE means changing both. With a length that is too small, the window would wrap before
// the row's last modes.
TEST(SceneModeRules, the_result_window_wraps_the_rotation_at_the_rows_lengths) {
    for (std::size_t r = 0; r < SceneModeRules::HO_GAMEMODE.size(); ++r)
        EXPECT_EQ(static_cast<int>(SceneModeRules::HO_GAMEMODE[r].size()), game::LevelCompleteRules::MODE_ROW_LENGTH[r])
            << r;
}

}  // namespace
