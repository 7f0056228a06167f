#include "game/windows/HiddenObjectScreen/HOWindowHarness.h"

#include "game/TGlobalClass.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/windows/HiddenObjectScreen/WBuyHint.h"
#include "game/windows/HiddenObjectScreen/WConfirmToMap.h"
#include "game/windows/HiddenObjectScreen/WConfirmToThrone.h"
#include "game/windows/HiddenObjectScreen/WExtrasLevelFailed.h"
#include "game/windows/HiddenObjectScreen/WLevelComplete.h"
#include "game/windows/HiddenObjectScreen/WLevelCompleteExtras.h"
#include "game/windows/HiddenObjectScreen/WLevelCompleteExtrasAll.h"
#include "game/windows/HiddenObjectScreen/WLevelCompleteQuest.h"
#include "game/windows/HiddenObjectScreen/WLevelFailed.h"
#include "game/windows/HiddenObjectScreen/WPauseGame.h"
#include "runtime/harness/Harness.h"

#include <string>

namespace game {

void installHOWindowHarness(rt::harness::Harness& harness) {
    using namespace windows::HiddenObjectScreen;
    WindowClass::of<WLevelComplete>();
    WindowClass::of<WLevelCompleteExtras>();
    WindowClass::of<WLevelCompleteExtrasAll>();
    WindowClass::of<WLevelCompleteQuest>();
    WindowClass::of<WLevelFailed>();
    WindowClass::of<WExtrasLevelFailed>();
    WindowClass::of<WPauseGame>();
    WindowClass::of<WConfirmToMap>();
    WindowClass::of<WConfirmToThrone>();
    WindowClass::of<WBuyHint>();

    // A quest play, started as a quest letter starts one: the play context, then the screen.
    harness.registerCommand("ho-quest", [](rt::harness::Harness&, const rt::harness::Command& c) {
        using rt::harness::HarnessError;
        if (c.args.size() < 2) throw HarnessError("ho-quest: needs a mode code, a scene and an optional quest name");
        int scene = -1;
        try {
            scene = std::stoi(c.args[1]);
        } catch (const std::exception&) {
        }
        if (scene < 0 || scene >= TGlobalClass::totalScenes) throw HarnessError("ho-quest: no scene " + c.args[1]);
        Game* game = Global::find() ? Global::find()->_game : nullptr;
        auto* screen = dynamic_cast<HiddenObjectScreen*>(Screens::getInstance().byId(ScreenId::HIDDENOBJECT_ID));
        if (!game || !screen) throw HarnessError("ho-quest: the game is not running");
        std::string name;
        for (std::size_t i = 2; i < c.args.size(); ++i) name += (name.empty() ? "" : " ") + c.args[i];
        HOPlay play = HOPlay::quest(name);
        play.modeCode = c.args[0];
        play.scene = scene;
        HiddenObjectScreen::launch(play);
    });

    harness.setStateSection("WLevelComplete", [] {
        using W = WLevelComplete;
        rt::Json j = rt::Json::object();
        rt::Json thresholds = rt::Json::array();
        for (int t : W::masteryScore) thresholds.push(t);
        j.set("masteryScore", std::move(thresholds));
        j.set("pastScore", W::pastScore);
        j.set("totalScore", W::totalScore);
        j.set("money", W::money);
        j.set("summary", W::summary);
        const auto& d = W::datasSummary;
        rt::Json data = rt::Json::object();
        data.set("itemsFound", d.itemsFound);
        data.set("totalItems", d.totalItems);
        data.set("coinsFound", d.coinsFound);
        data.set("totalCoinsScattered", d.totalCoinsScattered);
        data.set("coinsFromItem", d.coinsFromItem);
        data.set("decorOnly", d.decorOnly);
        data.set("timeBonus", d.timeBonus);
        data.set("specialOffer", d.specialOffer);
        j.set("data", std::move(data));
        j.set("specialOfferBonus", W::specialOfferBonus);
        j.set("rewardIndex", W::rewardIndex);
        j.set("rewardItem", W::rewardItem);
        j.set("getItem", W::getItem);
        j.set("rewardedTxt", W::rewardedTxt);
        j.set("clickEnable", W::clickEnable);
        j.set("accepted", W::accepted);
        return j;
    });
}

}  // namespace game
