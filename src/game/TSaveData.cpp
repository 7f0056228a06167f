#include "game/TSaveData.h"

#include "game/PlayerProfiles.h"
#include "game/TPlayerData.h"
#include "game/managers/SaveStores.h"
#include "game/managers/SavedValue.h"
#include "runtime/core/Log.h"

#include <algorithm>
#include <array>
#include <set>
#include <variant>

namespace game {

namespace {

using S = TSaveData::State;
using Member = std::variant<int S::*, bool S::*, std::vector<std::string> S::*, std::vector<int> S::*>;

struct Field {
    const char* name;
    Member member;
};

// The saved fields, in their order in the store and the backup.
const std::array<Field, 7> kFields{{
    {"lastPlayer", &S::lastPlayer},
    {"playerNames", &S::playerNames},
    {"playerIndexes", &S::playerIndexes},
    {"muteSound", &S::muteSound},
    {"muteMusic", &S::muteMusic},
    {"fullScreen", &S::fullScreen},
    {"screenshotIdx", &S::screenshotIdx},
}};

const Field* findField(std::string_view name) {
    for (const Field& f : kFields)
        if (name == f.name) return &f;
    return nullptr;
}

// Missing, null, false, 0 and "" all count as absent.
bool looselyEmpty(const std::optional<rt::Value>& v) {
    if (!v) return true;
    switch (v->kind()) {
        case rt::Value::Kind::Undefined:
        case rt::Value::Kind::Null: return true;
        case rt::Value::Kind::Bool: return !v->toBool();
        case rt::Value::Kind::Int:
        case rt::Value::Kind::Double: return v->toNumber() == 0;
        case rt::Value::Kind::String: return v->asString()->empty();
        default: return false;
    }
}

rt::Value toValue(const S& s, const Member& m) {
    return std::visit(
        [&](auto member) -> rt::Value {
            using T = std::remove_cvref_t<decltype(s.*member)>;
            const T& field = s.*member;
            if constexpr (std::is_same_v<T, int>) {
                return rt::Value(static_cast<int32_t>(field));
            } else if constexpr (std::is_same_v<T, bool>) {
                return rt::Value(field);
            } else {
                rt::Value::Array a;
                a.reserve(field.size());
                for (const auto& e : field) a.emplace_back(e);
                return rt::Value(std::move(a));
            }
        },
        m);
}

// Takes the stored value into the field; false when it is of the wrong kind for a list.
bool fromValue(S& s, const Member& m, const rt::Value& v) {
    return std::visit(
        [&](auto member) -> bool {
            using T = std::remove_cvref_t<decltype(s.*member)>;
            T& field = s.*member;
            if constexpr (std::is_same_v<T, int>) {
                field = SavedValue::toInt(v);
            } else if constexpr (std::is_same_v<T, bool>) {
                field = SavedValue::toBool(v);
            } else {
                const rt::Value::Array* a = v.asArray();
                if (!a) return false;
                field.clear();
                for (const rt::Value& e : *a) {
                    if constexpr (std::is_same_v<T, std::vector<int>>)
                        field.push_back(e.toInt(-1));
                    else
                        field.push_back(e.toString());
                }
            }
            return true;
        },
        m);
}

}  // namespace

TSaveData::State& TSaveData::state() {
    static State s;
    return s;
}

void TSaveData::reset() { state() = State(); }

rt::Value TSaveData::getDefaultValue(std::string_view name) {
    if (name == "playerNames" || name == "playerIndexes") return rt::Value(rt::Value::Array{});
    return rt::Value::null();
}

const std::vector<std::string>& TSaveData::fieldNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Field& f : kFields) v.emplace_back(f.name);
        return v;
    }();
    return names;
}

rt::Value TSaveData::fieldValue(std::string_view name) {
    const Field* f = findField(name);
    return f ? toValue(state(), f->member) : rt::Value();
}

std::filesystem::path TSaveData::backupFile() {
    const auto& dir = SaveStores::getInstance().storageDir();
    return dir.empty() ? std::filesystem::path() : dir / kBackupFile;
}

namespace {

// A list field needs a list; the plain fields read anything (null and odd kinds as 0).
bool fits(const Member& m, const rt::Value& v) {
    const bool list =
        std::holds_alternative<std::vector<std::string> S::*>(m) || std::holds_alternative<std::vector<int> S::*>(m);
    return !list || v.asArray() != nullptr;
}

bool isListField(std::string_view name) { return name == "playerNames" || name == "playerIndexes"; }

}  // namespace

void TSaveData::init() {
    State& s = state();
    SaveManager& store = SaveStores::getInstance().dataUniversal;
    const std::filesystem::path file = backupFile();
    bool mended = SaveBackup::restore(store, file);

    // A value the store cannot give (it did not decode, or is of the wrong kind) is taken
    // from the backup instead; the backup is read at most once.
    std::optional<rt::Value::Object> backup;
    bool backupRead = false;
    auto fromBackup = [&](const Field& f) -> std::optional<rt::Value> {
        if (!backupRead) {
            backupRead = true;
            if (!file.empty()) backup = SaveBackup::read(file);
        }
        if (!backup) return std::nullopt;
        for (const auto& [key, value] : *backup)
            if (key == f.name && !looselyEmpty(value) && fits(f.member, value)) return value;
        return std::nullopt;
    };

    s.unread.clear();
    bool listLost = false;
    for (const Field& f : kFields) {
        std::optional<rt::Value> stored = store.getData(f.name);
        if (store.unreadable(f.name) || (stored && !looselyEmpty(stored) && !fits(f.member, *stored))) {
            if (auto b = fromBackup(f)) {
                rt::Log::warning(std::string("saves: universal field ") + f.name +
                                 " unreadable; taken from the backup");
                stored = *b;
                store.setData(f.name, *b);
                mended = true;
            } else {
                // Nothing to put in its place: the field starts at its default, and the
                // data that failed to read is not overwritten by it (see save()).
                rt::Log::warning(std::string("saves: universal field ") + f.name + " unreadable and not in the backup");
                s.unread.insert(f.name);
                fromValue(s, f.member, getDefaultValue(f.name));
                if (isListField(f.name)) listLost = true;
                continue;
            }
        }
        // A list neither the store nor its backup holds was lost with them (or this is the
        // first run, when the slots hold nothing either).
        if (!stored && isListField(f.name)) listLost = true;
        if (looselyEmpty(stored)) {
            stored = getDefaultValue(f.name);
            store.setData(f.name, *stored);
        }
        fromValue(s, f.member, *stored);
    }
    if (listLost) mended = rebuildProfileList() || mended;
    checkNames();
    mended = validate() || mended;
    restoreSlots();
    if (mended) (void)store.flush();

    if (s.lastPlayer > 0 && !TPlayerData::load(s.playerIndexes[static_cast<std::size_t>(s.lastPlayer - 1)]))
        s.lastPlayer = 0;
}

namespace {

// The profile name a slot's store holds, the store first refilled from its backup; "" when
// the slot holds no profile.
std::string slotName(int slot) {
    SaveStores& g = SaveStores::getInstance();
    if (!g.database()) return {};
    SaveManager slotStore;
    slotStore.setDatabase(g.database());
    slotStore.setupSharedObject(TPlayerData::storeName(slot));
    (void)SaveBackup::restore(slotStore, TPlayerData::backupFile(slot));
    const auto name = slotStore.getData("playerName");
    if (!name || !name->asString()) return {};
    return *name->asString();
}

}  // namespace

// The last resort for a lost profile list: every slot store (refilled from its backup)
// that holds a profile name is a profile.
bool TSaveData::rebuildProfileList() {
    State& s = state();
    std::vector<std::string> names;
    std::vector<int> indexes;
    for (int slot = 0; slot < TPlayerData::kSlots; ++slot) {
        std::string name = slotName(slot);
        if (name.empty()) continue;
        names.push_back(std::move(name));
        indexes.push_back(slot);
    }
    if (names.empty() && s.playerNames.empty()) return false;  // a first run, or nothing left to find
    rt::Log::warning("saves: the profile list was rebuilt from the profile stores (" + std::to_string(names.size()) +
                     " found)");
    s.playerNames = std::move(names);
    s.playerIndexes = std::move(indexes);
    if (s.lastPlayer < 0 || static_cast<std::size_t>(s.lastPlayer) > s.playerNames.size()) s.lastPlayer = 0;
    if (s.playerNames.empty()) return false;
    s.unread.erase("playerNames");
    s.unread.erase("playerIndexes");
    SaveManager& store = SaveStores::getInstance().dataUniversal;
    for (const char* name : {"lastPlayer", "playerNames", "playerIndexes"}) store.setData(name, fieldValue(name));
    return true;
}

// Every listed profile's store gets back from its backup what it lost, and keeps it: the
// next run finds it in the database even when this one never chooses that profile.
void TSaveData::restoreSlots() {
    SaveStores& g = SaveStores::getInstance();
    if (!g.database()) return;
    for (int slot : state().playerIndexes) {
        SaveManager slotStore;
        slotStore.setDatabase(g.database());
        slotStore.setupSharedObject(TPlayerData::storeName(slot));
        // Restored here or already while the list was rebuilt: written either way.
        (void)SaveBackup::restore(slotStore, TPlayerData::backupFile(slot));
        if (!slotStore.flush())
            rt::Log::error("saves: the restored profile slot " + std::to_string(slot) + " could not be written");
    }
}

// Names come from a file anyone can edit: one that breaks the name rule shows as
// "Player N" (N the slot + 1), never as whatever the file holds.
void TSaveData::checkNames() {
    State& s = state();
    bool changed = false;
    for (std::size_t i = 0; i < s.playerNames.size(); ++i) {
        if (PlayerProfiles::checkName(s.playerNames[i]) == s.playerNames[i]) continue;
        const int slot = i < s.playerIndexes.size() ? s.playerIndexes[i] : static_cast<int>(i);
        s.playerNames[i] = "Player " + std::to_string(slot + 1);
        changed = true;
    }
    if (changed) {
        rt::Log::warning("saves: a profile name broke the name rule and was replaced");
        SaveStores::getInstance().dataUniversal.setData("playerNames", fieldValue("playerNames"));
    }
}

// A damaged universal save must not point at a slot that does not exist: profiles whose
// slot is out of range or taken twice are dropped, the slots that hold a profile the list
// lost are listed again, and a current profile that is not in the list becomes "none".
bool TSaveData::validate() {
    State& s = state();
    std::vector<std::string> names;
    std::vector<int> indexes;
    std::set<int> used;
    int current = 0;
    std::size_t n = std::min(s.playerNames.size(), s.playerIndexes.size());
    for (std::size_t i = 0; i < n && names.size() < static_cast<std::size_t>(kMaxProfiles); ++i) {
        int slot = s.playerIndexes[i];
        if (slot < 0 || slot >= TPlayerData::kSlots || !used.insert(slot).second) continue;
        names.push_back(s.playerNames[i]);
        indexes.push_back(slot);
        if (static_cast<std::size_t>(s.lastPlayer) == i + 1) current = static_cast<int>(names.size());
    }
    const bool damaged = names.size() != s.playerNames.size() || names.size() != s.playerIndexes.size();
    if (damaged) {
        const std::string currentName =
            s.lastPlayer >= 1 && static_cast<std::size_t>(s.lastPlayer) <= s.playerNames.size()
                ? s.playerNames[static_cast<std::size_t>(s.lastPlayer - 1)]
                : std::string();
        for (int slot = 0; slot < TPlayerData::kSlots && names.size() < static_cast<std::size_t>(kMaxProfiles);
             ++slot) {
            if (used.count(slot)) continue;
            std::string name = slotName(slot);
            if (name.empty() || std::find(names.begin(), names.end(), name) != names.end()) continue;
            if (PlayerProfiles::checkName(name) != name) name = "Player " + std::to_string(slot + 1);
            names.push_back(name);
            indexes.push_back(slot);
            if (current == 0 && !currentName.empty() && name == currentName) current = static_cast<int>(names.size());
        }
    }
    bool changed = names != s.playerNames || indexes != s.playerIndexes || current != s.lastPlayer;
    if (!changed) return false;
    rt::Log::warning("saves: the universal save listed profiles that do not exist; the list was mended from the slots");
    s.playerNames = std::move(names);
    s.playerIndexes = std::move(indexes);
    s.lastPlayer = current;
    SaveManager& store = SaveStores::getInstance().dataUniversal;
    for (const char* name : {"lastPlayer", "playerNames", "playerIndexes"})
        if (!s.unread.count(name)) store.setData(name, fieldValue(name));  // unread data stays as it is
    return true;
}

namespace {

void putField(const Field& f) {
    S& s = TSaveData::state();
    // A field that failed to read keeps the data on disk until it holds something.
    if (s.unread.count(f.name)) {
        const rt::Value v = toValue(s, f.member);
        const bool empty = looselyEmpty(v) || (v.asArray() && v.asArray()->empty());
        if (empty) return;
        s.unread.erase(f.name);
    }
    SaveStores::getInstance().dataUniversal.setData(f.name, toValue(s, f.member));
}

template <typename P>
void saveMember(P member) {
    for (const Field& f : kFields) {
        const P* held = std::get_if<P>(&f.member);
        if (held && *held == member) return putField(f);
    }
    rt::Log::error("saves: a universal member that is no saved field");
}

}  // namespace

void TSaveData::saveVariable(int State::*field) { saveMember(field); }
void TSaveData::saveVariable(bool State::*field) { saveMember(field); }
void TSaveData::saveVariable(std::vector<std::string> State::*field) { saveMember(field); }
void TSaveData::saveVariable(std::vector<int> State::*field) { saveMember(field); }

bool TSaveData::save() {
    SaveManager& store = SaveStores::getInstance().dataUniversal;
    SaveBackup::bumpSerial(store);
    for (const Field& f : kFields) putField(f);
    const bool ok = store.flush();
    saveDeep();
    return ok;
}

bool TSaveData::setField(std::string_view name, const rt::Value& value) {
    const Field* f = findField(name);
    if (!f || !fits(f->member, value)) return false;
    fromValue(state(), f->member, value);
    return true;
}

bool TSaveData::writeBackup() {
    State& s = state();
    if (backupFile().empty()) return true;
    s.backup.lastWriteMs = SaveStores::getInstance().runTimeMs();
    return SaveBackup::writeStore(SaveStores::getInstance().dataUniversal, fieldNames(), backupFile());
}

void TSaveData::saveDeep() {
    State& s = state();
    double now = SaveStores::getInstance().runTimeMs();
    if (!s.backup.due(now) || backupFile().empty()) return;
    s.backup.lastWriteMs = now;
    (void)SaveBackup::writeStore(SaveStores::getInstance().dataUniversal, fieldNames(), backupFile());
}

int TSaveData::currentSlot() {
    const State& s = state();
    if (s.lastPlayer < 1 || static_cast<std::size_t>(s.lastPlayer) > s.playerIndexes.size()) return -1;
    return s.playerIndexes[static_cast<std::size_t>(s.lastPlayer - 1)];
}

std::string TSaveData::currentName() {
    const State& s = state();
    if (s.lastPlayer < 1 || static_cast<std::size_t>(s.lastPlayer) > s.playerNames.size()) return {};
    return s.playerNames[static_cast<std::size_t>(s.lastPlayer - 1)];
}

}  // namespace game
