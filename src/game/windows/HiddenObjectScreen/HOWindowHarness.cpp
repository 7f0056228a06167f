#include "game/windows/HiddenObjectScreen/HOWindowHarness.h"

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
