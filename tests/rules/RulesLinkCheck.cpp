// Linked against game_rules alone: it builds only while the rules need no display and no
// screen. It runs a few rules so the linker keeps them.
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/LayoutFile.h"

#include <cstdio>
#include <string_view>

int main() {
    game::TGlobalClass::setGameMode("C");
    const int items = game::TGlobalClass::getMaxItems();
    const int seconds = game::TGlobalClass::getTimeLeft(items);
    game::TPlayerData::reset();
    game::TPlayerData::saveVariable(&game::TPlayerData::State::totalCoins);
    const auto layout = game::LayoutFile::parse(std::string_view("<xml/>"));
    if (items <= 0 || seconds <= 0 || !layout.empty()) {
        std::fprintf(stderr, "rules_link_check: unexpected rule results\n");
        return 1;
    }
    return 0;
}
