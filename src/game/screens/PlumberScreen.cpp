/*
 * Shows the rope-and-rocket puzzle and joins its board, rules, timer and windows. build creates
 * the board and its rules, then the pictures, and only then deals, so that the listener methods
 * the board calls find pictures to move. onFrame drives the timer and the board's clock. A
 * launched rocket counts only when its trail reaches the counter, and the rules' outcome then goes
 * through answer to an ad offer, a time-out or a success. What is on display lives in Visit; the
 * board, rules and managers are members that onKill resets.
 */
#include "game/screens/PlumberScreen.h"

#include "game/DebugProfiles.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/TutorialID.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/ScoreManager.h"
#include "game/managers/TimerManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowClass.h"
#include "game/managers/WindowData.h"
#include "game/managers/WindowManager.h"
#include "game/plumber/FireworksRules.h"
#include "game/plumber/RopeBoard.h"
#include "game/plumber/RopeRandom.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/PlumberScreen/WLevelComplete.h"
#include "game/windows/PlumberScreen/WPauseGame.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Container.h"
#include "runtime/display/Quad.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <array>
#include <cmath>
#include <filesystem>

namespace game {

using plumber::FireworksRules;
using plumber::RopeBoard;
using plumber::RopePiece;

namespace {

// A quarter turn in radians. A piece's rot, or its counted steps, times this gives its picture's
// angle: rot 3 stands at about 4.71.
constexpr float kRotAmount = static_cast<float>(M_PI / 2);
// The counter sits in the third slot of the side panel (148 by 78 at (10, 285)); its three
// lines shrink to the slot rather than spill over the slots around it.
constexpr float kCounterX = 84, kCounterY = 324;
constexpr float kCounterW = 136, kCounterH = 72;

rt::TweenEngine& tweens() { return rt::TweenEngine::current(); }

// The game's seeded source, so a run's deals follow its --seed.
class GameRandom : public plumber::RopeRandom {
public:
    int range(int min, int max) override { return TGlobalClass::RandomRange(min, max); }
};

// A column's cells are centred on BOARD_X + TILE_WIDTH * c, so its rocket stands 15 to the right
// of that centre.
float rocketX(int c) { return RopeBoard::BOARD_X + RopeBoard::TILE_WIDTH * static_cast<float>(c) + 15; }
constexpr float kRocketY = 130;

void playSound(const std::string& name) {
    Global& g = Global::getInstance();
    if (!g.MuteSound() && g._soundAsset) g._soundAsset->playSFX(name);
}

}  // namespace

// What one showing of the screen has on display. Its address also serves as the target of delayed
// calls, which lets onKill cancel them together. Entries of fires stay null without a fire config,
// and a button is null when its texture is missing.
struct PlumberScreen::Visit : ScreenBase::Visit {
    std::shared_ptr<rt::TextureAtlas> hud;
    rt::ContainerPtr boardRoot;
    std::shared_ptr<rt::Quad> touchQuad;
    // A cell has two nested objects. The turning container carries the place and the quarter
    // turns; the picture inside carries the opening growth, the texture and the burnt tint.
    // Killing the tweens of the container for a new deal therefore leaves the growth running.
    std::array<std::array<rt::ContainerPtr, RopeBoard::COLS>, RopeBoard::ROWS> turning{};
    std::array<std::array<std::shared_ptr<cImage>, RopeBoard::COLS>, RopeBoard::ROWS> pictures{};
    // Quarter turns each picture ends at, counted on past a full turn so a turn always goes clockwise.
    std::array<std::array<int, RopeBoard::COLS>, RopeBoard::ROWS> steps{};
    std::array<std::shared_ptr<cImage>, RopeBoard::COLS> rockets{};
    std::array<std::shared_ptr<rt::ParticleSystem>, RopeBoard::COLS> fires{};
    std::shared_ptr<cTextField> counter;
    std::shared_ptr<cImage> uiBG;
    std::shared_ptr<cButton> pauseButton, soundButton, musicButton;
    std::optional<rt::ParticleConfig> fireConfig;
    rt::TexturePtr fireTexture;
    std::vector<rt::Connection> connections;
    // Only the lifetime matters, not the number. Callbacks that may fire late hold a weak_ptr to
    // it and do nothing once onKill has reset it.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

PlumberScreen::PlumberScreen() : PlayScreen(kId, kClassName), m_random(std::make_unique<GameRandom>()) {}
PlumberScreen::~PlumberScreen() = default;

std::shared_ptr<ScreenBase::Visit> PlumberScreen::makeVisit() const { return std::make_shared<Visit>(); }
PlumberScreen::Visit* PlumberScreen::visit() const { return visitAs<Visit>(); }

const WindowClass* PlumberScreen::pauseWindow() const { return &WindowClass::of<windows::PlumberScreen::WPauseGame>(); }

// Only a start from a quest letter switches arcade mode off; the other starts leave the flag as
// they find it.
void PlumberScreen::launch(const PuzzlePlay& play) {
    if (play.from == PuzzlePlay::From::Quest) TGlobalClass::state().arcadeMode = false;
    Game::fadeTo(kId);
}

// Queues the HUD atlas and the rocket fire's picture and settings. A missing file is logged and
// skipped rather than queued, and build tests the atlas and the settings for null before using
// them.
void PlumberScreen::queueFiles(rt::AssetStore& store) {
    Global& g = Global::getInstance();
    const std::string gp = g.graphicsPath, png = g.pngExtension;
    for (const std::string& file : {gp + "HiddenObjectScreen" + png, gp + "HiddenObjectScreen.xml",
                                    gp + "particle/circle_tex" + png, gp + "particle/plumber_fire.xml"}) {
        const std::filesystem::path path = g.contentPath(file);
        // With an error code, exists reports a file system error as false instead of throwing, so
        // such a file is skipped like a missing one.
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            store.enqueue(path);
        else
            rt::Log::warning("PlumberScreen: no file " + file);
    }
}

// Sets up one play. ready turns true only near the end, and until then touches, frames and
// time-outs are ignored, so none of them meets a half-built board.
void PlumberScreen::build() {
    buildUI();
    (void)WindowClass::of<windows::PlumberScreen::WLevelComplete>();
    Global& g = Global::getInstance();
    if (g._game) g._game->setInfoText("");
    Visit& v = *visit();
    TGlobalClass::State& gc = TGlobalClass::state();
    // The track is asked for only when another one is on record, so two plays in a row do not
    // restart it. The name is recorded even without a sound asset.
    if (gc.currentMusicPlaying != "BGM_Plumber") {
        if (g._soundAsset) g._soundAsset->playMusic("BGM_Plumber");
        gc.currentMusicPlaying = "BGM_Plumber";
    }
    TPlayerData::State& p = TPlayerData::state();
    const int level = std::max(p.fireworkLevel, 0);
    plumberGame = std::make_unique<RopeBoard>(*m_random, static_cast<plumber::RopeBoardListener*>(this));
    rules = std::make_unique<FireworksRules>(*plumberGame);
    // The rules are started before the timer is created further down, because the timer takes its
    // length from rules->seconds.
    rules->start(level, gc.desktopVersion);
    endedAs.clear();
    // onKill resets the rules before the board, so the board's question has to allow for rules
    // being gone already.
    plumberGame->ended = [this] { return rules && rules->levelComplete; };
    // Lets a running tutorial restrict which keys work; without a tutorial manager each key is
    // allowed.
    plumberGame->gate = [](const std::string& key) {
        Global& gl = Global::getInstance();
        return !gl.tutorialManager || gl.tutorialManager->canClickThisButton(key);
    };
    rules->windowOpen = [] {
        Global& gl = Global::getInstance();
        return gl.windowManager && !gl.windowManager->currentActiveWindow().empty();
    };

    v.hud = g.assetManager ? g.assetManager->getTextureAtlas("HiddenObjectScreen") : nullptr;
    if (g.assetManager) {
        if (auto doc = g.assetManager->getXml("plumber_fire")) v.fireConfig = rt::ParticleConfig::parse(doc->root());
        v.fireTexture = g.assetManager->getTexture("circle_tex");
    }
    v.uiBG = cImage::create(v.hud ? v.hud->getTexture("ui_bg") : nullptr);
    v.uiBG->setName("ui_bg");
    v.uiBG->setTouchable(false);
    g._gameS->addChild(v.uiBG);

    // The callback holds the weak token, not the visit, so it neither keeps the visit alive nor
    // acts on a screen that has been left.
    timerManager = TimerManager::create(rules->seconds, v.hud, [this, alive = std::weak_ptr<int>(v.alive)] {
        if (!alive.expired()) timesUp();
    });
    timerManager->setName("timerManager");
    timerManager->setPosition(90, 15);
    g._gameS->addChild(timerManager);
    if (background) background->setX(200);

    // The view comes before the deal: pieceDealt returns early for a cell without a container, and
    // redrawAll could not make up for it, as it sets texture and tint but no angle.
    buildBoardView();
    plumberGame->build(level);
    redrawAll();
    // buildBoardView gave each rocket the rocket1 picture. The board's own choice is read only
    // after the deal, and a picture missing from the atlas leaves rocket1 in place.
    for (int c = 0; c < RopeBoard::COLS; ++c)
        if (auto& rocket = v.rockets[static_cast<std::size_t>(c)]; rocket && imageAtlas)
            if (auto t = imageAtlas->getTexture(
                    "rocket" + std::to_string(plumberGame->rocketPictures[static_cast<std::size_t>(c)])))
                rocket->setTexture(t);
    updateCounter();
    buildHud();

    // A profile's list may be too short for this id, and indexing it would then run past the end.
    // The new entries read as not shown: were the id 7, a list of 3 would grow to 8.
    if (p.tutorialShowed.size() <= static_cast<std::size_t>(TutorialID::PLUMBER_GAME))
        p.tutorialShowed.resize(TutorialID::PLUMBER_GAME + 1, false);
    tutorialHoldsTimer = false;
    if (TutorialManager* t = g.tutorialManager.get()) t->hooks.startLevelTimer = [this] { releaseTimer(); };
    // The tutorial is marked and saved as shown when it starts, not when it ends, so leaving
    // halfway does not bring it back. The timer stands still until the startLevelTimer hook or
    // onFrame releases it.
    if (!p.tutorialShowed[TutorialID::PLUMBER_GAME]) {
        if (g.tutorialManager) g.tutorialManager->showTutorial(TutorialID::PLUMBER_GAME);
        p.tutorialShowed[TutorialID::PLUMBER_GAME] = true;
        TPlayerData::saveVariable(&TPlayerData::State::tutorialShowed);
        timerManager->timer().disabled = true;
        tutorialHoldsTimer = true;
        setRopeMatchable();
    }

    v.connections.push_back(g._gameS->on<rt::EnterFrameEvent>(
        rt::EventType::EnterFrame, [this](rt::EnterFrameEvent& e) { onFrame(e.passedTime()); }));
    // These hooks capture the bare screen pointer, so onKill has to clear them.
    WrapperClass::hooks().fireworksRefillTimer = [this] { refillTimer(); };
    WrapperClass::hooks().fireworksTimesUp = [this] { timesUp(); };
    paused = false;
    ready = true;
    WrapperClass::ReportGameState(WrapperClass::GAMESTATE_PLAYING);
    WrapperClass::LoadAd(WrapperClass::HELPER_FIREWORKS_ENERGY);
}

// Creates the cells, the touch area, the rockets and their fires. The root's origin is the centre
// of the top left cell, not its corner, so cell positions are plain multiples of TILE_WIDTH, while
// the clip and the touch area begin half a tile further up and left.
void PlumberScreen::buildBoardView() {
    Global& g = Global::getInstance();
    Visit& v = *visit();
    auto tex = [this](const std::string& name) { return imageAtlas ? imageAtlas->getTexture(name) : nullptr; };
    v.boardRoot = rt::Container::create();
    v.boardRoot->setName("plumberGame");
    v.boardRoot->setPosition(RopeBoard::BOARD_X, RopeBoard::BOARD_Y);
    const float half = RopeBoard::TILE_WIDTH / 2.0f;
    const float w = RopeBoard::TILE_WIDTH * RopeBoard::COLS, h = RopeBoard::TILE_WIDTH * RopeBoard::ROWS;
    // Pieces parked above the board for the refill stay hidden.
    v.boardRoot->setClipRect(rt::Rect{-half, -half, w, h});
    auto bg = rt::Container::create();
    bg->setName("bgContainer");
    bg->setTouchable(false);
    v.boardRoot->addChild(bg);
    for (int r = 0; r < RopeBoard::ROWS; ++r)
        for (int c = 0; c < RopeBoard::COLS; ++c) {
            const float x = RopeBoard::TILE_WIDTH * static_cast<float>(c),
                        y = RopeBoard::TILE_WIDTH * static_cast<float>(r);
            auto square = cImage::create(tex("tile_BG"));
            square->setTouchable(false);
            square->setPivot(half, half);
            square->setPosition(x, y);
            bg->addChild(square);
            // The cells grow in turning once, the middle of the board first.
            const double delay = 0.5 + 0.2 * std::abs(3 - (r + 1)) + 0.2 * std::abs(4.5 - (c + 1));
            auto turning = rt::Container::create();
            turning->setName("tile_" + std::to_string(r) + "_" + std::to_string(c));
            turning->setTouchable(false);
            turning->setPosition(x, y);
            auto picture = cImage::create(tex("two180_white"));
            picture->setTouchable(false);
            picture->setPivot(half, half);
            turning->addChild(picture);
            // Starting one full turn back, the picture spins once clockwise to 0 as it grows. The
            // delay for r 0, c 0 is 0.5 + 0.2 * 2 + 0.2 * 3.5 = 1.6 seconds; for r 2, c 3 it is
            // 0.5 + 0 + 0.1 = 0.6.
            for (const std::shared_ptr<cImage>& grows : {square, picture}) {
                grows->setScale(0);
                grows->setRotation(static_cast<float>(-2 * M_PI));
                tweens().to(grows, 0.2,
                            rt::TweenVars().prop("scaleX", 1).prop("scaleY", 1).prop("rotation", 0).delay(delay));
            }
            v.boardRoot->addChild(turning);
            v.turning[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = turning;
            v.pictures[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = picture;
        }
    // The clip's own hit test: only touches inside the cells reach the board.
    v.touchQuad = rt::Quad::create(w, h, 0x000000);
    v.touchQuad->setName("touchQuad");
    // Though invisible, this quad is what takes the touches: the cells and their background are
    // untouchable, and it is added above them.
    v.touchQuad->setAlpha(0);
    v.touchQuad->setPosition(-half, -half);
    v.boardRoot->addChild(v.touchQuad);
    g._gameS->addChild(v.boardRoot);
    v.connections.push_back(v.touchQuad->on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) {
        // A press during a pause is dropped, not kept for later.
        if (!ready || paused || !plumberGame) return;
        // Only the start of a touch counts, so dragging or letting go does nothing. The board gets
        // the stage point and finds the cell itself.
        const rt::Touch* t = e.getTouch(visit()->touchQuad.get(), rt::TouchPhase::Began);
        if (!t) return;
        plumberGame->tapStage(t->globalX, t->globalY);
    }));

    for (int c = 0; c < RopeBoard::COLS; ++c) {
        const auto i = static_cast<std::size_t>(c);
        auto holder = cImage::create(tex("rocket_holder"));
        holder->setName("rocket_holder_" + std::to_string(c));
        holder->setTouchable(false);
        holder->setPosition(RopeBoard::BOARD_X + 64.0f * static_cast<float>(c) - 18, 115);
        g._gameS->addChild(holder);
        auto rocket = cImage::create(tex("rocket1"));
        rocket->setName("rocket_" + std::to_string(c));
        rocket->setTouchable(false);
        // With the pivot in the middle of the bottom edge, kRocketY is where the rocket's foot
        // stands, and a returning rocket swings about that foot.
        rocket->setPivot(rocket->width() / 2, rocket->height());
        rocket->setPosition(rocketX(c), kRocketY);
        g._gameS->addChild(rocket);
        v.rockets[i] = rocket;
        // Without a config the entry stays null, and fireLit returns early for it.
        if (v.fireConfig) {
            auto fire = rt::ParticleSystem::create(*v.fireConfig, v.fireTexture);
            fire->setName("rocketFire_" + std::to_string(c));
            fire->setTouchable(false);
            fire->setEmitterPosition(RopeBoard::BOARD_X + 64.0f * static_cast<float>(c), 570);
            g._gameS->addChild(fire);
            if (auto* clock = rt::AnimationClock::find()) clock->add(fire);
            fire->start();
            v.fires[i] = fire;
        }
    }
    v.counter = cTextField::create(kCounterW, kCounterH, "", "brady", 36, 0xFFFFFF);
    v.counter->setName("rocketsToLaunchText");
    v.counter->setTouchable(false);
    v.counter->setAutoScale(true);
    v.counter->setPivot(kCounterW / 2, kCounterH / 2);
    v.counter->setPosition(kCounterX, kCounterY);
    g._gameS->addChild(v.counter);
}

void PlumberScreen::buildHud() {
    Global& g = Global::getInstance();
    Visit& v = *visit();
    scoreManager = ScoreManager::create(26, -15, "brady", 0xFFFFFF, "MONEY", "$");
    scoreManager->setName("scoreManager");
    g._gameS->addChild(scoreManager);
    auto hudTexture = [&v](const std::string& name) { return v.hud ? v.hud->getTexture(name) : nullptr; };
    // Makes a HUD button centred on x, y whose id becomes its name, its idx and the key passed to
    // onButton. The key is copied into a string because a string_view does not own its text. A
    // missing texture is logged and gives null, which showSoundAndMusic accepts.
    auto button = [&](const std::string& texture, std::string_view id, float x, float y) -> std::shared_ptr<cButton> {
        auto t = hudTexture(texture);
        if (!t) {
            rt::Log::warning("PlumberScreen: no texture " + texture + " in the HUD atlas");
            return nullptr;
        }
        auto b = cButton::create(t);
        b->setPivot(t->width() / 2, t->height() / 2);
        b->setName(std::string(id));
        b->idx = std::string(id);
        b->setPosition(x, y);
        v.connections.push_back(b->addEventListener(rt::EventType::Triggered,
                                                    [this, key = std::string(id)](rt::Event&) { onButton(key); }));
        g._gameS->addChild(b);
        return b;
    };
    v.pauseButton = button("pause_button", PAUSE_BUTTON, 55, 572);
    v.soundButton = button("sound_on", SOUND_BUTTON, 100, 572);
    v.musicButton = button("music_on", MUSIC_BUTTON, 145, 572);
    // Both buttons were made with their "on" pictures; this brings them in line with the actual
    // switches.
    updateSoundAndMusic();
}

// Puts the tutorial's fixed rows in place of the random deal, so the lesson meets a known board.
void PlumberScreen::setRopeMatchable() {
    std::vector<std::string> rows(FireworksRules::tutorialRows.begin(), FireworksRules::tutorialRows.end());
    layBoard(rows);
}

// Returns an empty string on success and otherwise the reason, in which case nothing is redrawn.
std::string PlumberScreen::layBoard(const std::vector<std::string>& rows) {
    if (!plumberGame) return "no fireworks game is running";
    const std::string err = plumberGame->lay(rows);
    if (err.empty()) redrawAll();
    return err;
}

// Refreshes texture and tint only. The angle and place belong to the turning container and are set
// by pieceDealt, pieceTurned, pieceSlides, pieceParked and pieceFalls.
void PlumberScreen::redrawPiece(int r, int c) {
    Visit* v = visit();
    if (!v || !plumberGame) return;
    const RopePiece& p = plumberGame->at(r, c);
    auto& picture = v->pictures[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    if (!picture) return;
    if (imageAtlas)
        if (auto t = imageAtlas->getTexture(p.texture())) picture->setTexture(t);
    // The tint multiplies the texture, so white shows its own colours and the dark grey makes a
    // burnt rope look charred.
    picture->setColor(p.burnt ? 0x222222 : 0xFFFFFF);
}

void PlumberScreen::redrawAll() {
    for (int r = 0; r < RopeBoard::ROWS; ++r)
        for (int c = 0; c < RopeBoard::COLS; ++c) redrawPiece(r, c);
}

void PlumberScreen::updateCounter() {
    Visit* v = visit();
    if (!v || !v->counter || !plumberGame || !rules) return;
    v->counter->setText(LanguageClass::Loc("Rockets") + "\n" + LanguageClass::Loc("launched") + "\n" +
                        std::to_string(plumberGame->rocketsLaunched) + " / " + std::to_string(rules->target));
}

// Puts a cell's view straight into its final state. A turn or slide still running is killed first,
// as it would go on overwriting the new angle or height. steps starts again from rot, which drops
// the full turns counted so far.
void PlumberScreen::pieceDealt(int r, int c) {
    Visit* v = visit();
    if (!v) return;
    auto& turning = v->turning[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    if (!turning) return;
    tweens().killTweensOf(turning);
    const int rot = plumberGame->at(r, c).rot;
    v->steps[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = rot;
    turning->setRotation(kRotAmount * static_cast<float>(rot));
    turning->setY(RopeBoard::TILE_WIDTH * static_cast<float>(r));
    redrawPiece(r, c);
}

// Aims at the running count rather than at the board's rot. A piece at steps 3 goes on to 4, a
// full turn of about 6.28, where a target of 0 would spin it back three quarters. Quick taps add
// up too, since each new tween aims one quarter beyond the last target.
void PlumberScreen::pieceTurned(int r, int c) {
    Visit* v = visit();
    if (!v) return;
    auto& turning = v->turning[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    int& steps = v->steps[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    ++steps;
    if (turning) tweens().to(turning, 0.1, rt::TweenVars().prop("rotation", kRotAmount * static_cast<float>(steps)));
}

void PlumberScreen::coloursChanged() { redrawAll(); }

// The column's fire goes out for a second and then starts again. The visit is the call's target,
// so onKill cancels a restart still waiting.
void PlumberScreen::fireLit(int c) {
    Visit* v = visit();
    if (!v) return;
    auto fire = v->fires[static_cast<std::size_t>(c)];
    if (!fire) return;
    fire->stop();
    tweens().delayedCall(
        1.0,
        [fire] {
            if (fire) fire->start();
        },
        v);
}

void PlumberScreen::pieceBurnt(int r, int c, int entrySide) {
    redrawPiece(r, c);
    playSound("FG_fuse");
    Visit* v = visit();
    if (!v || !v->boardRoot || !imageAtlas || !plumberGame) return;
    auto texture = imageAtlas->getTexture("rope_fire");
    if (!texture) return;
    const float cx = RopeBoard::TILE_WIDTH * static_cast<float>(c), cy = RopeBoard::TILE_WIDTH * static_cast<float>(r);
    // A side on the other axis keeps the centre's value, so LEFT gives the point (cx - 32, cy) and
    // UP gives (cx, cy - 32).
    auto sideX = [cx](int side) { return side == RopePiece::LEFT ? cx - 32 : side == RopePiece::RIGHT ? cx + 32 : cx; };
    auto sideY = [cy](int side) { return side == RopePiece::UP ? cy - 32 : side == RopePiece::DOWN ? cy + 32 : cy; };
    // A spark runs in from the entry side, then out along every other open side.
    rt::ContainerPtr root = v->boardRoot;
    // Captures by value because the outgoing sparks run from delayed calls, after this method has
    // returned. A spark removes its picture 0.05 seconds after arriving.
    auto spark = [root, texture](float fromX, float fromY, float toX, float toY) {
        auto s = cImage::create(texture);
        s->setTouchable(false);
        s->setPivot(s->width() / 2, s->height() / 2);
        s->setPosition(fromX, fromY);
        root->addChild(s);
        tweens().to(s, 0.05, rt::TweenVars().prop("x", toX).prop("y", toY).ease(rt::Ease::linear).onComplete([s] {
            tweens().delayedCall(0.05, [s] { s->removeFromParent(); });
        }));
    };
    spark(sideX(entrySide), sideY(entrySide), cx, cy);
    const RopePiece& p = plumberGame->at(r, c);
    // The way out starts after 0.05 seconds, just as the incoming spark reaches the centre. A
    // piece open at LEFT and UP and lit from LEFT sends one spark on, towards UP.
    for (int side = 0; side < 4; ++side)
        if (side != entrySide && p.opens(side))
            tweens().delayedCall(
                0.05, [spark, cx, cy, x = sideX(side), y = sideY(side)] { spark(cx, cy, x, y); }, v);
}

// The score label catches up here, at the end of a burn, not with each burnt piece.
void PlumberScreen::burnEnded(int, int) {
    if (scoreManager && plumberGame) scoreManager->showScore(plumberGame->score);
    playSound("FG_zoom");
}

// The rules hear of the launch at once but of the arrival only through the step scheduled at the
// end. In between, the rocket and two trails are pure show and decide nothing.
void PlumberScreen::rocketLaunched(int c) {
    Visit* v = visit();
    if (!v || !rules || !plumberGame) return;
    rules->launched();
    playSound("FG_launch_" + std::to_string(TGlobalClass::CosmeticRange(1, 3)));
    const float x = rocketX(c);
    // The same rocket object flies off, 500 right and 500 up, and is then put back as the next
    // one. Its completion callback uses this screen, which is why onKill kills the rockets'
    // tweens.
    if (auto rocket = v->rockets[static_cast<std::size_t>(c)]) {
        tweens().killTweensOf(rocket);
        const int picture = plumberGame->rocketPictures[static_cast<std::size_t>(c)];
        tweens().to(rocket, 1.0,
                    rt::TweenVars()
                        .prop("x", x + 500)
                        .prop("y", kRocketY - 500)
                        .ease(rt::Ease::expoIn)
                        .onComplete([this, rocket, x, picture] {
                            if (imageAtlas)
                                if (auto t = imageAtlas->getTexture("rocket" + std::to_string(picture)))
                                    rocket->setTexture(t);
                            rocket->setPosition(x, kRocketY);
                            // The replacement appears upside down and swings upright in 0.3
                            // seconds.
                            rocket->setRotation(static_cast<float>(M_PI));
                            tweens().to(rocket, 0.3, rt::TweenVars().prop("rotation", 0).ease(rt::Ease::backOut));
                        }));
    }
    // Two trails: one with the rocket, one to the counter; only the second one counts.
    const float sx = x - 30, sy = kRocketY - 25;
    // One duration drives both the second trail's tween and the scheduled count, so the number
    // changes as the trail arrives. Changing only one of them would pull the two apart.
    const double toCounter = FireworksRules::trailSeconds(c);
    if (v->fireConfig) {
        Global& g = Global::getInstance();
        for (int k = 0; k < 2; ++k) {
            // Works on a copy, as the visit's config is shared by later trails. With no speed of
            // their own, the particles are strung out by the moving emitter.
            rt::ParticleConfig cfg = *v->fireConfig;
            cfg.speed = 0;
            cfg.startSize = 60;
            auto trail = rt::ParticleSystem::create(cfg, v->fireTexture);
            trail->setTouchable(false);
            trail->setEmitterPosition(sx, sy);
            g._gameS->addChild(trail);
            if (auto* clock = rt::AnimationClock::find()) clock->add(trail);
            trail->start();
            // Trail 0 covers the rocket's distance with its time and easing and so stays beside
            // it; trail 1 heads for the counter.
            const float tx = k == 0 ? sx + 500 : kCounterX, ty = k == 0 ? sy - 500 : kCounterY;
            const double seconds = k == 0 ? 1.0 : toCounter;
            tweens().to(
                trail, seconds,
                rt::TweenVars()
                    .prop([trail] { return trail->emitterX(); }, [trail](float f) { trail->setEmitterX(f); }, tx)
                    .prop([trail] { return trail->emitterY(); }, [trail](float f) { trail->setEmitterY(f); }, ty)
                    .ease(k == 0 ? rt::Ease::expoIn : rt::Ease::sineIn)
                    .onComplete([trail] {
                        // Stopping ends the emission, and the half second before removal lets the
                        // particles already out fade. The trail has to leave the clock as well as
                        // the display. Nothing here uses the screen.
                        trail->stop();
                        tweens().delayedCall(0.5, [trail] {
                            if (auto* clock = rt::AnimationClock::find()) clock->remove(trail.get());
                            trail->removeFromParent();
                        });
                    }));
        }
    }
    // The count itself runs on the play's clock, so the pause and the harness see it exactly.
    plumberGame->steps().schedule(toCounter, [this] {
        if (!rules) return;
        // The counter is redrawn before the outcome is answered, so the last rocket already shows
        // when that outcome ends the level.
        const auto outcome = rules->arrived();
        updateCounter();
        if (Visit* vv = visit(); vv && vv->counter) {
            // Arrivals close together restart the pop from 0.7 instead of leaving two tweens to
            // fight over the scale.
            tweens().killTweensOf(vv->counter);
            vv->counter->setScale(0.7f);
            tweens().to(vv->counter, 0.3, rt::TweenVars().prop("scaleX", 1).prop("scaleY", 1).ease(rt::Ease::backOut));
        }
        answer(static_cast<int>(outcome));
    });
}

// The piece now belongs to r, c, having come from rows higher up. No container changes cell: the
// one at r, c is lifted, given the new look and slid home. With r 3 and rows 2 it starts at
// TILE_WIDTH * 1 and ends at TILE_WIDTH * 3.
void PlumberScreen::pieceSlides(int r, int c, int rows, double seconds) {
    Visit* v = visit();
    if (!v) return;
    auto& turning = v->turning[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    if (!turning) return;
    tweens().killTweensOf(turning);
    const int rot = plumberGame->at(r, c).rot;
    v->steps[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = rot;
    turning->setRotation(kRotAmount * static_cast<float>(rot));
    turning->setY(RopeBoard::TILE_WIDTH * static_cast<float>(r - rows));
    redrawPiece(r, c);
    tweens().to(turning, seconds,
                rt::TweenVars().prop("y", RopeBoard::TILE_WIDTH * static_cast<float>(r)).ease(rt::Ease::linear));
}

// Moves only the height, given in the root's coordinates; pieceFalls later starts from wherever
// this left the container.
void PlumberScreen::pieceParked(int r, int c, float y) {
    Visit* v = visit();
    if (!v) return;
    if (auto& turning = v->turning[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) {
        tweens().killTweensOf(turning);
        turning->setY(y);
    }
}

void PlumberScreen::pieceFalls(int r, int c, double seconds) {
    Visit* v = visit();
    if (!v) return;
    auto turning = v->turning[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    if (!turning) return;
    // pieceDealt sets the angle and look but also drops the container into its cell. The parked
    // height is read before and restored after, or the piece would appear in place without
    // falling.
    const float parked = turning->y();
    pieceDealt(r, c);
    turning->setY(parked);
    tweens().to(turning, seconds,
                rt::TweenVars().prop("y", RopeBoard::TILE_WIDTH * static_cast<float>(r)).ease(rt::Ease::linear));
}

void PlumberScreen::tutorialAction(std::string_view action) {
    Global& g = Global::getInstance();
    if (g.tutorialManager) g.tutorialManager->triggerTutorial(std::string(action));
}

// Asks the rules again about a time-out they had put off.
void PlumberScreen::holdLifted() {
    if (rules) answer(static_cast<int>(rules->holdLifted()));
}

// Reached from the timer's callback and from the WrapperClass hook; the ready test drops a call
// that comes during build or after onKill.
void PlumberScreen::timesUp() {
    if (rules && ready) answer(static_cast<int>(rules->timesUp()));
}

// Acts on what the rules decided, whether at a rocket's arrival, at the time-out or when a hold
// lifts. Nothing here remembers an earlier outcome, so a repeated End or Success would run its
// whole settlement again; how often each is given is up to the rules.
void PlumberScreen::answer(int outcome) {
    using Outcome = FireworksRules::Outcome;
    switch (static_cast<Outcome>(outcome)) {
        case Outcome::Offer: WrapperClass::ShowAd(WrapperClass::HELPER_FIREWORKS_ENERGY); break;
        case Outcome::End: endAtTimeOut(); break;
        case Outcome::Success: success(); break;
        default: break;
    }
}

// The rules are asked first and may refuse; the timer is reset only once they agree.
void PlumberScreen::refillTimer() {
    if (!rules || !rules->refillTimer() || !timerManager) return;
    timerManager->resetTimer();
}

// The coins, level, cooldown and save are settled at once, and only the window waits a second, so
// leaving meanwhile costs the player nothing. The amounts are captured by value because the rules
// may be gone when the window is due.
void PlumberScreen::success() {
    endedAs = "success";
    const int coins = rules->coins();
    const int bonus = FireworksRules::bonusFor(coins);
    // The delayed call has no target for onKill to cancel by, so this token is what keeps it from
    // opening a window over another screen. Without a visit the pointer is empty and counts as
    // expired.
    std::weak_ptr<int> alive = visit() ? visit()->alive : nullptr;
    tweens().delayedCall(1.0, [this, alive, coins, bonus] {
        if (!alive.expired()) showResult(true, coins, bonus);
    });
    TGlobalClass::setTotalCoins(coins + bonus);
    ++TPlayerData::state().fireworkLevel;
    CooldownManager::resetCooldown(CooldownManager::MINIGAME_FIREWORKS);
    TPlayerData::save();
}

// Unlike a success, this opens the window immediately, pays no bonus and leaves fireworkLevel
// alone, so the same level comes up next time.
void PlumberScreen::endAtTimeOut() {
    endedAs = "timesUp";
    const int coins = rules->coins();
    showResult(false, coins, 0);
    TGlobalClass::setTotalCoins(coins);
    CooldownManager::resetCooldown(CooldownManager::MINIGAME_FIREWORKS);
    TPlayerData::save();
}

void PlumberScreen::showResult(bool complete, int coins, int bonus) {
    Global& g = Global::getInstance();
    if (!g.windowManager || !plumberGame || !rules) return;
    WindowData d;
    d.set("rocketsLaunched", plumberGame->rocketsLaunched);
    d.set("target", rules->target);
    d.set("longestCombo", plumberGame->longestCombo);
    d.set("coinsEarned", coins);
    // After a time-out the key is left out altogether, not set to 0.
    if (complete) d.set("bonusCoins", bonus);
    g.windowManager->showWindow<windows::PlumberScreen::WLevelComplete>(d);
}

// Called by the tutorial's hook and by onFrame; a second call changes nothing.
void PlumberScreen::releaseTimer() {
    if (timerManager) timerManager->timer().disabled = false;
    tutorialHoldsTimer = false;
}

// Runs the play's whole clock: nothing advances before build is done, during a pause or after
// onKill.
void PlumberScreen::onFrame(double dt) {
    if (!ready || paused || !plumberGame || !rules) return;
    // A skipped tutorial must not leave the game without its limit.
    if (tutorialHoldsTimer) {
        const TutorialManager* t = Global::getInstance().tutorialManager.get();
        if (!t || t->currentDialogueID != TutorialID::PLUMBER_GAME) releaseTimer();
    }
    // The limit stands still while a rocket is in flight, so time cannot run out between a launch
    // and its count.
    if (rules->flyingRocket <= 0 && timerManager) timerManager->updateTimer(dt);
    // This can run a scheduled arrival that completes the level, so the time-out check below has
    // to come after it.
    plumberGame->advance(dt);
    // A window closing lifts a hold too: the time-out is asked again within the frame.
    if (rules->timedOut && !rules->levelComplete) holdLifted();
}

void PlumberScreen::updateSoundAndMusic() {
    Visit* v = visit();
    if (!v || !v->hud) return;
    showSoundAndMusic(v->hud.get(), v->soundButton.get(), v->musicButton.get());
}

void PlumberScreen::onButton(std::string_view id) {
    if (id == PAUSE_BUTTON) {
        pauseFromPlayer();
    } else if (id == SOUND_BUTTON) {
        toggleSound();
    } else if (id == MUSIC_BUTTON) {
        // In a ShortWaits debug profile, the Music button also cuts the timer to 10, in both of
        // its fields so that they agree, before flipping the switch as usual.
        if (DebugProfiles::kind(TPlayerData::state().playerName) == DebugProfiles::Kind::ShortWaits && timerManager) {
            timerManager->timer().timeLeft = 10;
            timerManager->timer().actualTimeLeft = 10;
        }
        toggleMusic();
    }
}

// Takes the play apart from the outside in: no more input or frames, then no more tweens, delayed
// calls or hooks, and only then the objects they use. The rules go before the board, which they
// were built on.
void PlumberScreen::onKill() {
    ready = false;
    if (plumberGame) plumberGame->stop();
    if (Visit* v = visit()) {
        v->alive.reset();
        // Covers the calls that were given the visit as target: the fires' restarts and the
        // outgoing sparks.
        tweens().killDelayedCallsTo(v);
        for (auto& row : v->turning)
            for (auto& t : row)
                if (t) tweens().killTweensOf(t);
        for (auto& r : v->rockets)
            if (r) tweens().killTweensOf(r);
        if (v->counter) tweens().killTweensOf(v->counter);
    }
    WrapperClass::hooks().fireworksRefillTimer = nullptr;
    WrapperClass::hooks().fireworksTimesUp = nullptr;
    timerManager.reset();
    scoreManager.reset();
    rules.reset();
    plumberGame.reset();
    // Comes last because it resumes a paused play; by now the tweens of the cells, rockets and
    // counter are gone and cannot start moving again.
    PlayScreen::onKill();
}

}  // namespace game
