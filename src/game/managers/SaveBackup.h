#pragma once

#include "runtime/store/Value.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

class SaveManager;

// The backup files of the saves: one AMF 3 object per file, a property per saved field.
// A backup refills its store only when the store is found empty, so a lost database
// comes back from the last backup; a file that ends early or does not decode is ignored.
class SaveBackup {
public:
    // Backups are written at most once per this many milliseconds of run time.
    static constexpr double kIntervalMs = 300000;

    // The throttle of one save class: always due at the first write of a run.
    struct Throttle {
        double lastWriteMs = -1;
        bool due(double nowMs) const { return lastWriteMs < 0 || nowMs - lastWriteMs > kIntervalMs; }
    };

    // The object in the file, or nullopt when it is missing, too large, cut short,
    // malformed or not an object.
    static std::optional<rt::Value::Object> read(const std::filesystem::path& file);

    // Replaces the file with the object (temporary file, then rename).
    [[nodiscard]] static bool write(const std::filesystem::path& file, const rt::Value::Object& object);

    // Copies every property of the backup into the store's memory when the store is empty.
    // Returns true when something was copied.
    static bool refillEmptyStore(SaveManager& store, const std::filesystem::path& file);

    // Writes the values the store holds under the given keys (absent keys are left out).
    [[nodiscard]] static bool writeStore(const SaveManager& store, const std::vector<std::string>& keys,
                                         const std::filesystem::path& file);

    // Deletes the file when it exists.
    static void remove(const std::filesystem::path& file);
};

}  // namespace game
