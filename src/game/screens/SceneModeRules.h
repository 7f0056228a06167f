#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The rules of a scene's story plays, apart from any display: the mastery thresholds and
// the star display they give, and the mode code of the next play with its badge.
class SceneModeRules {
public:
    static constexpr int kStars = 5;

    // Row r: the rotation of a scene with r mastery stars.
    static const std::array<std::vector<std::string>, kStars + 1> HO_GAMEMODE;
    // The special play that follows mastery star 1, 2, 3 and 4.
    static const std::vector<std::string> BONUS_MODE;

    // Threshold k of scene s: [100, 250, 500, 1000, 2000][k] + s * (k + 1) * 75. Reaching
    // threshold k earns star k + 1.
    static std::array<int, kStars> masteryThresholds(int scene);
    // How many thresholds the score has reached (0 to 5).
    static int starsReached(int score, const std::array<int, kStars>& thresholds);

    // The five slots: `full` gold stars, then the part `fraction` of the next one, shown by
    // a clip `clipWidth` units wide over slots 40 apart; `percent` is 20 per star, rounded down.
    struct StarDisplay {
        int full = 0;
        double fraction = 0;
        double clipWidth = 0;
        int percent = 0;
    };
    static StarDisplay starDisplay(int score, const std::array<int, kStars>& thresholds);
    static constexpr float kSlotSpacing = 40;

    // What decides the mode of a scene's next story play.
    struct Progress {
        int scene = 0;
        int score = 0;  // sceneCurrentScore
        int stars = 0;  // sceneCurrentStars
        int lastPlayedMode = 0;
        int storyLevel = 0;  // currentLevelArcade
    };
    // "CP" at story level 2; the bonus code k when the score sits exactly on threshold k
    // (k = 0 to 3); otherwise the rotation entry. A row or position outside the tables
    // gives "" (no badge), which the window replaces by "CW".
    static std::string modeCode(const Progress& p);
    // The badge texture of a code, "error" for any other text.
    static std::string modeTexture(std::string_view code);
    // The code a play uses: the code itself when it has a badge, else "CW".
    static std::string playableCode(std::string_view code);
};

}  // namespace game
