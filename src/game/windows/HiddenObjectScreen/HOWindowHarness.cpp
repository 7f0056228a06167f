/*
 * Adds a harness command that starts a quest play directly from its arguments. It checks the
 * arguments and the running game first and throws a HarnessError if something is missing, so
 * launch() is reached only with a scene in range and an existing screen.
 */
#include "game/windows/HiddenObjectScreen/HOWindowHarness.h"

#include "game/TGlobalClass.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/screens/HiddenObjectScreen.h"
#include "runtime/harness/Harness.h"

#include <string>

namespace game {

void installHOWindowHarness(rt::harness::Harness& harness) {
    // A quest play, started as a quest letter starts one: the play context, then the screen.
    harness.registerCommand("ho-quest", [](rt::harness::Harness&, const rt::harness::Command& c) {
        using rt::harness::HarnessError;
        if (c.args.size() < 2) throw HarnessError("ho-quest: needs a mode code, a scene and an optional quest name");
        int scene = -1;
        try {
            // Text that is no number, or too large for an int, leaves scene at -1, which the range
            // test below rejects. Trailing characters are ignored: "12x" gives 12.
            scene = std::stoi(c.args[1]);
        } catch (const std::exception&) {
        }
        if (scene < 0 || scene >= TGlobalClass::totalScenes) throw HarnessError("ho-quest: no scene " + c.args[1]);
        Game* game = Global::find() ? Global::find()->_game : nullptr;
        auto* screen = dynamic_cast<HiddenObjectScreen*>(Screens::getInstance().byId(ScreenId::HIDDENOBJECT_ID));
        if (!game || !screen) throw HarnessError("ho-quest: the game is not running");
        std::string name;
        // Joins the remaining arguments with single spaces: "Lost" and "Ring" become "Lost Ring".
        // With none, the name stays empty.
        for (std::size_t i = 2; i < c.args.size(); ++i) name += (name.empty() ? "" : " ") + c.args[i];
        HOPlay play = HOPlay::quest(name);
        play.modeCode = c.args[0];
        play.scene = scene;
        HiddenObjectScreen::launch(play);
    });
}

}  // namespace game
