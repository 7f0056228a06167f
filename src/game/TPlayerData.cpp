/*
 * Keeps the player's profile in one State in memory and moves it to and from the store of its
 * slot, driven by a single table that gives each saved field its name, kind, member and default.
 * load flushes the store open so far, opens the one of the new slot, fills the fields through
 * fromValue and pad, then adjusts them in modifyLoadedVariable. Code that changes a field calls
 * saveVariable, which converts it with toValue and puts it in the store; save does so for the
 * whole table, flushes and writes the backup. The current slot and name come from TSaveData, so
 * they must be right before a load or a save.
 */
#include "game/TPlayerData.h"

#include "game/Achievement.h"
#include "game/DebugProfiles.h"
#include "game/PlayerProfiles.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TSaveData.h"
#include "game/TutorialID.h"
#include "game/managers/SaveStores.h"
#include "game/managers/SavedValue.h"
#include "runtime/core/Log.h"
#include "runtime/store/StoreDatabase.h"

#include <array>
#include <climits>
#include <ctime>
#include <variant>

namespace game {

namespace {

using S = TPlayerData::State;
using Member = std::variant<int S::*, double S::*, bool S::*, std::string S::*, std::vector<int> S::*,
                            std::vector<double> S::*, std::vector<bool> S::*>;

// How a field is loaded and stored.
enum class Kind {
    List,               // a copy of the stored list, converted to the element type
    Date,               // a stored date
    NumberWithDefault,  // the stored number, truncated
    Plain,              // the stored value by the field's type; null gives 0, false or no text
};

// What a default may depend on. defaultContext fills both flags for a real profile, while
// defaultState fills desktop alone.
struct DefaultContext {
    bool desktop = false;
    bool debug = false;
};

using DefaultFn = rt::Value (*)(const DefaultContext&);

// One row of the table. The kind has to suit the member's type, as fromValue refuses a mismatch:
// List needs a vector, Date a double and NumberWithDefault an int. The name is the key in the
// store, so renaming it makes the saved value of existing profiles look absent.
struct Field {
    const char* name;
    Kind kind;
    Member member;
    DefaultFn def;
    int length = -1;  // fixed list length; shorter stored lists are padded from the default
};

rt::Value ints(std::initializer_list<int> values) {
    rt::Value::Array a;
    for (int v : values) a.emplace_back(static_cast<int32_t>(v));
    return rt::Value(std::move(a));
}

rt::Value repeated(int n, rt::Value v) { return rt::Value(rt::Value::Array(static_cast<std::size_t>(n), v)); }
rt::Value zeros(int n) { return repeated(n, rt::Value(static_cast<int32_t>(0))); }
rt::Value falses(int n) { return repeated(n, rt::Value(false)); }
// Doubles rather than the int32 values of zeros, for a list whose elements are numbers with a
// fraction.
rt::Value numberZeros(int n) { return repeated(n, rt::Value(0.0)); }
rt::Value empty() { return rt::Value(rt::Value::Array{}); }
rt::Value null() { return rt::Value::null(); }
rt::Value date() { return rt::Value(rt::Value::DateMs{TPlayerData::defaultDate()}); }
// The debug amount is the same for coins, gems and building materials; other profiles start with
// none.
rt::Value rich(const DefaultContext& c) { return rt::Value(static_cast<int32_t>(c.debug ? 9999999 : 0)); }
rt::Value number(int v) { return rt::Value(static_cast<int32_t>(v)); }

constexpr int kA = TPlayerData::kAchievements;
constexpr int kD = TPlayerData::kDecorSlots;
constexpr int kSc = TPlayerData::kScenes;
constexpr int kX = TPlayerData::kExtrasModes;

// The saved fields: name, kind, member, default, fixed length.
const std::array<Field, 63> kFields{{
    {"playerName", Kind::Plain, &S::playerName, [](const DefaultContext&) { return null(); }},
    {"currentLevelArcade", Kind::Plain, &S::currentLevelArcade, [](const DefaultContext&) { return null(); }},
    {"match3LevelClean", Kind::Plain, &S::match3LevelClean, [](const DefaultContext&) { return null(); }},
    {"match3LevelDrop", Kind::Plain, &S::match3LevelDrop, [](const DefaultContext&) { return null(); }},
    {"achievementCounter", Kind::List, &S::achievementCounter, [](const DefaultContext&) { return zeros(kA); }, kA},
    {"achievementState", Kind::List, &S::achievementState, [](const DefaultContext&) { return zeros(kA); }, kA},
    {"achievementStarsEarned", Kind::Plain, &S::achievementStarsEarned, [](const DefaultContext&) { return null(); }},
    {"decorItemLevel", Kind::List, &S::decorItemLevel, [](const DefaultContext&) { return zeros(kD); }, kD},
    {"decorItemBoughtTotal", Kind::Plain, &S::decorItemBoughtTotal, [](const DefaultContext&) { return null(); }},
    {"decorItemBought", Kind::List, &S::decorItemBought, [](const DefaultContext&) { return zeros(kD); }, kD},
    {"decorItemBlueprintBought", Kind::List, &S::decorItemBlueprintBought,
     [](const DefaultContext&) { return zeros(kD); }, kD},
    {"decorItemUnlocked", Kind::List, &S::decorItemUnlocked, [](const DefaultContext&) { return zeros(kD); }, kD},
    {"questState", Kind::List, &S::questState, [](const DefaultContext&) { return empty(); }},
    {"questCount", Kind::List, &S::questCount, [](const DefaultContext&) { return empty(); }},
    {"totalCoins", Kind::NumberWithDefault, &S::totalCoins, rich},
    {"totalGems", Kind::NumberWithDefault, &S::totalGems, rich},
    {"currentAmulet", Kind::List, &S::currentAmulet,
     [](const DefaultContext& c) {
         // The debug test comes first, so a debug profile gets 99 of each on the desktop too. For
         // the others the platform decides: the entry at index 2 starts at 40 on the desktop and
         // at 10 elsewhere.
         if (c.debug) return repeated(TPlayerData::kAmulets, number(99));
         if (c.desktop) return ints({0, 0, 40, 2, 2, 0, 0, 0, 0, 0, 0, 0});
         return ints({0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0});
     },
     TPlayerData::kAmulets},
    {"totalLumber", Kind::NumberWithDefault, &S::totalLumber, rich},
    {"totalBrick", Kind::NumberWithDefault, &S::totalBrick, rich},
    {"totalNail", Kind::NumberWithDefault, &S::totalNail, rich},
    {"lastPlayedCleanAisle", Kind::Date, &S::lastPlayedCleanAisle, [](const DefaultContext&) { return date(); }},
    {"lastPlayedWheel", Kind::Date, &S::lastPlayedWheel, [](const DefaultContext&) { return date(); }},
    {"lastPlayedGetMaterial", Kind::Date, &S::lastPlayedGetMaterial, [](const DefaultContext&) { return date(); }},
    {"lastPlayedDailyBonus", Kind::Date, &S::lastPlayedDailyBonus, [](const DefaultContext&) { return date(); }},
    {"lastEnergyRefill", Kind::Date, &S::lastEnergyRefill, [](const DefaultContext&) { return date(); }},
    {"openingShowed", Kind::Plain, &S::openingShowed, [](const DefaultContext&) { return null(); }},
    {"tutorialShowed", Kind::List, &S::tutorialShowed,
     [](const DefaultContext&) { return falses(TPlayerData::kTutorials); }, TPlayerData::kTutorials},
    {"lastPlayedScenes", Kind::List, &S::lastPlayedScenes, [](const DefaultContext&) { return empty(); }},
    {"lastPlayedMode", Kind::List, &S::lastPlayedMode, [](const DefaultContext&) { return zeros(kSc); }, kSc},
    {"relaxMode", Kind::Plain, &S::relaxMode, [](const DefaultContext&) { return null(); }},
    {"playerLevel", Kind::NumberWithDefault, &S::playerLevel, [](const DefaultContext&) { return number(1); }},
    {"experience", Kind::Plain, &S::experience, [](const DefaultContext&) { return null(); }},
    {"expNeeded4LvlUpPrev", Kind::Plain, &S::expNeeded4LvlUpPrev, [](const DefaultContext&) { return null(); }},
    {"energy", Kind::NumberWithDefault, &S::energy, [](const DefaultContext&) { return number(100); }},
    {"maxEnergy", Kind::NumberWithDefault, &S::maxEnergy, [](const DefaultContext&) { return number(100); }},
    {"currentCardLogoCollected", Kind::Plain, &S::currentCardLogoCollected,
     [](const DefaultContext&) { return null(); }},
    {"stampCardLevel", Kind::Plain, &S::stampCardLevel, [](const DefaultContext&) { return null(); }},
    {"accumulatedExp", Kind::Plain, &S::accumulatedExp, [](const DefaultContext&) { return null(); }},
    {"accumulatedEnergy", Kind::Plain, &S::accumulatedEnergy, [](const DefaultContext&) { return null(); }},
    {"gameDifficultyExtras", Kind::List, &S::gameDifficultyExtras, [](const DefaultContext&) { return zeros(kX); }, kX},
    {"currentLevelExtras", Kind::List, &S::currentLevelExtras, [](const DefaultContext&) { return zeros(kX); }, kX},
    {"selectedPackExtras", Kind::List, &S::selectedPackExtras, [](const DefaultContext&) { return zeros(kX); }, kX},
    {"scoreExtras", Kind::List, &S::scoreExtras, [](const DefaultContext&) { return zeros(kX); }, kX},
    {"bonusLevelExtras", Kind::List, &S::bonusLevelExtras, [](const DefaultContext&) { return falses(kX); }, kX},
    {"unlockedExtras", Kind::List, &S::unlockedExtras,
     [](const DefaultContext&) { return falses(TPlayerData::kExtrasToUnlock); }, TPlayerData::kExtrasToUnlock},
    {"HOSearchMode", Kind::List, &S::HOSearchMode, [](const DefaultContext&) { return zeros(kX); }, kX},
    {"survivalTimer", Kind::Plain, &S::survivalTimer, [](const DefaultContext&) { return null(); }},
    {"survivalLevel", Kind::Plain, &S::survivalLevel, [](const DefaultContext&) { return null(); }},
    {"levelBuyDecorItem", Kind::List, &S::levelBuyDecorItem, [](const DefaultContext&) { return zeros(kD); }, kD},
    {"sceneUnlocked", Kind::List, &S::sceneUnlocked,
     [](const DefaultContext& c) {
         rt::Value::Array a(kSc, rt::Value(c.debug));
         // The first scene is open whatever the profile, so a new player has somewhere to start;
         // with debug the others are open as well.
         a[0] = rt::Value(true);
         return rt::Value(std::move(a));
     },
     kSc},
    {"totalStarGained", Kind::NumberWithDefault, &S::totalStarGained, [](const DefaultContext&) { return number(0); }},
    {"itemsCollected", Kind::List, &S::itemsCollected, [](const DefaultContext&) { return zeros(TPlayerData::kItems); },
     TPlayerData::kItems},
    {"sceneCurrentScore", Kind::List, &S::sceneCurrentScore, [](const DefaultContext&) { return zeros(kSc); }, kSc},
    {"sceneBestScore", Kind::List, &S::sceneBestScore, [](const DefaultContext&) { return zeros(kSc); }, kSc},
    {"sceneCurrentStars", Kind::List, &S::sceneCurrentStars, [](const DefaultContext&) { return zeros(kSc); }, kSc},
    {"cooldowns", Kind::List, &S::cooldowns, [](const DefaultContext&) { return numberZeros(TPlayerData::kCooldowns); },
     TPlayerData::kCooldowns},
    {"betterFlashlight", Kind::Plain, &S::betterFlashlight, [](const DefaultContext&) { return null(); }},
    {"fireworkLevel", Kind::Plain, &S::fireworkLevel, [](const DefaultContext&) { return null(); }},
    {"honeyLevel", Kind::Plain, &S::honeyLevel, [](const DefaultContext&) { return null(); }},
    {"playHOCount", Kind::Plain, &S::playHOCount, [](const DefaultContext&) { return null(); }},
    {"lastNPCEvent", Kind::NumberWithDefault, &S::lastNPCEvent, [](const DefaultContext&) { return number(-1); }},
    {"currentEventID", Kind::Plain, &S::currentEventID, [](const DefaultContext&) { return null(); }},
    {"princeChallengeIdx", Kind::Plain, &S::princeChallengeIdx, [](const DefaultContext&) { return null(); }},
}};

// Returns a pointer into the constant table, valid for the whole run, or null for an unknown name.
// Callers have to test it.
const Field* findField(std::string_view name) {
    for (const Field& f : kFields)
        if (name == f.name) return &f;
    return nullptr;
}

// Debug defaults follow the name in the universal save, as the field is not loaded yet.
DefaultContext defaultContext() {
    // Unlike defaultState this asks for the current profile name, so it belongs to the time when a
    // profile has been chosen.
    DefaultContext c;
    c.desktop = TGlobalClass::state().desktopVersion;
    c.debug = DebugProfiles::isDebugProfile(TSaveData::currentName());
    return c;
}

// Converts one stored value to the element type of a field. The last branch takes whatever is
// neither int nor double as bool, so a new element type needs a branch of its own before it.
template <typename T>
T element(const rt::Value& v) {
    if constexpr (std::is_same_v<T, int>)
        return SavedValue::toInt(v);
    else if constexpr (std::is_same_v<T, double>)
        return SavedValue::toNumber(v);
    else
        return SavedValue::toBool(v);
}

// The counterpart of fromValue. std::visit picks the code for the member's type, and the kind
// matters just for doubles, where it separates a date from a plain number.
rt::Value toValue(const S& s, const Field& f) {
    return std::visit(
        [&](auto member) -> rt::Value {
            using T = std::remove_cvref_t<decltype(s.*member)>;
            const T& field = s.*member;
            if constexpr (std::is_same_v<T, int>) {
                return rt::Value(static_cast<int32_t>(field));
            } else if constexpr (std::is_same_v<T, double>) {
                // Without this a date would be stored as a bare number, and fromValue would refuse
                // it at the next load.
                if (f.kind == Kind::Date) return rt::Value(rt::Value::DateMs{field});
                return rt::Value(field);
            } else if constexpr (std::is_same_v<T, bool>) {
                return rt::Value(field);
            } else if constexpr (std::is_same_v<T, std::string>) {
                // An empty text is stored as null, which load treats like an absent value and
                // answers with the default.
                return field.empty() ? rt::Value::null() : rt::Value(field);
            } else {
                rt::Value::Array a;
                a.reserve(field.size());
                for (std::size_t i = 0; i < field.size(); ++i) {
                    if constexpr (std::is_same_v<T, std::vector<int>>)
                        a.emplace_back(static_cast<int32_t>(field[i]));
                    else
                        a.emplace_back(static_cast<typename T::value_type>(field[i]));
                }
                return rt::Value(std::move(a));
            }
        },
        f.member);
}

// Takes the stored value into the field by its kind; false when the value is of the wrong
// kind (a list field holding a text, a date field holding a number...).
bool fromValue(S& s, const Field& f, const rt::Value& v) {
    // The lambda is compiled for every member type, so the if constexpr tests keep out conversions
    // that would not compile. A kind that meets a member it does not suit ends in false.
    return std::visit(
        [&](auto member) -> bool {
            using T = std::remove_cvref_t<decltype(s.*member)>;
            T& field = s.*member;
            switch (f.kind) {
                case Kind::List:
                    // std::string has a value_type too, so it has to be shut out by name or it
                    // would pass for a list.
                    if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
                        const rt::Value::Array* a = v.asArray();
                        if (!a) return false;
                        // The field is cleared after the kind check, so a refused value leaves the
                        // old list as it was; load relies on this to try the backup next.
                        field.clear();
                        for (const rt::Value& e : *a) field.push_back(element<typename T::value_type>(e));
                        return true;
                    }
                    return false;
                case Kind::Date:
                    if constexpr (std::is_same_v<T, double>) {
                        const rt::Value::DateMs* d = v.asDate();
                        if (!d) return false;
                        field = d->ms;
                        return true;
                    }
                    return false;
                case Kind::NumberWithDefault:
                    if constexpr (std::is_same_v<T, int>) {
                        // Null is refused here, while a Plain number field would turn it into 0.
                        // load therefore puts the default in place of null before it calls this.
                        if (!v.isNumber()) return false;
                        field = v.toInt(0);
                        return true;
                    }
                    return false;
                case Kind::Plain:
                    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, double> || std::is_same_v<T, bool>) {
                        field = element<T>(v);
                        return true;
                    } else if constexpr (std::is_same_v<T, std::string>) {
                        field = v.isNull() || v.isUndefined() ? std::string() : v.toString();
                        return true;
                    }
                    return false;
            }
            return false;
        },
        f.member);
}

// A stored list shorter than its table is padded from the default, so that code indexing
// it by id never reads past its end.
void pad(S& s, const Field& f, const rt::Value& def) {
    // Lists without a fixed length, such as questCount and lastPlayedScenes, stay as they were
    // stored.
    if (f.length < 0) return;
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(s.*member)>;
            if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
                T& field = s.*member;
                const rt::Value::Array* a = def.asArray();
                // Stored entries are kept and just the missing tail is taken from the default: a
                // list of 10 with a fixed length of 12 gets the default's entries 10 and 11. A
                // longer list is not cut.
                while (field.size() < static_cast<std::size_t>(f.length)) {
                    std::size_t i = field.size();
                    // Should the default itself be too short, an undefined value is converted
                    // instead of reading past its end.
                    field.push_back(element<typename T::value_type>(a && i < a->size() ? (*a)[i] : rt::Value()));
                }
            }
        },
        f.member);
}

S defaultState() {
    S s;
    // debug stays false, since this state exists before a profile is chosen and has no name to
    // judge by.
    DefaultContext c;
    c.desktop = TGlobalClass::state().desktopVersion;
    for (const Field& f : kFields) {
        rt::Value def = f.def(c);
        fromValue(s, f, def);
        if (def.isNull()) fromValue(s, f, rt::Value(static_cast<int32_t>(0)));
    }
    return s;
}

}  // namespace

TPlayerData::State& TPlayerData::state() {
    // Built at the first call, when the desktop switch is read for the starting amulets. A switch
    // set later reaches the state through reset or a load.
    static State s = defaultState();
    return s;
}

// Replaces the whole State, so linkedStore and the backup bookkeeping start over too, not just the
// saved fields. The open store is not touched.
void TPlayerData::reset() { state() = defaultState(); }

// The start value of the "last played" dates, in epoch milliseconds. It lies in the past, so a new
// profile does not look as if it had just played.
double TPlayerData::defaultDate() {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so a month of 1 is February.
    t.tm_year = 2014 - 1900;
    t.tm_mon = 1;
    t.tm_mday = 1;
    t.tm_hour = 1;
    t.tm_min = 1;
    t.tm_sec = 1;
    // -1 lets mktime find out whether daylight saving time applies. The fields are read as local
    // time, so the result differs between time zones.
    t.tm_isdst = -1;
    return static_cast<double>(std::mktime(&t)) * 1000.0;
}

std::string TPlayerData::storeName(int slot) {
    // For slot 0 the name ends in "_player_0". It is the key of the saved profile, so a change
    // here would make load open a new, empty store.
    return std::string(TGlobalClass::gameSaveName) + "_player_" + std::to_string(slot);
}

std::filesystem::path TPlayerData::backupFile(int slot) {
    const auto& dir = SaveStores::getInstance().storageDir();
    // An empty path means that there is no backup, either for want of a storage folder or because
    // the slot is out of range. load and writeBackup test for it.
    if (dir.empty() || slot < 0 || slot >= kSlots) return {};
    return dir / ("player_" + std::to_string(slot));
}

const std::vector<std::string>& TPlayerData::fieldNames() {
    // Built once, in table order, and shared by reference afterwards; writeBackup passes this list
    // on as the fields to write.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Field& f : kFields) v.emplace_back(f.name);
        return v;
    }();
    return names;
}

void TPlayerData::init() { (void)fieldNames(); }

// Uses the current profile's context, so a debug profile is told its debug amounts. An unknown
// name gives an undefined value, not null.
rt::Value TPlayerData::getDefaultValue(std::string_view name) {
    const Field* f = findField(name);
    return f ? f->def(defaultContext()) : rt::Value();
}

rt::Value TPlayerData::fieldValue(std::string_view name) {
    const Field* f = findField(name);
    return f ? toValue(state(), *f) : rt::Value();
}

// A loaded date field and its store share one date, so a date changed in place reaches
// the store without saveVariable; we copy the dates over before the store is written.
void TPlayerData::shareDatesWithStore() {
    SaveManager& store = SaveStores::getInstance().dataPlayer;
    // The state may belong to another store than the open one, or to none after a reset. Without
    // this test the dates of one profile could be written into another.
    if (state().linkedStore.empty() || !store.so() || store.so()->name() != state().linkedStore) return;
    for (const Field& f : kFields)
        if (f.kind == Kind::Date) store.setData(f.name, toValue(state(), f));
}

void TPlayerData::flushOpenStore() {
    shareDatesWithStore();
    (void)SaveStores::getInstance().dataPlayer.flush();
}

bool TPlayerData::load(int slot) {
    if (slot < 0 || slot >= kSlots) {
        rt::Log::error("saves: no profile slot " + std::to_string(slot));
        return false;
    }
    State& s = state();
    SaveManager& store = SaveStores::getInstance().dataPlayer;
    // Has to come before setupSharedObject: afterwards the open store is that of the new slot, and
    // dates changed in place for the old profile would no longer match it and be lost.
    flushOpenStore();
    store.setupSharedObject(storeName(slot));
    (void)SaveBackup::restore(store, backupFile(slot));

    // A value of the wrong kind is taken from the backup when it holds a good one; the
    // backup is read at most once.
    std::optional<rt::Value::Object> backup;
    // Set before the read, so a missing or unreadable backup is not tried again for the next bad
    // field.
    bool backupRead = false;
    auto fromBackup = [&](const Field& f) -> bool {
        if (!backupRead) {
            backupRead = true;
            if (!backupFile(slot).empty()) backup = SaveBackup::read(backupFile(slot));
        }
        if (!backup) return false;
        for (const auto& [key, value] : *backup) {
            // fromValue does the work inside this test: it fills the field when the backup's value
            // fits and leaves it alone when it does not.
            if (key != f.name || value.isNull() || value.isUndefined() || !fromValue(s, f, value)) continue;
            // The good value also replaces the bad one in the store, so the next load does not
            // need the backup for it.
            store.setData(f.name, value);
            return true;
        }
        return false;
    };

    // Worked out once for the whole load. It depends on the name TSaveData holds now, so that must
    // already be the name of this slot.
    DefaultContext c = defaultContext();
    for (const Field& f : kFields) {
        std::optional<rt::Value> stored = store.getData(f.name);
        rt::Value def = f.def(c);
        // Absent, undefined and null are treated alike: the field takes its default, and the store
        // receives it too, so a field new to the table turns up in older profiles.
        if (!stored || stored->isUndefined() || stored->isNull()) {
            stored = def;
            store.setData(f.name, def);
        }
        if (!fromValue(s, f, *stored)) {
            if (fromBackup(f)) {
                rt::Log::warning(std::string("saves: profile field ") + f.name +
                                 " has the wrong kind; taken from the backup");
            } else {
                rt::Log::warning(std::string("saves: profile field ") + f.name + " has the wrong kind; default used");
                store.setData(f.name, def);
                fromValue(s, f, def);
            }
        }
        // Runs after whichever source filled the field, so a short list from the backup is
        // lengthened too. The padding is done in memory and reaches the store with the next save
        // of the field.
        pad(s, f, def);
    }
    // The name comes from a file anyone can edit; one that breaks the name rule shows as
    // "Player N" (N the slot + 1).
    if (!s.playerName.empty() && PlayerProfiles::checkName(s.playerName) != s.playerName) {
        rt::Log::warning("saves: the profile name in slot " + std::to_string(slot) + " broke the name rule");
        s.playerName = "Player " + std::to_string(slot + 1);
    }
    // Set once the fields are in, so shareDatesWithStore does not take a half-loaded state for
    // this profile.
    s.linkedStore = storeName(slot);
    // Comes last because it indexes lists that must be padded and judges the debug kind by the
    // corrected name.
    modifyLoadedVariable();
    return true;
}

void TPlayerData::modifyLoadedVariable() {
    State& s = state();
    if (s.questCount.size() < static_cast<std::size_t>(QuestID::TOTAL_QUEST_ID)) {
        // Starts at the present size, so counts already earned are kept and just the missing
        // quests are added. Type 2 starts at INT_MAX, the others at 0. The list has no fixed
        // length in the table, so pad does not do this.
        for (std::size_t k = s.questCount.size(); k < QuestID::QUEST_TYPES.size(); ++k)
            s.questCount.push_back(QuestID::QUEST_TYPES[k] == 2 ? INT_MAX : 0);
        saveVariable(&State::questCount);
    }
    // Starts from 0 again with each load, as this counter covers one session. It must follow the
    // growth above, since a new profile arrives with an empty list.
    s.questCount[QuestID::HO_SINGLE_SESSION] = 0;
    saveVariable(&State::questCount);

    // These three tutorials count as not shown after each load, whatever the profile has stored.
    // The indexes are within the list because pad has brought it to its full length.
    for (int id : {TutorialID::HO_ANAGRAM, TutorialID::HO_HALFBAKED, TutorialID::HO_MEMORYFLASH})
        s.tutorialShowed[static_cast<std::size_t>(id)] = false;
    saveVariable(&State::tutorialShowed);

    DebugProfiles::Kind debug = DebugProfiles::kind(s.playerName);
    // Called for ordinary profiles too, with false, so cheat targets switched on by one profile do
    // not stay for the next.
    Achievement::useCheatTargets(debug == DebugProfiles::Kind::CheatTargets);
    if (debug == DebugProfiles::Kind::ShortWaits) {
        TGlobalClass::State& g = TGlobalClass::state();
        g.CleanAisleCooldown = 0;
        // Minutes per energy point, so one point comes back every 6 seconds.
        g.EnergyRefillCooldown = 0.1;
        g.GetMaterialCooldown = 0;
        // Just a profile that has not begun is moved ahead; one that has reached a level keeps it.
        if (s.currentLevelArcade == 0) s.currentLevelArcade = 30;
    }
}

// Sets a field by name and puts it in the store, without a flush. An unknown name or a value of
// the wrong kind gives false and leaves state and store unchanged.
bool TPlayerData::setField(std::string_view name, const rt::Value& value) {
    const Field* f = findField(name);
    if (!f) return false;
    rt::Value v = value;
    // Dates are given as epoch milliseconds.
    if (f->kind == Kind::Date && (v.kind() == rt::Value::Kind::Int || v.kind() == rt::Value::Kind::Double))
        v = rt::Value(rt::Value::DateMs{v.toNumber()});
    if (!fromValue(state(), *f, v)) return false;
    saveVariable(f->name);
    return true;
}

// Copies the field as it now stands in the state, so change the state first. The value reaches the
// store object; writing it to disk is left to a flush.
void TPlayerData::saveVariable(std::string_view name) {
    const Field* f = findField(name);
    if (!f) {
        rt::Log::error("saves: no profile field \"" + std::string(name) + "\"");
        return;
    }
    SaveStores::getInstance().dataPlayer.setData(f->name, toValue(state(), *f));
}

namespace {

// Finds the row by member pointer, so a misspelt field is caught by the compiler and not at run
// time as with the name version.
template <typename P>
void saveMember(P member) {
    for (const Field& f : kFields) {
        // get_if gives null for a row of another type, so pointers are compared just with their
        // own kind.
        const P* held = std::get_if<P>(&f.member);
        if (held && *held == member) {
            SaveStores::getInstance().dataPlayer.setData(f.name, toValue(TPlayerData::state(), f));
            return;
        }
    }
    rt::Log::error("saves: a profile member that is no saved field");
}

}  // namespace

// One overload for each type in Member. A new field type needs an alternative there and an
// overload here.
void TPlayerData::saveVariable(int State::*field) { saveMember(field); }
void TPlayerData::saveVariable(double State::*field) { saveMember(field); }
void TPlayerData::saveVariable(bool State::*field) { saveMember(field); }
void TPlayerData::saveVariable(std::string State::*field) { saveMember(field); }
void TPlayerData::saveVariable(std::vector<int> State::*field) { saveMember(field); }
void TPlayerData::saveVariable(std::vector<double> State::*field) { saveMember(field); }
void TPlayerData::saveVariable(std::vector<bool> State::*field) { saveMember(field); }

bool TPlayerData::save() {
    for (const Field& f : kFields) saveVariable(f.name);
    // After the fields and before the flush, so the store is written together with its new serial.
    // The backup follows and is taken from that same store.
    SaveBackup::bumpSerial(SaveStores::getInstance().dataPlayer);
    const bool ok = SaveStores::getInstance().dataPlayer.flush();
    saveDeep();
    // Reports the flush alone; a backup that could not be written does not turn the result to
    // false.
    return ok;
}

// Every full save writes the backup too: it is what brings the profile back when the
// database is lost, so it must hold what the store holds.
void TPlayerData::saveDeep() {
    int slot = TSaveData::currentSlot();
    // A negative slot means that no profile is chosen, so there is nothing to back up.
    if (slot >= 0) (void)writeBackup(slot);
}

bool TPlayerData::writeBackup(int slot) {
    State& s = state();
    // Having nowhere to write is no failure, so this gives true.
    if (slot < 0 || slot >= kSlots || backupFile(slot).empty()) return true;
    SaveManager& store = SaveStores::getInstance().dataPlayer;
    // The backup is copied from the open store, so a store of another slot would put the wrong
    // profile into this slot's file.
    if (!store.so() || store.so()->name() != storeName(slot)) return false;
    // Noted before the write, so a failed attempt moves the time as well.
    s.backup.lastWriteMs = SaveStores::getInstance().runTimeMs();
    return SaveBackup::writeStore(store, fieldNames(), backupFile(slot));
}

// Reads the current profile again from its store. Changes made in the state without saveVariable
// are dropped, but values already handed to the store stay, and so do dates, because load first
// copies them over and flushes.
void TPlayerData::revertSaves() {
    int slot = TSaveData::currentSlot();
    if (slot >= 0) (void)load(slot);
}

}  // namespace game
