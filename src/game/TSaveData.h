#pragma once

#include "game/managers/SaveBackup.h"
#include "runtime/store/Value.h"

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The universal saved state: the profiles with their storage slots, the current profile,
// the mute and full-screen switches and the screenshot counter. Writers change a field,
// then call save(). Lives in the store TGlobalClass::gameSaveName and the backup "saveData".
class TSaveData {
public:
    static constexpr int kMaxProfiles = 5;
    static constexpr std::string_view kBackupFile = "saveData";

    struct State {
        int lastPlayer = 0;  // 1-based position in playerNames; 0 = no profile chosen
        std::vector<std::string> playerNames;
        std::vector<int> playerIndexes;  // storage slot (0 to 4) of each profile
        bool muteSound = false;
        bool muteMusic = false;
        bool fullScreen = false;
        int screenshotIdx = 0;

        SaveBackup::Throttle backup;
        // Fields whose stored data failed to read and had nothing to replace it; save()
        // leaves that data alone until the field holds something.
        std::set<std::string, std::less<>> unread;
    };
    static State& state();
    static void reset();

    // Start-up, after Global opened dataUniversal and after TPlayerData::init: restores the
    // fields (from the backup when the store is empty), checks them, and loads the current
    // profile when there is one.
    static void init();
    // Puts every field into the store, writes it, then the throttled backup. False when the
    // store could not be written.
    static bool save();
    // Puts one field into the store (written by the next flush or save), as save() does for
    // each: saveVariable(&State::muteSound). A member that is no saved field is logged.
    static void saveVariable(int State::*field);
    static void saveVariable(bool State::*field);
    static void saveVariable(std::vector<std::string> State::*field);
    static void saveVariable(std::vector<int> State::*field);
    static void saveDeep();
    // Sets a field as init would take the value (the harness's set-field); false for an
    // unknown field or a value of the wrong kind. save() writes it.
    static bool setField(std::string_view name, const rt::Value& value);
    // The backup now, whatever the throttle says (every profile operation writes it).
    static bool writeBackup();

    // A new empty list for the two lists, null for every other field.
    static rt::Value getDefaultValue(std::string_view name);

    static const std::vector<std::string>& fieldNames();
    // The field as the store holds it (undefined for an unknown name).
    static rt::Value fieldValue(std::string_view name);

    // The current profile's storage slot and name; -1 and "" when none is chosen.
    static int currentSlot();
    static std::string currentName();

    static std::filesystem::path backupFile();

private:
    static bool validate();
    static bool rebuildProfileList();
    static void restoreSlots();
    static void checkNames();
};

}  // namespace game
