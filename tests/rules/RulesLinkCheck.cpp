// Linked against every object of game_rules and nothing above rt_base: it builds only while
// the rules need no display and no screen. It runs a few rules as a smoke check.
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/LayoutFile.h"
#include "game/hiddenobject/HOPlayRules.h"
#include "runtime/core/KeyCode.h"

#include <cstdio>
#include <string_view>

int main() {
    game::TGlobalClass::setGameMode("C");
    const int items = game::TGlobalClass::getMaxItems();
    const int seconds = game::TGlobalClass::getTimeLeft(items);
    game::TPlayerData::reset();
    game::TPlayerData::saveVariable(&game::TPlayerData::State::totalCoins);
    const auto layout = game::LayoutFile::parse(std::string_view("<xml/>"));
    const auto pause = game::HOPlayRules::keyAction(rt::Key::Escape, game::HOPlayRules::Profile::Normal);
    if (items <= 0 || seconds <= 0 || !layout.empty() || pause != game::HOPlayRules::KeyAction::Pause) {
        std::fprintf(stderr, "rules_link_check: unexpected rule results\n");
        return 1;
    }
    return 0;
}
