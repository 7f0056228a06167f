/*
 * Runs one timed round of the honey puzzle: it builds the board, the side panel and the buttons,
 * then feeds each frame's time to the board and the timer. A cleared target tile sends a copy
 * flying to the panel, and the rules count it only when it lands, which may call win(). Running
 * out of time goes through timesUp(), where the rules choose between an offer and the result
 * window. ready and paused gate the frame work, while callbacks that may outlive the round hold
 * m_game weakly and do nothing once onKill() has reset it.
 */
#include "game/screens/Match3HexScreen.h"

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
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/Macth3HexScreen/WLevelComplete.h"
#include "game/windows/Macth3HexScreen/WPauseGame.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/Event.h"
#include "runtime/display/Image.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

namespace game {
namespace {

// The goal fills the side panel's first three slots (148 by 78, 93 apart from (10, 99)): the
// caption, the honey and the count, each centred in its own slot so none runs over a frame.
constexpr float kSlotX = 84, kSlotY0 = 138, kSlotStep = 93;
// Slot centres follow from the frames: x is 10 + 148 / 2 = 84 and the first y is 99 + 78 / 2 =
// 138. The icon sits one step down at 231, and the count in buildHud() two steps down at 324.
constexpr float kIconX = kSlotX, kIconY = kSlotY0 + kSlotStep;
// Leaves 6 pixels free at each side of a 148 by 78 slot and 3 above and below.
constexpr float kCaptionW = 136, kCaptionH = 72;

}  // namespace

const WindowClass* Match3HexScreen::pauseWindow() const {
    return &WindowClass::of<windows::Macth3HexScreen::WPauseGame>();
}

void Match3HexScreen::launch(const PuzzlePlay& play) {
    // A quest's play leaves the story as the hidden-object quest roads do.
    if (play.from == PuzzlePlay::From::Quest) TGlobalClass::state().arcadeMode = false;
    Game::fadeTo(kId);
}

void Match3HexScreen::queueFiles(rt::AssetStore& store) {
    Global& g = Global::getInstance();
    const std::string gp = g.graphicsPath;
    // The two particle files are for the leaf bursts in Match3HexGame::build(); the atlas and the
    // background are for this screen.
    for (const std::string& file : {gp + "HiddenObjectScreen" + g.pngExtension, gp + "HiddenObjectScreen.xml",
                                    gp + "particle/leaf_ps_tex" + g.pngExtension, gp + "particle/ice_ps.xml",
                                    gp + "ho/Secret Garden_BG" + g.jpgExtension}) {
        const std::filesystem::path path = g.contentPath(file);
        // With an error_code, exists() answers false instead of throwing, so a path that can't be
        // examined is logged as missing and loading goes on.
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            store.enqueue(path);
        else
            rt::Log::warning("Match3HexScreen: missing " + file);
    }
}

void Match3HexScreen::build() {
    // Stays false until the last line of build(), so no frame or landing works on a half-built
    // screen.
    ready = false;
    // Only the token's lifetime matters, not its value. Each round makes a new one, so callbacks
    // left from an earlier round stay dead.
    m_game = std::make_shared<int>(0);
    Global& g = Global::getInstance();
    TGlobalClass::State& gc = TGlobalClass::state();
    TPlayerData::State& p = TPlayerData::state();
    UIAtlas = g.assetManager->getTextureAtlas("HiddenObjectScreen");

    // Music that is already playing is left alone, so coming back to this screen does not restart
    // it.
    if (gc.currentMusicPlaying != "BGM_Honey") {
        gc.currentMusicPlaying = "BGM_Honey";
        if (g._soundAsset) g._soundAsset->playMusic("BGM_Honey");
    }
    if (rt::TexturePtr bg = g.assetManager->getTexture("Secret Garden_BG")) {
        auto img = cImage::create(bg);
        img->setName("Secret Garden_BG");
        img->setBlendMode(rt::BlendMode::None);
        img->setTouchable(false);
        // Aligns the picture with the right edge of a 1024-wide stage: a width of 900 gives x =
        // 124. A wider picture gets a negative x and overhangs on the left.
        img->setX(1024 - bg->width());
        g._gameS->addChild(img);
    }

    // A saved level below 0 counts as 0.
    rules.start(p.honeyLevel);
    // The board is dealt inside create(), so the settings below affect only what it does from here
    // on. The rules must have started already, because the overlays depend on rules.level.
    m3HexGame = Match3HexGame::create(imageAtlas);
    m3HexGame->board().targetType = match3hex::HexBoard::HONEY;
    m3HexGame->board().enableFrozen = match3hex::HoneyGameRules::overlaysFor(rules.level);
    m3HexGame->onTargetTile = [this, alive = std::weak_ptr<int>(m_game)](HexaTile& t, float x, float y) {
        if (!alive.expired()) tweenTargetTile(t, x, y);
    };
    m3HexGame->honeyOnly = [] {
        auto* tm = Global::getInstance().tutorialManager.get();
        return tm && tm->textBox && tm->textBox->visible();
    };
    g._gameS->addChild(m3HexGame);

    buildHud();

    const std::size_t tut = static_cast<std::size_t>(TutorialID::MATCH3_HEX);
    tutorialHoldsTimer = false;
    if (TutorialManager* t = g.tutorialManager.get())
        t->hooks.startLevelTimer = [this] {
            if (timerManager) timerManager->timer().disabled = false;
            tutorialHoldsTimer = false;
        };
    // A save with fewer entries is grown to reach this index, with the new entries false; a longer
    // one is left as it is.
    if (p.tutorialShowed.size() <= tut) p.tutorialShowed.resize(tut + 1, false);
    if (!p.tutorialShowed[tut]) {
        if (auto* tm = g.tutorialManager.get()) tm->showTutorial(TutorialID::MATCH3_HEX);
        // Marked and saved as soon as the tutorial opens, so leaving halfway does not bring it
        // back next time.
        p.tutorialShowed[tut] = true;
        TPlayerData::saveVariable(&TPlayerData::State::tutorialShowed);
        // Overwrites the random deal with a fixed layout, so it needs the board made above.
        setHoneyMatchable();
        // Needs the timer from buildHud(). The flag set next lets onUpdate() start the clock even
        // if the tutorial never calls startLevelTimer.
        timerManager->timer().disabled = true;
        tutorialHoldsTimer = true;
    }

    paused = false;
    m_links.push_back(g._gameS->on<rt::EnterFrameEvent>(rt::EventType::EnterFrame,
                                                        [this](rt::EnterFrameEvent& e) { onUpdate(e.passedTime()); }));
    WrapperClass::ReportGameState(WrapperClass::GAMESTATE_PLAYING);
    WrapperClass::LoadAd(WrapperClass::HELPER_HONEY_ENERGY);
    WrapperClass::Hooks& hooks = WrapperClass::hooks();
    // These hooks outlive the screen, so they test the token before touching this, and onKill()
    // clears them.
    hooks.honeyRefillTimer = [this, alive = std::weak_ptr<int>(m_game)] {
        if (!alive.expired()) refillTimer();
    };
    hooks.honeyTimesUp = [this, alive = std::weak_ptr<int>(m_game)] {
        if (!alive.expired()) timesUp();
    };
    ready = true;
}

// Runs after the board is added, so the panel draws above it, and after the rules have started,
// since the time limit and the goal come from them.
void Match3HexScreen::buildHud() {
    Global& g = Global::getInstance();
    auto ui = [this](const std::string& name) { return UIAtlas ? UIAtlas->getTexture(name) : nullptr; };
    BG_UI = cImage::create(ui("ui_bg"));
    BG_UI->setName("ui_bg");
    g._gameS->addChild(BG_UI);

    timerManager = TimerManager::create(match3hex::HoneyGameRules::secondsFor(rules.level), UIAtlas,
                                        [this, alive = std::weak_ptr<int>(m_game)] {
                                            if (!alive.expired()) timesUp();
                                        });
    timerManager->setName("timerManager");
    timerManager->setPosition(90, 15);
    g._gameS->addChild(timerManager);

    targetText = cTextField::create(kCaptionW, kCaptionH, "Collect\nHoney", "brady", 32, 0xFFFFFF);
    targetText->setName("targetText");
    targetText->setAutoScale(true);
    targetText->setText(LanguageClass::Loc("Collect") + "\n" + LanguageClass::Loc("Honey"));
    targetText->setPivot(kCaptionW / 2, kCaptionH / 2);
    targetText->setPosition(kSlotX, kSlotY0);
    targetText->setTouchable(false);
    g._gameS->addChild(targetText);

    rt::TexturePtr honey = imageAtlas ? imageAtlas->getTexture("honey") : nullptr;
    targetImg = cImage::create(honey);
    targetImg->setName("targetImg");
    if (honey) targetImg->setPivot(honey->width() / 2, honey->height() / 2);
    // The scale set next is 68 over the longer side, at most 1.3: an 80 by 70 texture gets 0.85,
    // while a 40 by 40 one would get 1.7 and is held at 1.3.
    targetImg->setPosition(kIconX, kIconY);
    // As large as the slot lets it be.
    if (honey) targetImg->setScale(std::min(1.3f, 68.0f / std::max(honey->width(), honey->height())));
    targetImg->setTouchable(false);
    g._gameS->addChild(targetImg);

    targetCountText = cTextField::create(kCaptionW, 50, "0 / " + std::to_string(rules.goal), "brady", 32, 0xFFFFFF);
    targetCountText->setName("targetCountText");
    targetCountText->setAutoScale(true);
    targetCountText->setPivot(kCaptionW / 2, 25);
    targetCountText->setPosition(kSlotX, kSlotY0 + 2 * kSlotStep);
    targetCountText->setTouchable(false);
    g._gameS->addChild(targetCountText);

    scoreManager = ScoreManager::create(26, -15, "brady", 0xFFFFFF, "MONEY", "$");
    scoreManager->setName("scoreManager");
    g._gameS->addChild(scoreManager);

    // Images start without a texture because tweenTargetTile() sets one for each flight.
    targetTilesPool = std::make_unique<LoanShark<rt::Image>>([] {
        auto img = rt::Image::create(nullptr);
        img->setName("targetTile");
        img->setTouchable(false);
        return img;
    });

    // Gives null when the texture is missing, so the three button members may be null. The pivot
    // is the centre, which makes x and 572 the middle of the button.
    auto button = [&](const char* texture, std::string_view id, float x) -> std::shared_ptr<cButton> {
        rt::TexturePtr t = ui(texture);
        if (!t) {
            rt::Log::warning(std::string("Match3HexScreen: no texture ") + texture + " in the UI atlas");
            return nullptr;
        }
        auto b = cButton::create(t);
        b->setPivot(t->width() / 2, t->height() / 2);
        b->setName(std::string(id));
        b->idx = std::string(id);
        b->setPosition(x, 572);
        // The listener keeps its own copy of the id, since a string_view does not own its text.
        m_links.push_back(b->addEventListener(rt::EventType::Triggered,
                                              [this, key = std::string(id)](rt::Event&) { onButton(key); }));
        g._gameS->addChild(b);
        return b;
    };
    pauseButton = button("pause_button", PAUSE_BUTTON, 55);
    soundButton = button("sound_on", SOUND_BUTTON, 100);
    musicButton = button("music_on", MUSIC_BUTTON, 145);
    // Comes last because it needs the buttons to exist before it can show the current sound
    // settings on them.
    updateSoundAndMusic();
}

// Lays the fixed table over the first eight rows and columns, looking it up row first; cells
// outside that square keep the type they were dealt.
void Match3HexScreen::setHoneyMatchable() {
    if (!m3HexGame) return;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            m3HexGame->board().setType({c, r}, match3hex::HoneyGameRules::honeyMatchableTiles[static_cast<std::size_t>(
                                                   r)][static_cast<std::size_t>(c)]);
}

void Match3HexScreen::onUpdate(double seconds) {
    // Board and timer stop together, so a pause costs the player no time.
    if (!ready || paused) return;
    // The first game's time is held only while the tutorial's dialogue shows: a skipped
    // tutorial must not leave a game without a limit.
    if (tutorialHoldsTimer && timerManager) {
        auto* tm = Global::getInstance().tutorialManager.get();
        const bool showing = tm && tm->textBox && tm->textBox->visible();
        // Checked before the timer is updated, so the frame in which the dialogue is found gone
        // already counts.
        if (!showing) {
            timerManager->timer().disabled = false;
            tutorialHoldsTimer = false;
        }
    }
    // The board moves before the clock, so matches finished in this frame are handled before time
    // can run out.
    if (m3HexGame) m3HexGame->update(seconds);
    if (timerManager) timerManager->updateTimer(seconds);
}

// Flies a pooled copy instead of the tile itself, which stays on the board for reuse.
void Match3HexScreen::tweenTargetTile(HexaTile& tile, float stageX, float stageY) {
    if (!targetTilesPool) return;
    Global& g = Global::getInstance();
    auto img = targetTilesPool->borrowObject();
    rt::TexturePtr t = imageAtlas ? imageAtlas->getTexture(HexaTile::tileNames[tile.type]) : nullptr;
    // A borrowed image still has the texture, size and angle of its last flight. The size is
    // adjusted to the new texture before the pivot, and rotation and scale start afresh.
    img->setTexture(t);
    img->readjustSize();
    if (t) img->setPivot(t->width() / 2, t->height() / 2);
    img->setPosition(stageX, stageY);
    img->setRotation(0);
    img->setScale(1);
    // Hides the real tile at once, so it is not seen together with its copy.
    tile.setScale(0);
    g._gameS->addChild(img);
    // Lists the copies in the air so that onKill() can stop their tweens.
    m_flying.push_back(img);
    const double d = std::hypot(targetImg->x() - stageX, targetImg->y() - stageY);
    // A whole number of turns, so the honey lands upright.
    const float turns = 2 * std::numbers::pi_v<float> * static_cast<float>(TGlobalClass::RandomRange(1, 2));
    std::weak_ptr<rt::Image> weak = img;
    // Half a second plus a millisecond per pixel: an icon 300 across and 400 up is 500 pixels
    // away, which makes the flight 1 second.
    rt::TweenEngine::current().to(img, 0.5 + 0.001 * d,
                                  rt::TweenVars()
                                      .prop("x", targetImg->x())
                                      .prop("y", targetImg->y())
                                      .prop("rotation", turns)
                                      .ease(rt::Ease::sineInOut)
                                      .onComplete([this, weak, alive = std::weak_ptr<int>(m_game)] {
                                          if (auto i = weak.lock(); i && !alive.expired()) tweenTargetTileComplete(i);
                                      }));
}

void Match3HexScreen::tweenTargetTileComplete(const std::shared_ptr<rt::Image>& image) {
    if (!ready) return;
    if (auto* tm = Global::getInstance().tutorialManager.get()) tm->triggerTutorial("drag_and_match");
    image->removeFromParent();
    // Dropped from the list before the pool gets it back, because the pool may lend the same image
    // to a new flight.
    std::erase(m_flying, image);
    targetTilesPool->returnObject(image);
    // The count rises here and not when the tile is cleared, so the number in the panel changes as
    // the honey arrives. The texts are refreshed before win(), so the last tile shows too.
    const bool won = rules.land();
    targetCountText->setText(std::to_string(rules.targetCount) + " / " + std::to_string(rules.goal));
    scoreManager->showScore(rules.coins());
    if (won) win();
}

void Match3HexScreen::win() {
    // Copied now because tiles still in the air may land, and change the rules' count, before the
    // window opens a second later.
    const int coins = rules.coins();
    const int bonus = match3hex::HoneyGameRules::bonusFor(coins);
    const int collected = rules.targetCount, goal = rules.goal;
    // Only the window waits. Coins, level, cooldown and save are dealt with at once below, so
    // leaving within that second does not lose the win.
    rt::TweenEngine::current().delayedCall(
        1,
        [this, coins, bonus, collected, goal, alive = std::weak_ptr<int>(m_game)] {
            if (alive.expired()) return;
            WindowData data;
            data.set("honeyCollected", collected);
            data.set("goal", goal);
            data.set("coinsEarned", coins);
            data.set("bonusCoins", bonus);
            if (auto* wm = Global::getInstance().windowManager.get())
                wm->showWindow<windows::Macth3HexScreen::WLevelComplete>(data);
        },
        this);
    TGlobalClass::setTotalCoins(coins + bonus);
    TPlayerData::State& p = TPlayerData::state();
    // A negative saved level counts as 0 before the step up: -1 and 0 both become 1, and 4 becomes
    // 5.
    p.honeyLevel = std::max(p.honeyLevel, 0) + 1;
    CooldownManager::resetCooldown(CooldownManager::MINIGAME_HONEY);
    (void)TPlayerData::save();
}

// Reached from the timer and from the honeyTimesUp hook, so it can run more than once in a round;
// the rules say what each call means.
void Match3HexScreen::timesUp() {
    const auto what = rules.timesUp(TGlobalClass::state().desktopVersion);
    if (what == match3hex::HoneyGameRules::TimeOut::Nothing) return;
    // The round stays open after an offer: refillTimer() carries it on, or the honeyTimesUp hook
    // comes back here.
    if (what == match3hex::HoneyGameRules::TimeOut::Offer) {
        WrapperClass::ShowAd(WrapperClass::HELPER_HONEY_ENERGY);
        return;
    }
    // A lost round still pays the coins collected, but without a bonus, and the honey level does
    // not go up.
    const int coins = rules.coins();
    openResult(coins, 0);
    TGlobalClass::setTotalCoins(coins);
    CooldownManager::resetCooldown(CooldownManager::MINIGAME_HONEY);
    (void)TPlayerData::save();
}

void Match3HexScreen::openResult(int coins, int bonus) {
    WindowData data;
    data.set("honeyCollected", rules.targetCount);
    data.set("goal", rules.goal);
    data.set("coinsEarned", coins);
    // Without a bonus the key is left out altogether rather than set to 0.
    if (bonus > 0) data.set("bonusCoins", bonus);
    if (auto* wm = Global::getInstance().windowManager.get())
        wm->showWindow<windows::Macth3HexScreen::WLevelComplete>(data);
}

void Match3HexScreen::refillTimer() {
    // The rules are asked first and may refuse, and then the clock is left as it was.
    if (!rules.refillTimer() || !timerManager) return;
    timerManager->resetTimer();
}

void Match3HexScreen::onButton(const std::string& id) {
    if (id == PAUSE_BUTTON) {
        // The HUD's own trigger: no window or tutorial gate.
        pauseGame();
        showPauseWindow();
    } else if (id == MUSIC_BUTTON) {
        // For this debug profile the music button also cuts the clock to 10 seconds. Both time
        // fields are set so that they agree, and the music still toggles.
        if (DebugProfiles::kind(TPlayerData::state().playerName) == DebugProfiles::Kind::ShortWaits && timerManager) {
            timerManager->timer().actualTimeLeft = 10;
            timerManager->timer().timeLeft = 10;
        }
        toggleMusic();
    } else if (id == SOUND_BUTTON) {
        toggleSound();
    }
}

void Match3HexScreen::updateSoundAndMusic() { showSoundAndMusic(UIAtlas.get(), soundButton.get(), musicButton.get()); }

// Shuts the round down from the outside in: first whatever could call back, then the display
// objects, then the pool and the global hooks, with the base class last.
void Match3HexScreen::onKill() {
    ready = false;
    // Ends the frame updates and button events before the objects they use go away.
    m_links.clear();
    if (auto* tweens = rt::TweenEngine::find()) {
        tweens->killDelayedCallsTo(this);
        for (const auto& img : m_flying) tweens->killTweensOf(img);
        if (targetImg) tweens->killTweensOf(targetImg);
    }
    m_flying.clear();
    // From here on each callback that holds the token weakly finds it expired and returns.
    m_game.reset();
    if (m3HexGame) m3HexGame->removeFromParent(true);
    m3HexGame.reset();
    // The members have different types, so they are cast to their common base to share one loop.
    // Null entries are skipped, such as a button whose texture was missing.
    for (auto* part :
         {static_cast<rt::DisplayObject*>(BG_UI.get()), static_cast<rt::DisplayObject*>(timerManager.get()),
          static_cast<rt::DisplayObject*>(targetText.get()), static_cast<rt::DisplayObject*>(targetImg.get()),
          static_cast<rt::DisplayObject*>(targetCountText.get()), static_cast<rt::DisplayObject*>(scoreManager.get()),
          static_cast<rt::DisplayObject*>(pauseButton.get()), static_cast<rt::DisplayObject*>(soundButton.get()),
          static_cast<rt::DisplayObject*>(musicButton.get())})
        if (part) part->removeFromParent(true);
    if (targetTilesPool) targetTilesPool->flush(true, true);
    targetTilesPool.reset();
    BG_UI.reset();
    timerManager.reset();
    targetText.reset();
    targetImg.reset();
    targetCountText.reset();
    scoreManager.reset();
    pauseButton.reset();
    soundButton.reset();
    musicButton.reset();
    WrapperClass::Hooks& hooks = WrapperClass::hooks();
    // The hooks are global and capture this, so they must not outlast the screen.
    hooks.honeyRefillTimer = nullptr;
    hooks.honeyTimesUp = nullptr;
    PlayScreen::onKill();
}

}  // namespace game
