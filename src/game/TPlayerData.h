#pragma once

#include "game/items/ItemIds.h"
#include "game/managers/SaveBackup.h"
#include "runtime/store/Value.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The saved profile of the current player: 63 fields that every part of the game reads
// and changes directly. A writer persists its change itself: saveVariable(&State::field)
// puts one field into the profile's store (memory only), save() puts all of them, writes the store
// and the throttled backup "player_" + slot. revertSaves() reloads the profile and so drops
// what was not given to the store. Dates are milliseconds since the epoch.
class TPlayerData {
public:
    static constexpr int kSlots = 5;  // storage slots 0 to 4

    // List lengths of the id tables the lists are indexed by.
    static constexpr int kAchievements = 12;   // Achievement::ACHIEVEMENT_COUNT
    static constexpr int kDecorSlots = 20;     // DecorIDs.TOTAL_DECOR_ITEM
    static constexpr int kTutorials = 20;      // TutorialID::TUTORIAL_COUNT
    static constexpr int kScenes = 15;         // TGlobalClass::totalScenes
    static constexpr int kExtrasModes = 15;    // ExtrasID::TOTAL_EXTRAS_GAME_MODE
    static constexpr int kExtrasToUnlock = 8;  // ExtrasID::TOTAL_EXTRAS_TO_UNLOCK
    static constexpr int kCooldowns = 8;       // CooldownManager.TOTAL_COOLDOWNS
    static constexpr int kItems = ItemIds::TOTAL_ITEMS;
    static constexpr int kAmulets = 12;  // WInventory.TOTAL_AMULET

    struct State {
        std::string playerName;  // "" stands for no name (stored as null)
        int currentLevelArcade = 0;
        int match3LevelClean = 0;
        int match3LevelDrop = 0;
        std::vector<int> achievementCounter;
        std::vector<int> achievementState;
        int achievementStarsEarned = 0;
        std::vector<int> decorItemLevel;
        int decorItemBoughtTotal = 0;
        std::vector<int> decorItemBought;
        std::vector<int> decorItemBlueprintBought;
        std::vector<int> decorItemUnlocked;
        std::vector<int> questState;
        std::vector<int> questCount;
        int totalCoins = 0;
        int totalGems = 0;
        std::vector<int> currentAmulet;
        int totalLumber = 0;
        int totalBrick = 0;
        int totalNail = 0;
        double lastPlayedCleanAisle = 0;
        double lastPlayedWheel = 0;
        double lastPlayedGetMaterial = 0;
        double lastPlayedDailyBonus = 0;
        double lastEnergyRefill = 0;
        bool openingShowed = false;
        std::vector<bool> tutorialShowed;
        std::vector<int> lastPlayedScenes;
        std::vector<int> lastPlayedMode;
        bool relaxMode = false;
        int playerLevel = 1;
        int experience = 0;
        int expNeeded4LvlUpPrev = 0;
        int energy = 100;
        int maxEnergy = 100;
        int currentCardLogoCollected = 0;
        int stampCardLevel = 0;
        int accumulatedExp = 0;
        int accumulatedEnergy = 0;
        std::vector<int> gameDifficultyExtras;
        std::vector<int> currentLevelExtras;
        std::vector<int> selectedPackExtras;
        std::vector<int> scoreExtras;
        std::vector<bool> bonusLevelExtras;
        std::vector<bool> unlockedExtras;
        std::vector<int> HOSearchMode;
        double survivalTimer = 0;
        int survivalLevel = 0;
        std::vector<int> levelBuyDecorItem;
        std::vector<bool> sceneUnlocked;
        int totalStarGained = 0;
        std::vector<int> itemsCollected;
        std::vector<int> sceneCurrentScore;
        std::vector<int> sceneBestScore;
        std::vector<int> sceneCurrentStars;
        std::vector<double> cooldowns;
        bool betterFlashlight = false;
        int fireworkLevel = 0;
        int honeyLevel = 0;
        int playHOCount = 0;
        int lastNPCEvent = -1;
        int currentEventID = 0;
        int princeChallengeIdx = 0;

        // Not saved.
        SaveBackup::Throttle backup;  // one last-write time for every slot
        std::string linkedStore;      // the store whose dates the fields share
    };
    static State& state();
    // Fields back to a profile that was never loaded, the throttle to "not yet written".
    static void reset();

    // Start-up, before TSaveData::init.
    static void init();
    // Makes the profile of storage slot 0 to 4 the one in the fields; false for another slot.
    [[nodiscard]] static bool load(int slot);
    // By name: for the harness's set-field and the store's own loops; the game names the
    // member, saveVariable(&State::totalCoins), so a misspelt field does not build.
    static void saveVariable(std::string_view name);
    // A member that is no saved field is logged and ignored, as an unknown name is.
    static void saveVariable(int State::*field);
    static void saveVariable(double State::*field);
    static void saveVariable(bool State::*field);
    static void saveVariable(std::string State::*field);
    static void saveVariable(std::vector<int> State::*field);
    static void saveVariable(std::vector<double> State::*field);
    static void saveVariable(std::vector<bool> State::*field);
    // Sets a field as a load would take the value, then saveVariable (the harness's
    // set-field); false for an unknown field or a value of the wrong kind.
    static bool setField(std::string_view name, const rt::Value& value);
    // False when the store could not be written.
    static bool save();
    // Writes the current profile's backup (every full save does).
    static void saveDeep();
    // The backup of that slot from the open store; false when the store open is another's.
    static bool writeBackup(int slot);
    static void revertSaves();
    static void modifyLoadedVariable();

    // The default of a field for the current profile (debug values included).
    static rt::Value getDefaultValue(std::string_view name);
    static const std::vector<std::string>& fieldNames();
    // The field as saveVariable stores it (undefined for an unknown name).
    static rt::Value fieldValue(std::string_view name);

    // Stops the fields sharing their dates with the open store: the store was cleared.
    static void unlinkStore() { state().linkedStore.clear(); }
    // Writes the store open on dataPlayer, with the dates the fields share with it.
    static void flushOpenStore();

    static std::string storeName(int slot);
    static std::filesystem::path backupFile(int slot);
    // 1 February 2014 01:01:01.000 local time: "long ago" for every wait.
    static double defaultDate();

private:
    static void shareDatesWithStore();
};

}  // namespace game
