// Save backup files: whatever is read back is an object that writes and reads back the same.
#include "FuzzSupport.h"
#include "game/managers/SaveBackup.h"
#include "runtime/store/Amf3.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const auto file = fuzz::writeScratch("player_0", data, size);
    const auto object = game::SaveBackup::read(file);
    if (!object) return 0;
    const auto again = fuzz::scratchFolder() / "player_1";
    if (!game::SaveBackup::write(again, *object)) std::abort();
    const auto back = game::SaveBackup::read(again);
    if (!back || rt::amf3::encode(rt::Value(*back)) != rt::amf3::encode(rt::Value(*object))) std::abort();
    return 0;
}
