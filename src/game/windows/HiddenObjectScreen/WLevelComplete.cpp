/*
 * Runs the result window of a won level: it books money and score against the scene's mastery
 * stars, draws a reward and plays both out on screen. show resets the shared static state, opens
 * the window, lays out the parts and calls setStarDisplay, which books the score through addStats
 * and picks the reward through showDropItem. Delayed calls then fill the star, slide the reward in
 * and open the buttons. Accept hands the reward over in tweenItem and frees the left button, which
 * leaves the screen. kill stops the tweens and calls and lets go of the parts.
 */
#include "game/windows/HiddenObjectScreen/WLevelComplete.h"

#include "game/Achievement.h"
#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/EnergyManager.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Json.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Container.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <algorithm>
#include <cmath>

namespace game::windows::HiddenObjectScreen {

namespace {

using Rules = LevelCompleteRules;

// Tags the window's own delayed calls, so that kill stops those and nothing else.
constexpr int kCallKey = 0;

// Where the parts stand.
constexpr float kSummaryX = 340, kSummaryY = 150;
constexpr float kSceneX = 665, kSceneY = 225;
constexpr float kStarX = 585, kStarY = 360, kStarStep = 40;
constexpr float kBoxX = 400, kBoxY = 428;
constexpr float kCollectionX = 75, kCollectionY = 560;

// Measured on a gray holder, so that the fill clip is as wide as the star it covers. With no
// holders built, the step of 40 stands in.
float starWidth() { return WLevelComplete::starHolder.empty() ? 40 : WLevelComplete::starHolder[0]->width(); }
float holderX(int k) { return kStarX + kStarStep * static_cast<float>(k); }

void play(const std::string& sound) {
    if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX(sound);
}

void tutorialAction(const std::string& action) {
    if (auto* g = Global::find(); g && g->tutorialManager) g->tutorialManager->triggerTutorial(action);
}

rt::TexturePtr screenTexture(const std::string& name) {
    auto* g = Global::find();
    return g && g->assetManager ? g->assetManager->getTexture(name) : nullptr;
}

rt::TexturePtr itemTexture(const std::string& item) {
    auto* g = Global::find();
    if (!g || !g->assetManager) return nullptr;
    auto atlas = g->assetManager->getTextureAtlas("items");
    return atlas ? atlas->getTexture(Rules::pictureName(item)) : nullptr;
}

// Adds a centred picture that takes no touches. A null texture is replaced by the empty one, so
// that the caller still gets an object to place, measure and retexture later. The pivot fits this
// texture's size only; a later setTexture needs a new pivot, as in showDropItem.
std::shared_ptr<cImage> image(rt::Container& parent, const rt::TexturePtr& t, float x, float y, const char* name) {
    auto img = cImage::create(t ? t : TGlobalClass::EMPTY_TEXTURE());
    img->setName(name);
    img->setPivot(img->width() / 2, img->height() / 2);
    img->setPosition(x, y);
    img->setTouchable(false);
    parent.addChild(img);
    return img;
}

// The clip lies in the star container's own space: its left edge is 0 and it spans y -100 to 100,
// so for a star centred on y 0 the width decides how much shows. A negative width becomes 0.
void setClipWidth(float w) {
    auto& c = WLevelComplete::starContainer;
    if (c) c->setClipRect(rt::Rect{0, -100, std::max(w, 0.0f), 200});
}
float clipWidth() {
    auto& c = WLevelComplete::starContainer;
    return c && c->clipRect() ? c->clipRect()->width : 0;
}

}  // namespace

// The keys must match those read in from; a key changed on one side alone would no longer carry
// its value.
WindowData LevelCompleteData::toData() const {
    return WindowData{{"itemsFound", itemsFound},       {"totalItems", totalItems},
                      {"coinsFound", coinsFound},       {"totalCoinsScattered", totalCoinsScattered},
                      {"coinsFromItem", coinsFromItem}, {"decorOnly", decorOnly},
                      {"timeBonus", timeBonus},         {"specialOffer", specialOffer}};
}

LevelCompleteData LevelCompleteData::from(const WindowData* d) {
    LevelCompleteData r;
    if (!d) return r;
    r.itemsFound = d->getInt("itemsFound");
    r.totalItems = d->getInt("totalItems");
    r.coinsFound = d->getInt("coinsFound");
    r.totalCoinsScattered = d->getInt("totalCoinsScattered");
    r.coinsFromItem = d->getInt("coinsFromItem");
    r.decorOnly = d->getBool("decorOnly");
    r.timeBonus = d->getInt("timeBonus");
    r.specialOffer = d->getInt("specialOffer");
    return r;
}

// The calls carry the address of kCallKey as their target, which is how kill finds them. Without a
// tween engine fn is dropped, not run, so a step that must happen needs its own path, such as the
// direct finish in tweenItem.
void WLevelComplete::after(double seconds, std::function<void()> fn) {
    if (auto* engine = rt::TweenEngine::find()) engine->delayedCall(seconds, std::move(fn), &kCallKey);
}

std::shared_ptr<cButton> WLevelComplete::dictButton(const char* key) {
    auto it = objectsDictionary.find(key);
    return it == objectsDictionary.end() ? nullptr : std::dynamic_pointer_cast<cButton>(it->second);
}

// The order counts: reset, read the data, open the window, fill in the summary, lay out the parts,
// then book score and reward. Later steps look up what earlier ones left in objectsDictionary and
// the static fields. Without a window manager it returns before setStarDisplay, so neither score
// nor reward is booked.
void WLevelComplete::show(const WindowData* data) {
    // Calls left from an earlier opening would otherwise fire into the new one, since their
    // lambdas read the shared static fields when they run.
    kill();
    game::HiddenObjectScreen* screen = ResultWindowParts::hoScreen();
    // The index picks the picture stem and the entries of the score tables, so it is held between
    // 0 and totalScenes - 1; with no screen it is 0.
    scene = std::clamp(screen ? screen->currentSceneIdx : 0, 0, TGlobalClass::totalScenes - 1);
    masteryScore = SceneModeRules::masteryThresholds(scene);
    pastScore = 0;
    getItem = false;
    clickEnable = false;
    accepted = false;
    specialOfferPaid = false;
    offerLine.clear();
    entranceEnds = 0;
    rewardedTxt.clear();
    rewardItem.clear();
    rewardIndex = -1;

    auto* g = Global::find();
    if (scene == 0 && g && g->questManager) g->questManager->changeCounter(QuestID::HO_LOCATION);

    datasSummary = Data::from(data);
    money = ResultWindowParts::levelMoney(datasSummary.specialOffer);
    // With 500 money and a time bonus of 120, totalScore is 620. addStats gets both figures, while
    // the visible star fill in updateScore uses money alone.
    totalScore = money + datasSummary.timeBonus;

    WindowManager* wm = ResultWindowParts::windows();
    if (!wm) return;
    const bool share = !TGlobalClass::state().desktopVersion && WrapperClass::GenericShareAvailable();
    const std::string& left = datasSummary.decorOnly ? ButtonID::DECOR_BUTTON : ButtonID::MAP_BUTTON;
    wm->showBigWindow(LanguageClass::Loc("level_complete"), " ", left, share ? ButtonID::SHARE_BUTTON : "", "", false);

    // Needs the text field of the window just opened, and must run before the entrance below
    // copies the text and counts its lines.
    updateSummaryText();
    specialOfferBonus = datasSummary.specialOffer;
    if (auto b = dictButton("buttonLeft"); b && g && g->questManager && g->questManager->aQuestNotCollected())
        b->setText(left + " *");

    layout();
    // Stays off until tweenItem has dealt with the reward, so the player has to accept before
    // leaving.
    if (auto b = dictButton("buttonLeft")) b->setEnabled(false);
    WrapperClass::LogEvent("HO level complete");

    if (auto* engine = rt::TweenEngine::find()) {
        if (auto title = ResultWindowParts::text(objectsDictionary, "widgetNotifMenu")) {
            title->setScale(0);
            engine->to(title, 0.5, rt::TweenVars().prop("scaleX", 1).prop("scaleY", 1).delay(0.25));
        }
    }
    if (auto info = ResultWindowParts::text(objectsDictionary, "widgetNotifInfo"))
        if (auto* engine = rt::TweenEngine::find()) {
            // The entrance gives the field the text it had back at its end; what came since
            // (a double-money line) is shown again right after.
            // (after 0.85 s plus half a second a line).
            const std::string shown = info->text();
            // A summary with three line breaks has four lines: 0.85 + 0.5 * 4 = 2.85 s. The redraw
            // then comes at 2.9 s, and entranceEnds holds the engine time at which the drop-in is
            // over.
            const double restore = 0.85 + 0.5 * (1 + static_cast<double>(std::count(shown.begin(), shown.end(), '\n')));
            TGlobalClass::TweenLevelCompleteText(info, 0.85);
            entranceEnds = engine->time() + restore;
            after(restore + 0.05, [] { showSummary(); });
        }

    setStarDisplay();
    // Hooked in before the ad is asked for, so that a grant finds its handler. kill leaves the
    // hook in place, and updateSpecialOffer copes with a closed window.
    WrapperClass::hooks().levelCompleteSpecialOffer = [] { updateSpecialOffer(); };
    WrapperClass::ShowAd(WrapperClass::SUCCESS_LEVEL_COMPLETE);
}

void WLevelComplete::layout() {
    WindowManager* wm = ResultWindowParts::windows();
    if (!container || !wm) return;
    rt::Container& c = *container;
    auto tex = ResultWindowParts::windowTexture;

    if (auto title = ResultWindowParts::text(objectsDictionary, "widgetNotifMenu")) {
        auto plate = image(c, tex("title_widget"), title->x(), title->y(), "title_widget");
        plate->setScale(0.85f);
        // image has put the plate on top; adding it again at the title's index moves it behind the
        // text. The info panel below is placed the same way.
        c.addChildAt(plate, c.getChildIndex(title.get()));
    }
    if (auto info = ResultWindowParts::text(objectsDictionary, "widgetNotifInfo")) {
        auto panel = image(c, tex("info_BG"), kSummaryX, kSummaryY + 90, "info_BG");
        c.addChildAt(panel, c.getChildIndex(info.get()));
        info->setFontSize(20);
        info->setBoxSize(330, 190);
        info->setPivot(165, 0);
        info->setPosition(kSummaryX, kSummaryY);
    }

    energyManager = EnergyManager::create(wm->windowAtlas, false);
    energyManager->setName("energyManager");
    energyManager->setPosition(410, 5);
    c.addChild(energyManager);

    // The scene's picture in its frame.
    const std::string stem = game::HiddenObjectScreen::latarAr[static_cast<std::size_t>(scene)];
    auto picture = image(c, screenTexture(stem + "_BG"), kSceneX, kSceneY, "scenePicture");
    picture->setScale(0.35f);
    image(c, tex("scene_BG"), kSceneX, kSceneY, "scene_BG");

    for (int k = 0; k < Rules::kStars; ++k) {
        auto holder = image(c, tex("gray_star"), holderX(k), kStarY, "gray_star");
        holder->setName("starHolder_" + std::to_string(k));
        starHolder.push_back(holder);
    }

    // The reward box: the picture and its count start above the clip and slide in later.
    auto youFound = cTextField::create(300, 40, LanguageClass::Loc("you_found"), "brady", 30, 0xFFFFFF);
    youFound->setName("you_found");
    youFound->setPivot(150, 20);
    youFound->setPosition(kBoxX, kBoxY - 80);
    youFound->setTouchable(false);
    c.addChild(youFound);
    auto box = image(c, tex("found_BG"), kBoxX, kBoxY, "found_BG");
    box->setScaleX(0.25f);
    box->setScaleY(0.85f);
    auto clip = rt::Container::create();
    clip->setName("rewardBox");
    clip->setTouchable(false);
    const float bw = std::max(box->width(), 80.0f), bh = std::max(box->height(), 80.0f);
    clip->setPosition(kBoxX - bw / 2, kBoxY - bh / 2);
    clip->setClipRect(rt::Rect{0, 0, bw, bh});
    c.addChild(clip);
    itemImg = image(*clip, nullptr, bw / 2, -bh, "itemImg");
    itemTxt = cTextField::create(bw, 30, "", "brady", 25, 0xFFFFFF);
    itemTxt->setName("itemTxt");
    itemTxt->setTouchable(false);
    itemTxt->setPivot(bw / 2, 15);
    itemTxt->setPosition(bw / 2, -bh / 2);
    clip->addChild(itemTxt);
    tweenImg = image(c, nullptr, kBoxX, kBoxY, "tweenImg");
    tweenImg->setVisible(false);

    collection = image(c, tex("itemCollectionBtn"), kCollectionX, kCollectionY, "collection");
    collection->setVisible(TPlayerData::state().currentLevelArcade > 3);

    // The star emitter, when the screen's store has its configuration.
    if (auto* g = Global::find(); g && g->assetManager)
        if (rt::XmlPtr xml = g->assetManager->getXml("star_ps"))
            if (auto config = rt::ParticleConfig::parse(xml->root())) {
                playPS = rt::ParticleSystem::create(*config, g->assetManager->getTexture("star_ps_tex"));
                playPS->setName("playPS");
                playPS->config().emitAngleVariance = 3;
                playPS->config().speed = 70;
                playPS->config().startColorVariance = rt::ParticleColor::fromRgb(0xFFFFFF, 0);
                // The clock moves the particles on; kill has to take the system off it again
                // before the pointer is dropped.
                rt::AnimationClock::current().add(playPS);
                c.addChild(playPS);
            }

    acceptButton = wm->buttonPool->borrowObject();
    c.addChild(acceptButton);
    acceptButton->idx = ButtonID::ACCEPT_BUTTON;
    acceptButton->setText(ButtonID::ACCEPT_BUTTON);
    acceptButton->mBackground->readjustSize();
    acceptButton->setPivot(acceptButton->mBackground->width() / 2, acceptButton->mBackground->height() / 2);
    // Shown greyed while the window's opening takes no presses.
    acceptButton->setEnabled(false);

    // One row: the left button, Share when there is one, Accept.
    auto left = dictButton("buttonLeft");
    auto shareButton = dictButton("buttonRight");
    if (left) {
        const int n = 1 + (shareButton ? 1 : 0) + 1;
        // With a left button 200 wide and Share present, n is 3 and offset 2 * 200 / 2 + 15 = 215:
        // left at 297, Accept at 512, Share at 727. Without Share, n is 2 and offset 115: left at
        // 397 and Accept at 627.
        const int offset = static_cast<int>((n - 1) * left->width() / 2 + 15);
        const float y = left->y();
        left->setX(512.0f - offset);
        if (shareButton) {
            shareButton->setX(512.0f + offset);
            if (auto logo = tex("fb_logo")) {
                auto l = cImage::create(logo);
                l->setName("fb_logo");
                l->setScale(0.4f);
                l->setTouchable(false);
                l->setPosition(8, 8);
                shareButton->addChild(l);
            }
        }
        acceptButton->setPosition(shareButton ? 512.0f : 512.0f + offset, y);
    }
}

// Built from the money and the current coin total, so it is called again once a coin reward has
// changed that total. The offer line is kept apart in offerLine and is thus not lost in a rebuild.
void WLevelComplete::updateSummaryText() {
    summary = Rules::summaryText({datasSummary.itemsFound, datasSummary.totalItems, datasSummary.coinsFound,
                                  datasSummary.totalCoinsScattered, datasSummary.coinsFromItem, datasSummary.timeBonus},
                                 money, TPlayerData::state().totalCoins,
                                 [](std::string_view k) { return LanguageClass::Loc(std::string(k)); });
    showSummary();
}

void WLevelComplete::showSummary() {
    if (auto info = ResultWindowParts::text(objectsDictionary, "widgetNotifInfo")) info->setText(summary + offerLine);
}

std::shared_ptr<cButton> WLevelComplete::makeStar(float x, float y) {
    auto t = ResultWindowParts::windowTexture("gold_star");
    auto star = cButton::create(t ? t : TGlobalClass::EMPTY_TEXTURE());
    star->setName("gold_star");
    star->setPivot(star->mBackground->width() / 2, star->mBackground->height() / 2);
    star->setPosition(x, y);
    star->setTouchable(false);
    star->initShimmer();
    return star;
}

// Draws the stars as they were before this level, books the result, and times the animation that
// leads from one to the other. What is shown lags behind what is stored until updateScore catches
// up.
void WLevelComplete::setStarDisplay() {
    auto& p = TPlayerData::state();
    // Taken before addStats overwrites the stored score; updateScore needs both the old and the
    // new figure to size the fill and find a new star.
    pastScore = TGlobalClass::countAt(p.sceneCurrentScore, scene);
    startStars = SceneModeRules::starsReached(pastScore, masteryScore);
    if (container) {
        for (int k = 0; k < startStars; ++k) {
            auto star = makeStar(holderX(k), kStarY);
            container->addChild(star);
            starAr.push_back(star);
        }
        if (startStars < Rules::kStars) {
            // The star being filled, in a clip that shows its left part.
            const float w = starWidth();
            starContainer = rt::Container::create();
            starContainer->setName("starContainer");
            starContainer->setTouchable(false);
            // The container starts at the holder's left edge and the star sits half a width
            // inside. With w 40 and startStars 1 the container is at 625 - 20 = 605 and the star's
            // centre at 625, right on its holder.
            starContainer->setPosition(holderX(startStars) - w / 2, kStarY);
            auto star = makeStar(w / 2, 0);
            starContainer->addChild(star);
            starAr.push_back(star);
            container->addChild(starContainer);
            setClipWidth(static_cast<float>(Rules::fillBefore(pastScore, startStars, masteryScore)) * w);
        }
    }
    // Comes first, because showDropItem reads the star count written here: a star gained in this
    // level already counts for the draw.
    addStats();
    showDropItem();

    after(2.5, [] {
        if (startStars < Rules::kStars) {
            play("title_animation");
            // The emitter's flight to the star being filled.
            auto* engine = rt::TweenEngine::find();
            auto info = ResultWindowParts::text(objectsDictionary, "widgetNotifInfo");
            if (!playPS || !engine || !info) return after(1.35, [] { updateScore(); });
            playPS->setPosition(info->x() - 50, info->y() + 60);
            playPS->start();
            engine->to(playPS, 1.35,
                       rt::TweenVars()
                           .bezierThrough({{holderX(2), kStarY - 50},
                                           {holderX(4) + 25, kStarY},
                                           {holderX(2), kStarY + 50},
                                           {holderX(startStars), kStarY}})
                           .ease(rt::Ease::linear)
                           .onComplete([] { updateScore(); }));
        } else {
            for (int k = 0; k < static_cast<int>(starAr.size()); ++k) {
                starAr[static_cast<std::size_t>(k)]->playShimmer(2, 0);
                tweenStars(k);
            }
        }
    });
}

// Rules works out the new record from a copy of the old one, and the four values go back through
// the references countAt returns. Calling it twice for one result would book that result twice.
void WLevelComplete::addStats() {
    auto& p = TPlayerData::state();
    Rules::Mastery before{
        TGlobalClass::countAt(p.sceneCurrentScore, scene), TGlobalClass::countAt(p.sceneBestScore, scene),
        TGlobalClass::countAt(p.sceneCurrentStars, scene), TGlobalClass::countAt(p.lastPlayedMode, scene)};
    const Rules::MasteryResult r = Rules::addStats(before, masteryScore, money, totalScore);
    TGlobalClass::countAt(p.sceneCurrentScore, scene) = r.after.score;
    TGlobalClass::countAt(p.sceneBestScore, scene) = r.after.best;
    TGlobalClass::countAt(p.sceneCurrentStars, scene) = r.after.stars;
    TGlobalClass::countAt(p.lastPlayedMode, scene) = r.after.lastPlayedMode;
    // The map screen learns of the star by a flag; when it does not exist or is of another type,
    // the cast gives null and the flag is dropped.
    if (r.starGained)
        if (auto* map = dynamic_cast<LevelSelectScreen*>(Screens::getInstance().byId(ScreenId::LEVELSCREEN_ID)))
            map->starGained = true;
}

void WLevelComplete::updateScore() {
    if (playPS) playPS->stop();
    const float w = starWidth();
    const float added = static_cast<float>(Rules::fillAdded(pastScore, money, startStars, masteryScore)) * w;
    const int stored = TGlobalClass::countAt(TPlayerData::state().sceneCurrentScore, scene);
    // stored already holds this level's result. With startStars 1 and a second threshold of 2500,
    // a stored 2600 gives 2 stars and 2400 leaves 1. One result shows one new star at most, and
    // the first test keeps the index inside masteryScore.
    const int stars = startStars < Rules::kStars && stored >= masteryScore[static_cast<std::size_t>(startStars)]
                          ? startStars + 1
                          : startStars;
    auto* engine = rt::TweenEngine::find();
    if (!engine || !starContainer) return addedScoreComplete(stars);
    // The tween's goal is an absolute width: 10 visible units plus 20 added end at 30. It works
    // through two lambdas, which read and set the clip rectangle.
    const float to = clipWidth() + added;
    engine->to(starContainer, 1.5,
               rt::TweenVars()
                   .prop([] { return clipWidth(); }, [](float v) { setClipWidth(v); }, to)
                   .ease(rt::Ease::linear)
                   .onComplete([stars] { addedScoreComplete(stars); }));
    after(0.3, [] { play("HOG_master"); });
}

void WLevelComplete::addedScoreComplete(int stars) {
    if (stars <= 0 || !container) return;
    const int stored = TGlobalClass::countAt(TPlayerData::state().sceneCurrentScore, scene);
    // The star moves only if the stored score stands exactly on its threshold and it is the one
    // that was being filled: with stars 2 and startStars 1, index 1 fits. setStarDisplay pushed
    // the clipped star last, so back() is that star.
    if (stored == masteryScore[static_cast<std::size_t>(stars - 1)] && starContainer && !starAr.empty() &&
        stars - 1 == startStars) {
        // The star just earned leaves its clip and stands whole on its holder.
        auto star = starAr.back();
        star->removeFromParent();
        star->setPosition(holderX(stars - 1), kStarY);
        container->addChild(star);
    }
    for (int k = 0; k < stars && k < static_cast<int>(starAr.size()); ++k) {
        starAr[static_cast<std::size_t>(k)]->playShimmer(2, 0);
        tweenStars(k);
    }
}

// Pulses star k over and over: one second up to 1.15, one second back to 1, then a new call. The
// chain ends when kill stops the tweens, or when k no longer fits starAr.
void WLevelComplete::tweenStars(int k) {
    auto* engine = rt::TweenEngine::find();
    if (!engine || k < 0 || k >= static_cast<int>(starAr.size())) return;
    std::weak_ptr<cButton> weak = starAr[static_cast<std::size_t>(k)];
    auto star = weak.lock();
    auto grow = [weak] { return weak.lock() ? weak.lock()->baseScale() : 1.0f; };
    auto set = [weak](float v) {
        if (auto s = weak.lock()) s->setBaseScale(v);
    };
    engine->to(star, 1, rt::TweenVars().prop(grow, set, 1.15f).ease(rt::Ease::backOut).onComplete([weak, k, grow, set] {
        auto s = weak.lock();
        auto* e = rt::TweenEngine::find();
        if (!s || !e || s->disposed()) return;
        e->to(s, 1, rt::TweenVars().prop(grow, set, 1.0f).ease(rt::Ease::cubicOut).onComplete([k] { tweenStars(k); }));
    }));
}

// Draws the reward, fills the box with it and times its slide. An item is booked right here, while
// energy, coins and gems wait for Accept in tweenItem.
void WLevelComplete::showDropItem() {
    auto& p = TPlayerData::state();
    const int stars = TGlobalClass::countAt(p.sceneCurrentStars, scene);
    const bool clover = CooldownManager::getCooldown(CooldownManager::CLOVER) > 0;
    // The random draw is only a proposal: fixedReward gets it along with the arcade level and
    // returns the index that counts.
    rewardIndex = Rules::fixedReward(p.currentLevelArcade, Rules::randomDropItem(stars, clover));
    const Rules::Reward r = Rules::reward(rewardIndex);
    rt::TexturePtr picture;
    // Indexes up to 5 are items from the scene's drop list; higher ones are energy, coins or gems,
    // described by Rules::reward alone.
    if (rewardIndex <= 5) {
        getItem = true;
        const auto& rows = TGlobalClass::state().content.sceneInfo;
        if (static_cast<std::size_t>(scene) < rows.size())
            rewardItem = Rules::dropName(rows[static_cast<std::size_t>(scene)].Item_Drop, rewardIndex);
        picture = itemTexture(rewardItem);
        if (int id = TGlobalClass::itemId(rewardItem); id >= 0) TGlobalClass::countAt(p.itemsCollected, id) += 1;
        if (auto* g = Global::find(); g && g->questManager) g->questManager->changeCounter(QuestID::ITEM_COUNT);
        WrapperClass::LogEvent("item dropped");
    } else {
        rewardedTxt = r.words;
        picture = ResultWindowParts::windowTexture(r.picture);
    }
    if (itemImg && picture) {
        itemImg->setTexture(picture);
        itemImg->readjustSize();
        itemImg->setPivot(itemImg->width() / 2, itemImg->height() / 2);
        itemImg->setScale(r.kind == Rules::RewardKind::Energy ? 0.8f : 1.0f);
    }
    if (tweenImg) {
        auto flying = r.kind == Rules::RewardKind::Energy ? ResultWindowParts::windowTexture("energy") : picture;
        if (flying) {
            tweenImg->setTexture(flying);
            tweenImg->readjustSize();
            tweenImg->setPivot(tweenImg->width() / 2, tweenImg->height() / 2);
        }
    }
    if (itemTxt) itemTxt->setText(r.countText);

    after(3.25, [] {
        if (auto* g = Global::find(); g && g->tutorialManager)
            g->tutorialManager->checkTut(TutorialID::LEVEL_COMPLETE_3, 4, false, true);
    });
    auto* engine = rt::TweenEngine::find();
    if (engine && itemImg && itemTxt && itemImg->parent()) {
        auto* clip = static_cast<rt::Container*>(itemImg->parent());
        const float h = clip->clipRect() ? clip->clipRect()->height : 80;
        // With a clip 80 high the picture stops at 36 and the count at 68. Both land at 3.6 + 0.8
        // = 4.4 s, the moment the call below opens Accept.
        engine->to(itemImg, 0.8, rt::TweenVars().prop("y", h * 0.45f).delay(3.6).ease(rt::Ease::backOut));
        engine->to(itemTxt, 0.8, rt::TweenVars().prop("y", h * 0.85f).delay(3.6).ease(rt::Ease::backOut));
    }
    after(4.4, [] {
        clickEnable = true;
        if (acceptButton && !accepted) acceptButton->setEnabled(true);
    });
}

// Runs once per opening, after Accept has shut the buttons. The branches differ in when they pay:
// items were booked earlier, energy is paid on landing, coins and gems at once. When the animation
// is over, the left button is freed and Accept greyed.
void WLevelComplete::tweenItem(bool itemDrop) {
    auto* engine = rt::TweenEngine::find();
    auto finish = [] {
        clickEnable = true;
        if (auto b = dictButton("buttonLeft")) b->setEnabled(true);
        if (acceptButton) acceptButton->setEnabled(false);
    };
    if (engine && itemTxt) engine->to(itemTxt, 0.75, rt::TweenVars().prop("alpha", 0));
    const Rules::Reward r = Rules::reward(rewardIndex);

    if (itemDrop) {
        // Counted when the window opened; the picture only flies to the collection.
        if (tweenImg && container && collection) {
            container->addChildAt(tweenImg, container->getChildIndex(collection.get()));
            tweenImg->setScale(1.5f);
            tweenImg->setVisible(true);
            if (engine)
                engine->to(tweenImg, 1,
                           rt::TweenVars()
                               .bezierThrough({{320, 380}, {kCollectionX, kCollectionY}})
                               .prop("scaleX", 0.2f)
                               .prop("scaleY", 0.2f)
                               .delay(0.5)
                               .ease(rt::Ease::sineIn)
                               .onComplete([] {
                                   if (tweenImg) tweenImg->setVisible(false);
                                   if (auto b = dictButton("buttonLeft")) b->setEnabled(true);
                                   if (acceptButton) acceptButton->setEnabled(false);
                               }));
        }
        // Starts a quarter second before the picture lands at 0.5 + 1 = 1.5 s, and ends at 1.25 +
        // 0.75 = 2 s. The left button lights up at 1.5 s, but handleButton takes its press only
        // from 2 s on, when clickEnable is set.
        after(1.25, [] {
            auto* e = rt::TweenEngine::find();
            if (!collection || !e) return;
            e->to(collection, 0.75,
                  rt::TweenVars().prop("scaleX", 1.2f).prop("scaleY", 1.2f).ease(rt::Ease::bounceOut).onComplete([] {
                      if (collection) {
                          collection->setScale(1);
                      }
                      clickEnable = true;
                      tutorialAction("tween_complete");
                  }));
        });
        // Without an engine, after has dropped its call, so the buttons are freed here.
        if (!engine) finish();
        return;
    }

    if (r.kind == Rules::RewardKind::Energy) {
        const int n = r.amount;
        // Payment and release are one step: it runs when the icon has landed, 1.5 s after Accept,
        // or at once when a part needed for the flight is missing.
        auto pay = [n, finish] {
            if (energyManager) energyManager->addEnergy(n);
            if (tweenImg) tweenImg->setVisible(false);
            finish();
        };
        if (!engine || !tweenImg || !energyManager) return pay();
        tweenImg->setVisible(true);
        engine->to(tweenImg, 1,
                   rt::TweenVars()
                       .prop("x", energyManager->x() - 80)
                       .prop("y", energyManager->y() + 10)
                       .prop("rotation", tweenImg->rotation() + 2 * static_cast<float>(M_PI))
                       .delay(0.5)
                       .ease(rt::Ease::sineOut)
                       .onComplete(pay));
        return;
    }

    // Coins and gems are paid and written at once: a kill after this loses nothing shown paid.
    if (r.kind == Rules::RewardKind::Coins) {
        // Given the amount won, not a new total. The summary shows the coin total, so it is
        // redrawn; gems do not appear in it.
        TGlobalClass::setTotalCoins(r.amount);
        updateSummaryText();
    } else {
        TGlobalClass::setTotalGems(r.amount);
    }
    (void)TPlayerData::save();
    TGlobalClass::tweenRewardText(rewardedTxt, 512, 400);
    if (!engine) return finish();
    after(1.2, finish);
}

// Can run during the entrance, after it, or after kill. The text is touched only while the window
// stands, but the coins are paid either way; kill keeps specialOfferBonus, so the amount is still
// right.
void WLevelComplete::updateSpecialOffer() {
    // One payment per result, also when the grant comes after the window closed.
    if (specialOfferPaid) return;
    specialOfferPaid = true;
    if (auto info = ResultWindowParts::text(objectsDictionary, "widgetNotifInfo"); info && container) {
        offerLine = "\n" + LanguageClass::Loc("special_offer") + " +" + LanguageClass::Loc("dollar") +
                    std::to_string(specialOfferBonus);
        info->setY(info->y() - 15);
        // While the lines still drop in, the line shows once they are all in.
        auto* engine = rt::TweenEngine::find();
        if (!engine || engine->time() >= entranceEnds) showSummary();
    }
    TGlobalClass::setTotalCoins(specialOfferBonus);
    Achievement::addValue(Achievement::BANKER, specialOfferBonus);
    TPlayerData::saveVariable(&TPlayerData::State::totalCoins);
}

// clickEnable is the gate for all ids: shut until 4.4 s, during the reward animation, and from a
// screen change until the next show. accepted is separate, because the gate opens again after the
// animation and a second Accept would pay twice.
void WLevelComplete::handleButton(const std::string& id) {
    if (!clickEnable) return;
    if (id == ButtonID::ACCEPT_BUTTON) {
        if (accepted) return;
        accepted = true;
        clickEnable = false;
        tutorialAction("accept_button");
        tweenItem(getItem);
    } else if (id == ButtonID::MAP_BUTTON || id == ButtonID::DECOR_BUTTON) {
        auto left = dictButton("buttonLeft");
        if (left && !left->enabled()) return;
        clickEnable = false;  // one screen change
        if (id == ButtonID::DECOR_BUTTON) {
            tutorialAction("decor_button");
            ResultWindowParts::fadeTo(ScreenId::DECORSCREEN_ID);
        } else {
            ResultWindowParts::fadeTo(ScreenId::LEVELSCREEN_ID);
        }
    } else if (id == ButtonID::SHARE_BUTTON) {
        WrapperClass::FacebookShareDialog(WrapperClass::FB_SHARE_LEVEL_COMPLETE);
    }
}

// Can be called twice, and show relies on that by calling it first. Tweens and delayed calls are
// stopped while the pointers can still name their targets; then the parts are released. Result
// figures such as money and specialOfferPaid stay until the next show.
void WLevelComplete::kill() {
    if (auto* engine = rt::TweenEngine::find()) {
        engine->killDelayedCallsTo(&kCallKey);
        ResultWindowParts::stopTweens(objectsDictionary, container);
        for (const auto& s : starAr) engine->killTweensOf(s.get());
        for (auto* o :
             {static_cast<rt::DisplayObject*>(starContainer.get()), static_cast<rt::DisplayObject*>(itemImg.get()),
              static_cast<rt::DisplayObject*>(itemTxt.get()), static_cast<rt::DisplayObject*>(tweenImg.get()),
              static_cast<rt::DisplayObject*>(collection.get()), static_cast<rt::DisplayObject*>(playPS.get())})
            if (o) engine->killTweensOf(o);
    }
    if (starContainer) starContainer->removeChildren();
    starAr.clear();
    starHolder.clear();
    if (playPS) {
        playPS->stop(true);
        if (auto* clock = rt::AnimationClock::find()) clock->remove(playPS.get());
    }
    if (auto share = dictButton("buttonRight"))
        if (auto logo = share->getChildByName("fb_logo")) logo->removeFromParent(true);
    starContainer.reset();
    itemImg.reset();
    itemTxt.reset();
    tweenImg.reset();
    collection.reset();
    acceptButton.reset();
    energyManager.reset();
    playPS.reset();
}

// Only reads state. The figures outlive kill, so they can still be read after closing;
// acceptEnabled is false once the button is gone.
rt::Json WLevelComplete::stateJson() {
    rt::Json j = rt::Json::object();
    rt::Json thresholds = rt::Json::array();
    for (int t : masteryScore) thresholds.push(t);
    j.set("masteryScore", std::move(thresholds));
    j.set("pastScore", pastScore);
    j.set("totalScore", totalScore);
    j.set("money", money);
    j.set("summary", summary);
    const auto& d = datasSummary;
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
    j.set("specialOfferBonus", specialOfferBonus);
    j.set("rewardIndex", rewardIndex);
    j.set("rewardItem", rewardItem);
    j.set("getItem", getItem);
    j.set("rewardedTxt", rewardedTxt);
    j.set("clickEnable", clickEnable);
    j.set("accepted", accepted);
    j.set("acceptEnabled", acceptButton && acceptButton->enabled());
    return j;
}

}  // namespace game::windows::HiddenObjectScreen
