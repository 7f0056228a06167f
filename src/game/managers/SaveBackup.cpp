/*
 * Moves saved values between a SaveManager's store and a backup file holding one encoded object.
 * On the way out, writeStore collects the chosen keys and the save serial and passes them to
 * write. On the way in, restore decodes the file through read, compares the two serials and copies
 * either everything or only what the store lacks. The functions keep no state; the serial inside
 * the store is what links a store to its backup.
 */
#include "game/managers/SaveBackup.h"

#include "game/managers/SaveManager.h"
#include "runtime/core/Log.h"
#include "runtime/files/Files.h"
#include "runtime/store/Amf3.h"
#include "runtime/store/StoreDatabase.h"

#include <system_error>

namespace game {

namespace {

// A backup holds a few kilobytes; anything far larger is not ours.
constexpr std::uintmax_t kMaxBackupBytes = 16u << 20;

}  // namespace

// Each check guards the next step: the size is tested before the bytes are loaded, and the bytes
// must decode before the value is examined. A file that does not exist gives nullopt without a log
// line, the other failures log a warning.
std::optional<rt::Value::Object> SaveBackup::read(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxBackupBytes) {
        rt::Log::warning("saves: backup " + file.filename().string() + " ignored (unreadable or too large)");
        return std::nullopt;
    }
    rt::files::ReadResult read = rt::files::readBinary(file);
    if (!read.ok()) {
        rt::Log::warning("saves: backup " + file.filename().string() + " ignored (" + read.error + ")");
        return std::nullopt;
    }
    rt::amf3::DecodeResult r = rt::amf3::decode(read.bytes);
    if (!r.ok()) {
        rt::Log::warning("saves: backup " + file.filename().string() + " ignored (" + rt::amf3::toString(r.error) +
                         ")");
        return std::nullopt;
    }
    const rt::Value::Object* object = r.value.asObject();
    if (!object) {
        rt::Log::warning("saves: backup " + file.filename().string() + " ignored (not an object)");
        return std::nullopt;
    }
    return *object;
}

bool SaveBackup::write(const std::filesystem::path& file, const rt::Value::Object& object) {
    std::vector<std::uint8_t> bytes = rt::amf3::encode(rt::Value(object));
    return rt::files::writeAtomic(file, bytes);
}

namespace {

// The range test must come first: NaN fails both comparisons, and only a number within range
// reaches the cast to an integer. The upper bound lies below 2^53, so whole numbers up to it are
// exact in a double. 2.5 casts to 2, differs from itself and counts as 0.
std::int64_t serialOf(const rt::Value& v) {
    if (!v.isNumber()) return 0;
    const double d = v.toNumber();
    // A count of saves: anything else (negative, fractional, huge, not finite) is no serial.
    if (!(d >= 1 && d <= 9.0e15) || d != static_cast<double>(static_cast<std::int64_t>(d))) return 0;
    return static_cast<std::int64_t>(d);
}

}  // namespace

std::int64_t SaveBackup::serial(const SaveManager& store) {
    std::optional<rt::Value> v = store.getData(kSerialKey);
    return v ? serialOf(*v) : 0;
}

// A store without a serial counts as 0, so its first bump stores 1. The change is in memory until
// the store is flushed.
void SaveBackup::bumpSerial(SaveManager& store) {
    if (!store.so()) return;
    store.setData(std::string(kSerialKey), rt::Value(static_cast<double>(serial(store) + 1)));
}

bool SaveBackup::restore(SaveManager& store, const std::filesystem::path& file) {
    if (!store.so() || file.empty()) return false;
    std::optional<rt::Value::Object> object = read(file);
    if (!object) return false;
    std::int64_t backupSerial = 0;
    for (const auto& [key, value] : *object)
        if (key == kSerialKey) backupSerial = serialOf(value);
    // Decided before the loop, because setData changes both the size and the serial being
    // compared. A backup at 7 replaces a store at 5; with both at 7 only absent values are filled
    // in.
    const bool whole = store.size() == 0 || backupSerial > serial(store);
    std::size_t copied = 0;
    // The serial is an ordinary property of the object, so a whole restore brings the backup's
    // count along with its values.
    for (const auto& [key, value] : *object) {
        if (!whole && store.getData(key)) continue;  // what the store holds is as new
        store.setData(key, value);
        ++copied;
    }
    if (copied == 0) return false;
    rt::Log::info("saves: store " + store.so()->name() + (whole ? " restored" : " mended") + " from backup " +
                  file.filename().string() + " (" + std::to_string(copied) + " values)");
    return true;
}

bool SaveBackup::writeStore(const SaveManager& store, const std::vector<std::string>& keys,
                            const std::filesystem::path& file) {
    if (!store.so()) return false;
    rt::Value::Object object;
    object.reserve(keys.size() + 1);
    for (const std::string& key : keys) {
        if (std::optional<rt::Value> v = store.getData(key); v && !v->isUndefined()) object.emplace_back(key, *v);
    }
    // A store never counted gets no serial property, and restore reads that absence as 0.
    if (const std::int64_t n = serial(store); n > 0)
        object.emplace_back(std::string(kSerialKey), rt::Value(static_cast<double>(n)));
    return write(file, object);
}

void SaveBackup::remove(const std::filesystem::path& file) {
    std::error_code ec;
    // The error code overload keeps a failed delete from throwing; the failure is dropped.
    std::filesystem::remove(file, ec);
}

}  // namespace game
