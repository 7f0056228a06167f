/*
 * Takes a hidden-object play from its context to a level ready to run. prepare writes the context
 * into the shared TGlobalClass state and the screen, choosePlay settles scene and pack from it,
 * queueFiles queues the files those two name, and build makes the level out of the loaded assets.
 * Each step reads what the one before it wrote, so the order is fixed. A level that failed to
 * build shows as a null _HOClass, and delayed calls watch m_level to learn whether their level
 * still exists.
 */
#include "game/screens/HiddenObjectScreen.h"

#include "game/ConstClass.h"
#include "game/DebugProfiles.h"
#include "game/ExtrasID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/SoundAsset.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/hiddenobject/HOClass.h"
#include "game/hiddenobject/HOCustomer.h"
#include "game/hiddenobject/HOEffect.h"
#include "game/hiddenobject/HOImage.h"
#include "game/hiddenobject/HOTapRules.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/ScoreManager.h"
#include "game/managers/TimerManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/HiddenObjectScreen/WMemorize.h"
#include "game/windows/HiddenObjectScreen/WPauseGame.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/Container.h"
#include "runtime/display/Event.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace game {

// The index is the scene id and the text is used unchanged in file names under ho/ and in the
// comparison with fire scenes in queueFiles, so neither order nor spelling can change alone.
const std::array<std::string, 15> HiddenObjectScreen::latarAr{
    "Road To Castle", "Castle Gate", "Hallway",       "Book Shelves", "Queen Desk",
    "Weapon Room",    "Wizard Desk", "Royal Kitchen", "Wizard Room",  "Reading Room",
    "Gazebo",         "Tower",       "Secret Garden", "Storage Room", "King And Queen Bedroom"};
const std::array<std::string, 3> HiddenObjectScreen::scenePackLetter{"A", "B", "C"};

HiddenObjectScreen::HiddenObjectScreen() : PlayScreen(kId, kClassName) {}

HiddenObjectScreen::~HiddenObjectScreen() = default;

std::string HiddenObjectScreen::packName() const {
    // The cast turns a negative index into a huge one, so a single comparison covers both ends.
    // Index 2 with pack B gives "Hallway B"; an index outside the table is printed as a number.
    const std::size_t scene = static_cast<std::size_t>(currentSceneIdx);
    return (scene < latarAr.size() ? latarAr[scene] : std::to_string(currentSceneIdx)) + " " + currentScenePack;
}

void HiddenObjectScreen::onStart() { choosePlay(); }

// Reads back the flags prepare wrote. Story is tested first, then extras, then quest, and Other is
// what remains when all three are off.
HOPlayRules::Kind HiddenObjectScreen::playKind() {
    const TGlobalClass::State& g = TGlobalClass::state();
    if (g.arcadeMode) return HOPlayRules::Kind::Story;
    if (g.extrasMode) return HOPlayRules::Kind::Extras;
    return g.HOisQuest ? HOPlayRules::Kind::Quest : HOPlayRules::Kind::Other;
}

const WindowClass* HiddenObjectScreen::pauseWindow() const {
    return &WindowClass::of<windows::HiddenObjectScreen::WPauseGame>();
}

// Optional or empty fields of the play leave the present value alone, so a caller passes only what
// it wants changed. The three kind flags and the quest name are written every time.
void HiddenObjectScreen::prepare(const HOPlay& play) {
    using Kind = HOPlayRules::Kind;
    TGlobalClass::State& g = TGlobalClass::state();
    g.arcadeMode = play.kind == Kind::Story;
    g.extrasMode = play.kind == Kind::Extras;
    g.HOisQuest = play.kind == Kind::Quest;
    if (!play.modeCode.empty()) TGlobalClass::setGameMode(play.modeCode);
    // Explicit game and search modes are written after setGameMode, so they have the last word
    // over the mode code.
    if (play.gameMode) g.HOGameMode = *play.gameMode;
    if (play.searchMode) g.HOSearchMode = *play.searchMode;
    auto& screen = Screens::getInstance().get<HiddenObjectScreen>();
    if (play.scene) screen.currentSceneIdx = *play.scene;
    if (!play.pack.empty()) screen.currentScenePack = play.pack;
    screen.questName = play.questName;
    // The shared quest name is emptied for other kinds of play, so that the name of an earlier
    // quest does not linger there.
    g.questName = g.HOisQuest ? play.questName : std::string();
}

// The context has to be in place before the fade, because the screen chooses its scene from it
// when it starts.
void HiddenObjectScreen::launch(const HOPlay& play) {
    prepare(play);
    Game::fadeTo(kId);
}

namespace {

// Reads an entry missing from a short saved list as 0, as if the list were padded with zeros.
int at(const std::vector<int>& v, std::size_t i) { return i < v.size() ? v[i] : 0; }

// Grows the list with zeros when needed: writing index 5 into a list of two entries leaves six,
// with 2 to 4 at zero.
void put(std::vector<int>& v, std::size_t i, int value) {
    if (v.size() <= i) v.resize(i + 1, 0);
    v[i] = value;
}

// The upper bound is size - 1 because RandomRange can return both of its ends. An empty list gives
// 0, which callers take as scene 0.
int drawFrom(const std::vector<int>& candidates) {
    if (candidates.empty()) return 0;
    return candidates[static_cast<std::size_t>(TGlobalClass::RandomRange(0, static_cast<int>(candidates.size()) - 1))];
}

}  // namespace

// Story keeps the scene and steps the pack, extras resume a saved position, quests draw among
// unlocked scenes, and other plays draw a scene not played lately and keep the pack. The checks at
// the end apply to every kind.
void HiddenObjectScreen::choosePlay() {
    TGlobalClass::State& g = TGlobalClass::state();
    TPlayerData::State& p = TPlayerData::state();
    const HOPlayRules::Kind kind = playKind();
    if (kind == HOPlayRules::Kind::Story) {
        // Levels count from 1, so a saved 0 is raised here before the level checks in buildLevel
        // and startTutorials read it.
        if (p.currentLevelArcade == 0) p.currentLevelArcade = 1;
        g.HODifficulty = ConstClass::NORMAL_DIFFICULTY;
        currentScenePack = HOPlayRules::nextStoryPack(currentScenePack);
    } else if (kind == HOPlayRules::Kind::Extras) {
        // Only this copy is clamped, to index the per-mode lists; g.HOGameMode keeps its own
        // value.
        const int m = std::clamp(g.HOGameMode, 0, 12);
        const auto mi = static_cast<std::size_t>(m);
        // A mode found in this list has no separate search mode and uses its own number as one.
        const bool ownSearch = std::find(ExtrasID::haveNotSearchModeAr.begin(), ExtrasID::haveNotSearchModeAr.end(),
                                         m) != ExtrasID::haveNotSearchModeAr.end();
        const int pos = std::max(0, at(p.currentLevelExtras, mi));
        // The saved position counts from 1, with 0 for a run not yet begun: position 1 is scene 0
        // and position 5 is scene 4. Positions past the last scene stay on the last one.
        currentSceneIdx = pos == 0 ? 0 : std::min(pos - 1, TGlobalClass::totalScenes - 1);
        if (pos == 0) {
            // Starting at 2 forces at least one draw, and the loop repeats until it gets 0 or 1. A
            // new run therefore begins with pack A or B; C is left to the special mode below.
            int pack = 2;
            while (pack == 2) pack = TGlobalClass::RandomRange(0, 2);
            currentScenePack = scenePackLetter[static_cast<std::size_t>(pack)];
            put(p.selectedPackExtras, mi, pack);
            // Survival draws its search mode anew at every play, here and when resuming, so it is
            // not stored in the per-mode list.
            if (m == ExtrasID::SURVIVAL_MODE) {
                g.HOSearchMode = TGlobalClass::RandomRange(30, 36);
            } else {
                if (ownSearch) g.HOSearchMode = m;
                put(p.HOSearchMode, mi, g.HOSearchMode);
            }
            put(p.currentLevelExtras, mi, 1);
        } else {
            // Any stored value other than 1, including a missing entry, reads as pack A.
            const int pack = at(p.selectedPackExtras, mi) == 1 ? 1 : 0;
            currentScenePack = scenePackLetter[static_cast<std::size_t>(pack)];
            if (m == ExtrasID::SURVIVAL_MODE)
                g.HOSearchMode = TGlobalClass::RandomRange(30, 36);
            else
                g.HOSearchMode = ownSearch ? m : at(p.HOSearchMode, mi);
        }
        TPlayerData::saveVariable(&TPlayerData::State::HOSearchMode);
    } else if (kind == HOPlayRules::Kind::Quest) {
        std::vector<int> unlocked;
        // The saved list may be shorter than the number of scenes; scenes beyond its end count as
        // locked. If none is unlocked, scene 0 is played.
        for (int s = 0; s < TGlobalClass::totalScenes; ++s)
            if (static_cast<std::size_t>(s) < p.sceneUnlocked.size() && p.sceneUnlocked[static_cast<std::size_t>(s)])
                unlocked.push_back(s);
        currentSceneIdx = unlocked.empty() ? 0 : drawFrom(unlocked);
        currentScenePack = HOPlayRules::nextStoryPack(currentScenePack);
    } else {
        std::vector<int> fresh = HOPlayRules::scenesOutside(p.lastPlayedScenes, TGlobalClass::totalScenes);
        // A damaged list naming every scene leaves them all to draw from.
        if (fresh.empty()) fresh = HOPlayRules::scenesOutside({}, TGlobalClass::totalScenes);
        currentSceneIdx = drawFrom(fresh);
    }
    // These corrections come last so that they hold for every kind of play. queueFiles and
    // buildLevel index latarAr without a check of their own and rely on the scene being brought
    // into range here.
    if (g.HOGameMode == ConstClass::SPECIAL_MODE) currentScenePack = "C";
    if (currentSceneIdx < 0 || currentSceneIdx >= TGlobalClass::totalScenes) currentSceneIdx = 0;
    if (currentScenePack.empty()) currentScenePack = "A";
}

// Queues by name what buildLevel later fetches. Scene 1 with pack A asks for the stems "ho/Castle
// Gate_BG", "ho/Castle Gate_A" and "ho/Castle Gate_data_A". A missing file is only logged here;
// buildLevel decides whether the level can do without it.
void HiddenObjectScreen::queueFiles(rt::AssetStore& store) {
    Global& g = Global::getInstance();
    const std::string base = latarAr[static_cast<std::size_t>(currentSceneIdx)];
    const std::string stem = "ho/" + base;
    const std::string& pack = currentScenePack;
    const std::string gp = g.graphicsPath;
    const std::string png = g.pngExtension;
    std::vector<std::string> files{gp + stem + "_BG" + g.jpgExtension, gp + stem + "_" + pack + png,
                                   gp + stem + "_data_" + pack + ".xml", gp + stem + "_" + pack + ".xml"};
    const TPlayerData::State& p = TPlayerData::state();
    if (p.playerLevel >= 20 || DebugProfiles::kind(p.playerName) == DebugProfiles::Kind::ShortWaits) {
        // The fire scenes queue the dot texture with their effects.
        const bool fire =
            base == "Storage Room" || base == "Queen Desk" || base == "Wizard Desk" || base == "Castle Gate";
        if (!fire) files.push_back(gp + "particle/circle_tex" + png);
        files.push_back(gp + "particle/magnet1.xml");
        files.push_back(gp + "particle/magnet2.xml");
    }
    files.push_back(gp + "title/shimmer" + png);
    for (const std::string& file : files) {
        const std::filesystem::path path = g.contentPath(file);
        // With an error code, exists does not throw on a file system error but returns false, so
        // such a file is treated as missing.
        std::error_code ec;
        if (std::filesystem::exists(path, ec))
            store.enqueue(path);
        else
            rt::Log::warning("HiddenObjectScreen: no file " + file);
    }
    // buildLevel fetches these pixels with getPixels for the engine, so the store must be told to
    // keep them before loading. Clue search also keeps those of the background.
    store.retainPixels(base + "_" + pack);
    if (TGlobalClass::state().HOGameMode == ExtrasID::CLUE_SEARCH_MODE) store.retainPixels(base + "_BG");
    queueEffectAssets(store);
    queueResultAssets(store);
}

// Builds the UI, the level and the state around it, then starts play. If buildLevel throws, the
// screen still becomes ready with its panel and hooks, but the early return skips tutorials, timer
// settings and customers, which all need the engine.
void HiddenObjectScreen::build() {
    buildUI();
    // Delayed calls hold a weak copy of this token. Replacing it lets calls made for an earlier
    // level find theirs expired and do nothing.
    m_level = std::make_shared<int>(0);
    Global& g = Global::getInstance();
    if (g._game) g._game->setInfoText("");
    // A pack that cannot be built leaves an empty play area the player can leave, rather
    // than gates that never open.
    bool holdSlots = false;
    try {
        buildLevel();
    } catch (const std::exception& e) {
        rt::Log::error("HiddenObjectScreen: the level of " + packName() + " was not built: " + e.what());
        // The exception may come after the engine was made, for example from the effects or the
        // timer, so a half-built one is disposed of before it is dropped.
        if (_HOClass) _HOClass->dispose();
        _HOClass.reset();
    }
    // buildLevel makes the panel itself, but may have thrown before reaching it; the player needs
    // its buttons even without a level.
    if (!uiBG) buildPanel();

    const TGlobalClass::State& gc = TGlobalClass::state();
    TPlayerData::State& p = TPlayerData::state();
    if (_HOClass && gc.HOGameMode == ExtrasID::MEMORY_MODE) startMemorise();
    HOPlayRules::rememberScene(p.lastPlayedScenes, currentSceneIdx);

    touchSoundCount = touchMusicCount = 0;
    rescued = false;
    paused = false;
    ready = true;

    WrapperClass::ReportGameState(WrapperClass::GAMESTATE_PLAYING);
    WrapperClass::LoadAd(WrapperClass::SUCCESS_LEVEL_COMPLETE);
    WrapperClass::LoadAd(gc.HOisQuest ? WrapperClass::HELPER_QUESTS_ENERGY : WrapperClass::HELPER_HOG_HINT);
    WrapperClass::Hooks& hooks = WrapperClass::hooks();
    // These hooks capture the bare screen pointer and are set even when the level was not built,
    // so what they call has to cope with a null engine or timer.
    hooks.hoRefillTimer = [this] { refillTimer(); };
    hooks.hoTimesUp = [this] { timesUp(); };
    hooks.hoUpdateHintTexts = [this] { UpdateHintTexts(); };

    if (!_HOClass) return;
    // Memory flash begins with the slots held back. startTutorials can set this flag as well but
    // does not clear it.
    holdSlots = gc.HOGameMode == ExtrasID::MEMORYFLASH_MODE;
    // The hooks are lent first, so a tutorial opened by the next call already finds them.
    lendTutorialHooks();
    startTutorials(holdSlots);
    if (gc.extrasMode && timerManager) {
        // Easy switches the timer off, hard sets its time scale to 2 and other difficulties set it
        // to 1. Plays outside extras skip this.
        const int difficulty = at(p.gameDifficultyExtras, static_cast<std::size_t>(std::max(0, gc.HOGameMode)));
        if (difficulty == ExtrasID::EASY_MODE)
            timerManager->timer().disabled = true;
        else
            timerManager->timer().timeScale = difficulty == ExtrasID::HARD_MODE ? 2 : 1;
    }
    // The first slot to arrive starts the timer.
    if (timerManager) timerManager->timer().paused = true;
    // When the slots are held, the tutorial hook can bring the customers in later. On level 1
    // startTutorials has already done so, and the flag prevents a second call here.
    if (!holdSlots) _HOClass->tweenInCustomers();
}

// Throws when the background, or an item file the search needs, is absent; build catches it. The
// options come first because the background and the file check read them, and the engine precedes
// the timer because the time depends on listedCount.
void HiddenObjectScreen::buildLevel() {
    Global& g = Global::getInstance();
    rt::AssetStore& store = *g.assetManager;
    TGlobalClass::State& gc = TGlobalClass::state();
    const TPlayerData::State& p = TPlayerData::state();
    const std::string base = latarAr[static_cast<std::size_t>(currentSceneIdx)];

    // The options are shared between plays, so they are reset before the mode sets its own. The
    // coin rule for levels below 3 follows, so that the mode cannot overwrite it.
    HOClass::resetOptions();
    HOClass::setOptionsByMode(gc.HOGameMode, gc.HOSearchMode);
    HOOptions& o = HOClass::options();
    if (p.currentLevelArcade < 3) o.numberOfCoinsShowed = 0;

    rt::TexturePtr bgTexture = store.getTexture(base + "_BG");
    if (!bgTexture)
        throw std::runtime_error("scene " + base + ": no background (" + g.graphicsPath + "ho/" + base + "_BG" +
                                 g.jpgExtension + " is missing or does not load)");
    // Sets the picture against the right edge at 1024. One 800 wide gets x 224; mirrored, it turns
    // about its centre with pivot 400 and x 624, and still covers 224 to 1024.
    auto makeBackground = [&] {
        auto bg = cImage::create(bgTexture);
        bg->setName("background");
        bg->setBlendMode(rt::BlendMode::None);
        const float w = bg->imageWidth();
        if (o.mirrorObjects) {
            bg->setPivotX(w / 2);
            bg->setX(1024 - w / 2);
            bg->setScaleX(-1);
        } else {
            bg->setX(1024 - w);
        }
        m_links.push_back(bg->on<rt::TouchEvent>(rt::EventType::Touch, [this](rt::TouchEvent& e) { onBGTouch(e); }));
        return bg;
    };
    background = makeBackground();

    HOClass::Pack pack;
    pack.itemsAtlas = store.getTextureAtlas(base + "_" + currentScenePack);
    pack.itemsXML = store.getXml(base + "_data_" + currentScenePack);
    pack.atlasBitmap = store.getPixels(base + "_" + currentScenePack);
    pack.backgroundTexture = bgTexture;
    pack.name = packName();
    // Clue search can run without item files; other searches need both atlas and layout. If both
    // are absent, the message names the atlas.
    if (!o.clueSearchMode && (!pack.itemsAtlas || !pack.itemsXML))
        throw std::runtime_error(
            "scene pack " + pack.name + ": " +
            (pack.itemsAtlas ? "the layout " + g.graphicsPath + "ho/" + base + "_data_" + currentScenePack + ".xml"
                             : "the item atlas " + g.graphicsPath + "ho/" + base + "_" + currentScenePack +
                                   g.pngExtension + " with its .xml") +
            " is missing or does not load");
    _HOClass = std::make_unique<HOClass>(*this, std::move(pack), TGlobalClass::getMaxItems());

    // Even levels use BGM_HO1 and odd ones BGM_HO2. A track already recorded as playing is not
    // started again.
    const std::string music = p.currentLevelArcade % 2 == 0 ? "BGM_HO1" : "BGM_HO2";
    if (gc.currentMusicPlaying != music) {
        if (g._soundAsset) g._soundAsset->playMusic(music);
        gc.currentMusicPlaying = music;
    }

    // The second background stands 412 to the right of the first. For a picture 800 wide the two
    // are at 224 and 636; when the left side is not the one in use, both move back by 412, to -188
    // and 224. Index 0 puts the copy behind what the container already holds.
    if (gc.HOGameMode == ExtrasID::DIFFERENCE_MODE && _HOClass->zoomContainerRight) {
        auto right = makeBackground();
        right->setX(right->x() + 412);
        _HOClass->zoomContainerRight->addChildAt(right, 0);
        if (!_HOClass->differenceModeLeftSide) {
            background->setX(background->x() - 412);
            right->setX(right->x() - 412);
        }
        auto bar = cQuad::create(10, 600, 0x000000);
        bar->setX(612);
        _HOClass->zoomContainer->addChild(bar);
    }
    buildEffects();

    buildPanel();

    // The callback checks the level token before it touches the screen, so a time-up that arrives
    // after the level is gone does nothing.
    timerManager = TimerManager::create(TGlobalClass::getTimeLeft(_HOClass->listedCount), imageAtlas,
                                        [this, alive = std::weak_ptr<int>(m_level)] {
                                            if (!alive.expired()) timesUp();
                                        });
    timerManager->setName("timerManager");
    timerManager->setPosition(90, 15);
    g._gameS->addChild(timerManager);
    // A survival run carries its remaining time from level to level, so a saved value replaces the
    // time just computed, in both timer fields.
    if (gc.HOGameMode == ExtrasID::SURVIVAL_MODE && p.survivalTimer > 0) {
        timerManager->timer().timeLeft = p.survivalTimer;
        timerManager->timer().actualTimeLeft = p.survivalTimer;
    }
    // A snowflake cooldown still running when the level is built freezes the new timer for the
    // rest of that cooldown.
    if (const double frost = CooldownManager::getCooldown(CooldownManager::SNOWFLAKE); frost > 0) {
        timerManager->setFreezed(true);
        rt::TweenEngine::current().delayedCall(
            frost,
            [this, alive = std::weak_ptr<int>(m_level)] {
                if (!alive.expired()) unfreezeTimer();
            },
            this);
    }

    const bool story = gc.arcadeMode;
    scoreManager =
        ScoreManager::create(26 + UI_BG_offset, -15, "brady", 0xFFFFFF, story ? "MONEY" : "SCORE", story ? "$" : "");
    scoreManager->setName("scoreManager");
    g._gameS->addChild(scoreManager);
    if (gc.extrasMode) {
        const auto m = static_cast<std::size_t>(std::max(0, gc.HOGameMode));
        // An extras run under way gets its saved score paid into the new engine, so counting goes
        // on from there. A score of 0 is skipped.
        if (at(p.currentLevelExtras, m) > 0 && at(p.scoreExtras, m) != 0) _HOClass->payMoney(at(p.scoreExtras, m));
    }

    _HOClass->initCustomers();
    // Frames are connected last, so onUpdate does not see a half-built level, and a level that
    // threw earlier gets no frames from here.
    m_links.push_back(g._gameS->on<rt::EnterFrameEvent>(rt::EventType::EnterFrame,
                                                        [this](rt::EnterFrameEvent& e) { onUpdate(e.passedTime()); }));
}

// Runs both from buildLevel and after a failed build, so it reads nothing from the engine. Without
// an atlas the buttons are left out and their pointers stay as they were.
void HiddenObjectScreen::buildPanel() {
    Global& g = Global::getInstance();
    auto tex = [this](const std::string& name) { return imageAtlas ? imageAtlas->getTexture(name) : nullptr; };
    // The panel takes the touches that land on it: a tap there is never a miss or a find in
    // a scene zoomed or shifted under it.
    uiBG = cImage::create(tex("ui_bg"));
    uiBG->setName("ui_bg");
    uiBG->setX(UI_BG_offset);
    uiBG->setTouchable(true);
    g._gameS->addChild(uiBG);

    // A part the atlas lacks is left out (logged), as the layout builder does with a picture.
    auto button = [&](const std::string& texture, std::string_view id, float x, float y) -> std::shared_ptr<cButton> {
        rt::TexturePtr t = tex(texture);
        if (!t) {
            rt::Log::warning("HiddenObjectScreen: no texture " + texture + " in the screen's atlas");
            return nullptr;
        }
        auto b = cButton::create(t);
        // With the pivot at the centre, the position given is the button's middle and scaling does
        // not shift it.
        b->setPivot(t->width() / 2, t->height() / 2);
        b->setName(std::string(id));
        b->idx = std::string(id);
        b->setPosition(x, y);
        m_links.push_back(b->addEventListener(rt::EventType::Triggered,
                                              [this, key = std::string(id)](rt::Event&) { onButtonClick(key); }));
        g._gameS->addChild(b);
        return b;
    };
    const TPlayerData::State& p = TPlayerData::state();
    const HOPlayRules::HintLayout layout =
        HOPlayRules::hintLayout(p.playerLevel, DebugProfiles::kind(p.playerName) == DebugProfiles::Kind::ShortWaits);
    struct HintSpec {
        const char* texture;
        std::string_view id;
        float fontSize;
        rt::Rect bounds;
        float y;
    };
    const std::array<HintSpec, 3> hints{{{"hint1", HINT_BUTTON, 26, {28, 30, 32, 35}, 508},
                                         {"hint2", HINT_BUTTON2, 35, {33, 30, 32, 35}, 508},
                                         {"hint3", HINT_BUTTON3, 35, {28, 35, 32, 35}, 505}}};
    std::array<std::shared_ptr<cButton>*, 3> slots{&hintButton, &hintButton2, &hintButton3};
    // One index runs through the specs, the slots and layout.x, so their orders must agree. All
    // three buttons are made, but only the first layout.count are visible: a count of 1 shows just
    // hint1.
    for (std::size_t i = 0; i < hints.size(); ++i) {
        auto b = button(hints[i].texture, hints[i].id, layout.x[i], hints[i].y);
        if (!b) continue;
        b->setFontName("brady");
        b->setFontColor(0xFFFFFF);
        b->setFontSize(hints[i].fontSize);
        b->setTextBounds(hints[i].bounds);
        b->setBaseScale(0.7f);
        b->setVisible(static_cast<int>(i) < layout.count);
        *slots[i] = b;
    }
    // The texts go in once the hint buttons exist, just as the sound and music state below waits
    // for its two buttons.
    UpdateHintTexts();
    pauseButton = button("pause_button", PAUSE_BUTTON, 55, 572);
    soundButton = button("sound_on", SOUND_BUTTON, 100, 572);
    musicButton = button("music_on", MUSIC_BUTTON, 145, 572);
    updateSoundAndMusic();
}

// Shows the memorise window and moves the engine's texts or pictures into it, at spots computed
// from their number. Without a window manager the phase does not start; without the window's
// container it still counts down, with nothing moved.
void HiddenObjectScreen::startMemorise() {
    Global& g = Global::getInstance();
    if (!g.windowManager) return;
    g.windowManager->showWindow<windows::HiddenObjectScreen::WMemorize>(std::nullopt, false);
    const rt::ContainerPtr& box = windows::HiddenObjectScreen::WMemorize::container;
    if (box) {
        if (TGlobalClass::state().HOSearchMode == ConstClass::WORD_MODE) {
            const auto& texts = _HOClass->memoryToSearchTexts;
            const auto spots = HOPlayRules::memoriseTexts(static_cast<int>(texts.size()));
            for (std::size_t i = 0; i < texts.size(); ++i) {
                texts[i]->setPosition(spots[i].x, spots[i].y);
                box->addChild(texts[i]);
            }
        } else {
            const auto& pictures = _HOClass->memoryToSearchImages;
            const auto spots = HOPlayRules::memorisePictures(static_cast<int>(pictures.size()));
            for (std::size_t i = 0; i < pictures.size(); ++i) {
                // The factor is computed from the picture's present size, so it multiplies the
                // present scale instead of replacing it.
                const float s = HOPlayRules::memorisePictureScale(pictures[i]->width(), pictures[i]->height());
                pictures[i]->setScale(pictures[i]->scaleX() * s);
                pictures[i]->setPosition(spots[i].x, spots[i].y);
                box->addChild(pictures[i]);
            }
        }
    }
    onMemorize = true;
    onMemorizeTimer = HOPlayRules::memoriseSeconds(TGlobalClass::getMaxItems());
    auto& dict = windows::HiddenObjectScreen::WMemorize::objectsDictionary;
    if (auto it = dict.find("widgetNotifInfo"); it != dict.end() && it->second) it->second->setY(410);
}

// Shows the tutorials that fit the level or mode and sets holdSlots when the customers must not
// come in by themselves. Without a tutorial manager each check is false, which is why t can be
// used unchecked after a successful one.
void HiddenObjectScreen::startTutorials(bool& holdSlots) {
    Global& g = Global::getInstance();
    TutorialManager* t = g.tutorialManager.get();
    const TGlobalClass::State& gc = TGlobalClass::state();
    const int level = TPlayerData::state().currentLevelArcade;
    auto check = [&](int id, int at, bool force = false, bool above = false) {
        return t && t->checkTut(id, at, force, above);
    };
    // The first level's dialogue is forced: it shows at every play of level 1.
    check(TutorialID::LEVEL_1, 1, true);
    // The barrel is put at the head of the wanted list before the customers come in. The timer
    // stays disabled until the tutorial calls the startLevelTimer hook.
    if (level == 1) {
        holdSlots = true;
        putFirst("barrel");
        _HOClass->tweenInCustomers();
        if (timerManager) timerManager->timer().disabled = true;
    }
    if (check(TutorialID::LEVEL_2, 2)) {
        if (timerManager) timerManager->timer().disabled = true;
        if (t->container) t->container->setY(200);
    }
    if (check(TutorialID::LEVEL_3, 3, false, true) && timerManager) timerManager->timer().disabled = true;
    bool shown = false;
    // The search mode is tested before memory flash, so at most one of these shows. They pass the
    // current level itself, which ties them to the mode rather than to a fixed level.
    if (gc.HOSearchMode == ExtrasID::ANAGRAM_MODE)
        shown = check(TutorialID::HO_ANAGRAM, level);
    else if (gc.HOSearchMode == ExtrasID::HALFBAKED_MODE)
        shown = check(TutorialID::HO_HALFBAKED, level);
    else if (gc.HOGameMode == ExtrasID::MEMORYFLASH_MODE)
        shown = check(TutorialID::HO_MEMORYFLASH, level);
    if (shown) holdSlots = true;
}

// The hooks look up the timer and the engine at each call, since either may be gone by then.
// arrowTarget gives no point for an unknown key or an item that is not in the scene.
void HiddenObjectScreen::lendTutorialHooks() {
    TutorialManager* t = Global::getInstance().tutorialManager.get();
    if (!t) return;
    t->hooks.startLevelTimer = [this] {
        if (timerManager) timerManager->timer().disabled = false;
    };
    t->hooks.tweenInCustomers = [this] {
        if (_HOClass) _HOClass->tweenInCustomers();
    };
    t->hooks.arrowTarget = [this](std::string_view key) -> std::optional<rt::Point> {
        if (!_HOClass) return std::nullopt;
        // An item's first image, in stage coordinates (the scene may be zoomed).
        auto firstImage = [this](const std::string& name) -> HOImagePtr {
            auto it = _HOClass->hoItems.find(name);
            if (it == _HOClass->hoItems.end() || it->second.items.empty()) return nullptr;
            return it->second.items.front();
        };
        HOImagePtr item;
        if (key == "\"barrel\" item") {
            item = firstImage("barrel");
        } else if (key == "Quillfen logo") {
            // The loop does not stop at a match, so with several visible logos the last one gets
            // the arrow.
            for (const std::string& name : _HOClass->itemLogo)
                if (HOImagePtr logo = firstImage(name); logo && logo->visible()) item = logo;
        }
        if (!item) return std::nullopt;
        // An item's x and y are relative to its parent, so it is the parent that converts them to
        // stage coordinates.
        const rt::Point at{item->x(), item->y()};
        return item->parent() ? item->parent()->localToGlobal(at) : at;
    };
}

// Keeps the length of the list. With key, barrel, cup it swaps to barrel, key, cup; with key, cup
// it replaces the first and gives barrel, cup. An empty list, or a scene without the item, is left
// unchanged.
void HiddenObjectScreen::putFirst(const std::string& name) {
    std::vector<std::string>& listed = _HOClass->listedItems;
    if (listed.empty()) return;
    auto it = std::find(listed.begin(), listed.end(), name);
    if (it != listed.end()) {
        std::iter_swap(listed.begin(), it);
        return;
    }
    HOImagePtr wanted = _HOClass->firstInstance(name);
    if (!wanted) return;
    // The old first item loses its listed mark before its name is overwritten, so the marks keep
    // matching the list.
    if (HOImagePtr first = _HOClass->firstInstance(listed.front())) first->setListed(false);
    wanted->setListed(true);
    listed.front() = name;
}

// Counts a miss only for a touch that both began and ended on the background without moving too
// far for a tap. It is ignored before the level is ready or while a tutorial blocks the
// background.
void HiddenObjectScreen::onBGTouch(rt::TouchEvent& e) {
    if (!ready || !_HOClass || !background) return;
    if (TutorialManager* t = Global::getInstance().tutorialManager.get(); t && !t->canClickThisButton("background"))
        return;
    rt::DisplayObject* target = e.currentTarget();
    if (const rt::Touch* began = e.getTouch(target, rt::TouchPhase::Began)) {
        m_bgTouch = true;
        m_bgX = began->globalX;
        m_bgY = began->globalY;
        return;
    }
    const rt::Touch* ended = e.getTouch(target, rt::TouchPhase::Ended);
    if (!ended || !m_bgTouch) return;
    // Cleared before the tap test, so a drag also ends the touch and a later end without a
    // beginning is ignored.
    m_bgTouch = false;
    if (!HOTapRules::isTap(m_bgX, m_bgY, ended->globalX, ended->globalY)) return;
    if (Global::getInstance()._soundAsset) Global::getInstance()._soundAsset->playSFX("wrong_click");
    // A miss breaks the chain shared by all customers; the null argument tells the engine that no
    // item was hit.
    HOCustomer::chainBonus = 0;
    _HOClass->wrongClick(nullptr);
}

}  // namespace game
