/*
 * Pays and stages the level-up reward: the show step grants the row, lets the window manager build
 * an ordinary small window, then moves its widgets into clipped containers and adds its own
 * pictures around them. A timeline of delayed calls then starts the tweens that open the letter,
 * spell the title and bring in the buttons. The steps share the static pieces of the class and
 * look up the window's widgets by key, so each one checks that its piece still exists. Closing
 * stops the timers, lets the experience bar go on, hands the borrowed widgets back and drops the
 * rest.
 */
#include "game/windows/DecorScreen/WLevelUp.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/BarScreen.h"
#include "game/managers/ExperienceManager.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/DecorScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/DecorScreen/LevelReward.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Json.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <cmath>
#include <numbers>

namespace game::windows::DecorScreen {

// Cleared at the start of show and left alone by kill and reset here, so stateJson can still
// report the last level and body after closing.
WLevelUp::Shown WLevelUp::shown;

namespace {

// The key of this window's delayed calls: closing stops them and no other.
const char kDelayKey = 0;

// Rotations are set in radians; 10 degrees times this is about 0.175.
constexpr float kDeg = std::numbers::pi_v<float> / 180;
constexpr float kButtonY = 550;
// Middle line of the letter. The closed clip, the swords and the badge are all placed from it, so
// they move together when it changes.
constexpr float kLetterMidY = 300;

rt::TweenEngine* engine() { return rt::TweenEngine::find(); }

// Null when the globals, the window manager or its atlas are not there; image() accepts that and
// draws an empty texture instead.
rt::TexturePtr windowTexture(const char* name) {
    auto* g = Global::find();
    auto atlas = g && g->windowManager ? g->windowManager->windowAtlas : nullptr;
    return atlas ? atlas->getTexture(name) : nullptr;
}

rt::TexturePtr screenTexture(const char* name) {
    auto* g = Global::find();
    return g && g->assetManager ? g->assetManager->getTexture(name) : nullptr;
}

// Centres the pivot, so x and y mean the middle of the picture. With no texture the pivot is left
// as created. Touch is off so that these decorations do not take presses meant for the buttons.
std::shared_ptr<cImage> image(const rt::TexturePtr& tex, const std::string& name, float x, float y) {
    auto img = cImage::create(tex ? tex : TGlobalClass::EMPTY_TEXTURE());
    img->setName(name);
    if (tex) img->setPivot(tex->width() / 2, tex->height() / 2);
    img->setPosition(x, y);
    img->setTouchable(false);
    return img;
}

// Gives null when the asset manager, the XML or a valid configuration is missing. The window then
// runs without that effect, which is why the users of psCongrats and psFire test them first.
std::shared_ptr<rt::ParticleSystem> emitter(const char* config, const char* texture) {
    auto* g = Global::find();
    if (!g || !g->assetManager) return nullptr;
    auto doc = g->assetManager->getXml(config);
    auto cfg = doc ? rt::ParticleConfig::parse(doc->root()) : std::nullopt;
    if (!cfg) return nullptr;
    auto ps = rt::ParticleSystem::create(*cfg, g->assetManager->getTexture(texture));
    ps->setName(config);
    ps->setTouchable(false);
    return ps;
}

// Uses find and not operator[], which would insert an empty entry for a missing key. The pointer
// is borrowed: the dictionary keeps the ownership.
rt::DisplayObject* widget(const char* key) {
    auto it = WLevelUp::objectsDictionary.find(key);
    return it == WLevelUp::objectsDictionary.end() ? nullptr : it->second.get();
}
template <typename T>
T* widgetAs(const char* key) {
    return dynamic_cast<T*>(widget(key));
}

bool onThrone() { return Screens::currentSceneID == ScreenId::DECORSCREEN_ID; }

// Any scene other than the throne room is treated as the map, so the window may be opened from
// these two screens.
void refreshCounters() {
    if (onThrone())
        Screens::getInstance().get<game::DecorScreen>().updateText();
    else
        Screens::getInstance().get<game::LevelSelectScreen>().updateText();
}

// The clip window of a container as a tweenable field.
std::pair<std::function<float()>, std::function<void(float)>> clipField(rt::Container* clip, float rt::Rect::*field) {
    // Both functions hold the bare pointer, so the container must outlive the tween that uses
    // them. Without a clip the getter starts from 0.
    return {[clip, field] { return clip->clipRect() ? (*clip->clipRect()).*field : 0.0f; },
            [clip, field](float v) {
                // Reads the whole rectangle again and changes one field, so the tweens of y and
                // height can run on the same clip at once without undoing each other.
                rt::Rect r = clip->clipRect().value_or(rt::Rect{});
                r.*field = v;
                clip->setClipRect(r);
            }};
}

// Acts on direct children of the window only; a widget that was moved into one of the clip
// containers, or is missing, is left where it is.
void bringToFront(rt::DisplayObject* o) {
    if (o && WLevelUp::container && o->parent() == WLevelUp::container.get())
        WLevelUp::container->setChildIndex(o, WLevelUp::container->numChildren() - 1);
}

// --- the timeline's steps ---

void openScroll() {
    auto* tw = engine();
    if (!tw || !WLevelUp::scrollMask) return;
    // The rolls part from 280 and 350 to 65 and 530 while the clip grows from 255..345 to
    // -30..570, so the letter seems to unroll between them.
    tw->to(WLevelUp::leftScroll, 0.5, rt::TweenVars().prop("y", 65).ease(rt::Ease::sineOut));
    tw->to(WLevelUp::rightScroll, 0.5, rt::TweenVars().prop("y", 530).ease(rt::Ease::sineOut));
    rt::Container* clip = WLevelUp::scrollMask.get();
    auto [getY, setY] = clipField(clip, &rt::Rect::y);
    tw->to(WLevelUp::scrollMask, 0.5, rt::TweenVars().prop(getY, setY, -30).ease(rt::Ease::sineOut));
    auto [getH, setH] = clipField(clip, &rt::Rect::height);
    // Held weakly, so a letter closed before the 0.8 s are over leaves nothing for the callback to
    // touch.
    std::weak_ptr<cButton> badge = WLevelUp::badge;
    // Tweens of the clip keep it alive and end with it at kill.
    tw->to(WLevelUp::scrollMask, 0.8,
           rt::TweenVars().prop(getH, setH, 600).ease(rt::Ease::sineOut).overlap(true).onComplete([badge] {
               if (auto b = badge.lock(); b && !b->disposed()) b->initShimmer();
           }));
}

void spreadTrumpet() {
    auto* tw = engine();
    if (!tw) return;
    // Trumpet i on the left pairs with i + 4 on the right, at mirrored angles. Pair 0 turns from
    // 110 degrees to 10 in 1 s; pair 3 goes past upright to 65 degrees on the other side in 0.4 s.
    // The smaller trumpets behind thus arrive first and the fan opens outwards.
    for (int i = 0; i < 4; ++i) {
        auto& left = WLevelUp::trumpets[static_cast<std::size_t>(i)];
        auto& right = WLevelUp::trumpets[static_cast<std::size_t>(i + 4)];
        const double seconds = 1 - 0.2 * i;
        for (auto* t : {&left, &right})
            if (*t) (*t)->setVisible(true);
        if (left)
            tw->to(left, seconds,
                   rt::TweenVars().prop("rotation", static_cast<float>(10 - 25 * i) * kDeg).ease(rt::Ease::linear));
        if (right)
            tw->to(right, seconds,
                   rt::TweenVars().prop("rotation", static_cast<float>(25 * i - 10) * kDeg).ease(rt::Ease::linear));
    }
}

// One full turn every 5 s for as long as the window lives; the alpha dips to 0.2 on one
// turn and comes back on the next.
void playLight(bool dim) {
    auto* tw = engine();
    auto light = WLevelUp::light;
    if (!tw || !light) return;
    // Measured from the present rotation, so each turn starts where the last one ended and no jump
    // shows between them.
    const float turn = light->rotation() + 2 * std::numbers::pi_v<float>;
    tw->to(light, 5,
           rt::TweenVars()
               .prop("rotation", turn)
               .prop("alpha", dim ? 0.2f : 1.0f)
               .ease(rt::Ease::linear)
               .onComplete([dim] {
                   // The chain feeds itself, so it ends only when the tween is killed or the light
                   // is gone.
                   if (WLevelUp::light) playLight(!dim);
               }));
}

void showChar(std::size_t index) {
    auto* title = widgetAs<cTextField>("widgetNotifMenu");
    auto* tw = engine();
    const std::string word = LanguageClass::Loc("Level Up");
    // The length test also covers an empty translation, where even index 0 is out of range.
    if (!title || !tw || index >= word.size()) return;
    title->setText(word.substr(0, index + 1));
    // The title shrinks to half and pops back with every letter. The pop takes 0.1 s and the next
    // letter comes after 0.25 s, so one is over before the other begins.
    title->setScale(0.5f);
    tw->to(WLevelUp::objectsDictionary["widgetNotifMenu"], 0.1,
           rt::TweenVars().prop("scale", 1).ease(rt::Ease::expoIn));
    // Each letter schedules the next. Eight characters need seven waits, so such a title is
    // complete 1.75 s after the first letter.
    if (index + 1 < word.size())
        tw->delayedCall(
            0.25, [index] { showChar(index + 1); }, &kDelayKey);
}

void growButtons() {
    auto* tw = engine();
    if (!tw) return;
    for (const char* key : {"buttonLeft", "buttonRight"})
        if (auto* b = widgetAs<cButton>(key)) {
            // The static cast is sound because widgetAs has just proved the type with a dynamic
            // cast. The base scale grows from the 0 that show gave it.
            auto keep = std::static_pointer_cast<cButton>(WLevelUp::objectsDictionary[key]);
            cButton* raw = b;
            tw->to(keep, 0.8,
                   rt::TweenVars()
                       .prop([raw] { return raw->baseScale(); }, [raw](float s) { raw->setBaseScale(s); }, 1)
                       .ease(rt::Ease::expoIn));
        }
}

// Sends the star emitter along a curve over the letter and ends it on the OK button. The delays
// below count from this call, which comes 2 s after opening.
void playParticle() {
    auto* tw = engine();
    auto ps = WLevelUp::psFire;
    if (!tw || !ps) return;
    ps->setEmitterPosition(512, 50);
    ps->start();
    auto* ok = widget("buttonLeft");
    // The flight ends where OK really stands, since its x depends on whether there is a share
    // button; without the button the middle of the row serves.
    const rt::Point end = ok ? rt::Point{ok->x(), ok->y()} : rt::Point{512, kButtonY};
    rt::ParticleSystem* raw = ps.get();
    tw->to(ps, 2.8,
           rt::TweenVars()
               .bezierThrough({{300, 110}, {790, 250}, {300, 380}, end})
               .point(
                   [raw] {
                       return rt::Point{raw->emitterX(), raw->emitterY()};
                   },
                   [raw](rt::Point p) { raw->setEmitterPosition(p.x, p.y); })
               .ease(rt::Ease::linear));
    // Behind the letter, then in front of the lower roll, then it rests and the buttons grow.
    tw->delayedCall(
        1.35,
        [] {
            // The stars come from higher in the child list, so taking the letter's index pushes
            // the letter up by one. With the letter at 9 the stars get 9 and the letter 10, which
            // puts them just behind it.
            if (WLevelUp::container && WLevelUp::psFire && WLevelUp::scrollMask)
                WLevelUp::container->setChildIndex(WLevelUp::psFire.get(),
                                                   WLevelUp::container->getChildIndex(WLevelUp::scrollMask.get()));
        },
        &kDelayKey);
    tw->delayedCall(
        2.5,
        [] {
            // Now the stars come from below the roll. Taking them out lets the roll slide from 13
            // to 12, and they go in at 13, in front of it. The same kind of call therefore has the
            // opposite effect, and the order of these two moves matters.
            if (WLevelUp::container && WLevelUp::psFire && WLevelUp::rightScroll)
                WLevelUp::container->setChildIndex(WLevelUp::psFire.get(),
                                                   WLevelUp::container->getChildIndex(WLevelUp::rightScroll.get()));
        },
        &kDelayKey);
    // The delay equals the length of the flight above, so change both together. The buttons begin
    // to grow 4.8 s after opening.
    tw->delayedCall(
        2.8,
        [] {
            if (WLevelUp::psFire) WLevelUp::psFire->stop();
            growButtons();
        },
        &kDelayKey);
}

// Swaps the old level for the new one while the number is invisible: 0.8 s to fade out, then the
// text changes, then 1 s to fade in.
void countBadge() {
    auto* tw = engine();
    auto badge = WLevelUp::badge;
    if (!tw || !badge) return;
    // Needs the initShimmer call that openScroll makes when the clip is fully open, about 1.3 s
    // in; this step runs at 2.5 s.
    badge->playShimmer();
    auto field = badge->mTextField;
    if (!field) return;
    std::weak_ptr<cButton> weak = badge;
    tw->to(field, 0.8, rt::TweenVars().prop("alpha", 0).onComplete([weak] {
        auto b = weak.lock();
        if (!b || b->disposed() || !b->mTextField) return;
        b->setText(std::to_string(WLevelUp::shown.level));
        if (auto* e = engine()) e->to(b->mTextField, 1, rt::TweenVars().prop("alpha", 1));
    }));
}

void showText() {
    auto* tw = engine();
    if (!tw || !WLevelUp::maskContainer) return;
    auto [getY, setY] = clipField(WLevelUp::maskContainer.get(), &rt::Rect::y);
    // Show places the clip 250 above the top of the text, with a height of 350, so at first it
    // reaches 100 into the text. Moving it down by 250 puts its upper edge on the text's top and
    // uncovers the remaining lines from above.
    const float to = getY() + 250;
    tw->to(WLevelUp::maskContainer, 1.8, rt::TweenVars().prop(getY, setY, to).ease(rt::Ease::linear));
    tw->delayedCall(
        0.2,
        [] {
            // The test for the widget comes before operator[], which would otherwise add an empty
            // entry and hand the tween a null target.
            if (auto* e = engine(); e && widget("widgetNotifInfo"))
                e->to(WLevelUp::objectsDictionary["widgetNotifInfo"], 1, rt::TweenVars().prop("alpha", 1));
        },
        &kDelayKey);
}

// The flag records that the request was made, not how it ended.
void askAd() {
    WLevelUp::shown.adAsked = true;
    WrapperClass::ShowAd(WrapperClass::SUCCESS_LEVEL_UP);
}

// Times are seconds from opening. Every entry carries kDelayKey, so closing cancels what has not
// run yet: a letter closed before 5 s asks for no advertisement, though its reward is already
// paid.
void startTimeline() {
    auto* tw = engine();
    if (!tw) return;
    tw->delayedCall(0.5, openScroll, &kDelayKey);
    tw->delayedCall(
        0.75,
        [] {
            if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX("level_up");
        },
        &kDelayKey);
    tw->delayedCall(1, spreadTrumpet, &kDelayKey);
    tw->delayedCall(
        1,
        [] {
            // The light first grows from 0.1 to 1.3, and the endless turning starts only when that
            // is done, 1.5 s after opening.
            if (auto* e = engine(); e && WLevelUp::light)
                e->to(WLevelUp::light, 0.5, rt::TweenVars().prop("scale", 1.3f).onComplete([] { playLight(true); }));
        },
        &kDelayKey);
    tw->delayedCall(
        2,
        [] {
            if (WLevelUp::psCongrats) WLevelUp::psCongrats->start();
            showChar(0);
            playParticle();
        },
        &kDelayKey);
    // Ends the congratulation particles 5 s after they started, unless closing the window has done
    // so already.
    tw->delayedCall(
        7,
        [] {
            if (WLevelUp::psCongrats) WLevelUp::psCongrats->stop();
        },
        &kDelayKey);
    tw->delayedCall(2.5, countBadge, &kDelayKey);
    tw->delayedCall(3, showText, &kDelayKey);
    tw->delayedCall(5, askAd, &kDelayKey);
}

// Tweens are stopped before the object is disposed, so none writes to it afterwards. A null piece
// is accepted, so this may run for pieces that were never made.
template <typename T>
void dropOwn(std::shared_ptr<T>& p) {
    if (p) {
        if (auto* tw = engine()) tw->killTweensOf(p.get());
        p->removeFromParent(true);
    }
    p.reset();
}

}  // namespace

// Every call pays the row again, so call it once for each opening. It also sets lineCount, which
// show needs for the height of the body. With no row for the level nothing is paid, the count is 0
// and the text is empty.
std::string WLevelUp::getReward() {
    auto* g = Global::find();
    auto table = g && g->permanentAssetManager ? g->permanentAssetManager->getXml("Level_Reward") : nullptr;
    const auto row = LevelReward::row(table.get(), TPlayerData::state().playerLevel);
    lineCount = row ? LevelReward::lineCount(*row) : 0;
    if (!row) return "";
    const std::string lines = LevelReward::lines(*row);
    LevelReward::grant(*row);
    return TGlobalClass::replacetoIcon(lines);
}

// Without a window manager it returns before paying. After that the order counts: pay, build the
// plain window, move its widgets into the clips, stack the layers, start the timeline.
void WLevelUp::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    WindowManager& wm = *g->windowManager;
    shown = {};
    shown.level = TPlayerData::state().playerLevel;
    // The reward is the player's before anything is drawn.
    const std::string reward = getReward();
    // Must follow the payment, so that the counters on the screen below already include the
    // reward.
    refreshCounters();
    shown.body = LanguageClass::Loc("reached_level") + " " + std::to_string(shown.level) + "\n\n" +
                 LanguageClass::Loc("your_reward") + "\n" + reward;
    // The desktop version gets no share button; OK then stands alone in the middle.
    const bool share = !TGlobalClass::state().desktopVersion;
    wm.showSmallWindow(LanguageClass::Loc("Level Up"), shown.body, ButtonID::OK_BUTTON,
                       share ? ButtonID::SHARE_BUTTON : "", false);
    // The reward stays paid even if no window came up; only the letter and its timeline are
    // skipped.
    if (!container) return;

    // The letter: background, swords and badge in a clip that first shows the closed scroll.
    scrollMask = rt::Container::create();
    scrollMask->setName("scrollMask");
    auto* bg = widgetAs<cImage>("widgetBG");
    float w = 690, h = 500;
    if (bg) {
        // The background is borrowed and gets another texture and scale here; kill has to undo
        // both before it goes back.
        if (auto letter = screenTexture("letter")) {
            bg->setTexture(letter);
            bg->readjustSize();
        }
        // Read after readjustSize, since the pivot must match the size of the new texture.
        bg->setPivot(bg->imageWidth() / 2, bg->imageHeight() / 2);
        bg->setScaleX(1.05f);
        bg->setScaleY(1.2f);
        w = bg->imageWidth() * 1.05f;
        h = bg->imageHeight() * 1.2f;
        auto keep = objectsDictionary["widgetBG"];
        // Taken out without disposing, because the same object goes into the clip container and
        // later back to the window.
        bg->removeFromParent(false);
        scrollMask->addChild(keep);
        bg->setPosition(512, kLetterMidY);
    }
    // A strip from 255 to 345 around the middle line: all that shows of the letter while the
    // scroll is closed.
    scrollMask->setClipRect(rt::Rect{0, kLetterMidY - 45, 1024, 90});
    for (int i = 0; i < 2; ++i) {
        auto& s = swords[static_cast<std::size_t>(i)];
        // One texture serves both swords, the second mirrored. With a width of 690 their centres
        // are at 207 and 817, 40 inside the edges of the letter.
        s = image(windowTexture("left_sword"), "sword_" + std::to_string(i),
                  i == 0 ? 512 - w / 2 + 40 : 512 + w / 2 - 40, kLetterMidY + 60);
        if (i == 1) s->setScaleX(-1);
        scrollMask->addChild(s);
    }
    badge =
        cButton::create(windowTexture("expIndicator") ? windowTexture("expIndicator") : TGlobalClass::EMPTY_TEXTURE());
    badge->setName("badge");
    badge->setPivot(badge->mBackground->width() / 2, badge->mBackground->height() / 2);
    badge->setPosition(512, kLetterMidY - h / 2 + 70);
    badge->setFontName("brady");
    badge->setFontSize(34);
    badge->setFontColor(0xFFFFFF);
    // Starts with the level before this one, for instance 4 on reaching 5; countBadge puts in the
    // new number.
    badge->setText(std::to_string(shown.level - 1));
    badge->setTouchable(false);
    scrollMask->addChild(badge);

    // The body, faded in later through its own clip window.
    maskContainer = rt::Container::create();
    maskContainer->setName("maskContainer");
    if (auto* body = widgetAs<cTextField>("widgetNotifInfo")) {
        auto keep = objectsDictionary["widgetNotifInfo"];
        body->removeFromParent(false);
        maskContainer->addChild(keep);
        // The icon glyphs of the reward words exist only in the bitmap font.
        body->setFontName("bradyedit");
        body->setFontSize(26);
        body->setBoxSize(w - 60, 210);
        body->setPivot((w - 60) / 2, 105);
        body->setY(body->y() + 85);
        body->setAlpha(0);
        // The pivot is at half of the 210 high box, so this is its upper edge. With the body at y
        // 300 the top is 195 and the clip runs from -55 to 295.
        const float top = body->y() - 105;
        maskContainer->setClipRect(rt::Rect{0, top - 350 + 100, 1024, 350});
    }
    // Each reward line short of eight lifts the body by 5: three lines give -25, eight or more
    // give 0. It relies on the count set by getReward.
    maskContainer->setY(-5.0f * static_cast<float>(std::max(0, 8 - lineCount)));

    // Title and buttons.
    if (auto* title = widgetAs<cTextField>("widgetNotifMenu")) {
        title->setFontSize(42);
        title->setY(title->y() - 80);
        // Emptied because showChar spells the title letter by letter.
        title->setText("");
    }
    auto* ok = widgetAs<cButton>("buttonLeft");
    auto* shareButton = widgetAs<cButton>("buttonRight");
    if (ok) ok->setPosition(share ? 410 : 512, kButtonY);
    if (shareButton) {
        shareButton->setPosition(615, kButtonY);
        // The icon is a child of the button, so its place is given in the button's own
        // coordinates, 68 left of the pivot, and it grows together with the button.
        shareIcon = image(windowTexture("fb_logo"), "shareIcon", shareButton->pivotX() - 68, shareButton->pivotY());
        shareIcon->setScale(0.4f);
        shareButton->addChild(shareIcon);
    }
    // Invisible until growButtons brings them to full size.
    for (auto* b : {ok, shareButton})
        if (b) b->setBaseScale(0);

    // Light lowest, then the trumpets, the letter, the body, the rolls, title and buttons.
    light = image(screenTexture("light_effect"), "light", 512, 300);
    light->setScale(0.1f);
    container->addChildAt(light, 0);
    for (int i = 0; i < 8; ++i) {
        const bool left = i < 4;
        const int k = i % 4;
        auto tex = windowTexture("trumpet_1");
        auto& t = trumpets[static_cast<std::size_t>(i)];
        t = image(tex, "trumpet_" + std::to_string(i), left ? 365 : 660, 160 + 30.0f * k);
        // Replaces the centred pivot by the middle of the right edge, the point about which
        // spreadTrumpet swings the picture.
        if (tex) t->setPivot(tex->width(), tex->height() / 2);
        // Sizes run 1, 0.85, 0.7 and 0.55 from front to back; the right side uses a negative x
        // scale as its mirror image.
        const float s = 1 - 0.15f * k;
        t->setScale(s);
        if (!left) t->setScaleX(-s);
        t->setRotation((left ? -110.0f : 110.0f) * kDeg);
        t->setVisible(false);
        // Each one behind the one before.
        container->addChildAt(t, 1);
    }
    // The fixed indices rest on the light at 0 and the eight trumpets at 1 to 8. A layer added or
    // taken away below means shifting 9 to 12 as well.
    container->addChildAt(scrollMask, 9);
    container->addChildAt(maskContainer, 10);
    leftScroll = image(windowTexture("scroll"), "leftScroll", 512, 280);
    rightScroll = image(windowTexture("scroll"), "rightScroll", 512, 350);
    rightScroll->setScaleY(-1);
    container->addChildAt(leftScroll, 11);
    container->addChildAt(rightScroll, 12);
    psCongrats = emitter("congrats_particle", "congrats_texture");
    if (psCongrats) {
        psCongrats->setEmitterX(512);
        container->addChild(psCongrats);
    }
    psFire = emitter("star_ps", "star_ps_tex");
    if (psFire) {
        // Overrides the values from the XML before playParticle starts the system.
        psFire->config().maxParticles = 200;
        psFire->config().lifespan = 0.3f;
        container->addChild(psFire);
    }
    // The emitters were added last and would cover the title and the buttons, so these are raised
    // once more.
    for (const char* key : {"widgetNotifMenu", "buttonLeft", "buttonRight"}) bringToFront(widget(key));

    startTimeline();
}

// Sharing leaves the letter open; only OK closes it here, and other ids do nothing.
void WLevelUp::handleButton(const std::string& id) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    if (id == ButtonID::OK_BUTTON)
        g->windowManager->hideCurrentActiveWindow();
    else if (id == ButtonID::SHARE_BUTTON)
        WrapperClass::FacebookShareDialog(WrapperClass::FB_SHARE_LEVEL_UP);
}

// The order matters: stop the timers, let the bar go on, rescue the borrowed widgets from the clip
// containers, and only then dispose of those containers.
void WLevelUp::kill() {
    auto* g = Global::find();
    if (auto* tw = engine()) {
        tw->killDelayedCallsTo(&kDelayKey);
        // These widgets belong to the window and never pass through dropOwn, so their tweens are
        // stopped here.
        for (const char* key : {"widgetNotifMenu", "widgetNotifInfo", "buttonLeft", "buttonRight"})
            if (auto* o = widget(key)) tw->killTweensOf(o);
        for (auto* o :
             {static_cast<rt::DisplayObject*>(scrollMask.get()), static_cast<rt::DisplayObject*>(maskContainer.get()),
              static_cast<rt::DisplayObject*>(leftScroll.get()), static_cast<rt::DisplayObject*>(rightScroll.get())})
            if (o) tw->killTweensOf(o);
    }
    // The bar goes on: a large gain opens this window again for the next level.
    if (BarScreen* screen = BarScreen::current(); ExperienceManager* bar = screen ? screen->expWidget() : nullptr) {
        // At the top level there is nothing further to fill, so only the number on the bar is
        // written.
        if (TPlayerData::state().playerLevel < ExperienceManager::kMaxLevel)
            bar->tweenExp();
        else if (bar->levelText)
            bar->levelText->setText(std::to_string(TPlayerData::state().playerLevel));
    }
    // Background and body go back to the window for the pools, the background with its own texture.
    if (container) {
        for (const char* key : {"widgetBG", "widgetNotifInfo"}) {
            auto it = objectsDictionary.find(key);
            if (it == objectsDictionary.end() || !it->second) continue;
            auto keep = it->second;
            if (auto* tw = engine()) tw->killTweensOf(keep.get());
            keep->removeFromParent(false);
            // Show set the body's alpha to 0, and a letter closed early would otherwise give back
            // an invisible text field.
            keep->setAlpha(1);
            container->addChildAt(keep, 0);
        }
        if (auto* bg = widgetAs<cImage>("widgetBG")) {
            if (auto tex = windowTexture("widget_BG")) {
                bg->setTexture(tex);
                bg->readjustSize();
            }
            // Undoes the stretch of 1.05 by 1.2.
            bg->setScale(1);
        }
    }
    for (auto* ps : {&psCongrats, &psFire})
        if (*ps) (*ps)->stop(true);
    // Contents go before their containers: the badge and the swords sit in scrollMask, which is
    // dropped last.
    dropOwn(psCongrats);
    dropOwn(psFire);
    dropOwn(light);
    dropOwn(badge);
    dropOwn(shareIcon);
    for (auto& s : swords) dropOwn(s);
    for (auto& t : trumpets) dropOwn(t);
    dropOwn(leftScroll);
    dropOwn(rightScroll);
    dropOwn(maskContainer);
    dropOwn(scrollMask);
    // Reported after the window's own pieces are gone, so a lesson step started here does not meet
    // them.
    if (g && g->tutorialManager) g->tutorialManager->triggerTutorial("tap_close_button");
    if (Screens::currentSceneID == ScreenId::LEVELSCREEN_ID) {
        auto& p = TPlayerData::state();
        const auto gate = static_cast<std::size_t>(game::LevelSelectScreen::CASTLE_GATE);
        // A gate index beyond the end of the list counts as locked, and below a missing score
        // counts as 0, so short save data reads as a gate not yet played.
        const bool gateLocked = gate >= p.sceneUnlocked.size() || !p.sceneUnlocked[gate];
        const int gateScore = gate < p.sceneCurrentScore.size() ? p.sceneCurrentScore[gate] : 0;
        // The map lesson is checked only for a player above level 1 whose castle gate is still
        // locked and has no score.
        if (g && g->tutorialManager && gateLocked && gateScore == 0 && p.playerLevel > 1)
            g->tutorialManager->checkTut(TutorialID::MAP_3, p.currentLevelArcade);
        Screens::getInstance().get<game::LevelSelectScreen>().updateScene();
        if (g && g->questManager) {
            g->questManager->checkAllQuestsComplete();
            g->questManager->updateQuestDisplay();
        }
    }
}

// Only lets go of the pointers; it stops no tween and removes nothing from the display, which is
// the work of kill.
void WLevelUp::reset() {
    lineCount = 0;
    badge.reset();
    light.reset();
    leftScroll.reset();
    rightScroll.reset();
    shareIcon.reset();
    for (auto& s : swords) s.reset();
    for (auto& t : trumpets) t.reset();
    psCongrats.reset();
    psFire.reset();
    scrollMask.reset();
    maskContainer.reset();
}

// Can be called in any state: with the window closed, the title and the list of buttons are empty.
// While it plays, the title holds the letters spelled so far and a scale of 0 marks buttons that
// have not grown yet.
rt::Json WLevelUp::stateJson() {
    rt::Json j = rt::Json::object();
    j.set("open", container != nullptr);
    j.set("level", shown.level);
    j.set("body", shown.body);
    j.set("lineCount", lineCount);
    j.set("badge", badge ? badge->text() : std::string());
    auto* title = container ? widgetAs<cTextField>("widgetNotifMenu") : nullptr;
    j.set("title", title ? title->text() : std::string());
    rt::Json buttons = rt::Json::array();
    if (container)
        for (const char* key : {"buttonLeft", "buttonRight"})
            if (auto* b = widgetAs<cButton>(key)) {
                rt::Json o = rt::Json::object();
                o.set("id", b->idx);
                o.set("x", b->x());
                o.set("scale", b->baseScale());
                buttons.push(std::move(o));
            }
    j.set("buttons", std::move(buttons));
    j.set("adAsked", shown.adAsked);
    return j;
}

}  // namespace game::windows::DecorScreen
