/*
 * Runs the window that opens for one scene of the map, showing its picture, best score, mastery
 * stars and drops, then either Play, a key to use or the requirements still unmet. show() lays
 * pieces borrowed from the window manager's pools over the shared big window and picks the phase;
 * handleButton() acts on a press if bolehKlik and the phase allow it; kill() undoes the borrowing.
 * The state is static, so one opening exists at a time. show() and kill() both raise s_opening,
 * and delayed callbacks compare their captured number with it, so a late one finds itself outdated
 * and does nothing.
 */
#include "game/windows/LevelSelectScreen/WLevelInfo.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/EnergyManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/screens/LevelMapRules.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/SceneInfo.h"
#include "game/screens/SceneModeRules.h"
#include "game/utilities/WrapperClass.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Strings.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Container.h"
#include "runtime/harness/Harness.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/text/RichText.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace game::windows::LevelSelectScreen {
namespace {

using Map = game::LevelSelectScreen;

constexpr float kPi = 3.14159265f;
// Where the pieces stand (window units, the big layout's background at (512, 270)).
constexpr float kPictureX = 617, kPictureY = 207;
// Centre of the info panel; the window title is also placed from it, 90 above.
constexpr float kInfoX = 352, kInfoY = 207;
// Centre of the first star slot; the other four follow to the right at
// SceneModeRules::kSlotSpacing.
constexpr float kStarX = 542, kStarY = 285;
// Centre of the items panel. On a locked scene the key and its button stand around the same point.
constexpr float kItemsX = 512, kItemsY = 390;
// The chain and lock share this height, and the star flight of play() ends here.
constexpr float kPlayX = 544, kPlayY = 530;
// Place of the borrowed energy bar, and the start of the star flight when there is no bar.
constexpr float kBarX = 410, kBarY = 20;
constexpr float kModeX = 732, kModeY = 130;
// The item pictures are drawn no larger than this, so six fit the panel.
constexpr float kItemSize = 56;

// May be null, so callers test it before use.
Global* global() { return Global::find(); }
WindowManager* windows() {
    Global* g = global();
    return g ? g->windowManager.get() : nullptr;
}
// Null without a tween engine; play() and the unlocking then skip their animation and go straight
// to the result.
rt::TweenEngine* engine() { return rt::TweenEngine::find(); }
Map& levelMap() { return Screens::getInstance().get<Map>(); }

std::string loc(std::string_view key) { return LanguageClass::Loc(key); }

// Puts the pivot in the middle, so that a position given afterwards means the centre. Without a
// texture the pivot stays as it was.
void centre(rt::DisplayObject& o, const rt::TexturePtr& t) {
    if (t) o.setPivot(t->width() / 2, t->height() / 2);
}

// Null when the manager or its atlas is absent; callers then use fallback sizes or an empty
// texture.
rt::TexturePtr windowTexture(const std::string& name) {
    WindowManager* wm = windows();
    return wm && wm->windowAtlas ? wm->windowAtlas->getTexture(name) : nullptr;
}

rt::TexturePtr mapTexture(const std::string& name) {
    const auto& atlas = levelMap().imageAtlas;
    return atlas ? atlas->getTexture(name) : nullptr;
}

// Reads a list by scene without trusting its length: a negative index or one past the end gives
// T{}, so a scene with no saved entry counts as score 0 or as locked.
template <typename T>
T at(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}

// The six drops of a scene's row as item picture names: lower case, blank as "_".
std::vector<std::string> dropPictures(const std::string& list) {
    std::vector<std::string> names;
    std::stringstream ss(list);
    std::string item;
    // Splits at commas: "Old Key,Magic Lamp" gives "old_key" and "magic_lamp".
    while (std::getline(ss, item, ',')) {
        item = rt::toLower(item);
        std::replace(item.begin(), item.end(), ' ', '_');
        // Two commas in a row leave an empty piece, which is dropped so that it takes no place in
        // the row.
        if (!item.empty()) names.push_back(item);
    }
    return names;
}

// A state-carrying call of the window (the Play flight, the unlock): spared by a global stop
// of the game's tweens, and dropped when the window it belongs to has gone.
void keep(const rt::TweenPtr& t) {
    if (t) t->setIgnoresPauseAll();
}

}  // namespace

// --- pieces ---

cButton* WLevelInfo::playButton() {
    // Looked up afresh on each call rather than stored, so it turns null once reset() clears the
    // dictionary. It is also null if the entry is not a cButton.
    auto it = objectsDictionary.find("buttonLeft");
    return it == objectsDictionary.end() ? nullptr : dynamic_cast<cButton*>(it->second.get());
}

cTextField* WLevelInfo::bodyText() {
    auto it = objectsDictionary.find("widgetNotifInfo");
    return it == objectsDictionary.end() ? nullptr : dynamic_cast<cTextField*>(it->second.get());
}

namespace {

// A pooled piece shown under a name of its own; kill() gives it its pool name back.
template <typename T>
std::shared_ptr<T> named(std::shared_ptr<T> o, const std::string& name,
                         std::vector<std::pair<std::shared_ptr<rt::DisplayObject>, std::string>>& renamed) {
    // The old name must be recorded before it is overwritten. Name a piece once per opening: a
    // second call would record the first temporary name, and kill(), going through the list in
    // order, would leave the piece with that one.
    renamed.emplace_back(o, o->name());
    o->setName(name);
    return o;
}

// Borrows a pooled image and centres it on x, y. It needs a window manager, which show() checks
// before anything is borrowed.
std::shared_ptr<cImage> borrowImage(const rt::TexturePtr& texture, float x, float y) {
    WindowManager* wm = windows();
    auto img = wm->imagePool->borrowObject();
    // A missing picture becomes the empty texture, so the caller still gets a piece it can place,
    // name and give back.
    img->setTexture(texture ? texture : rt::Texture::empty());
    // The image may still have the size of its last use, so it is fitted to the new texture before
    // it is placed.
    img->readjustSize();
    centre(*img, texture);
    img->setPosition(x, y);
    img->setTouchable(false);
    return img;
}

void closeButtonEnabled(bool on) {
    auto it = WLevelInfo::objectsDictionary.find("closeButton");
    if (it == WLevelInfo::objectsDictionary.end()) return;
    if (auto* b = dynamic_cast<cButton*>(it->second.get())) b->setEnabled(on);
}

}  // namespace

// Shuts both ways in: bolehKlik stops handleButton(), and the close button is disabled, so a
// started flight or unlocking is not interrupted from this window.
void WLevelInfo::setBusy(bool busy) {
    bolehKlik = !busy;
    closeButtonEnabled(!busy);
}

void WLevelInfo::showInfoText(int percent) {
    // Kept even when there is no text field, because stateJson() reports it.
    s_percent = percent;
    if (!infoText) return;
    const std::string pad(12, ' ');
    const std::string value = "<font color=\"#6F4E37\">";
    const int best = at(TPlayerData::state().sceneBestScore, currentSceneID);
    // Four lines: a label, its value indented by the pad, then the same again for mastery. The
    // field parses markup, so the translated labels and the score are escaped and just the tags
    // written here take effect.
    infoText->setText(rt::RichText::escape(loc("best_score")) + " <br>" + pad + value +
                      rt::RichText::escape(TGlobalClass::addCommas(best)) + "</font><br>" +
                      rt::RichText::escape(loc("Mastery")) + "<br>" + pad + value + std::to_string(percent) +
                      "%</font>");
}

// --- opening ---

void WLevelInfo::show(const WindowData* data) {
    WindowManager* wm = windows();
    Global* g = global();
    if (!wm || !g) return;
    // Callbacks left from an earlier opening now carry an old number and drop out.
    ++s_opening;
    starAr.clear();
    starHolder.clear();
    s_items.clear();
    s_renamed.clear();
    s_modeCode.clear();
    s_percent = 0;
    // Without data scene 0 opens. An id past the end becomes the last scene and a negative one
    // becomes 0, which keeps currentSceneID below totalScenes for the list writes in
    // unlockScene().
    currentSceneID = std::clamp(data ? data->getInt("sceneID") : 0, 0, TGlobalClass::totalScenes - 1);
    const int s = currentSceneID;
    // The thresholds setStarDisplay() measures the current score against.
    masteryScore = SceneModeRules::masteryThresholds(s);
    Map& map = levelMap();
    // Points into the map's own scene table, which the window does not own; reset() clears the
    // pointer.
    _xml = &map.sceneInfo();
    itemAtlas = g->assetManager ? g->assetManager->getTextureAtlas("items") : nullptr;

    // The shared layout has to come first: the pieces below are added to its container, and the
    // title, body and Play button are found in its dictionary.
    wm->showBigWindow(loc("latar_" + std::to_string(s)), loc("you_can_find"), ButtonID::PLAY_BUTTON, "", "", true);
    if (!container) return;
    rt::Container& c = *container;
    auto dict = [](const char* key) -> rt::DisplayObject* {
        auto it = objectsDictionary.find(key);
        return it == objectsDictionary.end() ? nullptr : it->second.get();
    };

    // The ribbon lies just above the background.
    auto ribbonTex = windowTexture("title_widget");
    auto ribbon = borrowImage(ribbonTex, 512, 50);
    ribbon->setScale(0.85f);
    // With no background the index is -1, so the ribbon goes in at 0, the very bottom.
    const int bgIndex = dict("widgetBG") ? c.getChildIndex(dict("widgetBG")) : -1;
    c.addChildAt(ribbon, bgIndex + 1);

    // kill() removes this texture from the asset manager under the same name, so the two
    // expressions must stay alike.
    auto pictureTex = g->assetManager ? g->assetManager->getTexture(Map::latarAr[s] + "_BG") : nullptr;
    s_picture = named(borrowImage(pictureTex, kPictureX, kPictureY), "scenePicture", s_renamed);
    s_picture->setScale(0.35f);
    c.addChild(s_picture);
    // Added after the picture, so the frame covers its edges.
    auto frame = borrowImage(windowTexture("scene_BG"), kPictureX, kPictureY);
    c.addChild(frame);
    auto infoTex = windowTexture("info_BG");
    auto panel = borrowImage(infoTex, kInfoX, kInfoY);
    c.addChild(panel);
    // Stand-by sizes keep the text layout usable when the panel texture is missing.
    const float panelW = infoTex ? infoTex->width() : 220, panelH = infoTex ? infoTex->height() : 160;

    infoText = named(wm->textPool->borrowObject(), "infoText", s_renamed);
    infoText->setBoxSize(panelW - 25, panelH - 30);
    infoText->setHAlign(rt::HAlign::Left);
    infoText->setVAlign(rt::VAlign::Top);
    infoText->setFontName("chelsea");
    infoText->setFontSize(26);
    infoText->setColor(0x000000);
    // The field comes from a shared pool, so kill() switches the markup off again before it is
    // reused.
    infoText->setHtmlText(true);
    infoText->setWordWrap(false);
    // Unlike the centred images, this field is placed by its top left corner. With the stand-by
    // panel of 220 by 160 that is x 352 - 110 + 15 = 257 and y 207 - 80 + 15 = 142.
    infoText->setPivot(0, 0);
    // The four lines start a little inside the panel's top left corner.
    infoText->setPosition(kInfoX - panelW / 2 + 15, kInfoY - panelH / 2 + 15);
    infoText->setTouchable(false);
    c.addChild(infoText);
    // Shows 0 percent for now; setStarDisplay() writes the real figure at the end if the scene has
    // a score.
    showInfoText(0);

    auto slotTex = windowTexture("gray_star");
    // setStarDisplay() refuses to run unless it finds exactly these five slots.
    for (int k = 0; k < 5; ++k) {
        auto slot = named(borrowImage(slotTex, kStarX + SceneModeRules::kSlotSpacing * k, kStarY),
                          "starHolder_" + std::to_string(k), s_renamed);
        c.addChild(slot);
        starHolder.push_back(slot);
    }
    auto itemsPanel = borrowImage(windowTexture("found_BG"), kItemsX, kItemsY);
    c.addChild(itemsPanel);

    // The map's energy bar, just above the ribbon.
    if (auto bar = map.energyManager()) {
        // A tween still moving the bar would carry it off again after it is placed here.
        if (auto* tw = engine()) tw->killTweensOf(bar);
        // This is the map's one bar, lent to the window; kill() hands it back.
        bar->removeFromParent(false);
        c.addChildAt(bar, c.getChildIndex(ribbon.get()) + 1);
        bar->setPosition(kBarX, kBarY);
    }

    if (auto* body = bodyText()) {
        body->setBoxSize(body->boxWidth(), 150);
        body->setFontSize(25);
        // Its first line stands clear of the items panel drawn over its lower part.
        body->setPosition(512, 355);
        // Directly above the info panel in drawing order, and so still beneath the items panel
        // added later.
        c.setChildIndex(body, c.getChildIndex(panel.get()) + 1);
    }
    if (auto* playBtn = playButton()) {
        // The lookup gives a raw pointer, while s_renamed has to hold a shared one.
        auto self = std::static_pointer_cast<cButton>(playBtn->shared_from_this());
        named(self, "buttonLeft", s_renamed);
        playBtn->setText("");
        // If the map has no such texture, the button keeps the look the shared window gave it.
        if (auto t = mapTexture("playBtn")) {
            playBtn->setTexture(t, true);
            centre(*playBtn, t);
        }
        playBtn->setPosition(kPlayX, kPlayY);
        playBtn->idx = ButtonID::PLAY_BUTTON;
    }

    // A scene missing from the saved list counts as locked.
    const bool unlocked = at(TPlayerData::state().sceneUnlocked, s);
    if (!unlocked) {
        showLock();
    } else {
        // Set before the badge is added, since addModeBadge() picks its texture from s_modeCode. A
        // locked scene leaves the code empty until unlockScene().
        s_modeCode = SceneModeRules::playableCode(getModeCode());
        addModeBadge(1);
        addItems(1);
        TGlobalClass::setGameMode(s_modeCode);
        s_phase = Phase::Open;
    }

    // The star particles of the Play flight.
    if ((playPS = Map::makeStarEmitter())) {
        playPS->setName("playPS");
        c.addChild(playPS);
        // The clock drives the emitter; kill() takes it off the clock before disposing of it.
        if (auto* clock = rt::AnimationClock::find()) clock->add(playPS);
    }
    // The title lies just above the picture frame.
    if (auto* title = dynamic_cast<cTextField*>(dict("widgetNotifMenu"))) {
        title->setFontSize(34);
        title->setPosition(kInfoX, kInfoY - 90);
        c.setChildIndex(title, c.getChildIndex(frame.get()) + 1);
    }

    TGlobalClass::setHOEnergyCost();
    // Presses are let in once the pieces stand and the phase is known.
    setBusy(false);
    // A scene without a current score keeps its five grey slots and 0 percent.
    if (at(TPlayerData::state().sceneCurrentScore, s) > 0) setStarDisplay();
}

// The locked form of the window: Play is greyed under a chain and a lock, and the items panel
// holds either the key button or the list of requirements. It ends in phase Unlockable or
// OutOfReach.
void WLevelInfo::showLock() {
    WindowManager* wm = windows();
    rt::Container& c = *container;
    if (auto* playBtn = playButton()) {
        // The tint and the lost touch are both undone in unlockScene().
        playBtn->setColor(0x808080);
        playBtn->setTouchable(false);
    }
    auto chainTex = mapTexture("chain");
    // The chain is added before the lock, so the lock lies on top.
    chainImg = named(borrowImage(chainTex, 512, kPlayY), "chainImg", s_renamed);
    c.addChild(chainImg);
    auto lockTex = mapTexture("locked");
    lockImg = named(borrowImage(lockTex, 512, kPlayY), "lockImg", s_renamed);
    c.addChild(lockImg);

    // The same map rule that marks scenes decides here from the player's profile and the scene
    // table, so the window makes no judgement of its own.
    const auto mark = LevelMapRules::markOf(currentSceneID, LevelMapRules::currentProfile(), *_xml);
    const auto& row = _xml->row(currentSceneID);
    const auto& p = TPlayerData::state();
    if (mark.canUnlock) {
        claimKey = named(wm->blueButtonPool->borrowObject(), "claimKey", s_renamed);
        // This code leads a press to the USE_BUTTON branch of handleButton().
        claimKey->idx = ButtonID::USE_BUTTON;
        claimKey->setText(loc("use_key"));
        claimKey->mBackground->readjustSize();
        // Measured after the background has been readjusted, otherwise the pivot would come from
        // an old size.
        claimKey->setPivot(claimKey->mBackground->width() / 2, claimKey->mBackground->height() / 2);
        // Button and key share the row: the button at x 552, the key at x 452.
        claimKey->setPosition(kItemsX + 40, kItemsY);
        c.addChild(claimKey);
        keyImg = named(borrowImage(mapTexture("key"), kItemsX - 60, kItemsY), "keyImg", s_renamed);
        c.addChild(keyImg);
        if (auto* body = bodyText()) body->setText(loc("unlocked_key"));
        s_phase = Phase::Unlockable;
    } else {
        auto panel = windowTexture("found_BG");
        // With the stand-by size of 500 by 110 the box below is 490 by 100 and its pivot 245, 50.
        const float w = panel ? panel->width() : 500, h = panel ? panel->height() : 110;
        s_requirement = named(wm->textPool->borrowObject(), "requirementText", s_renamed);
        s_requirement->setBoxSize(w - 10, h - 10);
        s_requirement->setFontSize(26);
        s_requirement->setHAlign(rt::HAlign::Left);
        s_requirement->setAutoScale(true);
        s_requirement->setPivot((w - 10) / 2, (h - 10) / 2);
        s_requirement->setPosition(512, 392);
        s_requirement->setTouchable(false);
        // One line for stars and one for player level, each with the needed figure first and the
        // player's own in brackets.
        s_requirement->setText("- " + loc("Achieve") + " " + std::to_string(row.Unlock_Star) + " " +
                               loc("mastery_star") + "(" + loc("current_star") + std::to_string(p.totalStarGained) +
                               ")\n" + "- Player Level " + std::to_string(row.Player_Level) + ". (" +
                               loc("current_level") + std::to_string(p.playerLevel) + ")");
        c.addChild(s_requirement);
        if (auto* body = bodyText()) body->setText(loc("requirement"));
        s_phase = Phase::OutOfReach;
    }
}

// Adds the badge and its backing at the given alpha: 1 when the scene opens unlocked, 0 when
// unlockScene() will fade them in. s_modeCode must be set already.
void WLevelInfo::addModeBadge(float alpha) {
    rt::Container& c = *container;
    const std::string texture = getModeTexture(s_modeCode);
    s_modeBG = named(borrowImage(mapTexture("mode_bg"), kModeX, kModeY), "modeBG", s_renamed);
    s_modeBG->setAlpha(alpha);
    c.addChild(s_modeBG);
    s_modeBadge = named(borrowImage(mapTexture(texture), kModeX + 2, kModeY + 7), "modeBadge", s_renamed);
    s_modeBadge->setAlpha(alpha);
    c.addChild(s_modeBadge);
}

void WLevelInfo::addItems(float alpha) {
    rt::Container& c = *container;
    const auto names = dropPictures(_xml->row(currentSceneID).Item_Drop);
    // The panel has room for six, so further names in the row are not drawn.
    for (std::size_t k = 0; k < names.size() && k < 6; ++k) {
        auto tex = itemAtlas ? itemAtlas->getTexture(names[k]) : nullptr;
        // Centres run from x 345 in steps of 65, the sixth at 670. A name without a picture still
        // takes its place, so the others do not shift.
        auto img = named(borrowImage(tex, 345 + 65.0f * static_cast<float>(k), kItemsY), "item_" + std::to_string(k),
                         s_renamed);
        // Shrinks by the longer side and never enlarges: 112 by 80 gets 56 / 112 = 0.5, while 40
        // by 30 stays at 1.
        if (tex) img->setScale(std::min(1.0f, kItemSize / std::max(tex->width(), tex->height())));
        img->setAlpha(alpha);
        c.addChild(img);
        s_items.push_back(img);
    }
}

// --- stars ---

void WLevelInfo::setStarDisplay() {
    WindowManager* wm = windows();
    // The slots give the stars their positions, so without the full five there is nothing to align
    // to.
    if (!wm || !container || starHolder.size() != 5) return;
    const int score = at(TPlayerData::state().sceneCurrentScore, currentSceneID);
    // Turns the score into whole stars, the visible width of the next one and the mastery percent.
    const auto d = SceneModeRules::starDisplay(score, masteryScore);
    rt::Container& c = *container;
    auto goldTex = windowTexture("gold_star");
    auto makeStar = [&](const std::string& name) {
        // Stars are borrowed buttons rather than images because the shimmer and the base scale
        // used by tweenStars() belong to cButton.
        auto star = named(wm->buttonPool->borrowObject(), name, s_renamed);
        star->setText("");
        if (goldTex) {
            star->setTexture(goldTex, true);
            centre(*star, goldTex);
        }
        star->setTouchable(false);
        star->initShimmer();
        return star;
    };

    // Holds the partly earned star and serves as its clipping window. Its origin is the centre of
    // the first slot, so positions inside count from there.
    starContainer = rt::Container::create();
    starContainer->setName("starContainer");
    starContainer->setPosition(starHolder[0]->x(), starHolder[0]->y());
    starContainer->setTouchable(false);
    // Whole stars go straight into the window and into starAr, the list that shimmers and pulses.
    for (int k = 0; k < d.full; ++k) {
        auto star = makeStar("starAr_" + std::to_string(k));
        star->setPosition(starHolder[k]->x(), starHolder[k]->y());
        c.addChild(star);
        starAr.push_back(star);
    }
    c.addChild(starContainer);
    // The next star sits in the slot after the whole ones: with two earned it stands at two
    // spacings, the third slot. With five there is none and the container stays empty.
    if (d.full < 5) {
        auto part = makeStar("starPart");
        part->setPosition(SceneModeRules::kSlotSpacing * d.full, 0);
        starContainer->addChild(part);
        const float slotW = starHolder[0]->width(), slotH = starHolder[0]->height();
        // The clip starts at the left edge of the first slot and is clipWidth wide, so that width
        // is measured across the whole row and not from the partial star. It reaches 5 beyond the
        // slot above and below.
        starContainer->setClipRect(
            rt::Rect{-slotW / 2, -(slotH + 10) / 2, static_cast<float>(d.clipWidth), slotH + 10});
    }
    showInfoText(d.percent);

    // The call is filed under &starAr, the key kill() uses to cancel it.
    if (auto* tw = engine()) {
        const int opening = s_opening;
        tw->delayedCall(
            1,
            [opening] {
                // The window may have closed or opened for another scene while the call waited.
                if (opening != s_opening || !container) return;
                for (std::size_t k = 0; k < starAr.size(); ++k) {
                    starAr[k]->playShimmer(2, 0);
                    tweenStars(static_cast<int>(k));
                }
            },
            &starAr);
    }
}

// An endless pulse: up to 1.15, back to 1, then the method calls itself for the next round. It
// stops when the opening changes or kill() ends the star's tweens.
void WLevelInfo::tweenStars(int id) {
    auto* tw = engine();
    if (!tw || id < 0 || static_cast<std::size_t>(id) >= starAr.size()) return;
    cButton* star = starAr[static_cast<std::size_t>(id)].get();
    const int opening = s_opening;
    // Shared by both halves, which differ in target and easing alone.
    auto scaleTo = [star](float to) {
        return rt::TweenVars().prop([star] { return star->baseScale(); }, [star](float v) { star->setBaseScale(v); },
                                    to);
    };
    tw->to(starAr[static_cast<std::size_t>(id)], 1,
           scaleTo(1.15f).ease(rt::Ease::backOut).onComplete([id, opening, scaleTo] {
               // The list is checked again because it may have been emptied while the star was
               // growing.
               if (opening != s_opening || static_cast<std::size_t>(id) >= starAr.size()) return;
               rt::TweenEngine::current().to(starAr[static_cast<std::size_t>(id)], 1,
                                             scaleTo(1).ease(rt::Ease::cubicOut).onComplete([id, opening] {
                                                 if (opening == s_opening) tweenStars(id);
                                             }));
           }));
}

// --- mode ---

std::string WLevelInfo::getModeCode() {
    // Gathers the scene's saved progress for SceneModeRules. Lists too short for this scene give
    // 0, as for one not yet played. Callers pass the result through playableCode() before using
    // it.
    const auto& p = TPlayerData::state();
    SceneModeRules::Progress progress;
    progress.scene = currentSceneID;
    progress.score = at(p.sceneCurrentScore, currentSceneID);
    progress.stars = at(p.sceneCurrentStars, currentSceneID);
    progress.lastPlayedMode = at(p.lastPlayedMode, currentSceneID);
    progress.storyLevel = p.currentLevelArcade;
    return SceneModeRules::modeCode(progress);
}

std::string WLevelInfo::getModeTexture(std::string_view code) { return SceneModeRules::modeTexture(code); }

// --- buttons ---

void WLevelInfo::handleButton(const std::string& id) {
    // The gates come in order: bolehKlik, then the tutorial, which may hold back buttons other
    // than the one it is teaching, then the phase for Play and Use.
    Global* g = global();
    if (!g || !bolehKlik) return;
    if (g->tutorialManager && !g->tutorialManager->canClickThisButton(id)) return;
    if (id == ButtonID::CLOSE_BUTTON) {
        if (g->windowManager) g->windowManager->hideCurrentActiveWindow();
    } else if (id == ButtonID::PLAY_BUTTON) {
        // A locked scene also has its Play button untouchable; this test stops a press that
        // arrives some other way.
        if (s_phase != Phase::Open) return;
        if (g->tutorialManager) g->tutorialManager->triggerTutorial("play_game");
        play();
    } else if (id == ButtonID::USE_BUTTON) {
        if (s_phase != Phase::Unlockable) return;
        if (g->tutorialManager) g->tutorialManager->triggerTutorial("use_key");
        // Set before the animation starts, so a second press cannot start it twice.
        setBusy(true);
        if (claimKey) claimKey->setEnabled(false);
        animateUnlocking();
    }
}

void WLevelInfo::play() {
    Global* g = global();
    auto& p = TPlayerData::state();
    const int cost = TGlobalClass::state().energyCost;
    // Below story level 2 the scene starts at once, with no energy taken and no flight.
    if (p.currentLevelArcade < 2) {
        setBusy(true);
        s_phase = Phase::Starting;
        startPlay();
        return;
    }
    // Exactly enough energy will do: at cost 10, 10 goes on and 9 gets the offer. Neither busy nor
    // the phase has been set yet, so Play can be pressed again.
    if (p.energy < cost) {
        // The advertisement's offer, or the prompt when none is shown; Play stays available.
        WrapperClass::ShowAd(WrapperClass::HELPER_PLAYER_ENERGY);
        return;
    }
    // Busy goes up before the energy is taken, so repeated presses cannot pay twice.
    setBusy(true);
    s_phase = Phase::Starting;
    auto bar = levelMap().energyManager();
    // Charged once, through the bar if there is one, otherwise directly in the player data.
    if (bar)
        bar->decEnergy(cost);
    else
        p.energy -= cost;
    if (g && g->_soundAsset) g->_soundAsset->playSFX("title_animation");

    auto* tw = engine();
    if (!tw) {
        startPlay();
        return;
    }
    // Starts 20 right of and below the bar's position; without a bar that is 430, 40.
    const float fromX = (bar ? bar->x() : kBarX) + 20, fromY = (bar ? bar->y() : kBarY) + 20;
    const int opening = s_opening;
    auto done = [opening] {
        if (opening == s_opening) startPlay();
    };
    // Without an emitter the start still waits the same 1.25 as the flight.
    if (!playPS) {
        keep(tw->delayedCall(1.25, done, &playPS));
        return;
    }
    playPS->setEmitterPosition(fromX, fromY);
    playPS->start();
    rt::ParticleSystem* ps = playPS.get();
    // Moves the emission point, not the particle system itself, along a curve that ends on the
    // Play button. The scene is launched when it arrives.
    keep(tw->to(playPS, 1.25,
                rt::TweenVars()
                    .point(
                        [ps] {
                            return rt::Point{ps->emitterX(), ps->emitterY()};
                        },
                        [ps](rt::Point pt) { ps->setEmitterPosition(pt.x, pt.y); })
                    .bezierThrough({{400, 210}, {650, 270}, {kPlayX, kPlayY}})
                    .ease(rt::Ease::linear)
                    .onComplete(done)));
}

void WLevelInfo::startPlay() { HiddenObjectScreen::launch(HOPlay::story({}, currentSceneID)); }

// --- unlocking ---

void WLevelInfo::animateUnlocking() {
    // The order in tween time: the key flies from 0 to 1, the lock opens at 1, the chain fades
    // from 1.4 to 2.4, and unlockScene() runs at 2. Its finishing step comes at 2.2, while the
    // chain is still fading.
    auto* tw = engine();
    s_phase = Phase::Unlocking;
    const int opening = s_opening;
    if (!tw) {
        unlockScene();
        return;
    }
    if (keyImg) {
        cImage* key = keyImg.get();
        auto* play = playButton();
        // Aims 10 right of and 20 above the Play button's centre, which is 554, 510 at its usual
        // place.
        const float toX = (play ? play->x() : kPlayX) + 10, toY = (play ? play->y() : kPlayY) - 20;
        keep(tw->to(keyImg, 1,
                    rt::TweenVars()
                        .prop("rotation", key->rotation() + 2 * kPi)
                        .bezierThrough({{550, 370}, {toX, toY}})
                        .ease(rt::Ease::sineOut)
                        .onComplete([opening] {
                            if (opening != s_opening) return;
                            if (lockImg)
                                if (auto t = mapTexture("unlocked")) {
                                    lockImg->setTexture(t);
                                    lockImg->readjustSize();
                                    // The open lock may differ in size, so its middle is worked
                                    // out again.
                                    centre(*lockImg, t);
                                }
                            if (Global* g = global(); g && g->_soundAsset)
                                g->_soundAsset->playSFX("Unlock_new_location");
                        })));
    }
    if (chainImg) {
        // The update callback runs repeatedly during the fade; this flag, kept in the mutable
        // lambda, lets the hiding happen on the first run alone.
        bool first = true;
        keep(tw->to(chainImg, 1, rt::TweenVars().prop("alpha", 0).delay(1.4).onUpdate([opening, first]() mutable {
            if (!first || opening != s_opening) return;
            first = false;
            // Lock, key and button vanish together as the chain starts to fade. The body text goes
            // too, so that its wording can change unseen before it fades back in.
            for (rt::DisplayObject* o :
                 {static_cast<rt::DisplayObject*>(lockImg.get()), static_cast<rt::DisplayObject*>(keyImg.get()),
                  static_cast<rt::DisplayObject*>(bodyText()), static_cast<rt::DisplayObject*>(claimKey.get())})
                if (o) o->setAlpha(0);
            if (claimKey) claimKey->setVisible(false);
        })));
    }
    // Runs even if the key or chain is missing, so the unlocking does not depend on either
    // picture.
    keep(tw->delayedCall(
        2,
        [opening] {
            if (opening == s_opening) unlockScene();
        },
        &s_phase));
}

// Completes an unlock in two steps: the pieces a locked window lacked are added invisible, then
// finish() opens Play, records the scene and fades them in.
void WLevelInfo::unlockScene() {
    if (!container) return;
    // show() skipped this for a locked scene, so the mode is worked out here for the first time.
    s_modeCode = SceneModeRules::playableCode(getModeCode());
    addModeBadge(0);
    addItems(0);
    TGlobalClass::setGameMode(s_modeCode);
    // Reads the current static state, so it must run in the same opening; the delayed call checks
    // that, and without an engine it runs at once.
    auto finish = [] {
        if (!container) return;
        if (auto* body = bodyText()) body->setText(loc("you_can_find"));
        if (auto* play = playButton()) {
            play->setColor(0xFFFFFF);
            play->setTouchable(true);
        }
        setBusy(false);
        s_phase = Phase::Open;
        auto& unlocked = TPlayerData::state().sceneUnlocked;
        // A saved list may end before this scene. It grows to totalScenes with the new entries
        // locked, and currentSceneID is below that, so the write after it is in range.
        if (unlocked.size() <= static_cast<std::size_t>(currentSceneID))
            unlocked.resize(static_cast<std::size_t>(TGlobalClass::totalScenes), false);
        unlocked[static_cast<std::size_t>(currentSceneID)] = true;
        if (auto* tw = engine()) {
            const int opening = s_opening;
            if (auto* body = bodyText())
                tw->to(body->shared_from_this(), 1,
                       rt::TweenVars().prop("alpha", 1).ease(rt::Ease::sineOut).onComplete([opening] {
                           Global* g = global();
                           if (opening == s_opening && g && g->tutorialManager)
                               g->tutorialManager->triggerTutorial("lock_done");
                       }));
            // A copy, so the badge pieces can join the fade without entering s_items.
            std::vector<std::shared_ptr<cImage>> fading = s_items;
            fading.push_back(s_modeBG);
            fading.push_back(s_modeBadge);
            for (auto& o : fading)
                if (o) tw->to(o, 1, rt::TweenVars().prop("alpha", 1).ease(rt::Ease::sineOut));
        } else {
            // With no engine to fade them, the pieces are made visible directly; left alone they
            // would stay at alpha 0.
            if (auto* body = bodyText()) body->setAlpha(1);
            for (auto& o : s_items) o->setAlpha(1);
            if (s_modeBG) s_modeBG->setAlpha(1);
            if (s_modeBadge) s_modeBadge->setAlpha(1);
        }
        // Saved after the entry is set, so the stored list includes this scene.
        TPlayerData::saveVariable(&TPlayerData::State::sceneUnlocked);
    };
    const int opening = s_opening;
    if (auto* tw = engine())
        keep(tw->delayedCall(
            0.2,
            [opening, finish] {
                if (opening == s_opening) finish();
            },
            &s_phase));
    else
        finish();
    WrapperClass::LogEvent("scene unlocked " + _xml->row(currentSceneID).Scene);
}

// --- closing ---

void WLevelInfo::kill() {
    Global* g = global();
    // Comes first, so callbacks still waiting, including those that keep() spared, find a changed
    // number and do nothing.
    ++s_opening;
    // Only the window's own animations stop: a pickup in flight goes on.
    if (auto* tw = engine()) {
        tw->killDelayedCallsTo(&starAr);
        for (auto& star : starAr) tw->killTweensOf(star);
        for (auto* o :
             {static_cast<rt::DisplayObject*>(keyImg.get()), static_cast<rt::DisplayObject*>(chainImg.get()),
              static_cast<rt::DisplayObject*>(s_modeBG.get()), static_cast<rt::DisplayObject*>(s_modeBadge.get())})
            if (o) tw->killTweensOf(o);
        for (auto& o : s_items) tw->killTweensOf(o);
    }
    // The scene picture is loaded per opening and released here under the name show() built.
    if (g && g->assetManager)
        g->assetManager->removeTexture(Map::latarAr[static_cast<std::size_t>(currentSceneID)] + "_BG");

    Map& map = levelMap();
    // The bar goes back and the scene marks are refreshed only if the map is ready.
    if (map.ready) {
        if (auto bar = map.energyManager(); bar && g && g->_gameS) {
            bar->removeFromParent(false);
            g->_gameS->addChild(bar);
            bar->setPosition(510, 5);
        }
        map.updateScene();
    }

    if (playPS) {
        // Off the clock before it is disposed, so the clock does not step a dead emitter.
        if (auto* clock = rt::AnimationClock::find()) clock->remove(playPS.get());
        playPS->dispose();
    }
    WindowManager* wm = windows();
    // The partial star is a pooled button inside a container of this window's own, so it is taken
    // out and returned by hand before that container goes.
    if (starContainer) {
        for (const auto& child : starContainer->children()) {
            child->removeFromParent(false);
            if (wm && wm->buttonPool) {
                auto it = std::find_if(s_renamed.begin(), s_renamed.end(), [&](auto& r) { return r.first == child; });
                // The pool name is restored before the return; a star the pool will not take is
                // disposed of.
                if (it != s_renamed.end()) child->setName(it->second);
                if (!wm->buttonPool->returnObject(child)) child->dispose();
            }
        }
        starContainer->removeFromParent(true);
    }
    // Pooled pieces go back as they came: pool name, window look.
    auto blue = windowTexture("blue_button");
    for (auto& [o, poolName] : s_renamed) o->setName(poolName);
    for (auto& [o, poolName] : s_renamed) {
        // The gold star or Play texture is replaced by the blue one on buttons recorded as
        // "buttonPool"; buttons from other pools keep their look.
        if (auto* b = dynamic_cast<cButton*>(o.get()); b && blue && poolName == "buttonPool") b->setTexture(blue, true);
        if (auto* t = dynamic_cast<cTextField*>(o.get())) {
            t->setHtmlText(false);
            t->setPivot(0, 0);
        }
        // Undoes the setting borrowImage() made on these images.
        if (auto* i = dynamic_cast<cImage*>(o.get())) i->setTouchable(true);
    }
    if (infoText) infoText->setHtmlText(false);
    // Last of the window's steps, since the work above still needs s_renamed, the star container
    // and the other pointers.
    reset();
    map.bolehKlik = true;
}

// Just lets go of references and returns to phase Closed. It gives nothing back to the pools and
// stops no tween, so kill() does both first. The scene id, thresholds and percent keep their last
// values.
void WLevelInfo::reset() {
    container.reset();
    objectsDictionary.clear();
    _xml = nullptr;
    itemAtlas.reset();
    starHolder.clear();
    starAr.clear();
    starContainer.reset();
    infoText.reset();
    playPS.reset();
    keyImg.reset();
    chainImg.reset();
    lockImg.reset();
    claimKey.reset();
    s_picture.reset();
    s_modeBG.reset();
    s_modeBadge.reset();
    s_items.clear();
    s_requirement.reset();
    s_renamed.clear();
    s_modeCode.clear();
    s_phase = Phase::Closed;
    bolehKlik = false;
}

rt::Json WLevelInfo::stateJson() {
    rt::Json j = rt::Json::object();
    // Indexed by the numeric value of Phase, so the names must stay in the order of that enum.
    static constexpr const char* kPhase[] = {"closed", "outOfReach", "unlockable", "unlocking", "open", "starting"};
    j.set("phase", kPhase[static_cast<int>(s_phase)]);
    // A closed window reports its phase alone, as the remaining values would be left over from the
    // last opening.
    if (s_phase == Phase::Closed) return j;
    j.set("currentSceneID", currentSceneID);
    j.set("modeCode", s_modeCode);
    j.set("modeTexture", s_modeCode.empty() ? std::string() : getModeTexture(s_modeCode));
    j.set("bolehKlik", bolehKlik);
    // Whole stars; a partly earned one is not counted.
    j.set("stars", static_cast<int>(starAr.size()));
    j.set("percent", s_percent);
    rt::Json thresholds = rt::Json::array();
    for (int t : masteryScore) thresholds.push(t);
    j.set("masteryScore", thresholds);
    j.set("energyCost", TGlobalClass::state().energyCost);
    j.set("HOGameMode", TGlobalClass::state().HOGameMode);
    j.set("HOSearchMode", TGlobalClass::state().HOSearchMode);
    rt::Json items = rt::Json::array();
    // Read from the scene's row rather than from s_items, so a locked scene lists its drops too,
    // as do names beyond the six drawn.
    for (const auto& name : dropPictures(_xml ? _xml->row(currentSceneID).Item_Drop : std::string())) items.push(name);
    j.set("items", items);
    return j;
}

}  // namespace game::windows::LevelSelectScreen
