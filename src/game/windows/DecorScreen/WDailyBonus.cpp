/*
 * Runs the three-box bonus inside the shared big window and hands the picked prize to the throne
 * room. show adds a title plate and a hidden Claim button, then starts the box game, whose
 * onPicked callback swaps the close button for Claim. Either button merely closes the window; kill
 * then decides by Claim's visibility whether a prize is due. Since the buttons are shared with
 * other windows, kill also undoes what show and the callback changed on them.
 */
#include "game/windows/DecorScreen/WDailyBonus.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/screens/DecorScreen.h"
#include "runtime/core/Json.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"

namespace game::windows::DecorScreen {

namespace {

// Finds one of the window's shared pieces by key; null when it is absent or of another type, so
// each use is checked.
template <typename T>
T* widget(const char* key) {
    auto it = WDailyBonus::objectsDictionary.find(key);
    return it == WDailyBonus::objectsDictionary.end() ? nullptr : dynamic_cast<T*>(it->second.get());
}

std::shared_ptr<cImage> s_titlePlate;

}  // namespace

void WDailyBonus::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    WindowManager& wm = *g->windowManager;
    wm.showBigWindow(LanguageClass::Loc("daily_bonus"), "", "", "", "", true);
    if (!container) return;
    auto* bg = widget<cImage>("widgetBG");
    if (bg) bg->setY(300);
    if (auto tex = wm.windowAtlas ? wm.windowAtlas->getTexture("title_widget") : nullptr) {
        s_titlePlate = cImage::create(tex);
        s_titlePlate->setName("title_widget");
        s_titlePlate->setPivot(tex->width() / 2, tex->height() / 2);
        s_titlePlate->setPosition(512, 50);
        s_titlePlate->setTouchable(false);
        // Directly above the background, so that the pieces already lying higher, like the title
        // text, are not covered. Without a background the plate goes to the bottom.
        container->addChildAt(s_titlePlate, bg ? container->getChildIndex(bg) + 1 : 0);
    }
    if (auto* t = widget<cTextField>("widgetNotifMenu")) t->setY(45);
    if (auto* c = widget<cButton>("closeButton")) c->setPosition(790, 80);
    if (wm.blueButtonPool) {
        collectReward = wm.blueButtonPool->borrowObject();
        collectReward->setName("collectReward");
        collectReward->idx = ButtonID::COLLECT_REWARD_BTN;
        collectReward->setText(LanguageClass::Loc("claim"));
        collectReward->setFontName("brady");
        collectReward->setFontSize(22);
        collectReward->setFontColor(0xFFFF00);
        collectReward->setPivot(collectReward->mBackground->width() / 2, collectReward->mBackground->height() / 2);
        // The lower edge of the background, whose y is its middle: y 300 and a height of 400 give
        // 500. Without a background 520 is used.
        const float below = bg ? bg->y() + bg->height() / 2 : 520;
        collectReward->setPosition(512, below);
        // Hidden until a box is picked. This flag is also the record of the pick that kill and
        // stateJson read.
        collectReward->setVisible(false);
        container->addChild(collectReward);
        wm.attachButton(collectReward);
    }
    spw = std::make_unique<DailyBonus>(container);
    // Set before init, so the game never runs without its callback. After a pick the close button
    // is gone and Claim is the way out.
    spw->onPicked = [] {
        if (auto* c = widget<cButton>("closeButton")) c->setVisible(false);
        if (collectReward) collectReward->setVisible(true);
    };
    spw->init();
}

void WDailyBonus::handleButton(const std::string& id) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    // The credit comes with kill, once the window has closed.
    if (id == ButtonID::CLOSE_BUTTON || id == ButtonID::COLLECT_REWARD_BTN) g->windowManager->hideCurrentActiveWindow();
}

void WDailyBonus::kill() {
    // Read first, because the button is made visible again further down and would then always look
    // like a pick.
    const bool picked = collectReward && collectReward->visible();
    const bool onRoom = Screens::currentSceneID == ScreenId::DECORSCREEN_ID;
    auto& room = Screens::getInstance().get<game::DecorScreen>();
    if (picked && onRoom) room.setUIVisible();
    // Stops whatever still animates the room's reward text before the box game is taken down and
    // tweenPrize starts.
    if (auto text = room.rewardText(); text && rt::TweenEngine::find()) rt::TweenEngine::find()->killTweensOf(text);
    if (spw) spw->kill();
    spw.reset();
    // The room credits the prize here, after the box game has ended. Without a pick this is
    // skipped and nothing is credited.
    if (picked) room.tweenPrize();
    if (s_titlePlate) {
        s_titlePlate->removeFromParent(true);
        s_titlePlate.reset();
    }
    if (collectReward) {
        // Back to its pool under the pool's own name.
        collectReward->setName("blueButtonPool");
        // A window closed without a pick would otherwise return a hidden button to the pool, and
        // the next borrower would get it hidden.
        collectReward->setVisible(true);
        collectReward.reset();
    }
    // onPicked may have hidden it, and it belongs to the shared window, so later windows need it
    // back.
    if (auto* c = widget<cButton>("closeButton")) c->setVisible(true);
}

// Drops the references only: no prize is credited and no shared button is restored, which is
// kill's work.
void WDailyBonus::reset() {
    spw.reset();
    collectReward.reset();
    s_titlePlate.reset();
}

// Starts from the box game's own report while it exists and adds the window's fields and the
// room's prize fields, which can be read even with the window closed.
rt::Json WDailyBonus::stateJson() {
    rt::Json j = spw ? spw->stateJson() : rt::Json::object();
    j.set("open", container != nullptr);
    j.set("claim", collectReward ? collectReward->visible() : false);
    j.set("claimCaption", collectReward ? collectReward->text() : std::string());
    auto& room = Screens::getInstance().get<game::DecorScreen>();
    rt::Json prize = rt::Json::object();
    prize.set("kind", room.prize.kind);
    for (const auto& [k, v] : {std::pair{"coinPrize", room.coinPrize}, std::pair{"materialPrize", room.materialPrize},
                               std::pair{"expPrize", room.expPrize}, std::pair{"hint1Prize", room.hint1Prize},
                               std::pair{"hint2Prize", room.hint2Prize}, std::pair{"hint3Prize", room.hint3Prize}})
        prize.set(k, v);
    j.set("prize", std::move(prize));
    return j;
}

}  // namespace game::windows::DecorScreen
