/*
 * Places the level map's trader and opens the trade window when it is touched. placeNPC replaces
 * the trader of the former call, picks a random spot and passes the trader's two indices on to
 * WTradeItem. It needs the visit's zoomContainer, so the map must be built first; without that
 * layer there is no trader.
 */
#include "game/screens/LevelSelectScreen.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/managers/WindowManager.h"
#include "game/screens/NPC.h"
#include "game/windows/LevelSelectScreen/WTradeItem.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Json.h"
#include "runtime/harness/Harness.h"
#include "runtime/input/TouchEvent.h"

#include <filesystem>

// The level map's trader.

namespace game {

namespace {
constexpr int kTraderLevel = 5;
}

void LevelSelectScreen::placeNPC() {
    Global& g = Global::getInstance();
    // Registered before the early returns, so a map without a trader still reports present as
    // false.
    if (auto* harness = rt::harness::Harness::current())
        harness->setStateSection("NPC", [this] {
            rt::Json j = rt::Json::object();
            j.set("present", npc != nullptr);
            if (!npc) return j;
            j.set("evtIdx", npc->evtIdx);
            j.set("avaIdx", npc->avaIdx);
            j.set("visible", npc->visible());
            j.set("x", static_cast<double>(npc->x()));
            j.set("y", static_cast<double>(npc->y()));
            return j;
        });
    itemsAtlas = g.assetManager ? g.assetManager->getTextureAtlas("items") : nullptr;
    npc.reset();
    auto layer = zoomContainer();
    if (!layer || TPlayerData::state().playerLevel < kTraderLevel) return;
    npc = NPC::create(imageAtlas);
    // An NPC with a negative evtIdx is dropped before it joins the map.
    if (npc->evtIdx < 0) {
        npc.reset();
        return;
    }
    const auto& spot = NPC::NPC_LOCATIONS[static_cast<std::size_t>(
        TGlobalClass::RandomRange(0, static_cast<int>(NPC::NPC_LOCATIONS.size()) - 1))];
    npc->setPosition(spot.x, spot.y);
    npc->setScale(0);
    layer->addChild(npc);
    // The handler belongs to the trader itself, so it takes a raw pointer; a shared one would keep
    // the trader alive through its own listener.
    NPC* raw = npc.get();
    npc->touch = npc->on<rt::TouchEvent>(rt::EventType::Touch, [this, raw](rt::TouchEvent& e) {
        if (!e.getTouch(raw, rt::TouchPhase::Began) || !ready || !bolehKlik || !raw->visible()) return;
        Global& gl = Global::getInstance();
        if (!gl.windowManager || !gl.windowManager->currentActiveWindow().empty()) return;
        gl.windowManager->showWindow<windows::LevelSelectScreen::WTradeItem>(
            WindowData{{"evtIdx", raw->evtIdx}, {"avaIdx", raw->avaIdx}});
    });
}

}  // namespace game
