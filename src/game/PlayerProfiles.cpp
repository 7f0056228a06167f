#include "game/PlayerProfiles.h"

#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/base/Global.h"
#include "game/managers/SaveBackup.h"
#include "runtime/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace game {

namespace {

// Opens the slot's store on dataPlayer and empties it, with its backup.
void clearSlot(int slot) {
    SaveManager& store = Global::getInstance().dataPlayer;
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

    const int previous = u.lastPlayer;
    u.playerNames.push_back(name);
    u.playerIndexes.push_back(slot);
    u.lastPlayer = static_cast<int>(u.playerNames.size());
    TSaveData::save();
    bool written = TPlayerData::load(slot);
    if (written) {
        TPlayerData::state().playerName = name;
        TPlayerData::saveVariable("playerName");
        // Written now, so that the name survives an exit right after.
        written = Global::getInstance().dataPlayer.flush();
    }
    if (written) return CreateResult::Created;

    // No half-made profile: the list goes back to what it was, the slot is emptied again.
    rt::Log::error("saves: the new profile \"" + name + "\" could not be written");
    u.playerNames.pop_back();
    u.playerIndexes.pop_back();
    u.lastPlayer = previous;
    clearSlot(slot);
    TPlayerData::reset();
    if (int current = TSaveData::currentSlot(); current >= 0 && !TPlayerData::load(current))
        rt::Log::error("saves: the profile in slot " + std::to_string(current) + " could not be loaded again");
    else if (current < 0)
        Global::getInstance().dataPlayer.closeStore();
    TSaveData::save();
    return CreateResult::WriteFailed;
}

bool PlayerProfiles::choose(int i) {
    TSaveData::State& u = TSaveData::state();
    if (i < 0 || static_cast<std::size_t>(i) >= u.playerIndexes.size()) return false;
    u.lastPlayer = i + 1;
    TSaveData::save();
    return TPlayerData::load(u.playerIndexes[static_cast<std::size_t>(i)]);
}

bool PlayerProfiles::startAnew() {
    int slot = TSaveData::currentSlot();
    if (slot < 0) return false;
    std::string name = TSaveData::currentName();
    deletePicture(TPlayerData::state().playerName);
    SaveManager& store = Global::getInstance().dataPlayer;
    clearSlot(slot);
    (void)store.flush();
    store.setData("playerName", rt::Value(name));
    return TPlayerData::load(slot);
}

bool PlayerProfiles::remove(int i) {
    TSaveData::State& u = TSaveData::state();
    if (i < 0 || static_cast<std::size_t>(i) >= u.playerIndexes.size() || i >= static_cast<int>(u.playerNames.size()))
        return false;
    int slot = u.playerIndexes[static_cast<std::size_t>(i)];
    if (slot >= 0 && slot < TPlayerData::kSlots) {
        Global::getInstance().dataPlayer.setupSharedObject(TPlayerData::storeName(slot));
        if (auto stored = Global::getInstance().dataPlayer.getData("playerName"); stored && stored->asString())
            deletePicture(*stored->asString());
        clearSlot(slot);
    }

    u.playerNames.erase(u.playerNames.begin() + i);
    u.playerIndexes.erase(u.playerIndexes.begin() + i);
    if (u.lastPlayer == i + 1)
        u.lastPlayer = 0;
    else if (u.lastPlayer > i + 1)
        u.lastPlayer -= 1;

    if (int current = TSaveData::currentSlot(); current >= 0) {
        Global::getInstance().dataPlayer.setupSharedObject(TPlayerData::storeName(current));
    } else {
        Global::getInstance().dataPlayer.closeStore();
        TPlayerData::reset();
    }
    TSaveData::save();
    return true;
}

void PlayerProfiles::deletePicture(std::string_view name) {
    // Checked as it is, untrimmed: only letters, digits and blanks ever reach the path.
    if (name.empty() || checkName(name) != name) return;
    const std::filesystem::path& dir = Global::getInstance().storageDir();
    if (dir.empty()) return;
    const std::filesystem::path file = dir / ("picture_" + std::string(name) + ".jpg");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) return;
    std::filesystem::remove(file, ec);
}

}  // namespace game
