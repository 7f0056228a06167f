// A damaged store database file: it opens or is refused, and what opens reads without harm.
#include "FuzzSupport.h"
#include "runtime/store/StoreDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    const auto folder = fuzz::scratchFolder() / "store";
    std::error_code ec;
    // Leftovers from the previous input go first, so each run opens only the bytes written below.
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    const auto file = folder / "saves.db";
    {
        FILE* f = std::fopen(file.c_str(), "wb");
        if (!f) std::abort();
        if (size && std::fwrite(data, 1, size, f) != size) std::abort();
        // Closing flushes the buffered bytes to disk; the database must not be opened before that.
        std::fclose(f);
    }
    auto db = rt::StoreDatabase::open(file);
    if (!db) return 0;
    for (const char* name : {"Willy_Brindlewick_Castle_Job", "Willy_Brindlewick_Castle_Job_player_0"}) {
        rt::Store& s = db->store(name);
        for (const auto& key : s.keys()) (void)s.get(key);
        // After the reads, a write and a flush put the opened store through its change path as
        // well.
        s.set("probe", rt::Value(1));
        (void)s.flush();
    }
    return 0;
}
