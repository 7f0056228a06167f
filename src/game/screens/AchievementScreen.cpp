/*
 * Shows one achievement at a time, with its picture, texts, progress bar, stars and claim button,
 * and lets the player page through them, claim a reward or leave. The loaded table and the
 * player's saved counters are both indexed by currentPreview, and moving that index or claiming
 * leads back through viewAchievement, which redraws the page. Objects that last for one visit sit
 * in Visit, while widgets from the layout are looked up by key in _objects. build has to finish
 * before clicks are accepted, and leaving shuts them off again.
 */
#include "game/screens/AchievementScreen.h"

#include "runtime/core/Numbers.h"

#include "game/Achievement.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/QuestManager.h"
#include "game/screens/AchievementTiers.h"
#include "game/screens/DecorScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/utilities/WrapperClass.h"
#include "runtime/core/Strings.h"
#include "runtime/harness/Harness.h"
#include "runtime/input/InputEvent.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <cstdlib>
#include <string>

namespace game {

namespace {

constexpr std::array<float, 3> kStarX = {700, 775, 850};
constexpr float kStarY = 445;

// Reads 0 outside the list, so an achievement with no saved counter or state yet counts as not
// started.
int at(const std::vector<int>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0;
}

// The empty list is static so that the returned reference stays valid after the call, even for an
// id without targets.
const std::vector<int>& targetsOf(int id) {
    static const std::vector<int> none;
    const auto& t = Achievement::state().ALL_TARGET;
    return id >= 0 && static_cast<std::size_t>(id) < t.size() ? t[static_cast<std::size_t>(id)] : none;
}

std::string textOf(const std::vector<std::string>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : std::string();
}

// The pivot sits in the middle of the texture, so setPosition places the picture's centre. Without
// a texture an empty one stands in and the pivot is left alone; viewAchievement sets it once it
// finds a real picture. Touch is off so that these pictures do not take taps.
std::shared_ptr<cImage> centred(const rt::TexturePtr& t, const std::string& name) {
    auto img = cImage::create(t ? t : TGlobalClass::EMPTY_TEXTURE());
    img->setName(name);
    if (t) img->setPivot(t->width() / 2, t->height() / 2);
    img->setTouchable(false);
    return img;
}

}  // namespace

// Indexed by achievement id, so the order must match the rows setAchievement reads and the
// player's counters.
const std::array<std::string, 12> AchievementScreen::textureNames = {
    "numismatist",   "observer",  "investor", "harvester", "item_hunter",    "makeover",
    "cryptographer", "antiquary", "explorer", "apiarist",  "pyrotechnician", "grand_cup"};

AchievementScreen::Visit::~Visit() = default;

std::shared_ptr<ScreenBase::Visit> AchievementScreen::makeVisit() const { return std::make_shared<Visit>(); }

void AchievementScreen::onStart() {
    // The callback captures this screen and reads its state when asked, not at registration.
    if (auto* harness = rt::harness::Harness::current())
        harness->setStateSection("AchievementScreen", [this] { return stateJson(); });
}

// Null both for an unknown key and for a key that holds no object, so callers test the result
// before using it.
rt::DisplayObject* AchievementScreen::object(const std::string& key) const {
    auto it = _objects.find(key);
    return it == _objects.end() ? nullptr : it->second.get();
}

// Creates the visit's objects from back to front, since the order of adding decides what covers
// what: picture, stars, bar, then the container with the widgets. The stars and the bar must exist
// before checkCompleteAchievement runs, because it uses the star pictures without a null test.
void AchievementScreen::build() {
    buildUI();
    Global& g = Global::getInstance();
    Visit& v = *visitAs<Visit>();
    currentPreview = 0;
    for (auto& [key, o] : _objects)
        if (o && o->name().empty()) o->setName(key);

    v.achievementPreview =
        centred(imageAtlas ? imageAtlas->getTexture(textureNames[0]) : nullptr, "achievementPreview");
    v.achievementPreview->setPosition(261, 278.5f);
    if (g._gameS) g._gameS->addChild(v.achievementPreview);
    if (auto* next = dynamic_cast<cButton*>(object("nextBtn"))) next->setBaseScale(-1);
    // The first achievement has nothing before it; onButtonClicked brings the button back on the
    // first step forward.
    if (auto* prev = object("prevBtn")) prev->setVisible(false);

    rt::TexturePtr holderTex = imageAtlas ? imageAtlas->getTexture("star_holder") : nullptr;
    rt::TexturePtr starTex = imageAtlas ? imageAtlas->getTexture("star") : nullptr;
    for (std::size_t i = 0; i < 3; ++i) {
        v.starsHolder[i] = centred(holderTex, "starsHolder_" + std::to_string(i));
        v.starsHolder[i]->setPosition(kStarX[i], kStarY);
        v.starsImg[i] = centred(starTex, "starsImg_" + std::to_string(i));
        v.starsImg[i]->setPosition(kStarX[i], kStarY);
        v.starsImg[i]->setVisible(false);
        if (g._gameS) {
            g._gameS->addChild(v.starsHolder[i]);
            g._gameS->addChild(v.starsImg[i]);
        }
    }
    if (auto* claimBtn = object("claimButton")) claimBtn->setVisible(false);
    if (auto* coins = dynamic_cast<cTextField*>(object("coinTxt")))
        coins->setText("x" + std::to_string(TPlayerData::state().totalCoins));

    v.percentSprite = rt::Container::create();
    v.percentSprite->setName("percentSprite");
    v.percentSprite->setPosition(767.5f, 391.5f);
    // The fill moves into its own container at (0, 0), so the clip that shortens the bar can be
    // given in coordinates around the bar's centre. Its full size is kept here because
    // checkCompleteAchievement works out the clip from it. It also stays in _objects, which is how
    // goBack hides it.
    if (auto fill = _objects.count("completeFill") ? _objects["completeFill"] : nullptr) {
        fill->removeFromParent(false);
        fill->setPosition(0, 0);
        if (auto* img = dynamic_cast<cImage*>(fill.get())) {
            v.fillWidth = img->imageWidth();
            v.fillHeight = img->imageHeight();
        }
        v.percentSprite->addChild(fill);
    }
    if (g._gameS) g._gameS->addChild(v.percentSprite);

    v.rewardText = cTextField::create(250, 50, "", "bradyedit", 32, 0xFFFF00);
    v.rewardText->setName("rewardText");
    v.rewardText->setPivot(125, 25);
    v.rewardText->setTouchable(false);
    v.rewardText->setVisible(false);

    checkCompleteAchievement();
    if (g.questManager) g.questManager->changeCounter(QuestID::ACHIEVEMENT_SCREEN);

    // Everything but the background, the title widget and the bar fill fades in together,
    // above the picture, the stars and the bar.
    v.itemContainer = rt::Container::create();
    v.itemContainer->setName("itemContainer");
    for (auto& [key, o] : _objects) {
        if (!o || key == "titleWidget" || key == "completeFill") continue;
        o->removeFromParent(false);
        v.itemContainer->addChild(o);
    }
    v.itemContainer->addChild(v.rewardText);
    if (g._gameS) g._gameS->addChild(v.itemContainer);
    // Set before the fade starts, so the buttons already answer while the widgets are still
    // appearing.
    ready = true;
    v.itemContainer->setAlpha(0);
    // The fade takes 1 s after a 0.1 s wait; with no tween engine the widgets are shown at once
    // rather than left at alpha 0.
    if (auto* tw = rt::TweenEngine::find())
        tw->to(v.itemContainer, 1, rt::TweenVars().prop("alpha", 1).delay(0.1));
    else
        v.itemContainer->setAlpha(1);
}

// Redraws the page for currentPreview. The index goes straight into textureNames, so it must stay
// within that table; onButtonClicked keeps it between 0 and ACHIEVEMENT_COUNT - 1.
void AchievementScreen::viewAchievement() {
    Visit* v = visitAs<Visit>();
    if (!v) return;
    const int id = currentPreview;
    if (v->achievementPreview) {
        rt::TexturePtr t = imageAtlas ? imageAtlas->getTexture(textureNames[static_cast<std::size_t>(id)]) : nullptr;
        // When the atlas lacks the picture, the previous one stays. A new texture needs its size
        // and pivot set again, or a picture of another size would be stretched or off centre.
        if (t) {
            v->achievementPreview->setTexture(t);
            v->achievementPreview->readjustSize();
            v->achievementPreview->setPivot(t->width() / 2, t->height() / 2);
        }
        const auto& targets = targetsOf(id);
        // The first target decides the tint: until the counter reaches it the picture is a black
        // silhouette. With targets 10, 50 and 100, a counter of 9 gives black and 10 gives full
        // colour. An achievement without targets stays black.
        const bool reached = !targets.empty() && at(TPlayerData::state().achievementCounter, id) >= targets[0];
        v->achievementPreview->setColor(reached ? 0xFFFFFF : 0x000000);
    }
    if (auto* name = dynamic_cast<cTextField*>(object("achievementName")))
        name->setText(textOf(Achievement::state().TITLE, id));
    if (auto* desc = dynamic_cast<cTextField*>(object("achievementDesc")))
        desc->setText(textOf(Achievement::state().INFO, id));
    checkCompleteAchievement();
}

// Fits the claim button, bar, count and stars to the current achievement. The decisions come from
// AchievementTiers::evaluate, given the counter, the claim state and the targets; this method just
// puts the answer on screen, so it can be called again after any change.
void AchievementScreen::checkCompleteAchievement() {
    Visit* v = visitAs<Visit>();
    if (!v) return;
    const int id = currentPreview;
    const TPlayerData::State& p = TPlayerData::state();
    const AchievementTiers::View view =
        AchievementTiers::evaluate(at(p.achievementCounter, id), at(p.achievementState, id), targetsOf(id));
    auto* claimBtn = dynamic_cast<cButton*>(object("claimButton"));
    // Kept on the visit so that stateJson reports the decision even when the button widget is
    // absent.
    v->claimShown = view.claimable;
    if (claimBtn) {
        claimBtn->setVisible(view.claimable);
        if (view.claimable) claimBtn->setText(LanguageClass::Loc("GET REWARD"));
    }
    // The clip starts at the left edge and its width follows the share: a fill 200 wide at share
    // 0.25 is clipped from -100 to -50, leaving the left quarter in view.
    if (v->percentSprite)
        v->percentSprite->setClipRect(rt::Rect{-v->fillWidth / 2, -v->fillHeight / 2,
                                               static_cast<float>(v->fillWidth * view.barShare), v->fillHeight});
    if (auto* pct = dynamic_cast<cTextField*>(object("percentTxt")))
        pct->setText(std::to_string(view.barCount) + "/" + std::to_string(view.barTarget));
    for (std::size_t i = 0; i < 3; ++i) {
        // An achievement with a single holder uses the middle slot, at x 775, and that slot shows
        // star 0. Otherwise slot i shows star i.
        const bool single = view.holders == 1;
        const bool shown = !single || i == 1;
        const bool star = single ? view.stars[0] : view.stars[i];
        v->starsHolder[i]->setVisible(shown);
        v->starsHolder[i]->setX(kStarX[i]);
        v->starsImg[i]->setVisible(shown && star);
        v->starsImg[i]->setX(kStarX[i]);
    }
}

// Clicks are dropped until build is done and once goBack has started. The limits in the conditions
// keep the index in range even if a hidden arrow is still reported; such a click matches no branch
// and does nothing.
void AchievementScreen::onButtonClicked(const std::string& name) {
    Visit* v = visitAs<Visit>();
    if (!ready || !v || v->leaving) return;
    if (name == "nextBtn" && currentPreview < Achievement::ACHIEVEMENT_COUNT - 1) {
        ++currentPreview;
        // A step forward means there is now something to go back to, so the other arrow returns;
        // the arrow just used goes away on reaching the last achievement.
        if (auto* prev = object("prevBtn")) prev->setVisible(true);
        if (currentPreview == Achievement::ACHIEVEMENT_COUNT - 1)
            if (auto* next = object("nextBtn")) next->setVisible(false);
        viewAchievement();
    } else if (name == "prevBtn" && currentPreview > 0) {
        --currentPreview;
        if (auto* next = object("nextBtn")) next->setVisible(true);
        if (currentPreview == 0)
            if (auto* prev = object("prevBtn")) prev->setVisible(false);
        viewAchievement();
    } else if (name == "claimButton") {
        claim();
    } else if (name == "backButton") {
        goBack();
    }
}

void AchievementScreen::OnKeyDown(int keyCode) {
    // Goes through the button handler so that the key obeys the same ready and leaving checks as
    // the button.
    if (keyCode == rt::Key::Back || keyCode == rt::Key::Escape) onButtonClicked("backButton");
}

// Pays the current achievement's open tier and shows the gain. The tier and its amount are read
// before Achievement::claim, since the claim counts the star and the amount shown must be for the
// tier just paid.
void AchievementScreen::claim() {
    Visit* v = visitAs<Visit>();
    const int id = currentPreview;
    const int tier = Achievement::claimableTier(id);
    if (!v || tier < 0) return;
    const auto& rewards = Achievement::REWARDS[static_cast<std::size_t>(id)];
    // A tier beyond the reward table shows 0.
    const int reward = static_cast<std::size_t>(tier) < rewards.size() ? rewards[static_cast<std::size_t>(tier)] : 0;
    // Pays, counts a third tier for the grand trophy, counts the star and saves.
    if (!Achievement::claim(id)) return;
    if (auto* coins = dynamic_cast<cTextField*>(object("coinTxt")))
        coins->setText("x" + std::to_string(TPlayerData::state().totalCoins));
    // Stops the rise of an earlier claim first; its completion would otherwise hide the new text
    // partway through.
    if (auto* tw = rt::TweenEngine::find()) tw->killTweensOf(v->rewardText);
    v->rewardText->setText(LanguageClass::Loc("Coins") + " + " + std::to_string(reward));
    const rt::DisplayObject* claimBtn = object("claimButton");
    // The text starts at the claim button, or at (769, 510) without one, and rises 40 units in 1.5
    // s, so from 510 it ends at 470.
    const float x = claimBtn ? claimBtn->x() : 769, y = claimBtn ? claimBtn->y() : 510;
    v->rewardText->setPosition(x, y);
    v->rewardText->setVisible(true);
    if (auto* tw = rt::TweenEngine::find()) {
        // The callback holds a plain pointer to the text, which is why onKill stops this tween
        // before the visit's objects go.
        cTextField* text = v->rewardText.get();
        tw->to(v->rewardText, 1.5, rt::TweenVars().prop("y", y - 40).ease(rt::Ease::expoOut).onComplete([text] {
            text->setVisible(false);
        }));
    }
    Global& g = Global::getInstance();
    if (g._soundAsset)
        g._soundAsset->playSFX("coin_found_" + std::to_string(TGlobalClass::CosmeticRange(1, 2)) + "_V2");
    // Redraws the stars and the button, which stays up if a further tier can already be claimed.
    viewAchievement();
    WrapperClass::LogEvent("reward claimed");
}

// Hides the page and fades to the decor screen or the level select, depending on backToDecor.
// Without a game object it returns before setting leaving, so the page stays usable.
void AchievementScreen::goBack() {
    Visit* v = visitAs<Visit>();
    Global& g = Global::getInstance();
    if (!v || !g._game) return;
    // Set before the fade so that further clicks or back keys cannot start a second change of
    // screen.
    v->leaving = true;
    for (auto& [key, o] : _objects)
        if (o) o->setVisible(false);
    if (v->achievementPreview) v->achievementPreview->setVisible(false);
    for (std::size_t i = 0; i < 3; ++i) {
        v->starsHolder[i]->setVisible(false);
        v->starsImg[i]->setVisible(false);
    }
    Screens& screens = Screens::getInstance();
    // Both branches are cast to the base type because the conditional operator needs one common
    // pointer type.
    ScreenBase* next = backToDecor ? static_cast<ScreenBase*>(&screens.get<DecorScreen>())
                                   : static_cast<ScreenBase*>(&screens.get<LevelSelectScreen>());
    g._game->fadeToScreen(next, 1, 1, false, true);
}

// Stops the tweens on the reward text and the widget container, so no step or completion runs on
// them after the screen has closed.
void AchievementScreen::onKill() {
    Visit* v = visitAs<Visit>();
    if (!v) return;
    if (auto* tw = rt::TweenEngine::find()) {
        if (v->rewardText) tw->killTweensOf(v->rewardText);
        if (v->itemContainer) tw->killTweensOf(v->itemContainer);
    }
}

rt::Json AchievementScreen::stateJson() const {
    rt::Json j = rt::Json::object();
    j.set("ready", ready);
    j.set("currentPreview", currentPreview);
    j.set("backToDecor", backToDecor);
    const Visit* v = visitAs<Visit>();
    // Gives a null value when the widget is missing or is not a text field, which keeps that case
    // apart from an empty text.
    auto text = [this](const char* key) {
        auto* t = dynamic_cast<const cTextField*>(object(key));
        return t ? rt::Json(t->text()) : rt::Json();
    };
    j.set("achievementName", text("achievementName"));
    j.set("percentTxt", text("percentTxt"));
    j.set("coinTxt", text("coinTxt"));
    j.set("claimButton", v ? v->claimShown : false);
    rt::Json stars = rt::Json::array();
    // Lists the stars as drawn, slot by slot, so a lone star of a single-holder achievement
    // appears in the middle entry. Without a visit the list is empty.
    if (v)
        for (const auto& s : v->starsImg) stars.push(s && s->visible());
    j.set("stars", stars);
    return j;
}

// Reads the achievement table from the screen's xml and hands it over in one call; without xml the
// current table stays. A row's position among the Info elements becomes its achievement id.
void AchievementScreen::setAchievement() {
    if (!xml) return;
    Achievement::Targets targets;
    std::vector<std::string> titles, infos;
    for (const rt::XmlElement& row : xml->root().children("Info")) {
        std::vector<int> tiers;
        const std::string target = row.childText("Target");
        // Blank parts are skipped, so "10, 50,,100" gives the three tiers 10, 50 and 100.
        for (std::string_view part : rt::split(target, ','))
            if (!rt::trim(part).empty()) tiers.push_back(rt::numbers::contentInt(part, row.source(), "Target"));
        // Added even when the row has no targets: the three lists must grow together, or later
        // titles and texts would belong to the wrong id.
        targets.push_back(std::move(tiers));
        titles.push_back(row.childText("Name"));
        infos.push_back(row.childText("Info"));
    }
    Achievement::setAchievements(std::move(targets), std::move(titles), std::move(infos));
}

}  // namespace game
