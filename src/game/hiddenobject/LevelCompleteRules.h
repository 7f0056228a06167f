#pragma once

#include "game/screens/SceneModeRules.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace game {

// The story result's rules, apart from its window: the scene's mastery thresholds and what
// one play adds to them, the summary text, and the reward draw with its table.
class LevelCompleteRules {
public:
    static constexpr int kStars = SceneModeRules::kStars;
    using Thresholds = std::array<int, kStars>;

    // The five mastery thresholds of a scene: 100, 250, 500, 1000, 2000, and each further
    // scene adds 75 × (k + 1) to threshold k. The level map's scene window reads the same
    // (SceneModeRules::masteryThresholds).
    static Thresholds masteryScore(int scene);
    // The thresholds a score has reached (score ≥ threshold), 0..5.
    static int starsOf(int score, const Thresholds& t);
    // Entries of the level map's story-mode row for 0..5 stars (SceneModeRules::HO_GAMEMODE):
    // a scene's next story mode wraps to the first after the last.
    static constexpr std::array<int, kStars + 1> MODE_ROW_LENGTH{3, 5, 6, 9, 13, 13};

    // One scene's mastery fields before and after a play.
    struct Mastery {
        int score = 0;           // sceneCurrentScore
        int best = 0;            // sceneBestScore
        int stars = 0;           // sceneCurrentStars
        int lastPlayedMode = 0;  // lastPlayedMode
    };
    struct MasteryResult {
        Mastery after;
        int startStars = 0;       // stars the score before the play had earned (the star being filled)
        bool starGained = false;  // the stored star count changed
    };
    // Adds a play's money (the mastery) and money plus time bonus (the best) to the fields:
    // at most one star a play, the score held on the threshold it reached.
    static MasteryResult addStats(const Mastery& before, const Thresholds& t, int money, int totalScore);
    // What the star fill adds in the window: the share of star `startStars` that the play's
    // money fills, 0..1, and the visible share before it.
    static double fillBefore(int pastScore, int startStars, const Thresholds& t);
    static double fillAdded(int pastScore, int money, int startStars, const Thresholds& t);

    // The record the level end hands the result window.
    struct Summary {
        int itemsFound = 0;
        int totalItems = 0;
        int coinsFound = 0;
        int totalCoinsScattered = 0;
        int coinsFromItem = 0;
        int timeBonus = 0;
    };
    // The six lines of the money summary; loc gives the localised texts.
    static std::string summaryText(const Summary& d, int money, int totalCoins,
                                   const std::function<std::string(std::string_view)>& loc);

    // Reward indexes: 0..5 the scene's drop item k, 6..15 the table below.
    enum class RewardKind { Item, Coins, Gems, Energy };
    struct Reward {
        RewardKind kind = RewardKind::Item;
        int amount = 1;
        std::string countText;  // "x50"
        std::string words;      // "+50 money"; empty for an item
        std::string picture;    // box picture; an item's comes from the items atlas
    };
    static Reward reward(int index);
    static constexpr std::array<int, 6> itemChance{30, 15, 8, 2, 30, 15};
    static constexpr std::array<int, 10> otherChance{30, 15, 10, 5, 5, 3, 2, 15, 10, 5};
    // The drawn reward for a scene with `stars` stars (after this play), on the game's
    // random source; `clover` while the lucky-drop effect runs.
    static int randomDropItem(int stars, bool clover);
    // The fixed rewards of the first story results by the story level counter (already
    // advanced): 2 gives 50 coins, 3 gives 5 energy, 4 the scene's first drop item.
    static int fixedReward(int storyLevel, int drawn);

    // Drop item k of a scene's Item_Drop list ("" when absent), its item-constant form
    // ("Glass Ball" -> "GLASS_BALL") and its picture in the items atlas ("glass_ball").
    static std::string dropName(std::string_view itemDrop, int k);
    static std::string pictureName(std::string_view item);
};

}  // namespace game
