#include "game/PlayerProfiles.h"

#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/managers/SaveBackup.h"
#include "game/managers/SaveStores.h"
#include "runtime/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace game {

namespace {

// Opens the slot's store on dataPlayer and empties it, with its backup.
void clearSlot(int slot) {
    SaveManager& store = SaveStores::getInstance().dataPlayer;
    TPlayerData::flushOpenStore();
    store.setupSharedObject(TPlayerData::storeName(slot));
    if (TPlayerData::state().linkedStore == TPlayerData::storeName(slot)) TPlayerData::unlinkStore();
    if (!store.clear()) rt::Log::error("saves: clearing profile slot " + std::to_string(slot) + " failed");
    if (auto file = TPlayerData::backupFile(slot); !file.empty()) SaveBackup::remove(file);
}

}  // namespace

std::string PlayerProfiles::checkName(std::string_view name) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (name.empty() || name.size() > kMaxNameLength) return {};
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
        if (!ok) return {};
    }
    return std::string(name);
}

PlayerProfiles::CreateResult PlayerProfiles::create(std::string_view rawName) {
    std::string name = checkName(rawName);
    if (name.empty()) return CreateResult::BadName;
    TSaveData::State& u = TSaveData::state();
    if (std::find(u.playerNames.begin(), u.playerNames.end(), name) != u.playerNames.end())
        return CreateResult::SameName;
    if (u.playerNames.size() >= static_cast<std::size_t>(TSaveData::kMaxProfiles)) return CreateResult::Full;

    std::vector<int> used = u.playerIndexes;
    std::sort(used.begin(), used.end());
    int slot = 0;
    while (static_cast<std::size_t>(slot) < used.size() && used[static_cast<std::size_t>(slot)] == slot) ++slot;
    if (slot >= TPlayerData::kSlots) return CreateResult::Full;

    // A slot left over from a profile that was lost must not leak into the new one.
    clearSlot(slot);

    // All or nothing: the new profile's store, with its name, is written first and the list
    // last, so a list never names a slot that holds no profile.
    const std::vector<std::string> oldNames = u.playerNames;
    const std::vector<int> oldIndexes = u.playerIndexes;
    const int oldLast = u.lastPlayer;
    const int oldSlot = TSaveData::currentSlot();
    u.playerNames.push_back(name);
    u.playerIndexes.push_back(slot);
    u.lastPlayer = static_cast<int>(u.playerNames.size());  // current before the load: debug defaults go by name
    bool ok = TPlayerData::load(slot);
    if (ok) {
        TPlayerData::state().playerName = name;
        ok = TPlayerData::save();
    }
    if (ok) ok = TSaveData::save();
    if (!ok) {
        rt::Log::error("saves: the profile \"" + name + "\" could not be written; it was not created");
        u.playerNames = oldNames;
        u.playerIndexes = oldIndexes;
        u.lastPlayer = oldLast;
        clearSlot(slot);
        (void)TSaveData::save();  // the store's memory holds the old list again
        if (oldSlot >= 0) {
            (void)TPlayerData::load(oldSlot);
        } else {
            SaveStores::getInstance().dataPlayer.close();
            TPlayerData::unlinkStore();
        }
        return CreateResult::WriteFailed;
    }
    (void)TSaveData::writeBackup();
    return CreateResult::Created;
}

bool PlayerProfiles::choose(int i) {
    TSaveData::State& u = TSaveData::state();
    if (i < 0 || static_cast<std::size_t>(i) >= u.playerIndexes.size()) return false;
    u.lastPlayer = i + 1;
    (void)TSaveData::save();
    const bool ok = TPlayerData::load(u.playerIndexes[static_cast<std::size_t>(i)]);
    (void)TSaveData::writeBackup();
    return ok;
}

bool PlayerProfiles::startAnew() {
    int slot = TSaveData::currentSlot();
    if (slot < 0) return false;
    std::string name = TSaveData::currentName();
    deletePicture(TPlayerData::state().playerName);
    SaveManager& store = SaveStores::getInstance().dataPlayer;
    clearSlot(slot);
    store.setData("playerName", rt::Value(name));
    if (!TPlayerData::load(slot)) return false;
    // The fresh profile is written at once, backup included: a lost database brings back
    // the new game, not the one before it.
    const bool ok = TPlayerData::save();
    (void)TSaveData::writeBackup();
    return ok;
}

bool PlayerProfiles::remove(int i) {
    TSaveData::State& u = TSaveData::state();
    if (i < 0 || static_cast<std::size_t>(i) >= u.playerIndexes.size() || i >= static_cast<int>(u.playerNames.size()))
        return false;
    int slot = u.playerIndexes[static_cast<std::size_t>(i)];
    if (slot >= 0 && slot < TPlayerData::kSlots) {
        // The picture is named by the name the slot's own store holds.
        SaveManager& store = SaveStores::getInstance().dataPlayer;
        TPlayerData::flushOpenStore();
        store.setupSharedObject(TPlayerData::storeName(slot));
        if (auto stored = store.getData("playerName"); stored && stored->asString()) deletePicture(*stored->asString());
        clearSlot(slot);
    }

    u.playerNames.erase(u.playerNames.begin() + i);
    u.playerIndexes.erase(u.playerIndexes.begin() + i);
    if (u.lastPlayer == i + 1)
        u.lastPlayer = 0;
    else if (u.lastPlayer > i + 1)
        u.lastPlayer -= 1;

    SaveManager& store = SaveStores::getInstance().dataPlayer;
    if (int current = TSaveData::currentSlot(); current >= 0) {
        store.setupSharedObject(TPlayerData::storeName(current));
    } else {
        // No profile is current: nothing written from now on may land in the freed slot.
        store.close();
        TPlayerData::unlinkStore();
    }
    (void)TSaveData::save();
    (void)TSaveData::writeBackup();
    return true;
}

void PlayerProfiles::deletePicture(std::string_view name) {
    // Checked as it is, untrimmed: only letters, digits and blanks ever reach the path.
    if (name.empty() || checkName(name) != name) return;
    const std::filesystem::path& dir = SaveStores::getInstance().storageDir();
    if (dir.empty()) return;
    const std::filesystem::path file = dir / ("picture_" + std::string(name) + ".jpg");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) return;
    std::filesystem::remove(file, ec);
}

}  // namespace game
