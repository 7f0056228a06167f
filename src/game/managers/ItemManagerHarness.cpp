/*
 * Gives the harness a state section and a command for the live item panel. Both ask
 * ItemManager::current() each time they run, so nothing here keeps a panel alive between calls.
 */
#include "game/managers/ItemManagerHarness.h"

#include "game/base/Global.h"
#include "game/managers/ItemManager.h"
#include "game/managers/TutorialManager.h"
#include "runtime/harness/Harness.h"

namespace game {

void installItemManagerHarness(rt::harness::Harness& harness) {
    harness.setStateSection("ItemManager", [] {
        // Without a panel the section is a default-built Json, not an error, so state can be
        // dumped on other screens too.
        auto panel = ItemManager::current();
        return panel ? panel->stateJson() : rt::Json();
    });
    harness.registerCommand("item-panel", [](rt::harness::Harness&, const rt::harness::Command& c) {
        if (c.args.size() != 1 || (c.args[0] != "show" && c.args[0] != "hide"))
            throw rt::harness::HarnessError("item-panel: show or hide");
        auto panel = ItemManager::current();
        if (!panel) throw rt::harness::HarnessError("item-panel: no item panel (the throne room is not on)");
        if (c.args[0] == "hide") return panel->hide();
        panel->show();
        // As the room's button: the lesson on the panel may go on.
        if (auto* g = Global::find(); g && g->tutorialManager) g->tutorialManager->triggerTutorial("item_collection");
    });
}

}  // namespace game
