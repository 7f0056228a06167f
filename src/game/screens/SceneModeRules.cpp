/*
 * Derives stars, the partly filled star strip and the next mode code from the values passed in,
 * keeping no state of its own. Thresholds and star counts come from LevelCompleteRules;
 * starDisplay and modeCode both build on them. A code from modeCode may be empty, so it goes
 * through playableCode before a play uses it.
 */
#include "game/screens/SceneModeRules.h"

#include "game/hiddenobject/LevelCompleteRules.h"

#include <utility>

namespace game {

const std::array<std::vector<std::string>, SceneModeRules::kStars + 1> SceneModeRules::HO_GAMEMODE = {{
    {"CP", "CS", "CW"},
    {"CP", "CW", "A", "Ni", "CS"},
    {"CW", "Mr", "Ne", "A", "L", "MP"},
    {"Mr", "Hi", "Ni", "My", "MW", "F", "Ne", "A", "L"},
    {"CP", "CS", "CW", "Mr", "Ne", "A", "L", "MP", "Hi", "Ni", "My", "MW", "F"},
    {"CP", "MW", "Mr", "F", "Ne", "Hi", "A", "CS", "L", "MP", "Ni", "CW", "My"},
}};

const std::vector<std::string> SceneModeRules::BONUS_MODE = {"Cl", "B", "E", "H"};

std::array<int, SceneModeRules::kStars> SceneModeRules::masteryThresholds(int scene) {
    // The result window's rule: the window and the result always agree on the stars.
    return LevelCompleteRules::masteryScore(scene);
}

int SceneModeRules::starsReached(int score, const std::array<int, kStars>& thresholds) {
    return LevelCompleteRules::starsOf(score, thresholds);
}

SceneModeRules::StarDisplay SceneModeRules::starDisplay(int score, const std::array<int, kStars>& thresholds) {
    StarDisplay d;
    d.full = starsReached(score, thresholds);
    if (d.full == kStars) {
        d.clipWidth = kStars * kSlotSpacing;
        d.percent = 100;
        return d;
    }
    // With thresholds 100 and 250 and a score of 175, full is 1, span 150 and into 75: the
    // fraction is 0.5, the clip 60 units wide and the percent (3000 + 1500) / 150 = 30.
    const long long from = d.full == 0 ? 0 : thresholds[d.full - 1];
    const long long span = thresholds[d.full] - from;
    const long long into = score < from ? 0 : score - from;
    // Guards both divisions below against thresholds that do not rise.
    if (span <= 0) return d;
    d.fraction = static_cast<double>(into) / static_cast<double>(span);
    d.clipWidth = (d.full + d.fraction) * kSlotSpacing;
    // 20 x (i + f) with the fraction dropped, in integers so that 30 % stays 30 %.
    d.percent = static_cast<int>((20 * d.full * span + 20 * into) / span);
    return d;
}

std::string SceneModeRules::modeCode(const Progress& p) {
    if (p.storyLevel == 2) return "CP";
    const auto t = masteryThresholds(p.scene);
    // The exact match is tested before the rotation: in scene 0 a score of 250 gives "B", while
    // 251 falls through to the row for the stars. The fifth threshold has no bonus code, so the
    // loop stops at four.
    for (int k = 0; k < 4; ++k)
        if (p.score == t[k]) return BONUS_MODE[k];
    if (p.stars < 0 || p.stars > kStars) return "";
    // Rows hold from 3 to 13 codes, so a position that fits one star count can lie outside the row
    // of another.
    const auto& row = HO_GAMEMODE[p.stars];
    if (p.lastPlayedMode < 0 || static_cast<std::size_t>(p.lastPlayedMode) >= row.size()) return "";
    return row[p.lastPlayedMode];
}

std::string SceneModeRules::modeTexture(std::string_view code) {
    // A code added to the tables above needs a pair here too, otherwise playableCode turns it into
    // "CW".
    static const std::pair<std::string_view, std::string_view> kBadges[] = {
        {"CP", "picture_mode"}, {"CS", "silhoutte_mode"}, {"CW", "word_mode"},      {"A", "anagram_mode"},
        {"Ni", "night_mode"},   {"Mr", "mirror_mode"},    {"Ne", "negative_mode"},  {"L", "lens_mode"},
        {"Hi", "half_info"},    {"My", "mystery_mode"},   {"MP", "memory_picture"}, {"MW", "memory_word"},
        {"F", "memory_flash"},  {"Cl", "clue_search"},    {"B", "bonus_mode"},      {"E", "express_mode"},
        {"H", "item_hunt"},
    };
    for (const auto& [c, tex] : kBadges)
        if (c == code) return std::string(tex);
    return "error";
}

std::string SceneModeRules::playableCode(std::string_view code) {
    return modeTexture(code) == "error" ? std::string("CW") : std::string(code);
}

}  // namespace game
