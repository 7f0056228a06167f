/*
 * Builds and runs the scene map. build creates the display and either plays the opening
 * (openScroll, then zoomToMap) or jumps to setFinalView; both paths end in tweenIcon and
 * tweenUIin. What lasts only for a visit lives in a Visit object, and delayed code holds a weak
 * token to it, so a call that comes late finds the token expired. ready and bolehKlik decide
 * whether input is accepted, and a tapped dot leads through onButtonClicked to sceneTap, which
 * loads a picture and opens the scene's window. onKill stops the tweens before it releases what
 * they act on.
 */
#include "game/screens/LevelSelectScreen.h"

#include "game/Achievement.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/base/gameEngine.h"
#include "game/hiddenobject/HOPlay.h"
#include "game/managers/DropManager.h"
#include "game/managers/EnergyManager.h"
#include "game/managers/EventManager.h"
#include "game/managers/ExperienceManager.h"
#include "game/managers/QuestManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/AchievementScreen.h"
#include "game/screens/DecorScreen.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/screens/LevelMapRules.h"
#include "game/screens/MainMenuScreen.h"
#include "game/screens/Match3HexScreen.h"
#include "game/screens/Match3Screen.h"
#include "game/screens/NPC.h"
#include "game/screens/PlumberScreen.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/AllScreen/WBuyCoins.h"
#include "game/windows/AllScreen/WBuyGems.h"
#include "game/windows/AllScreen/WSettings.h"
#include "game/windows/DecorScreen/WLevelUp.h"
#include "game/windows/LevelSelectScreen/WInventory.h"
#include "game/windows/LevelSelectScreen/WLevelInfo.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Container.h"
#include "runtime/harness/Harness.h"
#include "runtime/input/InputEvent.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace game {
namespace {

// A player with this name skips setUIvisible and gets different answers from some buttons in
// onButtonClicked.
constexpr const char* kDebugProfile = "GrAbEvErY";
// Rotations are in radians; this factor lets the code state them in degrees.
constexpr float kDegree = 3.14159265f / 180.0f;
constexpr const char* kObserveNotice = "Tap anywhere to exit Observe Mode.";

// Null when no engine is running, so callers check it before they animate.
rt::TweenEngine* engine() { return rt::TweenEngine::find(); }

// Reads past the end of a list as 0 or false, so a short profile list counts as not reached.
template <typename T>
T at(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}

// Tweens a button's base scale through its getter and setter. Both hold a raw pointer, so the
// button has to outlive the tween; onKill kills the tweens of the dots and badges for that reason.
rt::TweenVars baseScaleTo(cButton* b, float to) {
    return rt::TweenVars().prop([b] { return b->baseScale(); }, [b](float s) { b->setBaseScale(s); }, to);
}

// Puts the pivot in the texture's middle, so that position, scale and rotation refer to the
// centre. Without a texture the pivot stays as it was.
void centre(rt::DisplayObject& o, const rt::TexturePtr& t) {
    if (t) o.setPivot(t->width() / 2, t->height() / 2);
}

}  // namespace

// The order is the scene index used by the dots, the coordinates and the profile lists. sceneTap
// also builds the file name of a scene's background from these names, so their spelling has to
// match the files.
const std::array<std::string, LevelSelectScreen::kScenes> LevelSelectScreen::latarAr = {
    "Road To Castle", "Castle Gate", "Hallway",       "Book Shelves", "Queen Desk",
    "Weapon Room",    "Wizard Desk", "Royal Kitchen", "Wizard Room",  "Reading Room",
    "Gazebo",         "Tower",       "Secret Garden", "Storage Room", "King And Queen Bedroom"};

// Defined here, where DropManager is a complete type, as destroying the visit's owning pointer to
// it requires.
LevelSelectScreen::Visit::~Visit() = default;

std::shared_ptr<ScreenBase::Visit> LevelSelectScreen::makeVisit() const { return std::make_shared<Visit>(); }

void LevelSelectScreen::onStart() {
    // The state section comes with the screen (the shell knows no screen).
    if (auto* harness = rt::harness::Harness::current())
        harness->setStateSection("LevelSelectScreen", [this] { return stateJson(); });
    // The quest manager may be absent; when it is there, its unlocks are checked as the screen
    // starts.
    if (auto& quests = Global::getInstance().questManager) quests->checkQuestUnlock();
}

void LevelSelectScreen::queueFiles(rt::AssetStore& store) {
    // What the windows over the map show: the scene window's star particles, shimmer and
    // item pictures (the trade and inventory windows draw the items too), the level-up
    // window's confetti and light, the letters' background.
    Global& g = Global::getInstance();
    {
        for (const std::string& file :
             {std::string("particle/congrats_particle.xml"), "particle/congrats_texture" + g.pngExtension,
              std::string("particle/star_ps.xml"), "particle/star_ps_tex" + g.pngExtension, "items" + g.pngExtension,
              std::string("items.xml"), "decor/light_effect" + g.pngExtension, "title/shimmer" + g.pngExtension,
              "decor/letter" + g.pngExtension, "letter" + g.pngExtension}) {
            const std::filesystem::path path = g.contentPath(g.graphicsPath + file);
            std::error_code ec;
            // Absent files are passed over without a message, so code that uses them has to cope
            // with a missing texture.
            if (std::filesystem::exists(path, ec)) store.enqueue(path);
        }
    }
}

// Makes the star emitter from the loaded star_ps file. Returns null when the store, the file or a
// readable config is missing, and build then goes on without it.
std::shared_ptr<rt::ParticleSystem> LevelSelectScreen::makeStarEmitter() {
    Global* g = Global::find();
    if (!g || !g->assetManager) return nullptr;
    auto doc = g->assetManager->getXml("star_ps");
    if (!doc) return nullptr;
    auto cfg = rt::ParticleConfig::parse(doc->root());
    if (!cfg) return nullptr;
    // These values replace the file's own for this emitter only; the loaded document stays as it
    // is.
    cfg->emitAngleVariance = 3;
    cfg->speed = 70;
    cfg->startColorVariance = rt::ParticleColor::fromRgb(0xFFFFFF, 0);
    auto ps = rt::ParticleSystem::create(*cfg, g->assetManager->getTexture("star_ps_tex"));
    ps->setTouchable(false);
    return ps;
}

// Null outside a visit or when the emitter could not be made; the three trail methods then do
// nothing.
std::shared_ptr<rt::ParticleSystem> LevelSelectScreen::energyMinusParticle() const {
    auto* v = visitAs<Visit>();
    return v ? v->energyMinusParticle : nullptr;
}

void LevelSelectScreen::trailStart(float x, float y) {
    if (auto ps = energyMinusParticle()) {
        // The emitter is moved before it starts, so that no particles come out at the place where
        // it last stopped.
        ps->setEmitterPosition(x, y);
        ps->start();
    }
}

void LevelSelectScreen::trailMove(float x, float y) {
    if (auto ps = energyMinusParticle()) ps->setEmitterPosition(x, y);
}

void LevelSelectScreen::trailPause() {
    if (auto ps = energyMinusParticle()) ps->stop();
}

// Sets up a visit from the bottom layer to the top, since a later child is drawn over an earlier
// one. The texts and visibility follow once their objects exist, and input is opened at the end.
void LevelSelectScreen::build() {
    Global& g = Global::getInstance();
    Visit& v = *visitAs<Visit>();

    // A reference to the shared name of the running track. Music already playing from another menu
    // screen goes on without a restart.
    auto& music = TGlobalClass::state().currentMusicPlaying;
    if (music != "BGM_Menu") {
        music = "BGM_Menu";
        if (g._soundAsset) g._soundAsset->playMusic(music);
    }
    // Emptied first, so that a missing document leaves an empty table and not the one from an
    // earlier visit.
    m_sceneInfo = SceneInfo();
    if (g.permanentAssetManager)
        if (auto doc = g.permanentAssetManager->getXml("SceneInfo")) m_sceneInfo = SceneInfo(*doc);

    buildMap(v);
    placeNPC();

    // The atlas may be null. The bars start at y -70, above the stage, and tweenUIin brings them
    // down.
    auto atlas = g.windowManager ? g.windowManager->windowAtlas : nullptr;
    v.expManager = ExperienceManager::create(atlas);
    v.expManager->setPosition(285, -70);
    g._gameS->addChild(v.expManager);
    v.energyManager = EnergyManager::create(atlas);
    v.energyManager->setPosition(510, -70);
    g._gameS->addChild(v.energyManager);
    v.dropManager = std::make_unique<DropManager>(*this);
    buildUI();

    // Path pieces, then each scene's label, badge and dot (a dot lies above its badge).
    const auto profile = LevelMapRules::currentProfile();
    // There is one piece fewer than scenes, as each joins two neighbours. Texture names count from
    // 1 but object names from 0, so piece 0 shows quad_1.
    for (int k = 0; k < kScenes - 1; ++k) {
        auto tex = imageAtlas ? imageAtlas->getTexture("quad_" + std::to_string(k + 1)) : nullptr;
        auto q = cImage::create(tex);
        centre(*q, tex);
        q->setName("quad_" + std::to_string(k));
        q->setPosition(QUAD_X[k], QUAD_Y[k]);
        q->setAlpha(0.5f);
        // Starts at nothing; tweenIcon hides the pieces that are no longer needed and lets the
        // rest grow.
        q->setScale(0);
        q->setTouchable(false);
        v.zoomContainer->addChild(q);
        v.quadAr.push_back(q);
    }
    auto dotTex = imageAtlas ? imageAtlas->getTexture("dot") : nullptr;
    auto badgeTex = atlas ? atlas->getTexture("expIndicator") : nullptr;
    // One generation number per dot, set up before tweenLocked can run, since that indexes this
    // list.
    v.chainGen.assign(kScenes, 0);
    for (int s = 0; s < kScenes; ++s) {
        auto label = cTextField::create(s == 0 ? 110 : 90, 50, m_sceneInfo.row(s).Scene, "Pristina", 22, 0x000000);
        label->setName("sceneText_" + std::to_string(s));
        label->setAutoScale(true);
        label->setPivot(label->width() / 2, 25);
        label->setPosition(TEXT_X[s], TEXT_Y[s]);
        label->setTouchable(false);
        label->setAlpha(0);
        v.zoomContainer->addChild(label);
        v.sceneTextAr.push_back(label);

        // Falls back to the dot's picture when the window atlas has no badge, and the pivot below
        // uses the same choice.
        auto badge = cButton::create(badgeTex ? badgeTex : dotTex, std::to_string(m_sceneInfo.row(s).Player_Level),
                                     "brady", 50, 0xFFFFFF);
        centre(*badge, badgeTex ? badgeTex : dotTex);
        badge->setName("shield_" + std::to_string(s));
        badge->setPosition(COORDINATE_X[s] - 20, COORDINATE_Y[s]);
        badge->setTouchable(false);
        // Stays hidden until tweenIcon finds the scene locked.
        badge->setVisible(false);
        badge->setBaseScale(0);
        v.zoomContainer->addChild(badge);
        v.shieldAr.push_back(badge);

        auto dot = cButton::create(dotTex);
        centre(*dot, dotTex);
        dot->setName("dot_" + std::to_string(s));
        dot->idx = std::to_string(s);
        dot->useHandCursor = TGlobalClass::state().desktopVersion;
        dot->setPosition(COORDINATE_X[s], COORDINATE_Y[s]);
        dot->setBaseScale(0);
        v.zoomContainer->addChild(dot);
        v.dotAr.push_back(dot);
        // The listener holds a raw pointer, so the dot is not kept alive by its own handler.
        // onKill drops these listeners.
        cButton* raw = dot.get();
        // Fires on release and passes a name such as dot7, so that a scene goes through the same
        // tutorial and click checks as the other buttons.
        v.dotTouches.push_back(dot->on<rt::TouchEvent>(rt::EventType::Touch, [this, raw, s](rt::TouchEvent& e) {
            // In observe mode the tap only ends the mode (the map's own handler does that).
            if (e.getTouch(raw, rt::TouchPhase::Ended) && !observing()) onButtonClicked("dot" + std::to_string(s));
        }));
    }
    (void)profile;

    // The counters' group slides in from the left with the rest of the interface.
    v.gemCoinContainer = rt::Container::create();
    v.gemCoinContainer->setName("gemCoinContainer");
    for (const char* key : {"coinBG", "gemBG", "starBG", "coinIcon", "gemsIcon", "starIcon", "coinTxt", "gemsTxt",
                            "starTxt", "buyCoin", "buyGem"}) {
        auto it = _objects.find(key);
        if (it == _objects.end() || !it->second) continue;
        // Detached without being disposed of, because the object is put into the group straight
        // away. Keys the layout does not have are skipped.
        it->second->removeFromParent(false);
        v.gemCoinContainer->addChild(it->second);
    }
    // Moving the group moves its members together, so they keep their places within it and the
    // slide only has to bring its x to 0.
    v.gemCoinContainer->setX(-200);
    g._gameS->addChild(v.gemCoinContainer);

    v.infoText = cTextField::create(800, 100, kObserveNotice, "brady", 30, 0xFFFFFF);
    v.infoText->setName("infoText");
    v.infoText->setPivot(400, 50);
    v.infoText->setPosition(512, 545);
    v.infoText->setTouchable(false);
    v.infoText->setVisible(false);
    g._gameS->addChild(v.infoText);

    if (auto mark = imageAtlas ? imageAtlas->getTexture("exclamation_mark") : nullptr) {
        v.achievementSeru = cImage::create(mark);
        centre(*v.achievementSeru, mark);
        v.achievementSeru->setPosition(38, 20);
        v.achievementSeru->setScale(0.8f);
        v.achievementSeru->setTouchable(false);
        v.achievementSeru->setVisible(false);
        // As a child of the button the mark slides in and out with it; without the button it is
        // never shown.
        if (auto* btn = dynamic_cast<rt::Container*>(object("achievementBtn"))) btn->addChild(v.achievementSeru);
    }
    if (auto star = imageAtlas ? imageAtlas->getTexture("gold_star") : nullptr) {
        v.goldStar = cImage::create(star);
        centre(*v.goldStar, star);
        v.goldStar->setName("goldStar");
        // Waits off the stage until tweenStar places it on a dot.
        v.goldStar->setPosition(-100, -50);
        v.goldStar->setTouchable(false);
        g._gameS->addChild(v.goldStar);
    }
    if ((v.energyMinusParticle = makeStarEmitter())) {
        v.energyMinusParticle->setName("energyMinusParticle");
        g._gameS->addChild(v.energyMinusParticle);
        // Without the clock the emitter would not advance. onKill takes it out again.
        if (auto* clock = rt::AnimationClock::find()) clock->add(v.energyMinusParticle);
    }

    // These four need the objects created above: the quest column gets callbacks that change the
    // texts, and the others read from _objects or the visit.
    buildQuestColumn();
    chooseNotice();
    updateText();
    setUIvisible();
    // Has to be set before the opening is chosen, because tweenUIin and checkAccumulatedItem
    // return at once while it is false.
    ready = true;
    touchFbCount = 0;
    WrapperClass::ReportGameState(WrapperClass::GAMESTATE_LEVEL_SELECT);
    WrapperClass::LoadAd(WrapperClass::SUCCESS_LEVEL_UP);
    WrapperClass::LoadAd(WrapperClass::HELPER_PLAYER_ENERGY);

    v.mapTouch =
        v.zoomContainer->on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) { onMapTouch(e); });
    // The counter decides between the two beginnings. The opening waits one second, during which a
    // touch can skip it; otherwise the map stands in its last position at once and can be panned.
    if (LevelMapRules::opens(animCounter)) {
        v.opening = Opening::Waiting;
        v.skipListens = true;
        if (auto* tw = engine()) {
            // The token does not keep the visit alive. When the call comes after the visit has
            // ended, it finds the token expired and leaves.
            auto token = visitToken();
            tw->delayedCall(
                1.0,
                [this, token] {
                    if (!token.expired()) openScroll();
                },
                this);
        }
    } else {
        setFinalView(v);
        v.panListens = true;
        tweenIcon();
        tweenUIin();
    }
    bolehKlik = true;
    checkAccumulatedItem();
}

// Builds the rolled-up map: the background at the bottom, the clipped map above it and the two
// rollers on top. They share zoomContainer, so one move or scale carries them together.
void LevelSelectScreen::buildMap(Visit& v) {
    Global& g = Global::getInstance();
    v.zoomContainer = rt::Container::create();
    v.zoomContainer->setName("zoomContainer");
    g._gameS->addChild(v.zoomContainer);
    if (background) {
        // The background comes from the base class and is only borrowed: it is moved here without
        // being disposed of, and onKill takes it out again before the container goes.
        background->removeFromParent(false);
        background->setTouchable(true);
        v.zoomContainer->addChild(background);
    }
    auto mapTex = imageAtlas ? imageAtlas->getTexture("map") : nullptr;
    // The stage size stands in for a missing map picture, so the clip and the pivot still have
    // sensible values.
    const float mw = mapTex ? mapTex->width() : 1024, mh = mapTex ? mapTex->height() : 600;
    v.scrollMask = rt::Container::create();
    v.scrollMask->setName("scrollMask");
    v.scrollMask->setPivot(mw / 2, mh / 2);
    v.scrollMask->setPosition(512, 300);
    // In the mask's own coordinates, the closed scroll shows a strip 160 wide. For a map 1024 wide
    // it runs from 442 to 602, just past the rollers at 450 and 590.
    v.scrollMask->setClipRect(rt::Rect{mw / 2 - 70, 0, 160, mh});
    v.zoomContainer->addChild(v.scrollMask);
    if (mapTex) {
        v.map = cImage::create(mapTex);
        v.map->setName("map");
        v.map->setTouchable(false);
        v.scrollMask->addChild(v.map);
    }
    if (auto roller = imageAtlas ? imageAtlas->getTexture("scroll") : nullptr) {
        v.leftScroll = cImage::create(roller);
        v.rightScroll = cImage::create(roller);
        for (auto* r : {v.leftScroll.get(), v.rightScroll.get()}) {
            centre(*r, roller);
            r->setY(300);
            r->setTouchable(false);
            // The loop has raw pointers, so shared_from_this supplies the owning pointer that
            // addChild takes.
            v.zoomContainer->addChild(r->shared_from_this());
        }
        v.leftScroll->setName("leftScroll");
        v.rightScroll->setName("rightScroll");
        // The same picture serves both sides, mirrored about its centre for the right one.
        v.rightScroll->setScaleX(-1);
        v.leftScroll->setX(450);
        v.rightScroll->setX(590);
    }
}

// Sets in one step what openScroll and zoomToMap reach by tweens. The end values have to stay the
// same in the three places, or a skipped opening would leave a different view.
void LevelSelectScreen::setFinalView(Visit& v) {
    if (v.leftScroll) v.leftScroll->setX(kRollerLeft);
    if (v.rightScroll) v.rightScroll->setX(kRollerRight);
    // Keeps the height and opens the strip to the full 1024.
    if (auto clip = v.scrollMask->clipRect()) v.scrollMask->setClipRect(rt::Rect{0, 0, 1024, clip->height});
    v.zoomContainer->setPosition(kViewX, kViewY);
    v.zoomContainer->setScale(kViewScale);
    v.opening = Opening::Final;
}

// Unrolls the map: the rollers move apart while the clip widens behind them, and zoomToMap
// follows.
void LevelSelectScreen::openScroll() {
    Visit* v = visitAs<Visit>();
    auto* tw = engine();
    if (!v || !tw) return;
    v->opening = Opening::Unrolling;
    if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX("map_open");
    auto token = visitToken();
    // The end of this tween starts the zoom, so the right roller also sets the pace. The last line
    // covers the case where it does not exist.
    if (v->rightScroll)
        tw->to(v->rightScroll, 0.75,
               rt::TweenVars().prop("x", kRollerRight).ease(rt::Ease::sineOut).onComplete([this, token] {
                   if (!token.expired()) zoomToMap();
               }));
    if (v->leftScroll) tw->to(v->leftScroll, 0.75, rt::TweenVars().prop("x", kRollerLeft).ease(rt::Ease::sineOut));
    rt::Container* mask = v->scrollMask.get();
    // The clip is read and written as a whole rectangle. Each setter fetches the current one and
    // changes a single field, so the tweens of x and width do not overwrite each other. The raw
    // mask pointer holds because these tweens are killed before the mask goes.
    auto clipX = [mask] { return mask->clipRect() ? mask->clipRect()->x : 0.0f; };
    auto setClipX = [mask](float x) {
        rt::Rect r = mask->clipRect().value_or(rt::Rect{});
        r.x = x;
        mask->setClipRect(r);
    };
    auto clipW = [mask] { return mask->clipRect() ? mask->clipRect()->width : 0.0f; };
    auto setClipW = [mask](float w) {
        rt::Rect r = mask->clipRect().value_or(rt::Rect{});
        r.width = w;
        mask->setClipRect(r);
    };
    // The left edge arrives after 0.9 s and the full width after 1.2 s. With a right roller the
    // zoom moves only from 0.75 + 0.5 = 1.25 s, so the map is open by then.
    tw->to(v->scrollMask, 0.9, rt::TweenVars().prop(clipX, setClipX, 0).ease(rt::Ease::sineOut).overlap());
    tw->to(v->scrollMask, 1.2, rt::TweenVars().prop(clipW, setClipW, 1024).ease(rt::Ease::sineOut).overlap());
    if (!v->rightScroll) zoomToMap();
}

void LevelSelectScreen::zoomToMap() {
    Visit* v = visitAs<Visit>();
    auto* tw = engine();
    if (!v || !tw) return;
    // From here the opening can no longer be skipped, and panning starts only when the zoom is
    // done. Touches on the map in between have no effect.
    v->skipListens = false;
    v->opening = Opening::Zooming;
    auto token = visitToken();
    tw->to(v->zoomContainer, 0.85,
           rt::TweenVars()
               .prop("x", kViewX)
               .prop("y", kViewY)
               .prop("scale", kViewScale)
               .delay(0.5)
               .ease(rt::Ease::sineIn)
               .onComplete([this, token] {
                   if (token.expired()) return;
                   Visit* cur = visitAs<Visit>();
                   cur->panListens = true;
                   cur->opening = Opening::Final;
               }));
    // The zoom ends at 0.5 + 0.85 = 1.35 s, so the interface and the dots come in just after it.
    tw->delayedCall(
        1.5,
        [this, token] {
            if (token.expired()) return;
            tweenUIin();
            tweenIcon();
        },
        this);
}

// Cuts the opening short on a touch. It works only while skipListens is set, that is during the
// wait and the unrolling, and clears it so that a second touch cannot run it again.
void LevelSelectScreen::skipAnimation() {
    Visit* v = visitAs<Visit>();
    if (!v || !v->skipListens) return;
    v->skipListens = false;
    v->panListens = true;
    // Forgets the press that caused the skip, so its release is not taken for a tap by moveScreen.
    v->beganSeen = false;
    // Only the opening's own tweens stop: the bars' timers and the gates run on.
    if (auto* tw = engine()) {
        // Cancels a waiting openScroll, which would otherwise start the opening again over the
        // finished view.
        tw->killDelayedCallsTo(this);
        tw->killTweensOf(v->zoomContainer);
        tw->killTweensOf(v->scrollMask);
        if (v->leftScroll) tw->killTweensOf(v->leftScroll);
        if (v->rightScroll) tw->killTweensOf(v->rightScroll);
    }
    setFinalView(*v);
    // marksShown keeps tweenIcon to one run per visit, so the dots cannot be built up twice.
    tweenIcon();
    tweenUIin();
}

// Sends a touch to one of two uses: while the opening can be skipped a press skips it, and once
// panning is allowed the touch goes to moveScreen. Otherwise it is ignored.
void LevelSelectScreen::onMapTouch(rt::TouchEvent& e) {
    Visit* v = visitAs<Visit>();
    if (!v || !ready) return;
    if (v->skipListens) {
        if (e.getTouch(v->zoomContainer.get(), rt::TouchPhase::Began)) skipAnimation();
        return;
    }
    if (v->panListens) moveScreen(e);
}

// Pans the map with one finger and recognises a tap. Each phase is handled only when exactly one
// touch is in it, so a gesture with two fingers moving does not shift the map.
void LevelSelectScreen::moveScreen(rt::TouchEvent& e) {
    Visit* v = visitAs<Visit>();
    rt::Container* zc = v->zoomContainer.get();
    if (auto began = e.getTouches(zc, rt::TouchPhase::Began); began.size() == 1) {
        v->beganSeen = true;
        v->beganPt = {began[0]->globalX, began[0]->globalY};
        // The width is taken at the press and used for the edge test during the whole drag.
        v->backgroundWidth = background ? background->width() : 1024;
        return;
    }
    if (auto moved = e.getTouches(zc, rt::TouchPhase::Moved); moved.size() == 1) {
        rt::DisplayObject* parent = zc->parent();
        if (!parent || !background) return;
        // Measured in the parent's coordinates, because the container's position is expressed in
        // them too.
        const rt::Point d = moved[0]->getMovement(*parent);
        zc->setPosition(zc->x() + d.x, zc->y() + d.y);
        // The step is made first and the edges are measured afterwards; a step that would uncover
        // the stage is taken back for that axis alone. A diagonal drag at the top edge therefore
        // still slides sideways. For a background 1024 wide, the left edge may not pass 0 nor the
        // right edge fall below 1024.
        const rt::Rect b = background->stageBounds();
        if (LevelMapRules::undoHorizontal(b.x, b.x + b.width, v->backgroundWidth)) zc->setX(zc->x() - d.x);
        if (LevelMapRules::undoVertical(b.y, b.y + b.height)) zc->setY(zc->y() - d.y);
        return;
    }
    // Needs a press seen earlier, so the release that follows a skipped opening is left out.
    if (auto ended = e.getTouches(zc, rt::TouchPhase::Ended); ended.size() == 1 && v->beganSeen) {
        v->beganSeen = false;
        if (v->infoText && v->infoText->visible()) {
            v->infoText->setVisible(false);
            if (auto* tw = engine()) tw->killDelayedCallsTo(v->infoText.get());
        }
        // Both axes must stay under 20 from the press: from (500, 300) to (515, 290) is a tap, to
        // (525, 300) it is a drag.
        const bool tap =
            std::fabs(ended[0]->globalX - v->beganPt.x) < 20 && std::fabs(ended[0]->globalY - v->beganPt.y) < 20;
        // In observe mode a tap on the map brings the interface back.
        if (tap && observing()) tweenUIin();
    }
}

// Makes the dots, badges, labels, flags and path pieces appear according to the profile.
// marksShown limits it to once per visit, as a second run would add the flags again.
void LevelSelectScreen::tweenIcon() {
    Visit* v = visitAs<Visit>();
    auto* tw = engine();
    if (!v || !tw || v->marksShown) return;
    v->marksShown = true;
    if (npc) tw->to(npc, 0.4, rt::TweenVars().prop("scale", 0.75f).delay(0.5).ease(rt::Ease::backOut));
    const auto profile = LevelMapRules::currentProfile();
    auto lockedTex = imageAtlas ? imageAtlas->getTexture("locked") : nullptr;
    auto flagTex = imageAtlas ? imageAtlas->getTexture("flag") : nullptr;
    auto token = visitToken();
    for (int s = 0; s < kScenes; ++s) {
        const auto mark = LevelMapRules::markOf(s, profile, m_sceneInfo);
        auto& dot = v->dotAr[s];
        // A locked scene swaps the dot's picture, and the pivot is set anew because the new one
        // may have another size.
        if (mark.locked) {
            if (lockedTex) {
                dot->setTexture(lockedTex);
                centre(*dot, lockedTex);
            }
            // The badge tween below runs for every scene, but only the badges made visible here
            // can be seen.
            v->shieldAr[s]->setVisible(true);
        } else if (mark.flag && flagTex) {
            auto flag = cImage::create(flagTex);
            centre(*flag, flagTex);
            flag->setName("flag_" + std::to_string(s));
            flag->setScale(0.8f);
            flag->setTouchable(false);
            flag->setPosition(COORDINATE_X[s] + 20, COORDINATE_Y[s] - 26);
            flag->setAlpha(0);
            v->zoomContainer->addChild(flag);
            v->flagAr.push_back(flag);
            tw->to(flag, 0.4, rt::TweenVars().prop("alpha", 1).delay(0.75).ease(rt::Ease::sineOut));
        }
        // Each dot starts its idle movement when it has finished growing, so the two tweens of its
        // scale do not meet.
        tw->to(dot, 0.4, baseScaleTo(dot.get(), 0.8f).delay(0.5).ease(rt::Ease::backOut).onComplete([this, token, s] {
            if (!token.expired()) tweenLocked(s);
        }));
        tw->to(v->shieldAr[s], 0.4, baseScaleTo(v->shieldAr[s].get(), 0.25f).delay(0.5).ease(rt::Ease::backOut));
        tw->to(v->sceneTextAr[s], 0.4, rt::TweenVars().prop("alpha", 1).ease(rt::Ease::sineIn));
        // The last scene has no piece leading on from it.
        if (s < kScenes - 1) {
            auto& q = v->quadAr[s];
            q->setVisible(LevelMapRules::pathPieceShown(s, profile));
            tw->to(q, 0.4, rt::TweenVars().prop("scale", 1).delay(0.5).ease(rt::Ease::backOut));
        }
    }
}

// Runs the idle movement of one dot and calls itself again to keep it going. A scene that can be
// unlocked pulses; for others a random number decides between a short tilt and a wait.
void LevelSelectScreen::tweenLocked(int id) {
    Visit* v = visitAs<Visit>();
    auto* tw = engine();
    if (!v || !tw || !ready || id < 0 || id >= kScenes || v->dotAr.size() != kScenes) return;
    // One chain per dot: the one running stops before the new one starts.
    const int gen = ++v->chainGen[id];
    cButton* dot = v->dotAr[id].get();
    // The waiting call is keyed to the dot, so this cancels that dot's wait and leaves the others
    // alone.
    tw->killDelayedCallsTo(dot);
    auto token = visitToken();
    // True only while the visit lasts and this chain is still the newest for the dot. It is tested
    // before each step that goes on.
    auto live = [this, token, id, gen] {
        if (token.expired()) return false;
        Visit* cur = visitAs<Visit>();
        return cur && cur->chainGen[id] == gen;
    };
    // Read afresh in each round, so a scene unlocked in the meantime stops pulsing at the next
    // one.
    const auto mark = LevelMapRules::markOf(id, LevelMapRules::currentProfile(), m_sceneInfo);
    auto dotPtr = v->dotAr[id];
    if (mark.canUnlock) {
        // One round lasts 2.5 s: a delay of 0.5 s, one second up from 0.8 to 0.95 and one second
        // back.
        tw->to(dotPtr, 1,
               baseScaleTo(dot, 0.95f).delay(0.5).ease(rt::Ease::backOut).onComplete([this, live, dotPtr, id] {
                   if (!live()) return;
                   rt::TweenEngine::current().to(
                       dotPtr, 1, baseScaleTo(dotPtr.get(), 0.8f).ease(rt::Ease::cubicOut).onComplete([this, live, id] {
                           if (live()) tweenLocked(id);
                       }));
               }));
        return;
    }
    // A draw of 5 tilts the dot by 10 degrees and back. With another draw, say 3, the dot rests
    // for that many seconds and draws again.
    const int r = TGlobalClass::RandomRange(0, 10);
    if (r == 5) {
        tw->to(dotPtr, 1,
               rt::TweenVars()
                   .prop("rotation", 10 * kDegree)
                   .delay(1)
                   .ease(rt::Ease::sineOut)
                   .onComplete([this, live, dotPtr] {
                       if (!live()) return;
                       rt::TweenEngine::current().to(
                           dotPtr, 1,
                           rt::TweenVars().prop("rotation", 0).ease(rt::Ease::sineOut).onComplete([this, live] {
                               // After a tilt the turn passes to a random dot, which may be this
                               // one; the call there replaces the chain already running on it.
                               if (live()) tweenLocked(TGlobalClass::RandomRange(0, kScenes - 1));
                           }));
                   }));
        return;
    }
    tw->delayedCall(
        r,
        [this, live, id] {
            if (live()) tweenLocked(id);
        },
        dot);
}

// Brings the dots up to date after the profile has changed and saves it. Returns early when the
// dots are not all there.
void LevelSelectScreen::updateScene() {
    Visit* v = visitAs<Visit>();
    if (!v || v->dotAr.size() != kScenes) return;
    const auto profile = LevelMapRules::currentProfile();
    auto dotTex = imageAtlas ? imageAtlas->getTexture("dot") : nullptr;
    for (int s = 0; s < kScenes; ++s) {
        // Handles the change from locked to open: the plain dot comes back and the badge goes. A
        // scene that is still locked keeps its picture.
        if (!LevelMapRules::markOf(s, profile, m_sceneInfo).locked) {
            if (dotTex) {
                v->dotAr[s]->setTexture(dotTex);
                centre(*v->dotAr[s], dotTex);
            }
            v->shieldAr[s]->setVisible(false);
        }
        // Restarts the dot's chain, so that a scene that can now be unlocked starts pulsing
        // without waiting for its old round to end.
        tweenLocked(s);
        if (s < kScenes - 1 && !LevelMapRules::pathPieceShown(s, profile)) v->quadAr[s]->setVisible(false);
    }
    TPlayerData::save();
}

void LevelSelectScreen::updateText() {
    const auto& p = TPlayerData::state();
    auto setText = [this](const char* key, const std::string& text) {
        if (auto* t = dynamic_cast<cTextField*>(object(key))) t->setText(text);
    };
    setText("coinTxt", TGlobalClass::addCommas(p.totalCoins));
    setText("gemsTxt", TGlobalClass::addCommas(p.totalGems));
    // Holds back a star that was just won until tweenStar has flown it to the counter: with 12
    // stars it shows 11 first. The second number is 15 scenes times 5 stars, 75.
    const int stars = TGlobalClass::getTotalStars() - (starGained ? 1 : 0);
    setText("starTxt", std::to_string(stars) + " / " + std::to_string(kScenes * LevelMapRules::kMaxStars));
}

// Shows or hides buttons by the player's progress. The debug profile returns at once, so for it
// they stay as the layout made them.
void LevelSelectScreen::setUIvisible() {
    const auto& p = TPlayerData::state();
    if (p.playerName == kDebugProfile) return;
    auto show = [this](const char* key, bool on) {
        if (auto* o = object(key)) o->setVisible(on);
    };
    show("achievementBtn", at(p.questState, 14) > 0);
    show("fullScreenBtn", at(p.questState, 5) > 0);
    // Both purchase buttons follow one switch, so they appear or vanish together.
    const bool shop = TGlobalClass::state().EnablePurchaseCoins;
    show("buyCoin", shop);
    show("buyGem", shop);
    // The star counter stays hidden until the MAP_1 tutorial has been shown.
    const bool stars = at(p.tutorialShowed, TutorialID::MAP_1);
    show("starBG", stars);
    show("starIcon", stars);
    show("starTxt", stars);
    show("fbBtn", !TGlobalClass::state().desktopVersion);
    if (Achievement::rewardAvailable()) wiggleAchievementMark();
}

// Shows the exclamation mark and rocks it, calling itself again after each pause. It may also be
// called while it is running, as setUIvisible does.
void LevelSelectScreen::wiggleAchievementMark() {
    Visit* v = visitAs<Visit>();
    auto* tw = engine();
    if (!v || !v->achievementSeru || !tw) return;
    const std::shared_ptr<cImage> mark = v->achievementSeru;
    mark->setVisible(true);
    // Stops the running round and its waiting call first, so repeated calls leave a single loop.
    tw->killTweensOf(mark);
    tw->killDelayedCallsTo(mark.get());
    mark->setRotation(0.3f);
    // Ends with the visit: the mark's tweens and its delayed call are killed in onKill.
    tw->to(mark, 0.3, rt::TweenVars().prop("rotation", -0.3f).ease(rt::Ease::linear).onComplete([this, tw, mark] {
        // The 3 s count from the end of the first swing, beside this tween, so a round takes about
        // 3.3 s in all.
        tw->to(mark, 0.15, rt::TweenVars().prop("rotation", 0).ease(rt::Ease::linear));
        tw->delayedCall(
            3, [this] { wiggleAchievementMark(); }, mark.get());
    }));
}

// Slides the interface in and starts what depends on it: the star's flight, the quest column, the
// pickups, the tutorials and the events. It is used after the opening and again on leaving observe
// mode.
void LevelSelectScreen::tweenUIin() {
    Visit* v = visitAs<Visit>();
    auto* tw = engine();
    if (!ready || !v || !tw) return;
    // An object the layout does not have arrives as null and is skipped.
    auto slide = [tw](rt::DisplayObject* o, const char* prop, float to) {
        if (o) tw->to(o->shared_from_this(), 0.5, rt::TweenVars().prop(prop, to).ease(rt::Ease::linear));
    };
    for (const char* key : {"settingBtn", "fullScreenBtn", "achievementBtn", "fbBtn"}) slide(object(key), "y", 24.5f);
    slide(object("inventoryBtn"), "x", 50);
    slide(object("backBtn"), "x", 60);
    slide(v->expManager.get(), "y", 5);
    slide(v->energyManager.get(), "y", 5);
    slide(v->gemCoinContainer.get(), "x", 0);
    // The wait outlasts the 0.5 s slide, because tweenStar measures where the star icon stands and
    // needs it at rest.
    if (starGained) {
        auto token = visitToken();
        tw->delayedCall(
            1.5,
            [this, token] {
                if (!token.expired()) tweenStar();
            },
            this);
    }
    Global& g = Global::getInstance();
    if (g.questManager) g.questManager->updateQuestDisplay();
    slideQuestColumn(QuestManager::kColumnInX);
    checkAccumulatedItem();
    // The checks run from the earliest lesson to the latest.
    if (auto* tut = g.tutorialManager.get()) {
        tut->checkTut(TutorialID::OPENING, 0);
        tut->checkTut(TutorialID::MAP_1, 2);
        tut->checkTut(TutorialID::MAP_2, 3);
        const auto& p = TPlayerData::state();
        // MAP_3 is only for a player above level 1 whose Castle Gate is still locked and has no
        // score.
        if (!at(p.sceneUnlocked, CASTLE_GATE) && at(p.sceneCurrentScore, CASTLE_GATE) == 0 && p.playerLevel > 1)
            tut->checkTut(TutorialID::MAP_3, p.currentLevelArcade);
    }
    if (g.eventManager) g.eventManager->checkEvent(10, EventManager::HIDDEN_OBJECT);
}

// Gives the quest manager what it needs from the map: textures, callbacks and a way to start a
// quest's puzzle. The callbacks use this screen, and onKill ends their use through the manager's
// kill().
void LevelSelectScreen::buildQuestColumn() {
    Global& g = Global::getInstance();
    if (!g.questManager) return;
    QuestManager::MapSide side;
    side.atlas = imageAtlas;
    side.letter = g.assetManager ? g.assetManager->getTexture("letter") : nullptr;
    side.updateText = [this] { updateText(); };
    side.setUIvisible = [this] { setUIvisible(); };
    side.tweenLocked = [this](int scene) { tweenLocked(scene); };
    // Captures nothing, as each launch works from the accepted quest alone. A kind that is not
    // listed here starts nothing.
    side.play = [](const QuestLetterRules::Accept& a, const std::string& questName) {
        using Kind = QuestLetterRules::Accept::Kind;
        constexpr auto quest = PuzzlePlay::From::Quest;
        if (a.kind == Kind::HiddenObject) {
            // On a scene the hidden-object screen chooses.
            HOPlay play = HOPlay::quest(questName);
            play.gameMode = a.gameMode;
            play.searchMode = a.searchMode;
            HiddenObjectScreen::launch(play);
        } else if (a.kind == Kind::Honey) {
            Match3HexScreen::launch({quest});
        } else if (a.kind == Kind::Match3) {
            Match3Screen::launch({quest, a.m3Mode});
        } else if (a.kind == Kind::Fireworks) {
            PlumberScreen::launch({quest});
        }
    };
    g.questManager->init(std::move(side));
}

// Tweens only the column's leading object and has the rest follow at each update, so the column
// keeps its shape. Without a lead there is nothing to move.
void LevelSelectScreen::slideQuestColumn(float x) {
    Global& g = Global::getInstance();
    auto* tw = engine();
    rt::DisplayObject* lead = g.questManager ? g.questManager->columnLead() : nullptr;
    if (!tw || !lead) return;
    auto token = visitToken();
    tw->to(lead->shared_from_this(), 0.5, rt::TweenVars().prop("x", x).ease(rt::Ease::quadOut).onUpdate([this, token] {
        if (token.expired() || !ready) return;
        if (auto& q = Global::getInstance().questManager) q->followColumn();
    }));
}

// The reverse of tweenUIin; with showInfo it also brings up the notice about how to return.
void LevelSelectScreen::tweenUIout(bool showInfo) {
    Visit* v = visitAs<Visit>();
    auto* tw = engine();
    if (!v || !tw) return;
    auto slide = [tw](rt::DisplayObject* o, const char* prop, float to) {
        if (o) tw->to(o->shared_from_this(), 0.5, rt::TweenVars().prop(prop, to).ease(rt::Ease::linear));
    };
    // observing() compares the settings button's y with exactly this -50, so the two have to
    // change together.
    for (const char* key : {"settingBtn", "fullScreenBtn", "achievementBtn", "fbBtn"}) slide(object(key), "y", -50);
    slide(object("inventoryBtn"), "x", -50);
    slide(object("backBtn"), "x", -60);
    slide(v->expManager.get(), "y", -150);
    slide(v->energyManager.get(), "y", -150);
    slide(v->gemCoinContainer.get(), "x", -200);
    slideQuestColumn(QuestManager::kColumnX);
    if (showInfo && v->infoText) {
        auto token = visitToken();
        // The notice waits until the 0.5 s slide is over. The call is keyed to the text and not to
        // the screen, so it can be cancelled on its own.
        tw->delayedCall(
            0.5,
            [this, token] {
                if (token.expired()) return;
                Visit* cur = visitAs<Visit>();
                cur->infoText->setText(kObserveNotice);
                cur->infoText->setVisible(true);
            },
            v->infoText.get());
    }
}

// Observe mode has no flag of its own; it is read from where the settings button stands. It is
// therefore true only when the slide out has finished, and turns false as soon as the button moves
// back.
bool LevelSelectScreen::observing() const {
    auto* b = object("settingBtn");
    return b && b->y() == -50;
}

// Grows a star on the dot of the scene last played and flies it to the counter, whose text then
// goes up by one.
void LevelSelectScreen::tweenStar() {
    Visit* v = visitAs<Visit>();
    auto* tw = engine();
    // Cleared before anything else, so that the next updateText counts the new star, also on the
    // early return without an animation.
    starGained = false;
    if (!v || !tw || !v->goldStar) {
        updateText();
        return;
    }
    // The hidden-object screen still holds the index of its last scene; the clamp keeps it within
    // the list of dots.
    const int scene = std::clamp(Screens::getInstance().get<HiddenObjectScreen>().currentSceneIdx, 0, kScenes - 1);
    const rt::Rect d = v->dotAr[scene]->stageBounds();
    v->goldStar->setPosition(d.x + d.width / 2, d.y + d.height / 2);
    v->goldStar->setScale(0);
    v->goldStar->setVisible(true);
    // A fixed point near the counter, used when the layout has no star icon to measure.
    rt::Point target{30, 89};
    if (auto* icon = object("starIcon")) {
        const rt::Rect b = icon->stageBounds();
        target = {b.x + b.width / 2, b.y + b.height / 2};
    }
    auto star = v->goldStar;
    auto token = visitToken();
    tw->to(star, 1,
           rt::TweenVars().prop("scale", 1.5f).ease(rt::Ease::bounceOut).onComplete([this, token, star, target] {
               if (token.expired()) return;
               // The star moves, shrinks from 1.5 to 1 and makes one full turn during the flight.
               // Only when it lands does the counter change.
               rt::TweenEngine::current().to(star, 1.1,
                                             rt::TweenVars()
                                                 .prop("x", target.x)
                                                 .prop("y", target.y)
                                                 .prop("scale", 1)
                                                 .prop("rotation", star->rotation() + 2 * 3.14159265f)
                                                 .onComplete([this, token, star] {
                                                     if (token.expired()) return;
                                                     star->setVisible(false);
                                                     updateText();
                                                 }));
           }));
}

// Shows at most one notice. A completed collection goes before the found logos, and with neither
// the text stays hidden.
void LevelSelectScreen::chooseNotice() {
    Visit* v = visitAs<Visit>();
    if (!v || !v->infoText) return;
    v->infoText->setVisible(false);
    if (TGlobalClass::colTradeAvailable(1) >= 0) {
        v->infoText->setText("A collection set is completed! Visit your Decor room to redeem your prize!");
        v->infoText->setVisible(true);
    } else if (TPlayerData::state().currentCardLogoCollected >= 5) {
        v->infoText->setText("You have found 5 hidden Quillfen Logos! Go to Decor screen to redeem your prize!");
        v->infoText->setVisible(true);
    }
}

// The common entry for taps on buttons and dots. The tutorial can refuse a name first, then
// bolehKlik and ready are checked, and any notice on show is hidden before the action.
void LevelSelectScreen::onButtonClicked(const std::string& name) {
    Global& g = Global::getInstance();
    if (g.tutorialManager && !g.tutorialManager->canClickThisButton(name)) return;
    if (!bolehKlik || !ready) return;
    Visit* v = visitAs<Visit>();
    if (v && v->infoText) v->infoText->setVisible(false);
    const auto& p = TPlayerData::state();
    const bool debug = p.playerName == kDebugProfile;
    Game* game = g._game;
    if (name == "settingBtn") {
        if (!g.windowManager) return;
        if (debug)
            g.windowManager->showWindow<windows::DecorScreen::WLevelUp>();
        else
            g.windowManager->showWindow<windows::AllScreen::WSettings>();
    } else if (name == "fullScreenBtn") {
        // Only the debug profile counts these taps. The third one sets the energy to 5 percent, so
        // 100 becomes 5, and does not enter observe mode.
        if (debug && ++touchFbCount >= 3) {
            touchFbCount = 0;
            if (auto e = energyManager()) e->setEnergy(TPlayerData::state().energy * 5 / 100);
            return;
        }
        // The tutorial is told before the interface leaves; the quest counter is raised after the
        // slide has begun.
        if (g.tutorialManager) g.tutorialManager->triggerTutorial("clicked_observe_button");
        tweenUIout(true);
        if (g.questManager) g.questManager->changeCounter(QuestID::OBSERVE_MODE);
    } else if (name == "achievementBtn") {
        if (game) game->fadeToScreen(&Screens::getInstance().get<AchievementScreen>(), 1, 1, true);
    } else if (name == "backBtn") {
        // Leads back to the decor screen when it can be reached already, otherwise to the main
        // menu. The debug profile may always go to the decor screen.
        const bool decor = DecorScreen::hubReachable() || debug;
        if (!game) return;
        if (decor)
            game->fadeToScreen(&Screens::getInstance().get<DecorScreen>());
        else
            game->fadeToScreen(&Screens::getInstance().get<MainMenuScreen>());
    } else if (name == "buyCoin") {
        if (g.windowManager) g.windowManager->showWindow<windows::AllScreen::WBuyCoins>();
    } else if (name == "buyGem") {
        if (g.windowManager) g.windowManager->showWindow<windows::AllScreen::WBuyGems>();
    } else if (name == "fbBtn") {
        WrapperClass::LoginFacebook();
    } else if (name == "inventoryBtn") {
        if (g.windowManager) g.windowManager->showWindow<windows::LevelSelectScreen::WInventory>();
    } else {
        // Blocks further taps while the scene's picture is loading, so that two dots tapped
        // quickly do not both ask for a window.
        bolehKlik = false;
        // Skips the three letters and reads the rest as a number: dot12 gives scene 12.
        if (name.rfind("dot", 0) == 0) sceneTap(std::atoi(name.c_str() + 3));
    }
}

// Loads the scene's background and then opens its window. An index out of range or a missing store
// turns clicks back on and ends there.
void LevelSelectScreen::sceneTap(int scene) {
    Global& g = Global::getInstance();
    if (scene < 0 || scene >= kScenes || !g.assetManager) {
        bolehKlik = true;
        return;
    }
    rt::AssetStore& store = *g.assetManager;
    const auto path = g.contentPath(g.graphicsPath + "ho/" + latarAr[scene] + "_BG" + g.jpgExtension);
    std::error_code ec;
    // A picture that is not there is not queued; the load still runs and the window opens
    // afterwards.
    if (std::filesystem::exists(path, ec)) store.enqueue(path);
    auto token = visitToken();
    // The load may finish after the player has left the map, so the callback tests the token,
    // ready and the current screen before it opens anything.
    store.loadQueue(
        [](double) {},
        [this, token, scene] {
            // The window opens only over the map that asked for it.
            if (token.expired() || !ready || gameEngine::getInstance()._currentScreen != this) return;
            Global& gl = Global::getInstance();
            if (!gl.windowManager) return;
            gl.windowManager->showWindow<windows::LevelSelectScreen::WLevelInfo>(WindowData{{"sceneID", scene}});
            // Sent after the window is shown, so the tutorial's next step finds it open.
            if (gl.tutorialManager) gl.tutorialManager->triggerTutorial("click_dot");
        });
}

// Back and Escape undo the topmost thing: an open window first, then a waiting pickup holds the
// key, then a quest letter is closed, and only after that does the key leave the map.
void LevelSelectScreen::OnKeyDown(int keyCode) {
    if (!ready || (keyCode != rt::Key::Back && keyCode != rt::Key::Escape)) return;
    Global& g = Global::getInstance();
    if (g.windowManager && !g.windowManager->currentActiveWindow().empty()) {
        // A window whose close button is disabled cannot be closed by the key either. One without
        // such a button can.
        auto* dict = g.windowManager->currentActiveWindowDictionary();
        bool canClose = true;
        if (dict) {
            auto it = dict->find("closeButton");
            if (it != dict->end())
                if (auto* b = dynamic_cast<cButton*>(it->second.get())) canClose = b->enabled();
        }
        // The tutorial is asked with the name Close, so a step that blocks closing blocks the key
        // as well.
        if (canClose && (!g.tutorialManager || g.tutorialManager->canClickThisButton("Close")))
            g.windowManager->hideCurrentActiveWindow();
        return;
    }
    // Back waits while a pickup is out.
    if (DropManager* drops = dropManager(); drops && (drops->energyImg || drops->expImg)) return;
    if (g.questManager && g.questManager->letterOpen()) {
        g.questManager->hideWindow();
        return;
    }
    if (!bolehKlik) return;
    // Cleared before the fade begins, so a second press or a tap on a button does nothing while it
    // runs.
    bolehKlik = false;
    Game* game = g._game;
    if (!game) return;
    if (DecorScreen::hubReachable())
        game->fadeToScreen(&Screens::getInstance().get<DecorScreen>());
    else
        game->fadeToScreen(&Screens::getInstance().get<MainMenuScreen>());
}

// This getter and the three after it return null when no visit is on, so callers must test the
// result.
std::shared_ptr<EnergyManager> LevelSelectScreen::energyManager() const {
    auto* v = visitAs<Visit>();
    return v ? v->energyManager : nullptr;
}

std::shared_ptr<ExperienceManager> LevelSelectScreen::expManager() const {
    auto* v = visitAs<Visit>();
    return v ? v->expManager : nullptr;
}

DropManager* LevelSelectScreen::dropManager() const {
    auto* v = visitAs<Visit>();
    return v ? v->dropManager.get() : nullptr;
}

std::shared_ptr<rt::Container> LevelSelectScreen::zoomContainer() const {
    auto* v = visitAs<Visit>();
    return v ? v->zoomContainer : nullptr;
}

LevelSelectScreen::Opening LevelSelectScreen::opening() const {
    auto* v = visitAs<Visit>();
    // Without a visit nothing is being opened, so the state counts as finished.
    return v ? v->opening : Opening::Final;
}

// Looks a layout object up by its key without adding an entry. The result is null for an unknown
// key, and callers rely on that to skip parts the layout lacks.
rt::DisplayObject* LevelSelectScreen::object(const std::string& key) const {
    auto it = _objects.find(key);
    return it == _objects.end() ? nullptr : it->second.get();
}

// Lets out rewards that were stored up elsewhere. Experience drops only below the highest level;
// at that level it stays in the profile. Energy has no such limit.
void LevelSelectScreen::checkAccumulatedItem() {
    DropManager* drops = dropManager();
    if (!ready || !drops) return;
    const auto& p = TPlayerData::state();
    if (p.playerLevel < ExperienceManager::kMaxLevel && p.accumulatedExp > 0) drops->dropExp();
    if (p.accumulatedEnergy > 0) drops->dropEnergy();
}

// Reports the screen's state for the harness section set up in onStart. It can be called at any
// time, so values of the visit are added only when the visit has them.
rt::Json LevelSelectScreen::stateJson() const {
    rt::Json j = rt::Json::object();
    auto text = [this](const char* key) {
        auto* t = dynamic_cast<const cTextField*>(object(key));
        // A text field that does not exist is reported as an empty value, which differs from an
        // empty text.
        return t ? rt::Json(t->text()) : rt::Json();
    };
    j.set("ready", ready);
    j.set("coinTxt", text("coinTxt"));
    j.set("gemsTxt", text("gemsTxt"));
    j.set("starTxt", text("starTxt"));
    // The names are picked by the enum's number, so their order has to follow the order of
    // Opening.
    static constexpr const char* kOpening[] = {"waiting", "unrolling", "zooming", "final"};
    j.set("opening", kOpening[static_cast<int>(opening())]);
    j.set("animCounter", animCounter);
    j.set("bolehKlik", bolehKlik);
    j.set("starGained", starGained);
    j.set("observing", observing());
    const Visit* v = visitAs<Visit>();
    if (v && v->zoomContainer) {
        j.set("zoomX", static_cast<double>(v->zoomContainer->x()));
        j.set("zoomY", static_cast<double>(v->zoomContainer->y()));
        j.set("zoomScale", static_cast<double>(v->zoomContainer->scaleX()));
    }
    if (v && v->achievementSeru) {
        j.set("achievementMark", v->achievementSeru->visible());
        j.set("achievementMarkRotation", static_cast<double>(v->achievementSeru->rotation()));
    }
    // The two lists differ in form: locked has one true or false per scene, flags has the indexes
    // of the mastered ones, such as 0 and 3.
    rt::Json locked = rt::Json::array(), flags = rt::Json::array();
    const auto profile = LevelMapRules::currentProfile();
    for (int s = 0; s < kScenes; ++s) {
        const auto m = LevelMapRules::markOf(s, profile, m_sceneInfo);
        locked.push(m.locked);
        if (m.flag) flags.push(s);
    }
    j.set("locked", locked);
    j.set("flags", flags);
    return j;
}

// Ends the visit: first the tweens and delayed calls, then the listeners, then the particles, the
// managers and the display. In another order a tween or a touch could reach something already
// released.
void LevelSelectScreen::onKill() {
    Visit* v = visitAs<Visit>();
    // Counted even without a visit to clean up. The counter runs 0, 1, 2, 3, 4, 5 and back to 0,
    // so the opening plays on one visit in six.
    animCounter = LevelMapRules::nextCounter(animCounter);
    if (!v) return;
    if (auto* tw = engine()) {
        tw->killDelayedCallsTo(this);
        // Calls keyed to other objects are not covered by the line above; the text, the mark and
        // each dot need a cancel of their own.
        if (v->infoText) tw->killDelayedCallsTo(v->infoText.get());
        if (v->achievementSeru) {
            tw->killDelayedCallsTo(v->achievementSeru.get());
            tw->killTweensOf(v->achievementSeru);
        }
        for (auto& d : v->dotAr) {
            tw->killDelayedCallsTo(d.get());
            tw->killTweensOf(d);
        }
        for (auto& b : v->shieldAr) tw->killTweensOf(b);
        for (auto& t : v->sceneTextAr) tw->killTweensOf(t);
        for (auto& q : v->quadAr) tw->killTweensOf(q);
        for (auto& f : v->flagAr) tw->killTweensOf(f);
        // The casts bring the different pointer types together for one loop. Parts that were never
        // made are null and are skipped.
        for (auto* o :
             {static_cast<rt::DisplayObject*>(v->zoomContainer.get()),
              static_cast<rt::DisplayObject*>(v->scrollMask.get()),
              static_cast<rt::DisplayObject*>(v->leftScroll.get()),
              static_cast<rt::DisplayObject*>(v->rightScroll.get()),
              static_cast<rt::DisplayObject*>(v->gemCoinContainer.get()),
              static_cast<rt::DisplayObject*>(v->goldStar.get()), static_cast<rt::DisplayObject*>(v->expManager.get()),
              static_cast<rt::DisplayObject*>(v->energyManager.get())})
            if (o) tw->killTweensOf(o);
        // The interface slides act on these objects, which belong to the layout and not to the
        // visit.
        for (auto& [key, o] : _objects)
            if (o) tw->killTweensOf(o);
    }
    // Assigning an empty value lets go of the map's touch listener, whose handler calls into this
    // screen.
    v->mapTouch = {};
    v->dotTouches.clear();
    if (v->energyMinusParticle) {
        // Leaves the clock before it is disposed of, so the clock does not advance a dead emitter.
        if (auto* clock = rt::AnimationClock::find()) clock->remove(v->energyMinusParticle.get());
        v->energyMinusParticle->dispose();
    }
    // The figure is a member of the screen and not of the visit, so its tween is stopped
    // separately before the reference goes.
    if (npc)
        if (auto* tw = engine()) tw->killTweensOf(npc);
    npc.reset();
    // The images of pickups still out are released while the bars and the stage are still there.
    if (v->dropManager) v->dropManager->disposeImages();
    if (v->energyManager) v->energyManager->dispose();
    if (v->expManager) v->expManager->dispose();
    // The background goes with the base's own teardown.
    if (background) background->removeFromParent(false);
    // Comes after the background was taken out, since the container disposes of what it still
    // holds.
    if (v->zoomContainer) v->zoomContainer->removeFromParent(true);
    if (v->gemCoinContainer) v->gemCoinContainer->removeFromParent(true);
    m_sceneInfo = SceneInfo();
    // Ends the quest manager's use of the callbacks from buildQuestColumn, which point to this
    // screen.
    if (auto& quests = Global::getInstance().questManager) quests->kill();
}

}  // namespace game
