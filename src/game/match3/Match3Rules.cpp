/*
 * Turns a mode and a level into the settings of a game, decides what follows when the board
 * settles, words the counters and pays out at the end. setUp draws its kinds through the caller's
 * random source. payEnd works on the shared player state and saves it once the branch for the mode
 * has made its changes.
 */
#include "game/match3/Match3Rules.h"

#include "game/Achievement.h"
#include "game/ConstClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/match3/Match3Game.h"

#include <algorithm>

namespace game::match3 {

bool Match3Rules::knownMode(int m) {
    return m == ConstClass::DROP_MODE || m == ConstClass::MATERIAL_MODE || m == ConstClass::CLEAR_MODE;
}

// A mode not named here plays as a clear board.
int Match3Rules::boardMode(int m) {
    if (m == ConstClass::DROP_MODE) return Match3Game::DROP_MODE;
    if (m == ConstClass::MATERIAL_MODE || m == ConstClass::FLOWER_MODE) return Match3Game::TARGET_MODE;
    return Match3Game::CLEAR_MODE;
}

Match3Rules::SetUp Match3Rules::setUp(int m3GameMode, int levelClean, int levelDrop, bool movesCard,
                                      const RandomRange& random) {
    SetUp s;
    s.boardMode = boardMode(m3GameMode);
    if (m3GameMode == ConstClass::MATERIAL_MODE) {
        s.kinds = {13, 14, 15};
        // One kind is drawn from each of the pairs 1-2, 3-4 and 5-6, so the three cannot repeat:
        // for example 2, 3 and 6.
        for (const int low : {1, 3, 5}) s.kinds.push_back(random(low, low + 1));
        s.level = 1;
        s.moves = 35;
        s.targets = {13, 14, 15};
        s.title = "Gather\nMaterials";
        s.rescueAd = "HELPER_MATERIALS_ENERGY";
    } else {
        s.kinds = {1, 2, 3, 4, random(5, 6)};
        s.rescueAd = "HELPER_MATCH3_ENERGY";
        s.level = std::max(0, m3GameMode == ConstClass::DROP_MODE ? levelDrop : levelClean);
        s.moves = movesForLevel(s.level);
        if (m3GameMode == ConstClass::DROP_MODE) {
            s.minTarget = tilesPerCup(s.level);
            s.totalItems = 1;
        } else {
            s.webs = webCount(s.level);
            s.bigPercent = bigWebPercent(s.level);
            s.title = "Clear\nCobwebs";
        }
    }
    if (movesCard) s.moves = withMovesCard(s.moves);
    return s;
}

// The order of the tests is the rule: flying target copies hold back every verdict, a completed
// level wins even with no moves left, and a board without a move matters only while moves remain.
Match3Rules::Settle Match3Rules::settleCheck(const SettleState& s) {
    if (s.targetTweening > 0) return Settle::Wait;
    if (s.levelComplete) return Settle::Success;
    if (s.movesLeft <= 0) {
        const bool offered = s.m3GameMode == ConstClass::CLEAR_MODE || s.m3GameMode == ConstClass::MATERIAL_MODE;
        // The rescue is offered once, off the desktop, and only in the clear and material modes.
        return !s.rescued && !s.desktop && offered ? Settle::RescueOffer : Settle::EndGame;
    }
    return s.hasMove ? Settle::Play : Settle::NoMoves;
}

Match3Rules::EndAsked Match3Rules::endAsked(int movesLeft, bool levelComplete) {
    if (levelComplete) return EndAsked::Success;
    return movesLeft > 0 ? EndAsked::Ignore : EndAsked::OutOfMoves;
}

std::string Match3Rules::webCounter(int cleared, int total) {
    return std::to_string(cleared) + " / " + std::to_string(total);
}

std::string Match3Rules::materialCounter(int count, bool firstTime, int owned) {
    if (firstTime) return std::to_string(count);
    return std::to_string(count) + "\n(" + std::to_string(owned + count) + ")";
}

std::string Match3Rules::requestText(std::string_view name, int wanted) {
    std::string text(name);
    if (wanted > 1) text += "\nx" + std::to_string(wanted);
    return text;
}

std::string Match3Rules::foundText(std::string_view name, std::string_view found) {
    return std::string(name) + " " + std::string(found) + "!";
}

// Offset of the mask: 368 for an empty bar, 0 for a full one. Progress 5 of 20 gives 368 - 92 =
// 276. A needed of 0 or less returns 0 before the division.
double Match3Rules::barMaskY(int progress, int needed) {
    if (needed <= 0) return 0;
    const double p = std::clamp(static_cast<double>(progress) / needed, 0.0, 1.0);
    return 368.0 - p * 368.0;
}

// The level is halved in whole numbers: 10 cleared and 3 halved webs at level 5 give 23 * 2 = 46,
// and level 1 gives 0.
int Match3Rules::cleanExperience(int websCleared, int websHalved, int playerLevel) {
    return (2 * websCleared + websHalved) * (playerLevel / 2);
}

Match3Rules::Paid Match3Rules::payEnd(const GameEnd& e) {
    using S = TPlayerData::State;
    S& p = TPlayerData::state();
    Paid paid;
    paid.score = e.score;
    const double now = e.serverTime.value_or(0.0);
    const int level = std::max(0, e.level);
    const auto payCoins = [&paid](int coins) {
        paid.coins = coins;
        TGlobalClass::setTotalCoins(coins);
        Achievement::addValue(Achievement::BANKER, coins);
        paid.moneyEarned = coins;
    };
    if (e.m3GameMode == ConstClass::CLEAR_MODE) {
        paid.experience = cleanExperience(e.jellyDestroyed, e.doubleJellyDestroyed, p.playerLevel);
        // In clear mode a win pays with the next level and a loss pays the score in coins;
        // experience comes either way.
        if (!e.success) payCoins(e.score);
        p.accumulatedExp += paid.experience;
        if (e.success) p.match3LevelClean = level + 1;
        p.lastPlayedCleanAisle = now;
        TPlayerData::saveVariable(&S::accumulatedExp);
        TPlayerData::saveVariable(&S::match3LevelClean);
        TPlayerData::saveVariable(&S::lastPlayedCleanAisle);
    } else if (e.m3GameMode == ConstClass::MATERIAL_MODE) {
        // The indexes follow the order of targets in setUp: 13, 14, 15.
        p.totalLumber += e.targetCurrent[0];
        p.totalNail += e.targetCurrent[1];
        p.totalBrick += e.targetCurrent[2];
        Achievement::addValue(Achievement::HARVESTER, e.targetCurrent[0] + e.targetCurrent[1] + e.targetCurrent[2]);
        payCoins(e.score);
        if (!e.firstTimePlayMaterial) {
            p.lastPlayedGetMaterial = now;
            TPlayerData::saveVariable(&S::lastPlayedGetMaterial);
        }
    } else if (e.m3GameMode == ConstClass::DROP_MODE) {
        const int wanted = std::max(1, e.cupsWanted);
        // A failed game pays per cup, with the division rounded down first: value 100 for 3 cups
        // with 2 delivered gives 2 * 33 = 66. A win pays the full value.
        paid.coinsAccumulated = e.success ? e.customerValue : e.cupsDelivered * (e.customerValue / wanted);
        paid.score = e.score + paid.coinsAccumulated;
        // Each cup beyond the first adds 100, so 3 delivered give 200.
        if (e.success) paid.bonusCoins = 100 * (e.cupsDelivered - 1);
        payCoins(paid.score + paid.bonusCoins);
        ++p.currentLevelArcade;
        paid.experience = dropExperience(e.moneyModifier, p.playerLevel);
        p.accumulatedExp += paid.experience;
        // Unlike the clear mode, the level moves on whether or not the game was won.
        p.match3LevelDrop = level + 1;
        TPlayerData::saveVariable(&S::match3LevelDrop);
    }
    TPlayerData::save();
    return paid;
}

}  // namespace game::match3
