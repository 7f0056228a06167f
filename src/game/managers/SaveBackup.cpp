#include "game/managers/SaveBackup.h"

#include "game/managers/SaveManager.h"
#include "runtime/core/Log.h"
#include "runtime/files/Files.h"
#include "runtime/store/Amf3.h"

#include <system_error>

namespace game {

namespace {

// A backup holds a few kilobytes; anything far larger is not ours.
constexpr std::uintmax_t kMaxBackupBytes = 16u << 20;

}  // namespace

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

bool SaveBackup::refillEmptyStore(SaveManager& store, const std::filesystem::path& file) {
    if (!store.so() || store.size() != 0) return false;
    std::optional<rt::Value::Object> object = read(file);
    if (!object) return false;
    for (const auto& [key, value] : *object) store.setData(key, value);
    rt::Log::info("saves: store restored from backup " + file.filename().string());
    return !object->empty();
}

bool SaveBackup::writeStore(const SaveManager& store, const std::vector<std::string>& keys,
                            const std::filesystem::path& file) {
    if (!store.so()) return false;
    rt::Value::Object object;
    object.reserve(keys.size());
    for (const std::string& key : keys) {
        if (std::optional<rt::Value> v = store.getData(key); v && !v->isUndefined()) object.emplace_back(key, *v);
    }
    return write(file, object);
}

void SaveBackup::remove(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

}  // namespace game
