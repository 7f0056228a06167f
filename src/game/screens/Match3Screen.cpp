/*
 * Runs one match-3 game in drop, material or clear mode, from set-up to the result window. Touches
 * go to Match3Game; onFrame advances it and hands its events to the board view, whose callback,
 * onBoardEvent, updates the counters and the HUD. When the board settles, allTilesTweenComplete
 * chooses between a win, a rescue offer, an end and a stuck board. Both nextLevel and endGame fill
 * endedAs first, so a game is paid once, then show a banner and call leave. Stage objects live in
 * the Visit, while figures such as money and targetCurrent are members that build resets.
 */
#include "game/screens/Match3Screen.h"

#include "game/ConstClass.h"
#include "game/DebugProfiles.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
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
#include "game/managers/CooldownManager.h"
#include "game/managers/QuestManager.h"
#include "game/managers/ScoreManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowClass.h"
#include "game/managers/WindowData.h"
#include "game/managers/WindowManager.h"
#include "game/match3/Match3Game.h"
#include "game/screens/DecorScreen.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/screens/Match3BoardView.h"
#include "game/screens/TCustomer.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/Match3Screen/WCleanAisleComplete.h"
#include "game/windows/Match3Screen/WConfirmSkip.h"
#include "game/windows/Match3Screen/WLevelComplete.h"
#include "game/windows/Match3Screen/WMaterialComplete.h"
#include "game/windows/Match3Screen/WPauseGame.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/KeyCode.h"
#include "runtime/core/Log.h"
#include "runtime/display/Container.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace game {

using match3::Match3Event;
using match3::Match3Game;
using match3::Match3Rules;
using Type = Match3Event::Type;

namespace {

// The board's corner on the stage. Match3BoardView's cell positions are relative to the board, so
// whatever is placed directly on the stage (flying copies, the found text, the tutorial arrow)
// must add these.
constexpr float kBoardX = 340, kBoardY = 20;

// The fixed board for the first material game, laid while its tutorial has not been shown. It
// contains kind 13, the kind the tutorial's move hint asks for in this mode.
const Match3Game::Grid kWoodMatchableTiles{{{6, 3, 6, 6, 1, 6, 14, 15},
                                            {13, 1, 6, 13, 13, 1, 14, 6},
                                            {15, 14, 3, 13, 3, 15, 3, 15},
                                            {1, 13, 1, 6, 1, 3, 15, 15},
                                            {1, 14, 1, 14, 15, 1, 1, 3},
                                            {3, 6, 14, 3, 3, 14, 13, 3},
                                            {6, 13, 3, 14, 3, 13, 1, 13},
                                            {15, 15, 3, 1, 6, 6, 3, 14}}};
// The fixed board for the first clear game. Build lays it in place of the random one, then asks
// for a web at (0, 2).
const Match3Game::Grid kCobwebsMatchableTiles{{{1, 1, 2, 6, 6, 2, 2, 6},
                                               {2, 2, 1, 3, 2, 6, 1, 2},
                                               {6, 6, 1, 6, 4, 3, 4, 4},
                                               {2, 6, 3, 2, 3, 3, 6, 4},
                                               {1, 2, 1, 4, 3, 2, 6, 1},
                                               {2, 6, 2, 1, 4, 3, 4, 4},
                                               {6, 4, 2, 3, 4, 6, 1, 4},
                                               {1, 2, 4, 1, 6, 6, 3, 2}}};

rt::TweenEngine& tweens() { return rt::TweenEngine::current(); }

// The drop game's panel and request leave at either end.
void slideOutCustomer(const std::shared_ptr<TCustomer>& customer, const std::shared_ptr<cTextField>& request) {
    // Both pointers are null outside the drop game, so endGame and nextLevel can call this in
    // whatever mode they are in.
    if (customer) tweens().to(customer, 1.0, rt::TweenVars().prop("x", -250).ease(rt::Ease::linear));
    // The text is 150 wide with its pivot at 75, so x = -115 puts its right edge at -40, clear of
    // the screen.
    if (request) tweens().to(request, 1.0, rt::TweenVars().prop("x", -115).ease(rt::Ease::linear));
}

// Does nothing when there is no Global or quest manager. The match-five calls pass set = true with
// the game's whole total; the money calls leave it false and pass just this game's earnings.
void questCounter(int id, int amount, bool set = false) {
    if (auto* g = Global::find(); g && g->questManager) g->questManager->changeCounter(id, amount, set);
}

}  // namespace

struct Match3Screen::Visit : ScreenBase::Visit {
    std::shared_ptr<rt::TextureAtlas> hud;
    // Built on a reference to the game in m3Game, so it has to be destroyed before that game;
    // onKill keeps this order.
    std::unique_ptr<Match3BoardView> view;
    std::shared_ptr<rt::Quad> touchQuad;
    std::shared_ptr<cImage> uiBG;
    std::shared_ptr<cTextField> title, movesLabel, movesText, moveBonus, notifText, requestText;
    // Material mode fills all three slots, clear mode only slot 0, and the drop game none, so test
    // a slot for null before using it.
    std::array<std::shared_ptr<cTextField>, 3> slotTexts{};
    std::array<std::shared_ptr<cImage>, 3> slotImages{};
    std::shared_ptr<cButton> pauseButton, soundButton, musicButton;
    std::shared_ptr<cQuad> blackLayer;
    std::shared_ptr<TCustomer> customer;
    std::shared_ptr<cImage> barFill, barGlass;
    std::shared_ptr<cTextField> bannerText;
    std::vector<rt::Connection> connections;
    // A life token. Tween callbacks that use the screen hold a weak_ptr to it, and onKill resets
    // it, so a callback that fires late finds it expired and returns before touching the screen.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

Match3Screen::Match3Screen() : PlayScreen(kId, kClassName) {}
Match3Screen::~Match3Screen() = default;

std::shared_ptr<ScreenBase::Visit> Match3Screen::makeVisit() const { return std::make_shared<Visit>(); }
Match3Screen::Visit* Match3Screen::visit() const { return visitAs<Visit>(); }
// Null without a visit, and again once onKill has dropped the view, so callers must check the
// result.
const Match3BoardView* Match3Screen::boardView() const { return visit() ? visit()->view.get() : nullptr; }

// A snapshot of the HUD as JSON. Without a visit it is an empty object; the customer and movesText
// entries appear only when those objects exist.
rt::Json Match3Screen::hudState() const {
    rt::Json j = rt::Json::object();
    const Visit* v = visit();
    if (!v) return j;
    const auto hex = [](std::uint32_t rgb) {
        char buf[16];
        // The mask drops the top byte, so the result has six digits: 0xFF00FF00 gives "0x00FF00".
        std::snprintf(buf, sizeof buf, "0x%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
        return std::string(buf);
    };
    if (v->movesText) {
        rt::Json moves = rt::Json::object();
        moves.set("text", v->movesText->text());
        moves.set("colour", hex(v->movesText->color()));
        j.set("movesText", std::move(moves));
    }
    rt::Json texts = rt::Json::object();
    const std::pair<const char*, const cTextField*> named[] = {
        {"title", v->title.get()},         {"movesLabel", v->movesLabel.get()},   {"moveBonus", v->moveBonus.get()},
        {"notifText", v->notifText.get()}, {"requestText", v->requestText.get()}, {"banner", v->bannerText.get()},
        {"slot0", v->slotTexts[0].get()},  {"slot1", v->slotTexts[1].get()},      {"slot2", v->slotTexts[2].get()}};
    // Hidden texts are skipped, so a missing key means the text is either absent or not on show at
    // the moment.
    for (const auto& [name, t] : named)
        if (t && t->visible()) texts.set(name, t->text());
    j.set("texts", std::move(texts));
    if (v->customer) {
        rt::Json c = rt::Json::object();
        c.set("shown", v->customer->visible());
        c.set("value", v->customer->value);
        if (v->customer->valueText) c.set("valueText", v->customer->valueText->text());
        j.set("customer", std::move(c));
    }
    return j;
}

// Zero when no game exists, which lets the HUD and end-of-game code ask without a check of their
// own.
int Match3Screen::totalMatch5() const { return m3Game ? m3Game->play().totalMatch5 : 0; }
int Match3Screen::totalMoveLeft() const { return m3Game ? m3Game->play().totalMoveLeft : 0; }

const WindowClass* Match3Screen::pauseWindow() const { return &WindowClass::of<windows::Match3Screen::WPauseGame>(); }

// The fade takes just a screen id, so the mode travels through the global state. It must be
// written first, because build reads it back when the screen starts.
void Match3Screen::launch(const PuzzlePlay& play) {
    TGlobalClass::state().M3GameMode = play.mode;
    Game::fadeTo(kId);
}

void Match3Screen::queueFiles(rt::AssetStore& store) {
    Global& g = Global::getInstance();
    // The level caption stays up while the files load; build clears it.
    if (TGlobalClass::state().arcadeMode && g._game)
        g._game->setInfoText("Level " + std::to_string(TPlayerData::state().currentLevelArcade) + " - Match 3");
    const std::string gp = g.graphicsPath, png = g.pngExtension;
    for (const std::string& file :
         {gp + "HiddenObjectScreen" + png, gp + "HiddenObjectScreen.xml", gp + "particle/star_ps_tex" + png,
          gp + "particle/star_ps.xml", gp + "particle/web_ps_tex" + png, gp + "particle/ice_ps.xml",
          gp + "particle/circle_tex" + png}) {
        const std::filesystem::path path = g.contentPath(file);
        // With the error_code form a file system error does not throw; it counts as "not there"
        // and the file is left out of the queue.
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) store.enqueue(path);
    }
}

// Sets up the rules, the game, the view, the HUD and the tutorial in that order, as each reads
// what the ones before it made. The frame listener and the ready flag come last, so no frame runs
// on a half-built game.
void Match3Screen::build() {
    buildUI();
    Global& g = Global::getInstance();
    if (g._game) g._game->setInfoText("");
    mode = TGlobalClass::state().M3GameMode;
    // An unknown mode returns before the game, the board view and the listeners are made, so ready
    // is not set for it.
    if (!Match3Rules::knownMode(mode)) {
        rt::Log::error("Match3Screen: no game mode " + std::to_string(mode) + "; back to the throne room");
        if (g._game) g._game->fadeToScreen(&Screens::getInstance().get<DecorScreen>());
        return;
    }
    Visit& v = *visit();
    // Lines the picture's right edge up with the 1024 wide stage: an image 1200 wide is placed at
    // x = -176.
    if (background) background->setX(1024 - background->imageWidth());
    v.hud = g.assetManager->getTextureAtlas("HiddenObjectScreen");
    TGlobalClass::State& gc = TGlobalClass::state();
    // Starting the track only when another one was current lets the music run on between screens
    // that share it.
    if (gc.currentMusicPlaying != "BGM_M3") {
        if (g._soundAsset) g._soundAsset->playMusic("BGM_M3");
        gc.currentMusicPlaying = "BGM_M3";
    }
    TPlayerData::State& p = TPlayerData::state();
    // One random source serves both the rules' set-up and the game, so the level's figures and the
    // board draw from the same RandomRange.
    const auto random = [](int a, int b) { return TGlobalClass::RandomRange(a, b); };
    setUp = Match3Rules::setUp(mode, p.match3LevelClean, p.match3LevelDrop,
                               CooldownManager::getCooldown(CooldownManager::BOOTS) > 0, random);
    match3Level = setUp.level;
    // The game starts with the set-up's board mode and kinds; its moves, targets and drop figure
    // are filled in next, and webs are added in clear mode alone. All this comes before the view
    // is made from it.
    m3Game = std::make_unique<Match3Game>(setUp.boardMode, setUp.kinds, mode, random);
    m3Game->play().totalMoveLeft = setUp.moves;
    m3Game->play().targets = setUp.targets;
    m3Game->play().tilesNeededForDrop = setUp.minTarget;
    if (mode == ConstClass::CLEAR_MODE) m3Game->addJellys(setUp.webs, setUp.bigPercent);
    targetType = setUp.targets;
    targetCurrent = {};
    targetTotal.fill(mode == ConstClass::MATERIAL_MODE ? std::numeric_limits<int>::max() : 0);
    totalItems = setUp.totalItems;
    minTarget = setUp.minTarget;
    stampDroppedCount = 0;
    coinsAccumulated = 0;
    // The customer's price depends on the player's money bonus tier and is fixed here for the
    // whole game; the other modes carry 0.
    customerValue = mode == ConstClass::DROP_MODE ? Match3Rules::customerValue(TGlobalClass::getMoneyBonusTier()) : 0;

    v.view = std::make_unique<Match3BoardView>(*m3Game, imageAtlas);
    v.view->root()->setPosition(kBoardX, kBoardY);
    // An unseen rectangle of the board's size takes the touches, so one listener covers the whole
    // board and Match3Game works out the tile from the position.
    v.touchQuad = rt::Quad::create(Match3Game::BOARD_WIDTH, Match3Game::BOARD_HEIGHT, 0x000000);
    v.touchQuad->setName("touchQuad");
    v.touchQuad->setAlpha(0);
    v.view->addTouchSurface(v.touchQuad);
    g._gameS->addChild(v.view->root());
    v.connections.push_back(v.touchQuad->on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) {
        if (!m3Game || paused) return;
        const rt::Touch* t = e.getTouch(visit()->touchQuad.get());
        if (!t) return;
        // Measured in the view root's own space, so the board's offset is already removed: a touch
        // at stage (440, 120) reaches the game as (100, 100).
        const rt::Point at = t->getLocation(*visit()->view->root());
        // A phase other than began, moved or hover is passed on as Ended.
        const auto phase = t->phase == rt::TouchPhase::Began   ? Match3Game::Phase::Began
                           : t->phase == rt::TouchPhase::Moved ? Match3Game::Phase::Moved
                           : t->phase == rt::TouchPhase::Hover ? Match3Game::Phase::Hover
                                                               : Match3Game::Phase::Ended;
        m3Game->touch(phase, at.x, at.y);
    }));
    // Comes after the board's root has been added, so the HUD parts are drawn over the board. It
    // also reads setUp, totalItems and customerValue, which must be set by now.
    buildHud();

    // The first game of each of the two modes plays a fixed board for the tutorial.
    lendTutorialHooks();
    TutorialManager* tutorial = g.tutorialManager.get();
    // A saved list may be shorter than the ids used below. Growing it with false covers
    // MATCH3_CLEAN and smaller ids, and treats the new entries as not yet shown.
    if (p.tutorialShowed.size() <= static_cast<std::size_t>(TutorialID::MATCH3_CLEAN))
        p.tutorialShowed.resize(TutorialID::MATCH3_CLEAN + 1, false);
    if (mode == ConstClass::MATERIAL_MODE && !p.tutorialShowed[TutorialID::MATCH3_MATERIAL]) {
        if (tutorial) tutorial->showTutorial(TutorialID::MATCH3_MATERIAL);
        // Marked and saved as soon as the tutorial starts, so leaving the game halfway does not
        // bring it back next time.
        p.tutorialShowed[TutorialID::MATCH3_MATERIAL] = true;
        TPlayerData::saveVariable(&TPlayerData::State::tutorialShowed);
        layBoard(kWoodMatchableTiles);
    } else if (mode == ConstClass::CLEAR_MODE && !p.tutorialShowed[TutorialID::MATCH3_CLEAN]) {
        if (tutorial) tutorial->showTutorial(TutorialID::MATCH3_CLEAN);
        p.tutorialShowed[TutorialID::MATCH3_CLEAN] = true;
        TPlayerData::saveVariable(&TPlayerData::State::tutorialShowed);
        layBoard(kCobwebsMatchableTiles);
        // This changes the board after layBoard has drawn it, so the view has to be rebuilt once
        // more.
        m3Game->requireJellyAt(0, 2);
        redrawBoard();
    }
    // The flags are reset after the board is laid because redrawBoard calls updateJellyInfo, which
    // may set levelComplete. The updateJellyInfo call below then judges the final board afresh.
    levelComplete = gameover = tweenText = rescued = false;
    paused = false;
    touchSoundCount = 0;
    banner.clear();
    endedAs.clear();
    paid = {};
    money = 0;
    moveUpdated();
    updateJellyInfo();
    // Throws away the events queued during set-up, so the first frame does not play sounds or
    // effects for them.
    m3Game->takeEvents();

    v.connections.push_back(g._gameS->on<rt::EnterFrameEvent>(
        rt::EventType::EnterFrame, [this](rt::EnterFrameEvent& e) { onFrame(e.passedTime()); }));
    // These hooks let the ad code answer the rescue offer: carry on with new moves, or end the
    // game. They capture this, so onKill has to clear them.
    WrapperClass::hooks().match3Rescue = [this] { rescue(); };
    WrapperClass::hooks().match3EndGame = [this] { endGame(); };
    // The gate for onFrame, the settle check, both endings and the keys. From here on the game
    // runs.
    ready = true;
    // Loaded at the start, so the ad has the length of the game to arrive before
    // allTilesTweenComplete asks to show it.
    WrapperClass::LoadAd(setUp.rescueAd);
}

// Gives the tutorial a function that turns a key into a stage point for its arrow. It returns
// nullopt for an unknown key, or when there is nothing on the board to point at.
void Match3Screen::lendTutorialHooks() {
    TutorialManager* t = Global::getInstance().tutorialManager.get();
    if (!t) return;
    t->hooks.arrowTarget = [this](std::string_view key) -> std::optional<rt::Point> {
        if (!m3Game) return std::nullopt;
        const auto cellOf = [](int row, int col) {
            return rt::Point{kBoardX + Match3BoardView::cellX(col), kBoardY + Match3BoardView::cellY(row)};
        };
        if (key == "Make a match") {
            // The first tile the hint marks is the one to move; the hint's stars start on it.
            const int kind = mode == ConstClass::MATERIAL_MODE ? 13 : -1;
            // The material tutorial looks for a move with kind 13; the other modes pass -1. The
            // last argument is true just for clear mode.
            m3Game->highlightPossibleMoves(10000, kind, mode == ConstClass::CLEAR_MODE);
            const std::vector<int>& marked = m3Game->highlightedTiles();
            if (marked.empty()) return std::nullopt;
            // The stars start at once; they glide off the tile only a second later.
            Match3BoardView* view = visit() ? visit()->view.get() : nullptr;
            // The hint has only queued its events. Playing them now, not on the next frame,
            // creates the star emitter whose position is read below. Other waiting events are
            // taken too, so they go through onBoardEvent as usual.
            if (view) view->play(m3Game->takeEvents(), [this](const Match3Event& e) { onBoardEvent(e); });
            if (view && view->starPS())
                return rt::Point{kBoardX + view->starPS()->emitterX(), kBoardY + view->starPS()->emitterY()};
            // Without an emitter the arrow falls back to the cell of the first marked tile.
            const match3::Match3Tile& tile = m3Game->tile(marked.front());
            return cellOf(tile.row, tile.col);
        }
        if (key == "Dropped item") {
            const int id = m3Game->itemJustDropped();
            if (id < 0) return std::nullopt;
            const match3::Match3Tile& tile = m3Game->tile(id);
            // The item may have left the board since it dropped, and a removed tile has no cell to
            // point at.
            if (tile.removed) return std::nullopt;
            return cellOf(tile.row, tile.col);
        }
        return std::nullopt;
    };
}

// Parts are drawn in the order they are added: the panel first, then texts, pictures and buttons,
// then the dark layer, and the banner on top of everything. Keep that order when adding parts.
void Match3Screen::buildHud() {
    Global& g = Global::getInstance();
    Visit& v = *visit();
    auto hudTexture = [&v](const std::string& name) { return v.hud ? v.hud->getTexture(name) : nullptr; };
    v.uiBG = cImage::create(hudTexture("ui_bg"));
    v.uiBG->setName("ui_bg");
    // The panel picture must not catch touches meant for what lies under it. The texts and slot
    // pictures are set the same way.
    v.uiBG->setTouchable(false);
    g._gameS->addChild(v.uiBG);
    auto text = [&](const std::string& name, float w, float h, const std::string& s, float size, float x, float y) {
        auto t = cTextField::create(w, h, s, "brady", size, 0xFFFFFF);
        t->setName(name);
        t->setTouchable(false);
        t->setPosition(x, y);
        g._gameS->addChild(t);
        return t;
    };
    scoreManager = ScoreManager::create(26, -15, "brady", 0xFFFFFF, "MONEY", "$");
    scoreManager->setName("scoreManager");
    g._gameS->addChild(scoreManager);
    // Only the drop game earns money on the board; the others show no number.
    if (mode != ConstClass::DROP_MODE && scoreManager->scoreDisplayText) scoreManager->scoreDisplayText->setText("-");
    if (mode == ConstClass::DROP_MODE) {
        v.customer = TCustomer::create(customerValue);
        v.customer->setY(70);
        g._gameS->addChild(v.customer);
        v.requestText = text("requestText", 150, 80, Match3Rules::requestText(dropItemName, totalItems), 22, 0, 228);
        // The pivot is the middle of the 150 by 80 box, so sliding to x = 85 makes the text span
        // 10 to 160.
        v.requestText->setPivot(75, 40);
        // startLevel: the customer and the request slide in.
        tweens().to(v.customer, 1.0, rt::TweenVars().prop("x", 0).ease(rt::Ease::linear));
        tweens().to(v.requestText, 1.0, rt::TweenVars().prop("x", 85).ease(rt::Ease::linear));
    } else {
        // The goal's caption fills the panel's first slot (148 by 78 at (10, 99)) and each
        // counter the right of its own slot, shrinking rather than running over the frames.
        v.title = text("targetTitle", 136, 72, setUp.title, 28, 16, 102);
        v.title->setAutoScale(true);
        const int slots = mode == ConstClass::MATERIAL_MODE ? 3 : 1;
        // Lumber, nails, brick is also the slot order of targetCurrent, the owned totals and the
        // result window's data; change them together.
        static const char* kSlotTextures[3] = {"lumber", "nails", "brick"};
        const TPlayerData::State& p = TPlayerData::state();
        for (int k = 0; k < slots; ++k) {
            auto tex = imageAtlas
                           ? imageAtlas->getTexture(mode == ConstClass::MATERIAL_MODE ? kSlotTextures[k] : "big_web")
                           : nullptr;
            auto image = cImage::create(tex);
            image->setName("slot_" + std::to_string(k));
            image->setTouchable(false);
            if (tex) image->setPivot(tex->width() / 2, tex->height() / 2);
            // The slots sit at y = 230, 323 and 416. The TargetCopy flight in onBoardEvent aims at
            // these same points, so the two must stay in step.
            image->setPosition(45, 230 + 93 * k);
            g._gameS->addChild(image);
            v.slotImages[static_cast<std::size_t>(k)] = image;
            const int owned = k == 0 ? p.totalLumber : k == 1 ? p.totalNail : p.totalBrick;
            const std::string counter =
                mode == ConstClass::MATERIAL_MODE ? Match3Rules::materialCounter(0, firstTimePlayMaterial, owned) : "";
            v.slotTexts[static_cast<std::size_t>(k)] =
                text("slotText_" + std::to_string(k), 76, 60, counter, 24, 80, 201 + 93 * k);
            v.slotTexts[static_cast<std::size_t>(k)]->setAutoScale(true);
        }
    }
    // The cup's progress bar: the fill grows from the bottom of the glass (drop mode only).
    v.barFill = cImage::create(hudTexture("timer_fill"));
    v.barFill->setName("timer_fill");
    v.barFill->setTouchable(false);
    if (auto t = hudTexture("timer_fill")) v.barFill->setPivot(t->width() / 2, t->height());
    v.barFill->setPosition(179, 448);
    v.barFill->setScaleY(0);
    // Only the fill depends on the mode; the glass stays on show in all of them.
    v.barFill->setVisible(mode == ConstClass::DROP_MODE);
    g._gameS->addChild(v.barFill);
    v.barGlass = cImage::create(hudTexture("timer_glass"));
    v.barGlass->setName("timer_glass");
    v.barGlass->setTouchable(false);
    v.barGlass->setPosition(166.5f, 116);
    g._gameS->addChild(v.barGlass);
    v.movesLabel = text("movesLabel", 120, 40, "ENERGY :", 24, 5, 480);
    v.movesText = text("movesText", 60, 40, "", 30, 120, 480);
    v.moveBonus = text("moveBonus", 180, 40, "", 28, 27, 500);
    v.moveBonus->setVisible(false);
    v.notifText = text("notifText", 260, 40, "", 24, 0, 0);
    v.notifText->setVisible(false);
    // A part the atlas lacks is left out (logged), as the hidden-object screen does.
    auto button = [&](const std::string& texture, std::string_view id, float x, float y) -> std::shared_ptr<cButton> {
        // A missing texture gives a null button and not a crash, so the three button pointers may
        // be null afterwards.
        if (!hudTexture(texture)) {
            rt::Log::warning("Match3Screen: no texture " + texture + " in the HUD atlas");
            return nullptr;
        }
        auto b = cButton::create(hudTexture(texture));
        if (auto t = hudTexture(texture)) b->setPivot(t->width() / 2, t->height() / 2);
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
    // The buttons are made with their "on" pictures, so the current sound and music settings have
    // to be applied straight away.
    updateSoundAndMusic();
    v.blackLayer = cQuad::create(1024, 600, 0x000000);
    v.blackLayer->setName("blackLayer");
    v.blackLayer->setAlpha(0.5f);
    v.blackLayer->setVisible(false);
    g._gameS->addChild(v.blackLayer);
    // The banner is 700 wide, so at x = -850 its right edge is at -150, out of sight until
    // showBanner moves it.
    v.bannerText = text("banner", 700, 90, "", 60, -850, 255);
    v.bannerText->setVisible(false);
}

void Match3Screen::layBoard(const std::array<std::array<int, 8>, 8>& kinds) {
    if (!m3Game) return;
    m3Game->lay(kinds);
    redrawBoard();
}

// Rebuilds the view from the game's tiles and recounts the webs, which in clear mode can also set
// levelComplete.
void Match3Screen::redrawBoard() {
    if (visit() && visit()->view) visit()->view->rebuild();
    updateJellyInfo();
}

// While paused the game gets no time at all, so its clocks and falls stand still and pending
// events wait.
void Match3Screen::onFrame(double dt) {
    if (!ready || !m3Game || paused) return;
    // Cleared every frame and then read from the tutorial's text box, so a box that has gone
    // cannot leave the flag set.
    m3Game->play().textBoxVisible = false;
    if (Global::getInstance().tutorialManager && Global::getInstance().tutorialManager->textBox)
        m3Game->play().textBoxVisible = Global::getInstance().tutorialManager->textBox->visible();
    // Advancing before taking the events lets what happened in this step be shown in the same
    // frame.
    m3Game->advance(dt);
    auto events = m3Game->takeEvents();
    if (!events.empty()) visit()->view->play(events, [this](const Match3Event& e) { onBoardEvent(e); });
}

// Turns what the game reports into HUD changes, sounds and counters. It may set levelComplete
// through the counters, but the ending itself waits for a settle check.
void Match3Screen::onBoardEvent(const Match3Event& e) {
    Global& g = Global::getInstance();
    Visit& v = *visit();
    switch (e.type) {
        case Type::Sound:
            if (g._soundAsset) g._soundAsset->playSFX(e.name);
            break;
        case Type::Moves: moveUpdated(); break;
        case Type::MoveBonus: {
            v.moveBonus->setText("+" + std::to_string(e.value) + " " + LanguageClass::Loc("Energy"));
            v.moveBonus->setY(500);
            v.moveBonus->setVisible(true);
            // The callbacks hold a copy of the text's pointer and nothing of the screen, so they
            // need no life token.
            auto bonus = v.moveBonus;
            tweens().to(bonus, 0.7, rt::TweenVars().prop("y", 450).ease(rt::Ease::expoOut).onComplete([bonus] {
                tweens().delayedCall(0.5, [bonus] {
                    bonus->setVisible(false);
                    bonus->setY(500);
                });
            }));
            break;
        }
        case Type::ItemMatched:
            // Once the level is complete or the game is over, the bar keeps its last height.
            if (mode == ConstClass::DROP_MODE && !levelComplete && !gameover && v.barFill) {
                // The mask's y is counted down from 368, so it is turned into a height: y = 368
                // gives 0, y = 92 gives 0.75 and y = 0 gives a full bar.
                const double full = 1.0 - Match3Rules::barMaskY(e.value, m3Game->play().tilesNeededForDrop) / 368.0;
                tweens().to(v.barFill, 1.0,
                            rt::TweenVars().prop("scaleY", static_cast<float>(full)).ease(rt::Ease::linear));
            }
            break;
        case Type::Score:
            // The event carries an amount to add, while showScore is given the running total.
            money += e.value;
            if (scoreManager) scoreManager->showScore(money);
            break;
        case Type::TargetCopy: {
            // The copy flies from the tile to its slot; the board waits for it.
            const auto slot = static_cast<std::size_t>(std::clamp(e.value, 0, 2));
            auto copy =
                cImage::create(imageAtlas ? imageAtlas->getTexture(Match3BoardView::textureOf(e.kind, 0)) : nullptr);
            copy->setTouchable(false);
            copy->setPivot(copy->width() / 2, copy->height() / 2);
            const float x = kBoardX + Match3BoardView::cellX(e.col), y = kBoardY + Match3BoardView::cellY(e.row);
            copy->setPosition(x, y);
            g._gameS->addChild(copy);
            const float tx = 45, ty = 230 + 93.0f * static_cast<float>(slot);
            const double d = std::hypot(tx - x, ty - y);
            std::weak_ptr<int> alive = v.alive;
            tweens().to(
                copy, 0.5 + 0.001 * d,
                rt::TweenVars()
                    .prop("x", tx)
                    .prop("y", ty)
                    .prop("rotation", static_cast<float>(2 * M_PI * TGlobalClass::RandomRange(1, 2)))
                    .ease(rt::Ease::sineInOut)
                    .onComplete([this, copy, slot, alive] {
                        // The copy is taken off the stage even if the screen has gone; the
                        // counting below needs a live game.
                        copy->removeFromParent();
                        if (alive.expired() || !ready || !m3Game) return;
                        // The game counts the copies still in the air. With three flying, the
                        // first two landings just update their counters, and the third brings the
                        // number to 0 and runs the settle check.
                        --m3Game->play().targetTweening;
                        ++targetCurrent[slot];
                        const TPlayerData::State& p = TPlayerData::state();
                        const int owned = slot == 0 ? p.totalLumber : slot == 1 ? p.totalNail : p.totalBrick;
                        if (auto t = visit()->slotTexts[slot])
                            t->setText(Match3Rules::materialCounter(targetCurrent[slot], firstTimePlayMaterial, owned));
                        if (m3Game->play().targetTweening <= 0) allTilesTweenComplete();
                    }));
            break;
        }
        case Type::JellyCleared: updateJellyInfo(); break;
        case Type::Delivered: {
            const std::string found = Match3Rules::foundText(dropItemName, LanguageClass::Loc("Found"));
            auto t = v.notifText;
            t->setText(found);
            // The text box is 260 wide, so 130 to the left centres it on the cell; it then rises
            // 80 pixels and hides.
            t->setPosition(kBoardX + Match3BoardView::cellX(e.col) - 130, kBoardY + Match3BoardView::cellY(e.row) - 20);
            t->setVisible(true);
            tweens().to(t, 1.0, rt::TweenVars().prop("y", t->y() - 80).ease(rt::Ease::expoOut).onComplete([t] {
                t->setVisible(false);
            }));
            if (g._soundAsset)
                g._soundAsset->playSFX("found_item_" + std::to_string(TGlobalClass::CosmeticRange(1, 2)));
            // The last cup sets levelComplete here, but the win is acted on at the next settle
            // check.
            gotStamp();
            break;
        }
        case Type::Tutorial:
            if (g.tutorialManager) g.tutorialManager->triggerTutorial(e.name);
            break;
        case Type::Settle: allTilesTweenComplete(); break;
        default: break;
    }
}

void Match3Screen::moveUpdated() {
    Visit* v = visit();
    // The label is made before movesText in buildHud, so this one check covers both.
    if (!v || !v->movesText) return;
    const int moves = totalMoveLeft();
    v->movesText->setText(std::to_string(moves));
    v->movesText->setColor(Match3Rules::movesColour(moves));
    v->movesLabel->setColor(Match3Rules::movesColour(moves));
}

// Has an effect only in clear mode. The flag it sets is read later by the settle check, so moves
// already under way can finish first.
void Match3Screen::updateJellyInfo() {
    Visit* v = visit();
    if (!m3Game || mode != ConstClass::CLEAR_MODE) return;
    const auto& p = m3Game->play();
    if (v && v->slotTexts[0]) v->slotTexts[0]->setText(Match3Rules::webCounter(p.jellyDestroyed, p.totalJelly));
    if (p.jellyDestroyed >= p.totalJelly) levelComplete = true;
}

// Counts one delivered item. With three wanted, the second delivery changes the request to 1 and
// the third sets levelComplete.
void Match3Screen::gotStamp() {
    ++stampDroppedCount;
    if (stampDroppedCount >= totalItems) levelComplete = true;
    if (Visit* v = visit(); v && v->requestText)
        v->requestText->setText(Match3Rules::requestText(dropItemName, totalItems - stampDroppedCount));
}

// Decides what happens once the board is still. It gathers the state for Match3Rules::settleCheck
// and acts on the answer; once endedAs is filled it does nothing, so late settles cannot end a
// game twice.
void Match3Screen::allTilesTweenComplete() {
    if (!ready || !m3Game || !endedAs.empty()) return;
    Match3Rules::SettleState s;
    s.m3GameMode = mode;
    s.targetTweening = m3Game->play().targetTweening;
    s.levelComplete = levelComplete;
    s.movesLeft = totalMoveLeft();
    s.rescued = rescued;
    s.desktop = TGlobalClass::state().desktopVersion;
    s.hasMove = m3Game->checkPossibleMoves();
    switch (Match3Rules::settleCheck(s)) {
        case Match3Rules::Settle::Success:
            nextLevel();
            levelComplete = false;
            break;
        case Match3Rules::Settle::RescueOffer:
            gameover = true;
            // Set when the offer is made, not when it is accepted, so later settle checks know
            // that this game has had its offer.
            rescued = true;
            WrapperClass::ShowAd(setUp.rescueAd);
            break;
        case Match3Rules::Settle::EndGame:
            gameover = true;
            endGame();
            break;
        case Match3Rules::Settle::NoMoves:
            // The game is told about the stuck board only after the banner has crossed the screen,
            // so the player reads the reason first.
            showBanner("NO POSSIBLE MOVES!", [this] {
                if (m3Game) m3Game->noPossibleMoves();
            });
            break;
        default: break;
    }
}

// Called through the match3Rescue hook. Moves are set to 30, not added to, and clearing gameover
// lets play go on.
void Match3Screen::rescue() {
    if (!m3Game) return;
    gameover = false;
    m3Game->play().totalMoveLeft = 30;
    moveUpdated();
}

// Collects the figures that payEnd needs. It reads money as the score earned on the board, so it
// must be called before money is replaced by the paid amount.
Match3Rules::GameEnd Match3Screen::gameEnd(bool success) const {
    Match3Rules::GameEnd e;
    e.m3GameMode = mode;
    e.success = success;
    e.level = match3Level;
    if (m3Game) {
        const auto& p = m3Game->play();
        e.tilesMatched = p.tilesMatched;
        e.totalMatch5 = p.totalMatch5;
        e.jellyDestroyed = p.jellyDestroyed;
        e.doubleJellyDestroyed = p.doubleJellyDestroyed;
        e.totalJelly = p.totalJelly;
    }
    e.targetCurrent = targetCurrent;
    e.firstTimePlayMaterial = firstTimePlayMaterial;
    e.score = money;
    e.customerValue = customerValue;
    e.cupsDelivered = stampDroppedCount;
    // Kept at 1 or more, even where totalItems is 0.
    e.cupsWanted = std::max(1, totalItems);
    e.serverTime = TGlobalClass::state().serverTime;
    e.moneyModifier = TGlobalClass::getMoneyModifier();
    return e;
}

// Reached from the settle check, the ad hook and a debug button, so it asks the rules again what
// the end should be and does not trust that the moves have run out.
void Match3Screen::endGame() {
    if (!ready || !m3Game || !endedAs.empty()) return;
    switch (Match3Rules::endAsked(totalMoveLeft(), levelComplete)) {
        // The rules say play is not over, so the request is dropped and gameover is taken back.
        case Match3Rules::EndAsked::Ignore: gameover = false; return;
        case Match3Rules::EndAsked::Success:
            gameover = false;
            nextLevel();
            levelComplete = false;
            return;
        case Match3Rules::EndAsked::OutOfMoves: break;
    }
    // Filled before paying. From here the guards in this method, nextLevel and
    // allTilesTweenComplete turn away further calls, so payment and quest counts happen once.
    endedAs = "outOfMoves";
    slideOutCustomer(visit()->customer, visit()->requestText);
    questCounter(QuestID::M3_MATCHFIVE, totalMatch5(), true);
    paid = Match3Rules::payEnd(gameEnd(false));
    questCounter(QuestID::MONEY_EARNED, paid.moneyEarned);
    money = paid.score;
    if (scoreManager && mode == ConstClass::DROP_MODE) scoreManager->showScore(money);
    // One closing banner per game; its end opens the result window through leave.
    if (!tweenText) {
        tweenText = true;
        showBanner("OUT OF ENERGY!", [this] { leave(); });
    }
}

// The winning end, with the same steps as a loss but paid as a success. Build clears endedAs for
// the next game.
void Match3Screen::nextLevel() {
    if (!ready || !m3Game || !endedAs.empty()) return;
    Global& g = Global::getInstance();
    if (g.tutorialManager) g.tutorialManager->hideTutorial();
    endedAs = "success";
    slideOutCustomer(visit()->customer, visit()->requestText);
    questCounter(QuestID::M3_MATCHFIVE, totalMatch5(), true);
    paid = Match3Rules::payEnd(gameEnd(true));
    if (paid.moneyEarned) questCounter(QuestID::MONEY_EARNED, paid.moneyEarned);
    money = paid.score;
    if (scoreManager && mode == ConstClass::DROP_MODE) scoreManager->showScore(money);
    if (!tweenText) {
        tweenText = true;
        showBanner("LEVEL COMPLETE!", [this] { leave(); });
    }
}

// Darkens the stage, slides the text in for 1.5 seconds and out for 1, then runs then. The text is
// also kept in banner while it shows.
void Match3Screen::showBanner(const std::string& text, const std::function<void()>& then) {
    Visit& v = *visit();
    banner = text;
    v.blackLayer->setVisible(true);
    auto b = v.bannerText;
    b->setText(text);
    b->setVisible(true);
    b->setX(-850);
    std::weak_ptr<int> alive = v.alive;
    // x = 162 centres the 700 wide text on the 1024 stage: (1024 - 700) / 2.
    tweens().to(b, 1.5, rt::TweenVars().prop("x", 162).ease(rt::Ease::expoOut).onComplete([this, b, then, alive] {
        // Checked at both stages, because the screen can close during either slide; then is not
        // run in that case.
        if (alive.expired() || !ready) return;
        tweens().to(b, 1.0, rt::TweenVars().prop("x", 1150).ease(rt::Ease::expoIn).onComplete([this, b, then, alive] {
            if (alive.expired() || !ready) return;
            b->setX(-850);
            b->setVisible(false);
            visit()->blackLayer->setVisible(false);
            // The banner is fully put away before then runs, since then may open a window or start
            // another banner.
            banner.clear();
            if (then) then();
        }));
    }));
}

// The mode's result window with the game's record; its buttons leave the screen.
void Match3Screen::leave() {
    Global& g = Global::getInstance();
    // Without a window manager no result window opens.
    if (!g.windowManager) return;
    WindowData d;
    d.set("itemsMatched", m3Game ? m3Game->play().tilesMatched : 0);
    d.set("match5", totalMatch5());
    if (mode == ConstClass::CLEAR_MODE) {
        d.set("websCleared", m3Game ? m3Game->play().jellyDestroyed : 0);
        d.set("totalWebs", m3Game ? m3Game->play().totalJelly : 0);
        g.windowManager->showWindow<windows::Match3Screen::WCleanAisleComplete>(d);
    } else if (mode == ConstClass::MATERIAL_MODE) {
        d.set("lumber", targetCurrent[0]);
        d.set("nail", targetCurrent[1]);
        d.set("stone", targetCurrent[2]);
        g.windowManager->showWindow<windows::Match3Screen::WMaterialComplete>(d);
    } else {
        d.set("antiqueCoins", stampDroppedCount);
        d.set("reward", paid.score);
        // The bonus is passed on only after a win; after a loss the key is absent.
        if (endedAs == "success") d.set("bonusCoins", paid.bonusCoins);
        g.windowManager->showWindow<windows::Match3Screen::WLevelComplete>(d);
    }
}

void Match3Screen::updateSoundAndMusic() {
    Visit* v = visit();
    // The on and off pictures come from the HUD atlas, so without it there is nothing to switch.
    if (!v || !v->hud) return;
    showSoundAndMusic(v->hud.get(), v->soundButton.get(), v->musicButton.get());
}

void Match3Screen::onButton(std::string_view id) {
    const DebugProfiles::Kind who = DebugProfiles::kind(TPlayerData::state().playerName);
    if (id == PAUSE_BUTTON) {
        pauseFromPlayer();
    } else if (id == SOUND_BUTTON) {
        toggleSound();
        // The && keeps presses by other players from being counted. At the third press the counter
        // restarts, the moves drop to 0 and the cups count as delivered.
        if (who == DebugProfiles::Kind::CheatTargets && ++touchSoundCount >= 3) {
            touchSoundCount = 0;
            if (m3Game) m3Game->play().totalMoveLeft = 0;
            stampDroppedCount = totalItems;
            std::weak_ptr<int> alive = visit()->alive;
            // The second's delay can outlast the visit, hence the life token check before endGame.
            tweens().delayedCall(1.0, [this, alive] {
                if (!alive.expired()) endGame();
            });
        }
    } else if (id == MUSIC_BUTTON) {
        if (who == DebugProfiles::Kind::ShortWaits && m3Game) {
            m3Game->play().totalMoveLeft = 5;
            moveUpdated();
        }
        toggleMusic();
    }
}

// For one debug profile Tab skips to the hidden-object screen with the levels raised and saved.
// Other keys, and Tab for other players, go to PlayScreen.
void Match3Screen::OnKeyDown(int keyCode) {
    Global& g = Global::getInstance();
    if (!ready) return;
    if (keyCode == static_cast<int>(rt::Key::Tab) &&
        DebugProfiles::kind(TPlayerData::state().playerName) == DebugProfiles::Kind::CheatTargets) {
        TPlayerData::State& p = TPlayerData::state();
        ++p.currentLevelArcade;
        ++match3Level;
        // The clear and material games have no drop level to raise, so only the drop game writes
        // its new level back.
        if (mode == ConstClass::DROP_MODE) p.match3LevelDrop = match3Level;
        TPlayerData::save();
        if (g._game) g._game->fadeToScreen(&Screens::getInstance().get<HiddenObjectScreen>());
        return;
    }
    PlayScreen::OnKeyDown(keyCode);
}

// Takes the game down in reverse: callbacks are shut off first, then the view goes before the game
// it refers to, and the base class comes last.
void Match3Screen::onKill() {
    ready = false;
    if (Visit* v = visit()) {
        v->alive.reset();
        // Tweens on these texts could otherwise keep running after the visit has ended.
        for (const auto& t : {v->bannerText, v->moveBonus, v->notifText, v->requestText})
            if (t) tweens().killTweensOf(t);
        if (v->customer) v->customer->dispose();
        v->view.reset();
    }
    if (Global::getInstance().tutorialManager) Global::getInstance().tutorialManager->hideTutorial();
    if (m3Game) m3Game->dispose();
    m3Game.reset();
    scoreManager.reset();
    // Affects how materialCounter writes the slots, so it holds for the first visit and is off for
    // later ones.
    firstTimePlayMaterial = false;
    // Both hooks capture this; clearing them keeps a late ad answer from calling into a closed
    // screen.
    WrapperClass::hooks().match3Rescue = nullptr;
    WrapperClass::hooks().match3EndGame = nullptr;
    PlayScreen::onKill();
}

}  // namespace game
