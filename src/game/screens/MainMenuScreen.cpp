/*
 * Runs the title screen: it builds the emblem and title, plays or skips the opening, and sends
 * button taps to windows and other screens. build makes the pieces off stage or clipped shut, then
 * either playIntro animates them or showSettled puts them in their end places; both finish in
 * slideIn, which brings the controls in. The pieces live in the visit, and the listeners and
 * delayed calls that use them test a weak visit token first. onKill stops the tweens, unhooks the
 * listeners and takes the pieces down, so the next visit builds its own.
 */
#include "game/screens/MainMenuScreen.h"

#include "game/DebugProfiles.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/TutorialID.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/managers/CreditsManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/DecorScreen.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/MainMenuHarness.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/MainMenuScreen/WArcadeSaved.h"
#include "game/windows/MainMenuScreen/WConfirmExit.h"
#include "game/windows/MainMenuScreen/WCreatePlayer.h"
#include "game/windows/MainMenuScreen/WSelectPlayer.h"
#include "runtime/app/App.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Container.h"
#include "runtime/display/FragmentFilter.h"
#include "runtime/display/MovieClip.h"
#include "runtime/harness/Harness.h"
#include "runtime/input/InputEvent.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/FractalNoise.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/IntervalTimer.h"
#include "runtime/tween/TimerClock.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace game {

namespace {

namespace win = windows::MainMenuScreen;

constexpr float kCentreX = 512, kCentreY = 300;
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 4;

// Where each sliding control ends: a y for the switches and the corner quad, else an x.
struct Slide {
    const char* key;
    bool vertical;
    float to;
};
constexpr Slide kSlides[] = {
    {"music", true, 40},     {"sound", true, 41},  {"story", false, 895},      {"moreGames", false, 920},
    {"credits", false, 920}, {"exit", false, 920}, {"playerText", false, 190}, {"changePlayerText", false, 210},
};

void play(const char* sound) {
    if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX(sound);
}

}  // namespace

MainMenuScreen::MainMenuScreen() : ScreenBase(kId, kClassName) {}

MainMenuScreen::~MainMenuScreen() = default;

void MainMenuScreen::onStart() {
    // The state section comes with the screen (the shell knows no screen); installing it
    // again only replaces it.
    if (auto* harness = rt::harness::Harness::current()) installMainMenuHarness(*harness);
    auto& localTime = TGlobalClass::state().localTime;
    // Zero stands for a time not yet read, so the clock is read and the ticking timer made at the
    // first start; a later visit that finds a value skips the whole block. The timer belongs to
    // the screen and not to the visit, so it goes on ticking after the menu is left.
    if (!localTime) {
        auto* app = rt::App::find();
        localTime = app ? app->clock().epochMs() : 0.0;
        if (auto* clock = rt::TimerClock::find()) {
            m_localClock = std::make_unique<rt::IntervalTimer>(*clock, 1.0);
            m_localClock->onTick = [] { Screens::getInstance().get<DecorScreen>().updateLocalTime(); };
            m_localClock->start();
        }
    }
}

void MainMenuScreen::queueFiles(rt::AssetStore& store) {
    Global& g = Global::getInstance();
    const std::filesystem::path shimmer = g.contentPath(g.graphicsPath + "title/shimmer" + g.pngExtension);
    std::error_code ec;
    if (std::filesystem::exists(shimmer, ec)) store.enqueue(shimmer);
}

std::string MainMenuScreen::greeting() {
    const auto& u = TSaveData::state();
    // A lastPlayer of 0 means no profile is chosen, the case openStory tests too, and gets the
    // guest line.
    if (u.lastPlayer > 0) return "Hello, " + TPlayerData::state().playerName + "!";
    return "Hello, Guest!";
}

void MainMenuScreen::updatePlayerText() {
    if (cTextField* t = playerText()) t->setText(greeting());
}

cTextField* MainMenuScreen::playerText() const {
    if (!visit()) return nullptr;
    auto it = _objects.find("playerText");
    return it == _objects.end() ? nullptr : dynamic_cast<cTextField*>(it->second.get());
}

cButton* MainMenuScreen::layoutButton(const std::string& key) const {
    auto it = _objects.find(key);
    return it == _objects.end() ? nullptr : dynamic_cast<cButton*>(it->second.get());
}

bool MainMenuScreen::introRunning() const { return visit() && visit()->introRunning; }

float MainMenuScreen::titleClipWidth() const {
    if (!visit() || !visit()->titleMask || !visit()->titleMask->clipRect()) return 0;
    return visit()->titleMask->clipRect()->width;
}

const std::shared_ptr<cImage>& MainMenuScreen::shield() const {
    // A reference is returned, so the empty result must outlive the call; the static gives one to
    // point to when there is no visit.
    static const std::shared_ptr<cImage> none;
    return visit() ? visit()->shield : none;
}

const std::shared_ptr<cQuad>& MainMenuScreen::blackQuad() const {
    static const std::shared_ptr<cQuad> none;
    return visit() ? visit()->blackQuad : none;
}

bool MainMenuScreen::creditsShown() const { return visit() && !visit()->credits.expired(); }

void MainMenuScreen::build() {
    Global& g = Global::getInstance();
    auto& music = TGlobalClass::state().currentMusicPlaying;
    // The track is started when another one was playing, so coming back from a screen with the
    // same music does not restart it.
    if (music != "BGM_Menu") {
        music = "BGM_Menu";
        if (g._soundAsset) g._soundAsset->playMusic(music);
    }
    Visit& v = *visit();
    v.blackQuad = cQuad::create(1024, 600, 0x000000);
    v.blackQuad->setName("blackQuad");
    v.blackQuad->setAlpha(0.9f);
    // Untouchable, so that a tap during the opening passes through the veil to the background,
    // which listens for the skip.
    v.blackQuad->setTouchable(false);
    // The veil goes on the layer first, so the swords, shield and title added by buildMenu are
    // drawn over it.
    if (g._gameS) g._gameS->addChild(v.blackQuad);
    buildUI();
    buildMenu();

    if (cButton* m = layoutButton("music"); m && imageAtlas)
        if (auto t = imageAtlas->getTexture(g.MuteMusic() ? "music_off" : "music_on")) m->setTexture(t);
    if (cButton* s = layoutButton("sound"); s && imageAtlas)
        if (auto t = imageAtlas->getTexture(g.MuteSound() ? "sound_off" : "sound_on")) s->setTexture(t);
    if (!TGlobalClass::state().EnableMoregamesBtn) {
        if (cButton* more = layoutButton("moreGames")) more->setVisible(false);
        // These two move up 100 to close the gap left by the hidden button. The shift lasts
        // because slideIn moves them along x.
        for (const char* key : {"credits", "exit"})
            if (cButton* b = layoutButton(key)) b->setY(b->y() - 100);
    }
    // The background catches the skip touch until the controls are in.
    if (background) {
        background->setTouchable(true);
        std::weak_ptr<ScreenBase::Visit> alive = visitToken();
        v.skipLink = background->on<rt::TouchEvent>(rt::EventType::Touch, [this, alive](rt::TouchEvent& e) {
            // The listener captures the screen, which outlives the visit, so the token tells
            // whether the visit it was made for is still there.
            if (alive.expired() || !background) return;
            if (e.getTouch(background.get(), rt::TouchPhase::Began) && visit()->introRunning) skipIntro();
        });
    }
    ready = true;
    updatePlayerText();
    // onKill counts the visits and wraps after 3, so from a count of 0 the opening plays once, is
    // left out on the next three visits and then plays again.
    if (animCounter == 0)
        playIntro();
    else
        showSettled();
}

void MainMenuScreen::buildMenu() {
    Global& g = Global::getInstance();
    Visit& v = *visit();
    rt::Container* layer = g._gameS.get();
    auto texture = [this](const char* name) { return imageAtlas ? imageAtlas->getTexture(name) : nullptr; };
    auto centred = [](const rt::TexturePtr& t, float scale) {
        auto image = cImage::create(t);
        image->setPivot(image->imageWidth() / 2, image->imageHeight() / 2);
        image->setScale(scale);
        image->setTouchable(false);
        return image;
    };
    if (auto sword = texture("sword")) {
        v.leftSword = centred(sword, 0.75f);
        v.leftSword->setName("leftSword");
        v.leftSword->setPosition(-200, 470);
        v.leftSword->setRotation(kQuarterTurn);
        v.rightSword = centred(sword, 0.75f);
        v.rightSword->setName("rightSword");
        // The negative x scale mirrors the same picture, so both swords come from one texture.
        // They wait outside the 1024 wide stage, turned 45 degrees either way, and playIntro
        // brings position and rotation to the centre.
        v.rightSword->setScaleX(-0.75f);
        v.rightSword->setPosition(1200, 470);
        v.rightSword->setRotation(-kQuarterTurn);
        if (layer) {
            layer->addChild(v.leftSword);
            layer->addChild(v.rightSword);
        }
    }
    if (auto shield = texture("shield")) {
        v.shield = centred(shield, 0.75f);
        v.shield->setName("shield");
        v.shield->setPosition(kCentreX, -150);
        if (layer) layer->addChild(v.shield);
    }

    // The title assembly: the ribbon's back, the title, the ribbon, clipped from the left.
    cButton* title = layoutButton("title");
    v.titleMask = rt::Container::create();
    v.titleMask->setName("titleMask");
    v.titleMask->setTouchable(false);
    const float titleX = title ? title->x() : 256, titleY = title ? title->y() : 158;
    if (auto back = texture("ribbon_belakang")) {
        v.pitaBelakang = centred(back, 0.75f);
        v.pitaBelakang->setName("pitaBelakang");
        v.pitaBelakang->setPosition(titleX - 74, titleY + 45);
        v.titleMask->addChild(v.pitaBelakang);
    }
    if (title) {
        auto it = _objects.find("title");
        // The title leaves its layout parent for titleMask so that the clip cuts it too. It goes
        // in between the ribbon's back and the ribbon, since children added later are drawn on
        // top.
        it->second->removeFromParent();
        title->setTouchable(false);
        v.titleMask->addChild(it->second);
    }
    if (imageAtlas) {
        auto frames = imageAtlas->getTextures("pita_");
        if (!frames.empty()) {
            v.ribbon = rt::MovieClip::create(frames, 10);
            v.ribbon->setName("ribbon");
            v.ribbon->setPivot(v.ribbon->width() / 2, v.ribbon->height() / 2);
            v.ribbon->setScale(0.75f);
            v.ribbon->setPosition(titleX + 23, titleY + 52);
            v.ribbon->setTouchable(false);
            v.titleMask->addChild(v.ribbon);
            if (auto* clock = rt::AnimationClock::find()) clock->add(v.ribbon);
            buildRibbonWave();
        }
    }
    const rt::Rect content = v.titleMask->getBounds(v.titleMask.get());
    // With the pivot in the middle of the contents, the position names their centre: contents from
    // x 100 with a width of 600 give pivot 400, and that point lands at 487. The bounds are taken
    // before the clip is closed to 0.
    v.titleMask->setPivot(content.x + content.width / 2, content.y + content.height / 2);
    v.titleMask->setPosition(487, kCentreY);
    setClipWidth(0);
    if (layer) layer->addChild(v.titleMask);

    // The shaded corner behind the greeting, darker to the right and down; a touch on it
    // opens the profile list.
    v.welcomeQuad = cQuad::create(300, 200, 0x000000);
    v.welcomeQuad->setName("welcomeQuad");
    v.welcomeQuad->setCornerAlphas(0.1f, 0.3f, 1.0f, 1.0f);
    // Starts below the 600 high stage; slideIn raises it to 512, where 88 of its 200 units show.
    v.welcomeQuad->setPosition(0, 750);
    std::weak_ptr<ScreenBase::Visit> alive = visitToken();
    v.welcomeLink = v.welcomeQuad->on<rt::TouchEvent>(rt::EventType::Touch, [this, alive](rt::TouchEvent& e) {
        if (alive.expired() || !visit()->welcomeQuad) return;
        if (e.getTouch(visit()->welcomeQuad.get(), rt::TouchPhase::Began)) openProfiles();
    });
    if (layer) {
        layer->addChild(v.welcomeQuad);
        // The greeting lines lie over their shade.
        for (const char* key : {"playerText", "changePlayerText"})
            if (auto it = _objects.find(key); it != _objects.end() && it->second) layer->addChild(it->second);
    }

    // The flag captions sit in areas as large as the button, shifted within it.
    struct Shift {
        const char* key;
        float dx, dy;
    };
    for (const Shift& s :
         {Shift{"story", 0, -15}, Shift{"moreGames", 25, 0}, Shift{"credits", 20, 0}, Shift{"exit", 20, 0}}) {
        if (cButton* b = layoutButton(s.key)) {
            const rt::Rect r = b->mBackground ? b->mBackground->getBounds(b->mBackground.get()) : rt::Rect{};
            b->setTextBounds({s.dx, s.dy, r.width, r.height});
        }
    }
}

void MainMenuScreen::buildRibbonWave() {
    Visit& v = *visit();
    const rt::TexturePtr& frame = v.ribbon->texture();
    if (!frame) return;
    const float scale = Global::getInstance().scale;
    const float w = frame->width(), h = frame->height();
    // Sizes are turned from stage units into pixels, at least 1 each: a 200 by 100 frame at scale
    // 2 gives a 400 by 200 tile and a 400 by 400 map.
    const int wPx = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int hPx = std::max(1, static_cast<int>(std::lround(h * scale)));
    rt::FractalNoise noise;
    // The noise periods grow with the scale as well, so the wave keeps its size on the stage when
    // the scale changes.
    noise.baseX = 400 * scale;
    noise.baseY = 50 * scale;
    noise.octaves = 2;
    noise.seed = 5;
    // Stitching makes opposite edges of the tile meet, which the stacked copies and the endless
    // scroll depend on.
    noise.stitch = true;
    const rt::Bitmap tile = noise.render(wPx, hPx);
    // The map is the tile twice, one above the other, so it scrolls without an end.
    rt::Bitmap map;
    map.width = wPx;
    map.height = hPx * 2;
    map.rgba = tile.rgba;
    map.rgba.insert(map.rgba.end(), tile.rgba.begin(), tile.rgba.end());
    rt::TexturePtr texture = rt::Texture::fromPixels(map.width, map.height, map.rgba.data(), scale);
    // Grey noise: the channel that moves y carries the same values as the blue one.
    v.wave = rt::FragmentFilter::displacement(std::move(texture), 0, kWaveStrength, 0, -h);
    v.waveHeight = h;
    v.waveOffset = 0;
    v.ribbon->setFilter(v.wave);
    std::weak_ptr<ScreenBase::Visit> alive = visitToken();
    if (auto* app = rt::App::find())
        v.waveFrames = app->addPhaseHandler(rt::FramePhase::RootFrame, [this, alive](double dt) {
            if (alive.expired()) return;
            Visit* vv = visit();
            if (!vv->wave) return;
            vv->waveOffset = advanceWave(vv->waveOffset, vv->waveHeight, dt);
            // The offset moves the map from minus one height to 0. With a height of 100, offset 0
            // puts the ribbon on the lower copy and offset 100 on the upper one; both look alike,
            // so the jump back is not seen.
            vv->wave->setMapPosition(0, static_cast<float>(vv->waveOffset - vv->waveHeight));
        });
}

double MainMenuScreen::advanceWave(double offset, double height, double seconds) {
    // The wrap subtracts the height instead of setting 0, which keeps the overshoot: at height
    // 100, an offset of 101 becomes 1. The test comes before the step, so a returned offset may
    // pass the height by up to one step, and a wrapping call adds no time.
    if (offset > height) return offset - height;
    return offset + kWaveSpeed * seconds;
}

const rt::FragmentFilter* MainMenuScreen::ribbonWave() const { return visit() ? visit()->wave.get() : nullptr; }

const std::shared_ptr<cQuad>& MainMenuScreen::welcomeQuad() const {
    static const std::shared_ptr<cQuad> none;
    return visit() ? visit()->welcomeQuad : none;
}

void MainMenuScreen::setClipWidth(float w) {
    if (Visit* v = visit(); v && v->titleMask) v->titleMask->setClipRect(rt::Rect{0, 0, w, 250});
}

void MainMenuScreen::playIntro() {
    Visit& v = *visit();
    auto* engine = rt::TweenEngine::find();
    // Without an engine no delayed call would come and the controls would stay off the stage, so
    // the end state is set directly.
    if (!engine) {
        showSettled();
        return;
    }
    v.introRunning = true;
    if (v.shield) engine->to(v.shield, kShieldFall, rt::TweenVars().prop("y", kCentreY).ease(rt::Ease::expoIn));
    for (const auto& sword : {v.leftSword, v.rightSword})
        if (sword)
            engine->to(sword, kSwordsMove,
                       rt::TweenVars()
                           .prop("x", kCentreX)
                           .prop("y", kCentreY)
                           .prop("rotation", 0)
                           .delay(kSwordsStart)
                           .ease(rt::Ease::expoIn));
    std::weak_ptr<ScreenBase::Visit> alive = visitToken();
    engine->delayedCall(kOpeningSound, [] { play("opening_scene"); });
    engine->delayedCall(kRevealStart, [this, alive] {
        if (alive.expired()) return;
        play("title_animation");
        auto* e = rt::TweenEngine::find();
        Visit* vv = visit();
        if (!e || !vv->titleMask) return;
        // The clip width is no plain property, so the tween works through a getter and a setter,
        // starting at the 0 that buildMenu set.
        e->to(vv->titleMask, kRevealTime,
              rt::TweenVars()
                  .prop([this] { return titleClipWidth(); }, [this](float w) { setClipWidth(w); }, kRevealWidth)
                  .ease(rt::Ease::sineOut));
    });
    engine->delayedCall(kRevealStart + kRevealTime, [this, alive] {
        if (alive.expired()) return;
        if (cButton* title = layoutButton("title")) title->initShimmer();
        if (auto* e = rt::TweenEngine::find(); e && visit()->blackQuad)
            e->to(visit()->blackQuad, kVeilFade, rt::TweenVars().prop("alpha", 0).ease(rt::Ease::linear));
    });
    engine->delayedCall(kSlideStart, [this, alive] {
        if (alive.expired()) return;
        // Cleared before the slide starts: a tap on the still touchable background would otherwise
        // reach skipIntro, which kills the running tweens and starts the slide again.
        visit()->introRunning = false;
        slideIn();
        if (cButton* title = layoutButton("title")) title->playShimmer();
    });
}

void MainMenuScreen::showSettled() {
    Visit& v = *visit();
    v.introRunning = false;
    // A skip can stop the pieces anywhere on their way, so position and rotation are both written.
    // Scale is left alone, which keeps the right sword mirrored.
    for (const auto& piece : {v.shield, v.leftSword, v.rightSword}) {
        if (!piece) continue;
        piece->setPosition(kCentreX, kCentreY);
        piece->setRotation(0);
    }
    setClipWidth(kRevealWidth);
    // Hidden rather than faded, since a skip may have killed the fade before it began.
    if (v.blackQuad) v.blackQuad->setVisible(false);
    slideIn();
    startShimmer(0.8);
}

void MainMenuScreen::startShimmer(double delay) {
    if (cButton* title = layoutButton("title")) {
        title->initShimmer();
        title->playShimmer(2, delay);
    }
}

void MainMenuScreen::slideIn() {
    Visit& v = *visit();
    auto* engine = rt::TweenEngine::find();
    v.settled = true;
    // A row names one axis and leaves the other as laid out: story goes to x 895, music to y 40. A
    // key missing from the layout is passed over.
    for (const Slide& s : kSlides) {
        auto it = _objects.find(s.key);
        if (it == _objects.end() || !it->second) continue;
        if (engine)
            engine->to(it->second, kSlideTime,
                       rt::TweenVars().prop(s.vertical ? "y" : "x", s.to).ease(rt::Ease::linear));
        else if (s.vertical)
            it->second->setY(s.to);
        else
            it->second->setX(s.to);
    }
    if (v.welcomeQuad) {
        if (engine)
            engine->to(v.welcomeQuad, kSlideTime, rt::TweenVars().prop("y", 512).ease(rt::Ease::linear));
        else
            v.welcomeQuad->setY(512);
    }
    std::weak_ptr<ScreenBase::Visit> alive = visitToken();
    // The background stays touchable until the slide has ended and then lets go, as the opening
    // can no longer be skipped. Without an engine the controls jump to their places and it is
    // released at once.
    auto release = [this, alive] {
        if (alive.expired() || !background) return;
        background->setTouchable(false);
    };
    if (engine)
        engine->delayedCall(kSlideTime, release);
    else
        release();
}

void MainMenuScreen::skipIntro() {
    if (auto* engine = rt::TweenEngine::find()) engine->killAll();
    Global& g = Global::getInstance();
    // killAll is not limited to this screen's tweens, so gates caught while opening would stay
    // half shut; they are put at their open places here.
    if (g._game && g._game->gateLeft && g._game->gateRight) {
        g._game->gateLeft->setX(Game::kGateLeftOpen);
        g._game->gateRight->setX(Game::kGateRightOpen);
    }
    showSettled();
}

void MainMenuScreen::onButtonClicked(const std::string& name) {
    Global& g = Global::getInstance();
    if (name == "story") {
        openStory();
    } else if (name == "moreGames") {
        startTestPlay();
        WrapperClass::ShowMoreGames();
    } else if (name == "credits") {
        // The visit's credits pointer expires when the overlay is gone, so a second tap is ignored
        // while one is shown and works again afterwards.
        if (creditsShown() || !g._gameS) return;
        auto credits = CreditsManager::create(imageAtlas);
        g._gameS->addChild(credits);
        visit()->credits = credits;
    } else if (name == "exit") {
        if (g.windowManager) g.windowManager->showWindow<win::WConfirmExit>();
    } else if (name == "music") {
        toggle(true);
    } else if (name == "sound") {
        toggle(false);
    }
}

void MainMenuScreen::toggle(bool music) {
    Global& g = Global::getInstance();
    auto& u = TSaveData::state();
    bool muted;
    if (music) {
        g.setMuteMusic(!g.MuteMusic());
        // The state is read back from Global after the change, so the saved flag and the picture
        // follow what Global holds. Muted music gives the name music_off.
        muted = u.muteMusic = g.MuteMusic();
    } else {
        g.setMuteSound(!g.MuteSound());
        muted = u.muteSound = g.MuteSound();
    }
    const std::string texture = std::string(music ? "music" : "sound") + (muted ? "_off" : "_on");
    if (cButton* b = layoutButton(music ? "music" : "sound"); b && imageAtlas)
        if (auto t = imageAtlas->getTexture(texture)) b->setTexture(t);
    (void)TSaveData::save();
}

void MainMenuScreen::startTestPlay() {
    Global& g = Global::getInstance();
    // Ordinary profiles leave here, and the moreGames tap goes on to ShowMoreGames alone.
    if (!g._game || DebugProfiles::kind(TPlayerData::state().playerName) != DebugProfiles::Kind::ShortWaits) return;
    if (TSaveData::state().lastPlayer <= 0) return;
    // A clue-search play of the first pack of the second scene, outside the story and the extras.
    HOPlay play = HOPlay::story(std::string(kTestPlayMode), kTestPlayScene);
    play.kind = HOPlayRules::Kind::Other;
    play.pack = "A";
    HiddenObjectScreen::launch(play);
}

void MainMenuScreen::openProfiles() {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    g.windowManager->showWindow<win::WSelectPlayer>();
    if (TSaveData::state().playerNames.empty()) g.windowManager->showWindow<win::WCreatePlayer>();
}

void MainMenuScreen::openStory() {
    Global& g = Global::getInstance();
    if (TSaveData::state().lastPlayer == 0) {
        openProfiles();
        return;
    }
    const auto& shown = TPlayerData::state().tutorialShowed;
    // The size is tested first because a shorter list must not be indexed; it counts as an opening
    // not yet seen. Such a player goes straight to the level map instead of to WArcadeSaved.
    const bool openingSeen = shown.size() > static_cast<std::size_t>(TutorialID::OPENING) && shown[TutorialID::OPENING];
    if (openingSeen) {
        if (g.windowManager) g.windowManager->showWindow<win::WArcadeSaved>();
    } else if (g._game) {
        g._game->fadeToScreen(&Screens::getInstance().get<LevelSelectScreen>());
    }
}

void MainMenuScreen::OnKeyDown(int keyCode) {
    if (keyCode != rt::Key::Back && keyCode != rt::Key::Escape) return;
    Global& g = Global::getInstance();
    if (!ready || !g.windowManager) return;
    // Back closes the open window first; with none open it shows the same window as the exit
    // button.
    if (g.windowManager->currentActiveWindow().empty())
        g.windowManager->showWindow<win::WConfirmExit>();
    else
        g.windowManager->hideCurrentActiveWindow();
}

void MainMenuScreen::onKill() {
    ready = false;
    // The count goes 1, 2, 3 and then back to 0, the value at which build plays the opening.
    if (++animCounter > 3) animCounter = 0;
    if (auto* engine = rt::TweenEngine::find()) engine->killAll();
    Visit* v = visit();
    if (!v) return;
    v->skipLink.disconnect();
    v->welcomeLink.disconnect();
    if (v->ribbon) {
        // The clock is told to let go of the clip, which it would otherwise keep advancing after
        // the visit.
        if (auto* clock = rt::AnimationClock::find()) clock->remove(v->ribbon.get());
        // Off the display, the ribbon lets its noise texture go.
        v->waveFrames.disconnect();
        v->ribbon->setFilter(nullptr);
        v->wave.reset();
    }
    // titleMask takes the title, the ribbon and its back down with it, so they are not listed.
    for (const rt::DisplayObjectPtr& piece : std::initializer_list<rt::DisplayObjectPtr>{
             v->blackQuad, v->welcomeQuad, v->titleMask, v->leftSword, v->rightSword, v->shield})
        if (piece) piece->removeFromParent(true);
}

}  // namespace game
