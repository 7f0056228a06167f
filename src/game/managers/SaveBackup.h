#pragma once

#include "runtime/store/Value.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SaveManager;

// The backup files of the saves: one AMF 3 object per file, a property per saved field and
// the save serial of the store it was taken from. A lost, emptied or older database comes
// back from the last backup; a file that ends early or does not decode is ignored.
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

    // The store key counting the full saves of a store; a backup carries the count of the
    // save it was written by, so a database older than its backup tells.
    static constexpr std::string_view kSerialKey = "saveSerial";

    // Brings the store back from the backup: every property when the backup is newer than
    // the store (a higher save serial) or the store is empty, else only those the store lacks
    // or could not read. In memory only. Returns true when something was copied.
    static bool restore(SaveManager& store, const std::filesystem::path& file);

    // The store's save serial (0 when it has none); bumpSerial counts one more full save.
    static std::int64_t serial(const SaveManager& store);
    static void bumpSerial(SaveManager& store);

    // Writes the values the store holds under the given keys and its save serial (absent
    // keys are left out).
    [[nodiscard]] static bool writeStore(const SaveManager& store, const std::vector<std::string>& keys,
                                         const std::filesystem::path& file);

    // Deletes the file when it exists.
    static void remove(const std::filesystem::path& file);
};

}  // namespace game
