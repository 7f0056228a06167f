#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/items/ItemTables.h"

namespace rt {
class Texture;
class TextField;
}  // namespace rt

namespace game {

// Game-wide run-time state (not saved): the context of the play being started, the two
// counting clocks, the tuning values and the helpers every part of the game calls (random
// numbers, money, number texts, tips, character ids, item look-ups, the hidden-object level
// rules), and two text animations of the display list (the floating reward text, the
// line-by-line entrance of a result text).
class TGlobalClass {
public:
    static constexpr int totalScenes = 15;
    static constexpr std::string_view gameSaveName = "Willy_Brindlewick_Castle_Job";
    static constexpr int MAX_COST = 30;

    // Rows of the content tables the helpers read; the loading screen fills them.
    struct SceneRow {
        std::string Scene;
        std::string Item_Drop;  // item names separated by ","
    };
    struct TipRow {
        std::string Category;
        std::string Comments;  // "" or a requirement word
        std::string Text;
    };
    using CollectionRow = ItemTables::Collection;
    using RecipeRow = ItemTables::Recipe;
    struct Content {
        std::vector<SceneRow> sceneInfo;         // data/SceneInfo.xml, in scene-id order
        std::vector<TipRow> tips;                // the tips file of the platform
        std::vector<CollectionRow> collections;  // data/Item_Collection.xml
        std::vector<RecipeRow> recipes;          // data/Item_Craft.xml
    };

    struct State {
        // Play context.
        bool arcadeMode = false;
        bool extrasMode = false;
        bool HOisQuest = false;
        int HOGameMode = 0;
        int HOSearchMode = 0;
        int HODifficulty = 0;
        int M3GameMode = 0;
        // Clocks in epoch ms; absent until started. A NaN server time is invalid for the run.
        std::optional<double> localTime;
        std::optional<double> serverTime;
        std::string currentMusicPlaying;
        bool minimized = false;

        // Tuning values and switches.
        bool desktopVersion = false;
        double FlowerHarvestCooldown = 8;  // hours
        double GetMaterialCooldown = 1;    // hours
        double CleanAisleCooldown = 12;    // hours
        double EnergyRefillCooldown = 3;   // minutes per energy point
        int energyCost = 10;
        bool EnablePurchaseCoins = true;
        bool EnableCrossPromo = true;
        bool EnableMoregamesBtn = true;
        bool EnableHintParticle = true;
        bool EnableFoundItemParticle = true;

        Content content;

        // Seams to parts that come later; each has a working default.
        std::function<std::string(std::string_view)> loc;  // localised text; default the key
        // What the hidden-object game tells the level rules: its bonus flag, and the name of the
        // quest a quest play runs for (written by the play's launch).
        std::function<bool()> bonusPlay;
        std::string questName;
        // The quest counter change (QuestManager.changeCounter); default writes the counter.
        std::function<void(int id, int amount, bool set)> changeQuestCounter;
    };
    static State& state();
    static void reset();

    // The desktop switch, set once at start-up.
    static void applyDesktop(bool desktop);
    static void setContent(Content content) { state().content = std::move(content); }

    // Uniform integer from min to max, both included, on the game's seeded random source.
    static int RandomRange(int min, int max);
    // The answers the harness's `random-script` lays down, one per coming RandomRange: a
    // number, or the asked range's own min or max.
    struct ScriptedDraw {
        enum class Kind { Value, Min, Max };
        Kind kind = Kind::Value;
        int value = 0;
    };
    static inline std::deque<ScriptedDraw> scriptedDraws;
    // The first laid number that lay outside the range it answered (it was clamped); the
    // harness fails the script with it.
    static inline std::string scriptedDrawError;
    // Uniform from min to max for what only looks or sounds different (a sound's variant, a
    // flight's bend), from a seeded source of its own, so laid draws never shift.
    static int CosmeticRange(int min, int max);
    static double Clamp(double v, double lo, double hi);
    // Add n ("+") or take it away (any other op); a result below 0 is refused quietly.
    // Neither saves.
    static void setTotalCoins(int n, std::string_view op = "+");
    static void setTotalGems(int n, std::string_view op = "+");
    // A trade good by the trade table's type and name ("Regular", "Item Collection", "Amulet").
    static void setItemQty(std::string_view type, std::string_view name, int qty = 1, std::string_view op = "+");
    // count elements of values drawn without replacement; the rest go to leftovers, also
    // in random order. Throws std::length_error when count exceeds the values.
    static std::vector<int> getRandomIndex(const std::vector<int>& values, int count,
                                           std::vector<int>* leftovers = nullptr);

    static std::string addCommas(int n);
    static std::string replacetoIcon(std::string_view text);

    // The 1 by 1 transparent texture of the gates and the pooled images; survives every purge.
    static const std::shared_ptr<rt::Texture>& EMPTY_TEXTURE();
    // Floats a reward text (with its icon characters) 50 units up from (x, y) in 1.2 s, on the
    // open window or else on the screen layer; a text that names money plays a coin sound.
    // Nothing shows without a window manager. Needs the tween engine.
    static void tweenRewardText(std::string_view text, double x = 512, double y = 300);
    // Drops the field's lines in one by one, starting delay seconds from now, and gives the
    // field its text back once all are in. Returns the seconds the entrance takes.
    static double TweenLevelCompleteText(const std::shared_ptr<rt::TextField>& field, double delay = 0.25);
    static int getCharIndex(std::string_view name);

    // A tip whose requirement the player meets ("" when none does).
    static std::string getTips(bool firstThirty = false);
    static bool checkTips(const TipRow& row);

    static int getTotalStars();
    // 1: first complete item collection; 2: first craftable recipe; -1 when none.
    static int colTradeAvailable(int kind);
    static std::vector<int> getItemLocation(std::string_view item);
    static bool itemInLockedScene(std::string_view item);
    static std::string getLocationName(int i);
    static void scheduleLocalNotification(double seconds = 0, std::string_view title = "", std::string_view text = "");

    // Item and amulet ids by their names (upper-cased, blanks as "_"), -1 when unknown.
    static int itemId(std::string_view name);
    static int amuletId(std::string_view name);

    // Hidden-object level rules.
    static void setGameMode(std::string_view code);
    static int getHOGameMode(std::string_view gameCode);
    static int getHOSearchMode(std::string_view searchCode);
    static int getMaxItems();
    static int getTimeLeft(int items);
    static int getMoneyModifier();
    static int getMoneyBonusTier();
    static void setHOEnergyCost();

    static bool isBonusPlay();

    // The counter at index i of a count list, the list grown with zeros to reach it.
    static int& countAt(std::vector<int>& v, int i);
    // A quest counter change through the quests when they run, else written to the profile.
    static void changeQuestCounter(int id, int amount, bool set = false);
};

}  // namespace game
