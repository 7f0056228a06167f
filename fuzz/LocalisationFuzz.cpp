// The localisation table: any text builds a table, and every key of it reads back.
#include "FuzzSupport.h"
#include "game/LanguageClass.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    game::LanguageClass::buildTable(fuzz::text(data, size));
    for (const auto& [key, value] : game::LanguageClass::LocData())
        if (game::LanguageClass::Loc(key) != value) std::abort();
    game::LanguageClass::reset();
    return 0;
}
