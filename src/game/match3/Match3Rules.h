#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::match3 {

// The match-3 screen's rules without display: what a game of each mode is set up with, what
// a settle of the board leads to, and what either end pays and stores. The screen draws them.
class Match3Rules {
public:
    using RandomRange = std::function<int(int, int)>;

    // Game modes the screen plays (100 drop, 102 material, 103 clean aisle); any other is refused.
    static bool knownMode(int m3GameMode);
    static int boardMode(int m3GameMode);

    static int movesForLevel(int level) { return std::min(35 + level / 5 * 5, 45); }
    static int withMovesCard(int moves) { return moves + moves / 10; }
    static int webCount(int level) { return std::min(10 + level, 25); }
    static int bigWebPercent(int level) { return std::min(level / 2 * 5, 80); }
    static int tilesPerCup(int level) { return level == 0 ? 30 : std::min(90 + 2 * level, 200); }

    // Everything set-up decides before the HUD is built. Levels below 0 read as 0.
    struct SetUp {
        int boardMode = 0;
        std::vector<int> kinds;
        int level = 0;
        int moves = 0;
        int webs = 0;  // clean aisle only
        int bigPercent = 0;
        int minTarget = 0;
        std::array<int, 3> targets{};
        int totalItems = 0;
        std::string title;
        std::string_view rescueAd;
    };
    // The kinds draw their "one of" pairs through random in order (5 or 6; or 1 or 2, 3 or 4, 5 or 6).
    static SetUp setUp(int m3GameMode, int levelClean, int levelDrop, bool movesCard, const RandomRange& random);

    // What a settle of the board leads to, in this order of precedence.
    enum class Settle { Wait, Success, RescueOffer, EndGame, NoMoves, Play };
    struct SettleState {
        int m3GameMode = 0;
        int targetTweening = 0;
        bool levelComplete = false;
        int movesLeft = 0;
        bool rescued = false;
        bool desktop = false;
        bool hasMove = true;
    };
    static Settle settleCheck(const SettleState& s);
    // An out-of-moves end asked for (advertisement outcome, shortcut): moves left and no
    // success pending is no end at all.
    enum class EndAsked { Ignore, Success, OutOfMoves };
    static EndAsked endAsked(int movesLeft, bool levelComplete);

    // The moves number's colour: red below 6.
    static unsigned movesColour(int moves) { return moves < 6 ? 0xFF0000u : 0xFFFFFFu; }
    static std::string webCounter(int cleared, int total);
    static std::string materialCounter(int count, bool firstTime, int owned);
    static int customerValue(int bonusTier) { return 250 + 10 * bonusTier; }
    static std::string customerText(int value) { return "$ " + std::to_string(value); }
    static std::string requestText(std::string_view name, int wanted);
    static std::string foundText(std::string_view name, std::string_view found);
    // The progress bar's mask top: 368 when empty, 0 when full.
    static double barMaskY(int progress, int needed);

    static int cleanExperience(int websCleared, int websHalved, int playerLevel);
    static int dropExperience(int moneyModifier, int playerLevel) { return moneyModifier * playerLevel / 2; }

    // One end of a game, as the board and the screen leave it.
    struct GameEnd {
        int m3GameMode = 0;
        bool success = false;
        int level = 0;  // the game's level L
        int tilesMatched = 0;
        int totalMatch5 = 0;
        int jellyDestroyed = 0;
        int doubleJellyDestroyed = 0;
        int totalJelly = 0;
        std::array<int, 3> targetCurrent{};
        bool firstTimePlayMaterial = false;
        int score = 0;  // the money counter before the end
        int customerValue = 0;
        int cupsDelivered = 0;
        int cupsWanted = 1;
        std::optional<double> serverTime = {};
        int moneyModifier = 0;
    };
    // What the end paid; the result window's record comes from it.
    struct Paid {
        int coins = 0;  // added to the profile (with the bonus)
        int bonusCoins = 0;
        int experience = 0;
        int coinsAccumulated = 0;
        int score = 0;  // the money counter after the end
        int moneyEarned = 0;
    };
    // Pays the end into the profile (coins, banker and harvester, stock, experience, levels,
    // the cooldown stamp) and writes it: every end calls save(), so leaving the result window
    // by a kill loses nothing. Quest counters are the caller's (M3_MATCHFIVE, MONEY_EARNED).
    static Paid payEnd(const GameEnd& end);
};

}  // namespace game::match3
