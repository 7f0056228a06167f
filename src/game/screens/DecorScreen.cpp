/*
 * Runs the throne room, the hub from which other screens, the shop and the panels open. build adds
 * the layers from the bottom up, fills the visit's objects and then sets ready, which gates
 * clicks, keys and placements. DecorRoom turns the saved decor into pieces and flame ranges, and
 * the code here makes pictures, emitters and tweens of them. bolehKlik is the shared click lock: a
 * placement closes it, and its end or a landed pickup opens it. Delayed calls hold a visit token
 * and do nothing once it has expired; onKill takes the visit's objects down.
 */
#include "game/screens/DecorScreen.h"

#include "game/DebugProfiles.h"
#include "game/DecorIDs.h"
#include "game/LanguageClass.h"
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
#include "game/base/gameEngine.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/DropManager.h"
#include "game/managers/EnergyManager.h"
#include "game/managers/ExperienceManager.h"
#include "game/managers/ItemManager.h"
#include "game/managers/ShopManager.h"
#include "game/managers/StampCardRules.h"
#include "game/managers/StampManager.h"
#include "game/managers/TooltipManager.h"
#include "game/managers/TutorialManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/AchievementScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/MainMenuScreen.h"
#include "game/utilities/ScreenShot.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/AllScreen/WBuyCoins.h"
#include "game/windows/AllScreen/WBuyGems.h"
#include "game/windows/AllScreen/WSettings.h"
#include "game/windows/DecorScreen/WBuildDecor.h"
#include "game/windows/DecorScreen/WLevelUp.h"
#include "game/windows/DecorScreen/WShowExtras.h"
#include "game/windows/DecorScreen/WSpinWheelNotReady.h"
#include "game/windows/DecorScreen/WStampNotAvailable.h"
#include "game/windows/DecorScreen/WUnlockedExtras.h"
#include "game/windows/LevelSelectScreen/WInventory.h"
#include "runtime/assets/AssetStore.h"
#include "runtime/core/Log.h"
#include "runtime/display/AnimationClock.h"
#include "runtime/display/Container.h"
#include "runtime/harness/Harness.h"
#include "runtime/input/InputEvent.h"
#include "runtime/particles/ParticleConfig.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/ui/ScrollList.h"
#include "runtime/xml/XmlDocument.h"
#include "runtime/xml/XmlElement.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

namespace game {

namespace {

constexpr int kKeyA = 65, kKeyL = 76;
constexpr float kDegree = std::numbers::pi_v<float> / 180;
// Reads a saved list by index and gives T{} for an index outside it, so a short list counts as not
// bought or not yet shown. The result is a value, so writes to the saved lists need their own
// bounds check.
template <typename T>
T at(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}

// Puts the pivot in the middle of the texture, so a later setPosition names the picture's centre
// and scaling grows from there. A null texture leaves the pivot as it was.
void centre(rt::DisplayObject& o, const rt::TexturePtr& t) {
    if (t) o.setPivot(t->width() / 2, t->height() / 2);
}

// The look-up can yield null, so callers test the result before they start or kill a tween.
rt::TweenEngine* engine() { return rt::TweenEngine::find(); }

// Gives null when the globals, the asset manager, the config file or its parsing is absent or
// fails, and callers test for that. The new emitter is on neither the stage nor the animation
// clock; both are left to the caller.
std::shared_ptr<rt::ParticleSystem> emitter(const std::string& config, const std::string& texture) {
    Global* g = Global::find();
    if (!g || !g->assetManager) return nullptr;
    auto doc = g->assetManager->getXml(config);
    if (!doc) return nullptr;
    auto cfg = rt::ParticleConfig::parse(doc->root());
    if (!cfg) return nullptr;
    auto ps = rt::ParticleSystem::create(*cfg, g->assetManager->getTexture(texture));
    ps->setTouchable(false);
    return ps;
}

// The materials a category's option needs to be built (its row of the decor catalogue).
struct Materials {
    int wood = 0, nail = 0, stone = 0;
};

// A null catalogue or a row outside it returns zero costs, which enough() then reads as nothing
// needed.
Materials materialsOf(const rt::XmlDocument* catalogue, int category, int option) {
    Materials m;
    if (!catalogue) return m;
    const auto rows = catalogue->root().children("Decor");
    // Rows run category by category with three options each, and the option counts from 1 here:
    // category 4, option 2 is row 4 * 3 + 2 - 1 = 13.
    const int row = category * 3 + option - 1;
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return m;
    const rt::XmlElement& e = rows[static_cast<std::size_t>(row)];
    m.wood = std::atoi(e.childText("Material_Wood").c_str());
    m.nail = std::atoi(e.childText("Material_Nail").c_str());
    m.stone = std::atoi(e.childText("Material_Stone").c_str());
    return m;
}

// The stone cost is compared with totalBrick, the counter that the screen shows as bricks. A stock
// exactly equal to the cost is enough.
bool enough(const Materials& m) {
    const auto& p = TPlayerData::state();
    return p.totalLumber >= m.wood && p.totalNail >= m.nail && p.totalBrick >= m.stone;
}

}  // namespace

// The 45 entries fit fifteen categories of three options. Nothing in the screen indexes them:
// buildShop passes the whole array to the ShopManager, so their order must stay the one the shop
// reads.
const std::array<int, 45> DecorScreen::decorPrices = {
    150,  270,  400,  250,  500,  800,  400,  650,  1000, 600,  850,  1200, 800,  1000, 1500,
    850,  1100, 1800, 950,  1200, 1900, 1000, 1300, 2500, 1100, 1500, 2800, 1200, 1600, 3000,
    1300, 1800, 3100, 1500, 2000, 3400, 1600, 2300, 3800, 1800, 3000, 4500, 2000, 3200, 5000};

DecorScreen::~DecorScreen() = default;
// Defined here, where DropManager is a complete type, because the visit owns one through a
// unique_ptr and deleting it needs the full definition.
DecorScreen::Visit::~Visit() = default;

std::shared_ptr<ScreenBase::Visit> DecorScreen::makeVisit() const { return std::make_shared<Visit>(); }

// Either sign is enough: the DECOR_3 dialogue has been shown, or the story has reached level 4.
// The second covers a player who got that far without the dialogue, which entryTutorials then
// starts on arrival.
bool DecorScreen::hubReachable() {
    const auto& p = TPlayerData::state();
    return at(p.tutorialShowed, TutorialID::DECOR_3) || p.currentLevelArcade >= 4;
}

void DecorScreen::onStart() {
    // The state section comes with the screen (the shell knows no screen).
    if (auto* harness = rt::harness::Harness::current()) {
        // The section callbacks can be asked between visits too. The accessors they use then
        // return null, and each callback falls back to a reduced or empty value instead of
        // reaching into a visit.
        harness->setStateSection("DecorScreen", [this] { return stateJson(); });
        harness->setStateSection("StampManager", [this] {
            auto card = stampManager();
            rt::Json j = card ? card->stateJson() : rt::Json::object();
            if (auto* b = dynamic_cast<cButton*>(object("stampRewardBtn")); b && card) {
                j.set("stampButton", b->upState() ? b->upState()->name : std::string());
                j.set("stampButtonShown", b->visible());
            }
            return j;
        });
        harness->setStateSection("ShopManager", [this] {
            auto shop = shopManager();
            return shop ? shop->stateJson() : rt::Json();
        });
    }
}

// Adds the files this screen needs beyond its atlas and layout to the store's queue; nothing is
// loaded until the queue is run.
void DecorScreen::queueFiles(rt::AssetStore& store) {
    Global& g = Global::getInstance();
    const std::string png = g.pngExtension, jpg = g.jpgExtension;
    for (const std::string& file :
         {std::string("particle/congrats_particle.xml"), "particle/congrats_texture" + png, "particle/dust" + png,
          std::string("particle/dust.xml"), std::string("particle/star_ps.xml"), "particle/star_ps_tex" + png,
          "decor/light_effect" + png, "title/shimmer" + png, "decor/letter" + png, "decor_bg/wallpaper_default" + jpg,
          "items" + png, std::string("items.xml"), std::string("particle/api.xml"), "particle/circle_tex" + png}) {
        const std::filesystem::path path = g.contentPath(g.graphicsPath + file);
        std::error_code ec;
        // The error_code overload keeps a file system error from throwing. A missing file is
        // skipped silently here and handled where it is used: build logs a lost wallpaper,
        // makeFlame lends an empty emitter and the dust emitters stay null.
        if (std::filesystem::exists(path, ec)) store.enqueue(path);
    }
}

// The order of calls is also the drawing order, as later children lie above earlier ones.
// buildRoom comes early because later steps look controls up in _objects, and the blueprint
// buttons must exist before updateBlueprints can fill them. The visit has to exist already, since
// its pointer is used without a test.
void DecorScreen::build() {
    Global& g = Global::getInstance();
    Visit& v = *visit();
    auto& gs = TGlobalClass::state();
    gs.arcadeMode = false;
    gs.extrasMode = false;

    // The wallpaper lies under everything.
    if (auto wall = g.assetManager->getTexture("wallpaper_default")) {
        background = cImage::create(wall);
        background->setName("wallpaper_default");
        // Nothing lies behind the bottom layer, so it is drawn without blending. Touches pass it
        // by, and index 0 keeps it below whatever is on the stage already.
        background->setBlendMode(rt::BlendMode::None);
        background->setTouchable(false);
        g._gameS->addChildAt(background, 0);
    } else {
        rt::Log::warning("DecorScreen: the wallpaper \"wallpaper_default\" is missing");
    }
    // Starting the music only when the name differs lets a tune that is already playing run on
    // instead of beginning again. The name is stored even when there is no sound asset.
    if (gs.currentMusicPlaying != "BGM_Menu") {
        gs.currentMusicPlaying = "BGM_Menu";
        if (g._soundAsset) g._soundAsset->playMusic(gs.currentMusicPlaying);
    }

    buildRoom(v);
    // Modes the story opened since the last visit are announced one by one.
    windows::DecorScreen::WUnlockedExtras::scan();

    v.infoText = cTextField::create(700, 50, LanguageClass::Loc("observe_info"), "brady", 30, 0xFFFFFF);
    v.infoText->setName("infoText");
    v.infoText->setPivot(350, 25);
    v.infoText->setPosition(512, 570);
    v.infoText->setTouchable(false);
    v.infoText->setVisible(false);
    g._gameS->addChild(v.infoText);
    auto windowAtlas = g.windowManager ? g.windowManager->windowAtlas : nullptr;
    v.expManager = ExperienceManager::create(windowAtlas);
    v.expManager->setPosition(306, 5);
    g._gameS->addChild(v.expManager);
    v.energyManager = EnergyManager::create(windowAtlas);
    v.energyManager->setPosition(512, 5);
    g._gameS->addChild(v.energyManager);
    buildStampCard(v);
    lendArrowTargets();

    buildBlueprintButtons(v);
    updateText();
    buildCounters(v);
    buildOverlays(v);
    buildCountdowns(v);
    setUIVisible();
    // After the placement, which refreshes the marks without their wobble.
    updateBlueprints(true);
    // This hook holds the bare screen pointer without a token, so onKill has to clear it when the
    // visit ends.
    WrapperClass::hooks().unlockMysteryBoxBtn = [this](bool lit) { unlockMysteryBoxBtn(lit); };
    // No token is needed here, because tweenUIin itself returns when there is no visit or the
    // screen is not ready.
    ScreenShot::setUiBack([this] { tweenUIin(); });

    WrapperClass::ReportGameState(WrapperClass::GAMESTATE_DECOR_SCREEN);
    WrapperClass::LoadAd(WrapperClass::SUCCESS_LEVEL_UP);
    WrapperClass::LoadAd(WrapperClass::NEUTRAL_MYSTERY_BOX);
    // Has to come before the last steps: checkAccumulatedItem returns at once while ready is
    // false, so waiting pickups would not drop on entry.
    ready = true;
    bolehKlik = true;
    entryTutorials();
    checkForConnection();
    // A dialogue that shows now drops the pickups itself when it ends.
    const bool talking = g.tutorialManager && g.tutorialManager->textBox && g.tutorialManager->textBox->visible();
    if (!talking) checkAccumulatedItem();
}

// ---------------------------------------------------------------------------------------
// The room

std::shared_ptr<rt::ParticleSystem> DecorScreen::makeFlame() const {
    // The factory of the flame pool, called when the pool wants a new emitter. It never returns
    // null, so borrowers use the result without a test.
    auto ps = emitter("api", "circle_tex");
    if (!ps) {
        // Without the flame's files the pool still lends an emitter that shows nothing.
        rt::ParticleConfig cfg;
        cfg.maxParticles = 0;
        ps = rt::ParticleSystem::create(cfg, nullptr);
        ps->setTouchable(false);
    }
    // Speed 0 keeps the particles from being thrown out of the flame. The size is only a starting
    // value, as the torch and candle code both set their own after borrowing.
    ps->config().speed = 0;
    ps->config().startSize = 60;
    ps->setName("flame");
    // A flame joins the clock once, when it is made, and not at each loan; onKill takes the flames
    // still on loan off it again.
    if (auto* clock = rt::AnimationClock::find()) clock->add(ps);
    return ps;
}

void DecorScreen::buildRoom(Visit& v) {
    Global& g = Global::getInstance();
    v.flamePool = std::make_unique<LoanShark<rt::ParticleSystem>>([this] { return makeFlame(); });
    // The torch flames are added before buildUI and so lie beneath the layout's pictures. The
    // chandelier and candle flames are added at the end of this method and lie above them.
    setTorchParticle(true);
    buildUI();
    // Every decor picture starts hidden; the saved decor shows what is owned.
    for (auto& [key, obj] : _objects) {
        // A single picture is keyed by its plain stem, while the halves of a pair are keyed by
        // stem plus Pair1 or Pair2, so both tests are needed. Other keys are left as they are.
        const bool stem =
            std::find(DecorIDs::decorNames.begin(), DecorIDs::decorNames.end(), key) != DecorIDs::decorNames.end();
        if (obj && (stem || key.find("Pair") != std::string::npos)) obj->setVisible(false);
    }
    // Without the table the positions stay empty and owned pieces are left out, yet the default
    // pillars and rugs still appear because they carry their own centres.
    if (decorPosXML) v.positions = DecorRoom::Positions::parse(*decorPosXML);
    const auto& p = TPlayerData::state();
    for (const DecorRoom::Piece& piece : DecorRoom::atEntry(p.decorItemBought, p.decorItemLevel, v.positions))
        showPiece(piece, 1);
    // A result of 0 leaves the default wallpaper hanging. Any other starts a load, and the default
    // stays in view until that load has finished.
    if (const int wall = DecorRoom::wallpaper(p.decorItemBought, p.decorItemLevel)) changeBackground(wall);
    setChandelierFlames(true);
    setCandleParticle(false);
    (void)g;
}

cImage* DecorScreen::layoutImage(const std::string& key) const { return dynamic_cast<cImage*>(object(key)); }

// Looks the key up without inserting it and gives null for an unknown one. The pointer is borrowed
// from _objects, so it should not be kept past the layout's life.
rt::DisplayObject* DecorScreen::object(const std::string& key) const {
    auto it = _objects.find(key);
    return it == _objects.end() ? nullptr : it->second.get();
}

// startScale multiplies the final scale: 1 places the piece at full size, 0.2 gives showDecor its
// small start. A mirrored half has a negative scaleX and stays mirrored at either size.
void DecorScreen::showPiece(const DecorRoom::Piece& piece, float startScale) {
    cImage* img = layoutImage(piece.key);
    if (!img) return;
    // Decor pictures come from the room's own atlas only.
    auto tex = imageAtlas ? imageAtlas->getTexture(piece.texture) : nullptr;
    if (!tex) {
        rt::Log::warning("DecorScreen: the picture \"" + piece.texture + "\" of " + piece.key +
                         " is not in the atlas DecorScreen");
        // Hiding the picture also tells showDecor that nothing was placed, because it collects
        // visible pictures only.
        img->setVisible(false);
        return;
    }
    // Size and pivot follow the new texture before the position is set, because options may differ
    // in size and piece.x and piece.y name the centre.
    img->setTexture(tex);
    img->readjustSize();
    centre(*img, tex);
    img->setPosition(piece.x, piece.y);
    img->setScaleX(piece.scaleX * startScale);
    img->setScaleY(piece.scaleY * startScale);
    img->setVisible(true);
}

// Takes the wallpaper number counted from 1. The picture is swapped only when loading ends, so the
// old wallpaper stays in view meanwhile, and it also stays if the number is out of range or the
// file is missing.
void DecorScreen::changeBackground(int preview) {
    bolehKlik = true;
    Global& g = Global::getInstance();
    if (!g.assetManager || preview < 1 || preview > DecorIDs::OPTIONS) return;
    const std::string name = "wallpaper_" + std::to_string(preview);
    // A copy already held under this name is dropped first, so that the queued file supplies the
    // texture.
    g.assetManager->removeTexture(name);
    const auto path = g.contentPath(g.graphicsPath + "decor_bg/" + name + g.jpgExtension);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        rt::Log::warning("DecorScreen: the wallpaper \"" + name + "\" is missing");
        return;
    }
    g.assetManager->enqueue(path);
    auto token = visitToken();
    g.assetManager->loadQueue(
        [this, token, name, preview](double ratio) {
            // The callback also reports progress below 1, and only the final report may swap the
            // picture. It can arrive after the visit has ended, hence the token test.
            if (ratio < 1 || token.expired() || !background) return;
            if (auto tex = Global::getInstance().assetManager->getTexture(name)) {
                background->setTexture(tex);
                background->readjustSize();
                background->setName(name);
                // The number is recorded only once the texture really hangs, so a failed load does
                // not change it.
                if (auto* v = visit()) v->wallpaper = preview;
            }
        },
        {});
}

// Sets up the two torch flames for the shown option. With first true they are new to the stage;
// later calls, made after a pair has settled, hand the old ones back and borrow again to move
// them.
void DecorScreen::setTorchParticle(bool first) {
    Visit* v = visit();
    if (!v || !v->flamePool) return;
    Global& g = Global::getInstance();
    if (!first) {
        for (auto& ps : v->torchParticleAr) {
            // The flames return to the pool without leaving the stage, in keeping with the loop
            // below, which calls addChild only when first is true.
            ps->stop();
            v->flamePool->returnObject(ps);
        }
    }
    v->torchParticleAr.clear();
    const auto& p = TPlayerData::state();
    const int k = DecorRoom::shownOption(p.decorItemLevel, DecorIDs::WALL_TORCH);
    const bool owned = DecorRoom::owned(p.decorItemBought, DecorIDs::WALL_TORCH);
    for (int j = 0; j < 2; ++j) {
        auto ps = v->flamePool->borrowObject();
        ps->setName("torchFlame_" + std::to_string(j));
        if (first) g._gameS->addChild(ps);
        // The tables hold a left and a right entry per option, so option index 1 uses entries 1 *
        // 2 + 0 = 2 and 1 * 2 + 1 = 3.
        const auto e = static_cast<std::size_t>(k * 2 + j);
        ps->setEmitterPosition(TORCH_PARTICLE_POSX[e], TORCH_PARTICLE_POSY[e]);
        // Spread and size are set at each loan, because the pool is shared and the emitter may
        // last have burned as a candle with other values.
        ps->config().sourceVarianceX = 12;
        ps->config().sourceVarianceY = 12;
        ps->config().startSize = 25;
        ps->start();
        // An unowned torch keeps its flames running but hidden, so the list holds two emitters in
        // either case and showFlamesAfterShop can simply reveal them.
        ps->setVisible(owned);
        v->torchParticleAr.push_back(ps);
    }
}

// Rebuilds the candle flames from nothing at each call, since options differ in count: 2, 8 and 2
// flames. The argument is ignored.
void DecorScreen::setCandleParticle(bool) {
    Visit* v = visit();
    if (!v || !v->flamePool) return;
    Global& g = Global::getInstance();
    for (auto& ps : v->candleParticleAr) {
        ps->stop();
        v->flamePool->returnObject(ps);
        // Passing false takes the emitter off the stage without disposing of it, so the pool can
        // lend it again.
        ps->removeFromParent(false);
    }
    v->candleParticleAr.clear();
    const auto& p = TPlayerData::state();
    const DecorRoom::CandleSet set =
        DecorRoom::candles(DecorRoom::shownOption(p.decorItemLevel, DecorIDs::STANDING_CANDLE));
    const bool owned = DecorRoom::owned(p.decorItemBought, DecorIDs::STANDING_CANDLE);
    // Kept as a member because hiding, showing and the state dump walk the flames up to this
    // count.
    maxCandleAr = set.count;
    // Rebuilt while the hub is shown, the flames go just above the candle holders, below
    // the controls and panels built after the room.
    int index = -1;
    // itemManager is made in buildOverlays, after the room, so a null one marks the first build.
    // The index then stays -1 and the flames go on top of the stage, which at that moment holds
    // just the room.
    if (v->itemManager)
        if (auto* holder = object("candleHolderPair2")) index = g._gameS->getChildIndex(holder) + 1;
    for (int i = 0; i < set.count; ++i) {
        auto ps = v->flamePool->borrowObject();
        ps->setName("candleFlame_" + std::to_string(i));
        const auto e = static_cast<std::size_t>(set.start + i);
        ps->setEmitterPosition(CANDLE_PARTICLE_POSX[e], CANDLE_PARTICLE_POSY[e]);
        ps->config().sourceVarianceX = set.spreadX;
        ps->config().sourceVarianceY = set.spreadY;
        ps->config().startSize = set.size;
        ps->setVisible(owned);
        if (index >= 0)
            g._gameS->addChildAt(ps, index++);
        else
            g._gameS->addChild(ps);
        ps->start();
        v->candleParticleAr.push_back(ps);
    }
}

// Only hides the flames: they keep burning and stay on loan. showFlamesAfterShop reveals them
// again, or setCandleParticle replaces them after a pair has settled. Nothing happens for an
// unowned candle, whose flames are hidden already.
void DecorScreen::hideCandleParticle() {
    Visit* v = visit();
    if (!v || !DecorRoom::owned(TPlayerData::state().decorItemBought, DecorIDs::STANDING_CANDLE)) return;
    for (int i = 0; i < maxCandleAr && static_cast<std::size_t>(i) < v->candleParticleAr.size(); ++i)
        v->candleParticleAr[static_cast<std::size_t>(i)]->setVisible(false);
}

// With make true the flame pictures are created once, during the room's build. Later calls pass
// false and rearrange the same pictures for the option now on show, first putting them all back to
// hidden and upright.
void DecorScreen::setChandelierFlames(bool make) {
    Visit* v = visit();
    if (!v) return;
    Global& g = Global::getInstance();
    if (make) {
        auto tex = imageAtlas ? imageAtlas->getTexture("api") : nullptr;
        // Seven covers the largest set DecorRoom::chandelier returns; options with six flames
        // leave one hidden. Without the texture the loop ends at once and the room has no
        // chandelier flames.
        for (int i = 0; i < 7 && tex; ++i) {
            auto f = cImage::create(tex);
            f->setName("chandelierFlame_" + std::to_string(i));
            f->setTouchable(false);
            f->setBlendMode(rt::BlendMode::Add);
            g._gameS->addChild(f);
            v->chandelierFlameAr.push_back(f);
        }
    }
    for (auto& f : v->chandelierFlameAr) {
        // The running lean has to end before the skew is reset, or its next step would tilt the
        // flame again.
        if (auto* tw = engine()) tw->killTweensOf(f.get());
        f->setVisible(false);
        f->setSkewX(0);
    }
    const auto& p = TPlayerData::state();
    const DecorRoom::ChandelierSet set = DecorRoom::chandelier(p.decorItemBought, p.decorItemLevel);
    // The count is capped at the pictures that exist, so a missing texture gives 0 and the sway is
    // not started.
    maxChandelierFlame = std::min<int>(set.count, static_cast<int>(v->chandelierFlameAr.size()));
    startIdxChandelier = set.start;
    for (int i = 0; i < maxChandelierFlame; ++i) {
        auto& f = v->chandelierFlameAr[static_cast<std::size_t>(i)];
        const auto e = static_cast<std::size_t>(set.start + i);
        const float h = f->imageHeight();
        // The pivot sits at the bottom left so that the flame leans from its base. The table gives
        // the top left corner, so the height is added back: an entry of 50 with a picture 20 high
        // puts y at 70.
        f->setPivot(0, h);
        f->setPosition(CHANDELIER_FLAME_X[e], CHANDELIER_FLAME_Y[e] + h);
        f->setVisible(true);
    }
    if (maxChandelierFlame > 0)
        if (auto* tw = engine()) {
            // The member's address serves as the key of the delayed call. Killing by that key
            // first means a quick second rearrangement leaves just one pending start.
            tw->killDelayedCallsTo(&maxChandelierFlame);
            auto token = visitToken();
            tw->delayedCall(
                0.5,
                [this, token] {
                    if (!token.expired()) skewChandelierFlame();
                },
                &maxChandelierFlame);
        }
}

// Starts a lean for the flames on show, each 0.1 s after the one before, so flame 3 begins 0.3 s
// after flame 0. A finished lean calls this method again, which keeps the sway going without a
// timer until the tweens are killed or the token expires.
void DecorScreen::skewChandelierFlame() {
    Visit* v = visit();
    auto* tw = engine();
    if (!v || !tw) return;
    auto token = visitToken();
    for (int i = 0; i < maxChandelierFlame && static_cast<std::size_t>(i) < v->chandelierFlameAr.size(); ++i) {
        cImage* f = v->chandelierFlameAr[static_cast<std::size_t>(i)].get();
        // The tween leans the flame towards 10 degrees; each step takes 5 off what it set.
        tw->to(v->chandelierFlameAr[static_cast<std::size_t>(i)], 0.5,
               rt::TweenVars()
                   .prop("skewX", 10 * kDegree)
                   .delay(0.1 * i)
                   .onUpdate([f] { f->setSkewX(f->skewX() - 5 * kDegree); })
                   .onComplete([this, token] {
                       if (!token.expired()) skewChandelierFlame();
                   }));
    }
}

// Shows an option in the room with a pop from small to full size. The option counts from 0 here. A
// placement runs through settleAfterPop to releaseAfterPlacement, and the click lock set on the
// way is opened at the end of that chain.
void DecorScreen::showDecor(const std::string& decorItem, int decorIdx, int decorType) {
    Visit* v = visit();
    if (!v || !ready) return;
    if (decorIdx == DecorIDs::WALLPAPER) {
        // changeBackground counts wallpapers from 1, so option index 0 becomes wallpaper 1. It
        // needs no pop and opens the click lock itself.
        changeBackground(decorType + 1);
        return;
    }
    const auto pieces = DecorRoom::placed(decorIdx, decorType, v->positions);
    if (pieces.empty()) return;
    // From here clicks on the room's controls are ignored until the new piece has settled.
    bolehKlik = false;
    std::vector<std::shared_ptr<cImage>> shown;
    for (const auto& piece : pieces) {
        showPiece(piece, 0.2f);
        if (auto it = _objects.find(piece.key); it != _objects.end())
            if (auto img = std::dynamic_pointer_cast<cImage>(it->second); img && img->visible()) shown.push_back(img);
    }
    if (shown.empty()) {
        // No picture could be placed, so no tween will end and open the lock later; it has to be
        // opened here.
        bolehKlik = true;
        return;
    }
    // The pair may be the candle holders, whose flames would burn at the old places during the
    // pop. settleAfterPop rebuilds them afterwards.
    if (pieces.size() > 1) hideCandleParticle();
    auto* tw = engine();
    if (!tw) return;
    auto token = visitToken();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto& piece = pieces[i];
        rt::TweenVars vars;
        vars.prop("scaleX", piece.scaleX).prop("scaleY", piece.scaleY).ease(rt::Ease::elasticOut);
        // Only the last picture carries the callback, so a pair settles once and not twice.
        if (i + 1 == shown.size())
            vars.onComplete([this, token, shown] {
                if (!token.expired()) settleAfterPop(shown);
            });
        tw->to(shown[i], 0.5, vars);
    }
    (void)decorItem;
}

// Runs when the pop has ended: raises dust around the pieces, moves the flames that may belong to
// them and sets the timer that ends the placement.
void DecorScreen::settleAfterPop(const std::vector<std::shared_ptr<cImage>>& pieces) {
    Visit* v = visit();
    if (!v) return;
    const bool pair = pieces.size() > 1;
    for (std::size_t i = 0; i < pieces.size() && i < 2; ++i) {
        // Each half has an emitter of its own, so both clouds can rise at the same time. A missing
        // emitter skips its cloud and nothing else.
        auto& dust = i == 0 ? v->particleAsap1 : v->particleAsap2;
        if (!dust) continue;
        const auto b = pieces[i]->stageBounds();
        const float cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        // For a pair the cloud is lifted by a quarter of the height: bounds from y 300 with height
        // 80 have their centre at 340, and the emitter goes to 320. Half the width and height as
        // spread let the dust cover the whole picture.
        dust->setEmitterPosition(cx, pair ? cy - b.height / 4 : cy);
        dust->config().sourceVarianceX = b.width / 2;
        dust->config().sourceVarianceY = b.height / 2;
        dust->start();
    }
    // Torches and candle holders come in pairs and the chandelier is a single picture, so the
    // number of pieces tells which flames may have changed. The flame methods read the saved
    // player data again, so the new option must be stored by then.
    if (pair) {
        setTorchParticle(false);
        setCandleParticle(false);
    } else {
        setChandelierFlames(false);
    }
    if (auto* tw = engine()) {
        auto token = visitToken();
        // Keyed to the screen itself, so that onKill can cancel it together with the other calls
        // keyed that way.
        tw->delayedCall(
            1.5,
            [this, token] {
                if (!token.expired()) releaseAfterPlacement();
            },
            this);
    }
}

// Ends the dust 1.5 s after the piece has settled and normally opens the click lock.
void DecorScreen::releaseAfterPlacement() {
    Visit* v = visit();
    if (!v) return;
    for (auto* dust : {v->particleAsap1.get(), v->particleAsap2.get()})
        if (dust) dust->stop();
    // While a pickup is still in flight its landing opens the buttons.
    DropManager* drops = v->dropManager.get();
    // A pickup image that exists is still flying. The lock then stays closed, and pickupLanded
    // opens it.
    const bool inFlight = drops && (drops->energyImg || drops->expImg);
    if (!inFlight) bolehKlik = true;
}

// ---------------------------------------------------------------------------------------
// Counters, blueprints, overlays

void DecorScreen::buildBlueprintButtons(Visit& v) {
    Global& g = Global::getInstance();
    auto tex = imageAtlas ? imageAtlas->getTexture("blueprint") : nullptr;
    auto mark = imageAtlas ? imageAtlas->getTexture("exclamation_mark") : nullptr;
    // Without the blueprint picture no button is made and the array keeps its null entries, which
    // updateBlueprints and stateJson skip.
    if (!tex) return;
    for (std::size_t j = 0; j < v.blueprintImage.size(); ++j) {
        auto b = cButton::create(tex, "", "brady", 24, 0xFFFF00);
        b->setName("blueprintImage_" + std::to_string(j));
        centre(*b, tex);
        // The buttons stand in a column 100 apart, at y 120, 220, 320 and so on. The x of 50 is
        // also where tweenUIin slides them back to.
        b->setPosition(50, 120 + 100.0f * static_cast<float>(j));
        b->setTextBounds(rt::Rect{0, 70, tex->width() + 80, tex->height() - 40});
        b->setVisible(false);
        g._gameS->addChild(b);
        v.blueprintImage[j] = b;
        auto token = visitToken();
        // The listener keeps a raw pointer because a shared one, held by the button's own
        // listener, would keep the button alive for good. idx is read at the click, since
        // updateBlueprints rewrites it.
        cButton* raw = b.get();
        v.blueprintLinks.push_back(b->addEventListener(rt::EventType::Triggered, [this, token, raw](rt::Event&) {
            if (!token.expired()) onBlueprintTrigger(raw->idx);
        }));
        // The mark is a child of its button, so it moves and hides with it. Its position is in the
        // button's own coordinates, where half the texture size is the middle.
        if (mark) {
            auto seru = cImage::create(mark);
            seru->setName("blueprintSeru_" + std::to_string(j));
            centre(*seru, mark);
            seru->setPosition(tex->width() / 2, tex->height() / 2);
            seru->setTouchable(false);
            seru->setVisible(false);
            b->addChild(seru);
            v.blueprintSeru[j] = seru;
        }
    }
}

// Lists the options whose blueprint is bought but which are not built, then fills the buttons from
// the front of that list. The list is renewed even without a visit; the buttons need one. wobble
// decides whether marks start to rock or just appear.
void DecorScreen::updateBlueprints(bool wobble) {
    Visit* v = visit();
    const auto& p = TPlayerData::state();
    std::vector<std::string> list;
    std::vector<std::pair<int, int>> entries;
    // Only the fifteen categories own pictures; bits saved in the slots beyond stay unused.
    for (int c = 0; c < DecorIDs::TOTAL_CATEGORIES; ++c)
        for (int o = 1; o <= DecorIDs::OPTIONS; ++o) {
            // Both saved figures are bit sets with one bit per option, so several options of a
            // category can be pending at the same time.
            const int bit = DecorIDs::optionBit(o);
            if ((at(p.decorItemBlueprintBought, c) & bit) && !(at(p.decorItemBought, c) & bit)) {
                list.push_back(std::to_string(c) + "_" + std::to_string(o));
                entries.emplace_back(c, o);
            }
        }
    blueprints = list;
    if (!v) return;
    for (std::size_t j = 0; j < v->blueprintImage.size(); ++j) {
        auto& b = v->blueprintImage[j];
        auto& seru = v->blueprintSeru[j];
        if (seru) {
            // The old rocking and its repeat timer end first; otherwise they would turn the mark
            // again after the reset below.
            if (auto* tw = engine()) tw->killTweensOf(seru.get()), tw->killDelayedCallsTo(seru.get());
            seru->setVisible(false);
            seru->setRotation(0);
        }
        if (!b) continue;
        if (j >= entries.size()) {
            b->setVisible(false);
            continue;
        }
        const auto [c, o] = entries[j];
        b->setVisible(true);
        // The string has the form category_option, such as 4_2, which onBlueprintTrigger takes
        // apart again.
        b->idx = list[j];
        std::string label = DecorIDs::getDecorNameByID(c);
        // The option number is added only when another of the first three entries is of the same
        // category. Entries 4_1, 4_3 and 6_2 give the first two labels a 1 and a 3, and the third
        // stays plain.
        for (std::size_t k = 0; k < std::min<std::size_t>(3, entries.size()); ++k)
            if (k != j && entries[k].first == c) {
                label += " " + std::to_string(o);
                break;
            }
        b->setText(label);
        // The mark says that the materials for this option are in stock now, so it has to be
        // worked out anew whenever the materials change.
        if (seru && enough(materialsOf(decorXML.get(), c, o))) {
            seru->setVisible(true);
            if (wobble) tweenSeruImg(seru);
        }
    }
}

// Rocks a mark from 0.3 to -0.3 and back to rest within 0.45 s, then calls itself again 3 s after
// the start. The repeat stops by itself when the mark is hidden, disposed of or gone, so a mark
// must be visible before it is passed in.
void DecorScreen::tweenSeruImg(const std::shared_ptr<cImage>& mark) {
    auto* tw = engine();
    if (!tw || !mark) return;
    tw->killTweensOf(mark.get());
    // The repeat timer is keyed to the mark, so starting over cancels this mark's timer and leaves
    // those of the others alone.
    tw->killDelayedCallsTo(mark.get());
    mark->setRotation(0.3f);
    // The callbacks hold the mark weakly, so a waiting repeat does not keep it alive after its
    // button is gone.
    std::weak_ptr<cImage> weak = mark;
    auto token = visitToken();
    tw->to(mark, 0.3, rt::TweenVars().prop("rotation", -0.3f).onComplete([weak, token] {
        auto m = weak.lock();
        auto* e = engine();
        if (!m || !e || token.expired()) return;
        e->to(m, 0.15, rt::TweenVars().prop("rotation", 0));
    }));
    tw->delayedCall(
        3,
        [this, weak, token] {
            auto m = weak.lock();
            if (m && !token.expired() && !m->disposed() && m->visible()) tweenSeruImg(m);
        },
        mark.get());
}

namespace {

// Where each control slides: off the stage, and back.
struct Slide {
    // key is the control's name in the layout and prop the one axis that moves; the other
    // coordinate is left alone.
    std::string_view key;
    const char* prop;
    float out, back;
};
// The last figure has to be the control's resting place, because tweenUIin sends it there whatever
// its position was before. A control moved in the layout therefore needs its entry changed too.
// Keys the layout lacks are skipped by slideTo.
constexpr Slide kSlides[] = {
    {"settingBtn", "y", -100, 24.5f},   {"fullScreenBtn", "y", -100, 24.5f},  {"achievementBtn", "y", -100, 24.5f},
    {"snapBtn", "y", -100, 24.5f},      {"shopBtn", "x", -200, 65},           {"marketBtn", "x", -200, 190},
    {"mysteryBoxBtn", "y", 700, 545},   {"stampRewardBtn", "y", 700, 545},    {"spinWheelBtn", "y", 700, 545},
    {"extrasBtn", "y", 700, 545},       {"itemCollectionBtn", "y", 700, 545}, {"playBtn", "y", 700, 515},
    {"cleanAisleBtn", "x", 1100, 965},  {"rocketBtn", "x", 1100, 965},        {"collectHoneyBtn", "x", 1100, 965},
    {"getMaterialBtn", "x", 1100, 965},
};

// The tween takes a shared pointer, which shared_from_this obtains from the borrowed one. A null
// object or a missing engine makes the call do nothing.
void slideTo(rt::DisplayObject* o, const char* prop, float to) {
    auto* tw = engine();
    if (o && tw) tw->to(o->shared_from_this(), 0.5, rt::TweenVars().prop(prop, to).ease(rt::Ease::linear));
}

}  // namespace

// Clears the controls off the stage for the shop, a build or an undisturbed look at the room.
// fromBtn names what caused it and decides whether the coin and gem counters stay.
void DecorScreen::tweenUIout(bool showInfo, const std::string& fromBtn) {
    Visit* v = visit();
    auto* tw = engine();
    if (!v || !tw) return;
    for (const Slide& s : kSlides) slideTo(object(std::string(s.key)), s.prop, s.out);
    slideTo(v->expManager.get(), "y", -200);
    slideTo(v->energyManager.get(), "y", -200);
    slideTo(v->materialContainer.get(), "y", -200);
    // The shop and the build window spend money, so the counters remain in view for both. openShop
    // has even moved them into the shop by now, where a slide would shift them inside it.
    if (fromBtn != "shopBtn" && fromBtn != "blueprint") slideTo(v->coinGemContainer.get(), "x", -200);
    for (auto& b : v->blueprintImage) slideTo(b.get(), "x", -150);
    if (showInfo && v->infoText) {
        auto token = visitToken();
        // The half second equals the slide time, so the hint appears once the controls are gone.
        // Keying the call to the text lets tweenUIin cancel it.
        tw->delayedCall(
            0.5,
            [this, token] {
                if (token.expired()) return;
                if (Visit* cur = visit(); cur && cur->infoText) cur->infoText->setVisible(true);
            },
            v->infoText.get());
    }
}

// The counterpart of tweenUIout: it brings the controls back to fixed places, so calling it twice
// does no harm. The argument is not used.
void DecorScreen::tweenUIin(const std::string&) {
    Visit* v = visit();
    auto* tw = engine();
    if (!ready || !v || !tw) return;
    for (const Slide& s : kSlides) slideTo(object(std::string(s.key)), s.prop, s.back);
    slideTo(v->expManager.get(), "y", 5);
    slideTo(v->energyManager.get(), "y", 5);
    if (v->materialContainer) {
        tw->to(v->materialContainer, 0.5, rt::TweenVars().prop("x", 0).prop("y", 0).ease(rt::Ease::linear));
    }
    slideTo(v->coinGemContainer.get(), "x", 0);
    for (auto& b : v->blueprintImage) slideTo(b.get(), "x", 50);
    if (v->infoText) {
        // A quick return can come before the hint has appeared. Without this the text would show
        // up over the controls that are already back.
        tw->killDelayedCallsTo(v->infoText.get());
        v->infoText->setVisible(false);
    }
}

// Gathers the layout's counters into two containers, so that each group slides as one and the coin
// group can move into the shop and back.
void DecorScreen::buildCounters(Visit& v) {
    Global& g = Global::getInstance();
    auto group = [&](const char* name, std::initializer_list<const char*> keys) {
        auto c = rt::Container::create();
        c->setName(name);
        g._gameS->addChild(c);
        for (const char* key : keys) {
            auto it = _objects.find(key);
            if (it == _objects.end() || !it->second) continue;
            // The objects change parent but stay in _objects, so updateText and stateJson still
            // find them by key. The containers sit at the origin, which keeps the coordinates from
            // the layout valid.
            it->second->removeFromParent(false);
            c->addChild(it->second);
        }
        return c;
    };
    // The order of the keys is the drawing order inside the group: backgrounds first, then icons,
    // then texts.
    v.materialContainer = group("materialContainer", {"lumberBG", "nailBG", "brickBG", "brickIcon", "nailIcon",
                                                      "lumberIcon", "lumberTxt", "nailsTxt", "brickTxt"});
    v.coinGemContainer = group(
        "coinGemContainer", {"coinBG", "gemsBG", "coinIcon", "gemsIcon", "coinTxt", "gemsTxt", "buyCoin", "buyGems"});
}

// Adds what lies above the room and its controls: marks, emitters, the snapshot notice, the shop,
// the item panel and last the tooltips. Since the tooltips are added after the panels, they are
// drawn above them.
void DecorScreen::buildOverlays(Visit& v) {
    Global& g = Global::getInstance();
    v.rewardText = cTextField::create(300, 150, "", "brady", 25, 0x00FF00);
    v.rewardText->setName("rewardText");
    v.rewardText->setPivot(150, 75);
    v.rewardText->setPosition(512, 300);
    v.rewardText->setTouchable(false);
    g._gameS->addChild(v.rewardText);
    if (auto mark = imageAtlas ? imageAtlas->getTexture("exclamation_mark") : nullptr) {
        if (auto* stampBtn = dynamic_cast<rt::Container*>(object("stampRewardBtn"))) {
            v.stampSeru = cImage::create(mark);
            v.stampSeru->setName("stampSeru");
            centre(*v.stampSeru, mark);
            v.stampSeru->setPosition(85, 10);
            v.stampSeru->setTouchable(false);
            v.stampSeru->setVisible(TPlayerData::state().currentCardLogoCollected >= 5);
            stampBtn->addChild(v.stampSeru);
            // tweenSeruImg goes on repeating only for a visible mark, so visibility is settled
            // before it is called.
            if (v.stampSeru->visible()) tweenSeruImg(v.stampSeru);
        }
        if (auto* achBtn = dynamic_cast<rt::Container*>(object("achievementBtn"))) {
            v.achievementSeru = cImage::create(mark);
            v.achievementSeru->setName("achievementSeru");
            centre(*v.achievementSeru, mark);
            v.achievementSeru->setPosition(38, 20);
            v.achievementSeru->setScale(0.8f);
            v.achievementSeru->setTouchable(false);
            v.achievementSeru->setVisible(false);
            achBtn->addChild(v.achievementSeru);
        }
    }
    v.dropManager = std::make_unique<DropManager>(*this);
    auto* clock = rt::AnimationClock::find();
    if ((v.energyMinusParticle = LevelSelectScreen::makeStarEmitter())) {
        v.energyMinusParticle->setName("energyMinusParticle");
        g._gameS->addChild(v.energyMinusParticle);
        // An emitter has to be on the clock as well as on the stage, because the clock is what
        // moves its particles on.
        if (clock) clock->add(v.energyMinusParticle);
    }
    // The loop runs over the addresses of the two fields so that it can assign them. If the dust
    // files are missing both stay null, and placements go on without dust.
    for (auto* dust : {&v.particleAsap1, &v.particleAsap2}) {
        if ((*dust = emitter("dust", "dust"))) {
            (*dust)->setName(dust == &v.particleAsap1 ? "particleAsap1" : "particleAsap2");
            g._gameS->addChild(*dust);
            if (clock) clock->add(*dust);
        }
    }
    v.snapshotQuad = cQuad::create(1024, 100, 0x000000);
    v.snapshotQuad->setName("snapshotQuad");
    v.snapshotQuad->setPosition(0, 250);
    v.snapshotQuad->setAlpha(0.4f);
    v.snapshotQuad->setVisible(false);
    g._gameS->addChild(v.snapshotQuad);
    v.snapshotText = cTextField::create(1024, 100, "Taking Snapshot. Please wait...", "brady", 32, 0xFFFFFF);
    v.snapshotText->setName("snapshotText");
    v.snapshotText->setPosition(0, 250);
    v.snapshotText->setTouchable(false);
    v.snapshotText->setVisible(false);
    g._gameS->addChild(v.snapshotText);

    buildShop(v);
    auto items = g.assetManager ? g.assetManager->getTextureAtlas("items") : nullptr;
    v.itemManager = ItemManager::create(imageAtlas, items, collectionXML, craftXML);
    auto token = visitToken();
    // Closing the panel also hides the tooltip, which is a separate child of the stage and would
    // otherwise stay behind. Pickups that gathered and changed counters are then caught up on.
    v.itemManager->onHidden = [this, token] {
        if (token.expired()) return;
        if (auto tips = tooltipManager()) tips->hideTooltip();
        checkAccumulatedItem();
        updateText();
    };
    g._gameS->addChild(v.itemManager);
    v.tooltipManager = TooltipManager::create();
    v.tooltipManager->setPosition(400, 300);
    g._gameS->addChild(v.tooltipManager);
    v.itemManager->tooltipManager = v.tooltipManager;
    // The item-collection lesson closes the panel and scrolls its list.
    if (g.tutorialManager) {
        // The tutorial manager's hooks are not part of the visit, so they hold the panel weakly
        // and do nothing once it is gone. onKill clears them too.
        std::weak_ptr<ItemManager> panel = v.itemManager;
        g.tutorialManager->hooks.closeItemPanel = [panel] {
            if (auto m = panel.lock()) m->hide();
        };
        g.tutorialManager->hooks.scrollItemPanel = [panel](int page, double seconds) {
            if (auto m = panel.lock(); m && m->list) m->list->scrollToPageIndex(0, page, seconds);
        };
    }
}

// ---------------------------------------------------------------------------------------
// The stamp card

void DecorScreen::buildStampCard(Visit& v) {
    Global& g = Global::getInstance();
    v.stampManager = StampManager::create(g.windowManager ? g.windowManager->windowAtlas : nullptr);
    auto token = visitToken();
    // Gives the stamp button's place in stage coordinates, converted through its parent. The point
    // is worked out when asked for, so it is right even after the button has slid. Without the
    // button a fixed point is used.
    v.stampManager->buttonPoint = [this] {
        const rt::DisplayObject* b = object("stampRewardBtn");
        if (!b) return rt::Point{512, 300};
        const rt::Point at{b->x(), b->y()};
        return b->parent() ? b->parent()->localToGlobal(at) : at;
    };
    v.stampManager->refreshCounters = [this, token] {
        if (!token.expired()) updateText();
    };
    // Changes the button's picture as soon as the last stamp is in, without waiting for the next
    // visit.
    v.stampManager->allCollected = [this, token] {
        if (!token.expired()) setButtonTexture("stampRewardBtn", true);
    };
    g._gameS->addChild(v.stampManager);
}

// Lets the tutorial ask where its arrow should point. It runs before the blueprint buttons are
// made, so the hook must look its target up at each question and cannot keep a pointer from now.
void DecorScreen::lendArrowTargets() {
    TutorialManager* t = Global::getInstance().tutorialManager.get();
    if (!t) return;
    t->hooks.arrowTarget = [this](std::string_view key) -> std::optional<rt::Point> {
        Visit* v = visit();
        // The hook can be asked while another screen is showing. Without a visit, or with a
        // different current scene, it answers that there is no target.
        if (!v || Screens::currentSceneID != ScreenId::DECORSCREEN_ID) return std::nullopt;
        const rt::DisplayObject* target = nullptr;
        if (key == "Floor blueprint") {
            target = v->blueprintImage[0].get();
        } else if (key == "First slot" && v->stampManager) {
            // An empty first slot has nothing to point at.
            target = v->stampManager->stampAr[0].get();
        }
        if (!target || !target->visible()) return std::nullopt;
        const rt::Point at{target->x(), target->y()};
        return target->parent() ? target->parent()->localToGlobal(at) : at;
    };
}

// Opens the shop on the blueprint's option and puts the build window over it. idx is split at the
// underscore: 4_2 gives category 4 and option 2. Malformed or out-of-range text is ignored before
// any state changes.
void DecorScreen::onBlueprintTrigger(const std::string& idx) {
    Visit* v = visit();
    if (!v || !ready || !v->shopManager) return;
    const auto cut = idx.find('_');
    if (cut == std::string::npos) return;
    const int c = std::atoi(idx.substr(0, cut).c_str()), o = std::atoi(idx.substr(cut + 1).c_str());
    if (c < 0 || c >= DecorIDs::TOTAL_CATEGORIES || o < 1 || o > DecorIDs::OPTIONS) return;
    Global& g = Global::getInstance();
    // Permission is asked before the event is reported, so a click the lesson forbids does not
    // move the lesson on.
    if (g.tutorialManager && !g.tutorialManager->canClickThisButton("blueprint")) return;
    if (g.tutorialManager) g.tutorialManager->triggerTutorial("clicked_blueprint");
    hideCandleParticle();
    ShopManager& shop = *v->shopManager;
    // Whole-number division finds the tab page that holds the category, so the right tab is in
    // view when the shop appears.
    shop.currentPage = c / ShopManager::TOTAL_DECOR_TAB_PER_PAGE;
    shop.currentDecorItem = c;
    // An opening or closing tween still at work would fight over scale and position with the one
    // started below.
    if (auto* tw = engine()) tw->killTweensOf(v->shopManager.get());
    shop.setScale(0);
    shop.setVisible(true);
    tweenUIout(false, "blueprint");
    if (auto* tw = engine())
        tw->to(v->shopManager, 0.5,
               rt::TweenVars().prop("scaleX", 1).prop("scaleY", 1).prop("x", 0).prop("y", 0).ease(rt::Ease::backOut));
    // The preview must be set before showItemFromBuild, which is called without arguments and has
    // only the shop's own fields to go by.
    shop.currentPreviewItem = o;
    shop.showItemFromBuild();
    if (g.windowManager) g.windowManager->showWindow<windows::DecorScreen::WBuildDecor>();
}

// With all stamps collected only a notice opens. Otherwise the card opens, its mark goes out and
// the tutorial is told twice: at the click, and 0.3 s later when the card counts as opened.
void DecorScreen::pressStamp() {
    Global& g = Global::getInstance();
    if (StampCardRules::allCollected()) {
        if (g.windowManager) g.windowManager->showWindow<windows::DecorScreen::WStampNotAvailable>();
    } else if (auto card = stampManager()) {
        if (g.tutorialManager) g.tutorialManager->triggerTutorial("clicked_stamp");
        card->open();
        if (auto* tw = engine()) {
            auto token = visitToken();
            tw->delayedCall(
                0.3,
                [token] {
                    // The globals are looked up again because this runs later, when they may be
                    // gone.
                    Global* gl = Global::find();
                    if (!token.expired() && gl && gl->tutorialManager)
                        gl->tutorialManager->triggerTutorial("opened_stamp");
                },
                this);
        }
        if (Visit* v = visit(); v && v->stampSeru) v->stampSeru->setVisible(false);
    }
    // One of three stamp sounds is picked at random, whichever of the two windows has opened.
    if (g._soundAsset) g._soundAsset->playSFX("logo_stamp_" + std::to_string(TGlobalClass::RandomRange(1, 3)));
}

// The shop reaches the screen only through the callbacks collected in hub, which must be complete
// before create takes it over with std::move.
void DecorScreen::buildShop(Visit& v) {
    Global& g = Global::getInstance();
    ShopManager::Hub hub;
    hub.catalogue = decorXML;
    hub.prices = decorPrices;
    auto token = visitToken();
    hub.pendingBlueprints = [this] { return blueprints.size(); };
    hub.updateText = [this, token] {
        if (!token.expired()) updateText();
    };
    hub.updateBlueprints = [this, token] {
        if (!token.expired()) updateBlueprints();
    };
    hub.checkAccumulatedItem = [this, token] {
        if (!token.expired()) checkAccumulatedItem();
    };
    // shown is passed on as showDecor's option index, so it counts from 0, unlike
    // currentPreviewItem above, which counts from 1.
    hub.showDecor = [this, token](const std::string& stem, int category, int shown) {
        if (!token.expired()) showDecor(stem, category, shown);
    };
    hub.shopButton = [this] {
        const rt::DisplayObject* b = object("shopBtn");
        return b ? rt::Point{b->x(), b->y()} : rt::Point{65, 546};
    };
    // The two callbacks split the end of a shop visit: closing brings the controls and counters
    // back, closed lights the flames that were hidden when the shop opened.
    hub.closing = [this, token] {
        if (token.expired()) return;
        tweenUIin("shop");
        // The counters go back onto the room, on top.
        if (Visit* cur = visit(); cur && cur->coinGemContainer) {
            // openShop made the counters a child of the shop, so they have to come out before it
            // disappears. Opened from a blueprint they never moved, and this only lifts them to
            // the top.
            cur->coinGemContainer->removeFromParent(false);
            Global::getInstance()._gameS->addChild(cur->coinGemContainer);
        }
    };
    hub.closed = [this, token] {
        if (!token.expired()) showFlamesAfterShop();
    };
    v.shopManager = ShopManager::create(imageAtlas, std::move(hub));
    g._gameS->addChild(v.shopManager);
    if (g.tutorialManager)
        g.tutorialManager->hooks.setShopTouchQuadDisable = [this, token](bool disabled) {
            if (token.expired()) return;
            if (auto shop = shopManager()) shop->touchQuadDisable = disabled;
        };
}

// Grows the shop out of its button: scale 0 at the button's place, then half a second to full size
// at the origin. The counters join the shop before tweenUIout runs, so they grow with it instead
// of sliding away.
void DecorScreen::openShop() {
    Visit* v = visit();
    if (!v || !v->shopManager) return;
    Global& g = Global::getInstance();
    if (g.tutorialManager) g.tutorialManager->triggerTutorial("clicked_shop_decor");
    auto& shop = *v->shopManager;
    const rt::DisplayObject* btn = object("shopBtn");
    if (auto* tw = engine()) tw->killTweensOf(v->shopManager.get());
    shop.setScale(0);
    if (btn) shop.setPosition(btn->x(), btn->y());
    shop.setVisible(true);
    // The counters and their buy buttons scale with the shop and stay usable above its backdrop.
    if (v->coinGemContainer) {
        v->coinGemContainer->removeFromParent(false);
        shop.addChild(v->coinGemContainer);
    }
    tweenUIout(false, "shopBtn");
    shop.checkItemDesc();
    shop.setTabs();
    hideCandleParticle();
    if (auto* tw = engine())
        tw->to(v->shopManager, 0.5,
               rt::TweenVars().prop("scaleX", 1).prop("scaleY", 1).prop("x", 0).prop("y", 0).ease(rt::Ease::backOut));
}

// Ownership is read anew because the shop may just have sold a torch or candle. Flames of unowned
// pieces stay hidden.
void DecorScreen::showFlamesAfterShop() {
    Visit* v = visit();
    if (!v) return;
    const auto& p = TPlayerData::state();
    if (DecorRoom::owned(p.decorItemBought, DecorIDs::STANDING_CANDLE))
        for (int i = 0; i < maxCandleAr && static_cast<std::size_t>(i) < v->candleParticleAr.size(); ++i)
            v->candleParticleAr[static_cast<std::size_t>(i)]->setVisible(true);
    if (DecorRoom::owned(p.decorItemBought, DecorIDs::WALL_TORCH))
        for (auto& ps : v->torchParticleAr) ps->setVisible(true);
}

void DecorScreen::updateText() {
    // build calls this before ready is set, so having a visit is enough; the call is refused only
    // when both are missing.
    if (!ready && !visit()) return;
    const auto& p = TPlayerData::state();
    // Texts that are absent from the layout, or not text fields, are skipped, so a partial layout
    // still gets the rest.
    auto set = [this](const char* key, int n) {
        if (auto* t = dynamic_cast<cTextField*>(object(key))) t->setText(TGlobalClass::addCommas(n));
    };
    set("coinTxt", p.totalCoins);
    set("gemsTxt", p.totalGems);
    set("brickTxt", p.totalBrick);
    set("nailsTxt", p.totalNail);
    set("lumberTxt", p.totalLumber);
}

// Starts the lesson that fits the saved progress. The steps build on each other, so their order
// matters: a dialogue begun by one step holds back the next through talking(), and shown() reads
// the saved flags afresh.
void DecorScreen::entryTutorials() {
    Global& g = Global::getInstance();
    TutorialManager* tut = g.tutorialManager.get();
    if (!tut) return;
    auto& p = TPlayerData::state();
    auto shown = [&p](int id) { return at(p.tutorialShowed, id); };
    auto talking = [tut] { return tut->textBox && tut->textBox->visible(); };
    // The first visit's dialogue shows from story level 4 on (a game closed on the level-4
    // result window comes back later).
    if (!shown(TutorialID::DECOR_3) && p.currentLevelArcade >= 4)
        tut->checkTut(TutorialID::DECOR_3, p.currentLevelArcade);
    if (!talking() && shown(TutorialID::DECOR_3) && !shown(TutorialID::FIRST_BLUEPRINT))
        tut->checkTut(TutorialID::DECOR_4, p.currentLevelArcade);
    // Relies on updateBlueprints having filled the list, which build does before it calls this
    // method.
    if (shown(TutorialID::FIRST_BLUEPRINT) && !shown(TutorialID::AFTER_GOT_MATERIAL) && !blueprints.empty()) {
        const int option = std::atoi(blueprints.front().substr(blueprints.front().find('_') + 1).c_str());
        if (enough(materialsOf(decorXML.get(), DecorIDs::DESK, option))) {
            if (at(p.decorItemBought, DecorIDs::DESK) == 0)
                tut->checkTut(TutorialID::AFTER_GOT_MATERIAL, p.currentLevelArcade, true);
            // The flag is set and saved even if the desk is already built, so the lesson is not
            // considered again on the next visit. The size test keeps a short saved list from
            // being written past its end.
            if (static_cast<std::size_t>(TutorialID::AFTER_GOT_MATERIAL) < p.tutorialShowed.size())
                p.tutorialShowed[TutorialID::AFTER_GOT_MATERIAL] = true;
            TPlayerData::saveVariable("tutorialShowed");
        }
    }
    // -1 means that no collection trade is available. The lesson waits for the first one, then is
    // marked and saved in the same way.
    if (!shown(TutorialID::ITEM_COLLECTION) && TGlobalClass::colTradeAvailable(1) != -1) {
        tut->checkTut(TutorialID::ITEM_COLLECTION, p.currentLevelArcade, true);
        if (static_cast<std::size_t>(TutorialID::ITEM_COLLECTION) < p.tutorialShowed.size())
            p.tutorialShowed[TutorialID::ITEM_COLLECTION] = true;
        TPlayerData::saveVariable("tutorialShowed");
    }
}

// ---------------------------------------------------------------------------------------
// Buttons and keys

void DecorScreen::onButtonClicked(const std::string& name) {
    Global& g = Global::getInstance();
    if (g.tutorialManager && !g.tutorialManager->canClickThisButton(name)) return;
    // Two gates guard every button: the tutorial may allow just one of them, and bolehKlik is off
    // while a placement is under way or the screen is being left.
    if (!bolehKlik || !ready) return;
    Game* game = g._game;
    if (name == "settingBtn") {
        if (g.windowManager) g.windowManager->showWindow<windows::AllScreen::WSettings>();
    } else if (name == "buyCoin") {
        if (g.windowManager) g.windowManager->showWindow<windows::AllScreen::WBuyCoins>();
    } else if (name == "buyGems") {
        if (g.windowManager) g.windowManager->showWindow<windows::AllScreen::WBuyGems>();
    } else if (name == "playBtn") {
        if (game) game->fadeToScreen(&Screens::getInstance().get<LevelSelectScreen>());
    } else if (name == "achievementBtn") {
        auto& ach = Screens::getInstance().get<AchievementScreen>();
        // Must be set before the fade, because the achievements screen can be opened from two
        // places and its Back button follows this flag.
        ach.backToDecor = true;
        if (game) game->fadeToScreen(&ach, 1, 1, true, false);
    } else if (name == "stampRewardBtn") {
        pressStamp();
    } else if (name == "shopBtn") {
        openShop();
    } else if (name == "itemCollectionBtn") {
        if (auto items = itemManager()) items->show();
        if (g.tutorialManager) g.tutorialManager->triggerTutorial("item_collection");
    } else if (name == "marketBtn") {
        openWindowNamed("WShop");
    } else if (name == "extrasBtn") {
        if (g.tutorialManager) g.tutorialManager->triggerTutorial("clicked_extras");
        if (g.windowManager) g.windowManager->showWindow<windows::DecorScreen::WShowExtras>();
    } else if (name == "getMaterialBtn") {
        pressGetMaterial();
    } else if (name == "spinWheelBtn") {
        if (g.tutorialManager) g.tutorialManager->triggerTutorial("clicked_spin_wheel");
        // The five timed activities share one path and differ only in the index they pass.
        pressTimed(windows::DecorScreen::WSpinWheelNotReady::SPINWHEEL);
    } else if (name == "cleanAisleBtn") {
        pressTimed(windows::DecorScreen::WSpinWheelNotReady::CLEANING);
    } else if (name == "collectHoneyBtn") {
        pressTimed(windows::DecorScreen::WSpinWheelNotReady::HONEY);
    } else if (name == "rocketBtn") {
        pressTimed(windows::DecorScreen::WSpinWheelNotReady::FIREWORK);
    } else if (name == "mysteryBoxBtn") {
        pressTimed(windows::DecorScreen::WSpinWheelNotReady::MYSTERY_BOX);
    } else if (name == "fullScreenBtn") {
        startObserving();
    } else if (name == "snapBtn") {
        snapshot();
    }
}

// Back and Escape undo one layer per press: first an open window, then the item panel, and only
// then do they leave for the main menu.
void DecorScreen::OnKeyDown(int keyCode) {
    if (!ready) return;
    Global& g = Global::getInstance();
    const auto& p = TPlayerData::state();
    if (keyCode == rt::Key::Back || keyCode == rt::Key::Escape) {
        if (g.windowManager && g.windowManager->closeByBackKey()) return;
        if (auto items = itemManager(); items && items->visible()) {
            items->hide();
            return;
        }
        // Leaving by key is tied to the settings button: while a lesson forbids that button, it
        // forbids leaving as well.
        if (g.tutorialManager && !g.tutorialManager->canClickThisButton("settingBtn")) return;
        // A pickup in flight blocks leaving, as its landing still has to open the click lock on
        // this screen.
        if (DropManager* drops = dropManager(); drops && (drops->energyImg || drops->expImg)) return;
        if (!bolehKlik) return;
        // Closing the lock makes a second press during the fade stop at the test above.
        bolehKlik = false;
        if (g._game) g._game->fadeToScreen(&Screens::getInstance().get<MainMenuScreen>());
    } else if (keyCode == kKeyA) {
        if (DebugProfiles::isDebugProfile(p.playerName)) TGlobalClass::tweenRewardText("+ 1 gem");
    } else if (keyCode == kKeyL) {
        // The level-up window pays its reward each time it opens: a debug shortcut only.
        if (DebugProfiles::isDebugProfile(p.playerName) && g.windowManager)
            g.windowManager->showWindow<windows::DecorScreen::WLevelUp>();
    }
}

// ---------------------------------------------------------------------------------------
// Pickups and the mystery box

void DecorScreen::checkAccumulatedItem() {
    // Turns gains saved up elsewhere into flying pickups. Experience is skipped at the highest
    // level, where it has no use; energy drops at any level.
    DropManager* drops = dropManager();
    if (!ready || !drops) return;
    const auto& p = TPlayerData::state();
    if (p.playerLevel < ExperienceManager::kMaxLevel && p.accumulatedExp > 0) drops->dropExp();
    if (p.accumulatedEnergy > 0) drops->dropEnergy();
}

// Ends the lock that releaseAfterPlacement left closed for a pickup in flight. Landed energy also
// rearranges the chandelier flames, which starts their sway afresh.
void DecorScreen::pickupLanded(bool energy) {
    bolehKlik = true;
    if (energy) setChandelierFlames(false);
}

void DecorScreen::trailStart(float x, float y) {
    Visit* v = visit();
    if (v && v->energyMinusParticle) {
        // The position comes before the start, so the first sparks appear at the pickup and not
        // where the last trail ended.
        v->energyMinusParticle->setEmitterPosition(x, y);
        v->energyMinusParticle->start();
    }
}

void DecorScreen::trailMove(float x, float y) {
    Visit* v = visit();
    if (v && v->energyMinusParticle) v->energyMinusParticle->setEmitterPosition(x, y);
}

// Stops new sparks but keeps the emitter, so the next trailStart can use it again.
void DecorScreen::trailPause() {
    Visit* v = visit();
    if (v && v->energyMinusParticle) v->energyMinusParticle->stop();
}

// Pays out the pending prize, saves, and lets the reward text rise from y 300 to 150 before hiding
// it. With no prize pending it returns at once.
void DecorScreen::tweenPrize() {
    if (prize.kind.empty()) return;
    auto& p = TPlayerData::state();
    std::string what;
    int amount = 0;
    if (prize.kind == "coins") {
        TGlobalClass::setTotalCoins(coinPrize);
        what = " coins", amount = coinPrize;
    } else if (prize.kind == "materials") {
        p.totalBrick += materialPrize;
        p.totalNail += materialPrize;
        p.totalLumber += materialPrize;
        what = " materials", amount = materialPrize;
    } else if (prize.kind == "hint1" || prize.kind == "hint2" || prize.kind == "hint3") {
        using windows::LevelSelectScreen::WInventory;
        const int slot = prize.kind == "hint1"   ? WInventory::MAGNIFIER_HINT
                         : prize.kind == "hint2" ? WInventory::BINOCULAR_HINT
                                                 : WInventory::MAGNET_HINT;
        amount = prize.kind == "hint1" ? hint1Prize : prize.kind == "hint2" ? hint2Prize : hint3Prize;
        // The amount is added only if the saved list has that slot, which keeps a short list from
        // being written past its end.
        if (static_cast<std::size_t>(slot) < p.currentAmulet.size())
            p.currentAmulet[static_cast<std::size_t>(slot)] += amount;
        what = prize.kind == "hint1" ? " magnifier" : prize.kind == "hint2" ? " binocular" : " magnet";
    } else if (prize.kind == "exp") {
        // Experience is not added directly: it goes into the accumulated figure, which
        // checkAccumulatedItem below turns into a pickup.
        p.accumulatedExp += expPrize;
        what = " experience", amount = expPrize;
    }
    // Saving comes before the show, so the prize is kept even if the game closes while the text is
    // still rising.
    TPlayerData::save();
    if (auto text = rewardText()) {
        text->setText("+ " + std::to_string(amount) + what);
        text->setPosition(512, 300);
        text->setVisible(true);
        std::weak_ptr<cTextField> weak = text;
        if (auto* tw = engine())
            tw->to(text, 0.5, rt::TweenVars().prop("y", 150).ease(rt::Ease::expoOut).onComplete([weak] {
                if (auto t = weak.lock(); t && !t->disposed()) t->setVisible(false);
            }));
    }
    updateText();
    checkAccumulatedItem();
    // Clearing the kind makes a second call pay nothing. The amounts go back to 0 last, since the
    // text above still needs them.
    prize = {};
    coinPrize = materialPrize = expPrize = hint1Prize = hint2Prize = hint3Prize = 0;
}

// ---------------------------------------------------------------------------------------
// Life cycle and accessors

void DecorScreen::onKill() {
    // Takes the visit apart. Callbacks and timers go before the objects they use, and children
    // before their parents. Without a visit there is nothing to do, so a second call returns at
    // once.
    Visit* v = visit();
    if (!v) return;
    auto* tw = engine();
    auto* clock = rt::AnimationClock::find();
    // Ends an object's tweens and delayed calls before it is disposed of, so none of them can run
    // on it afterwards. Null objects are skipped, which covers a build where files were missing.
    auto drop = [&](const auto& obj) {
        if (!obj) return;
        if (tw) tw->killTweensOf(obj.get()), tw->killDelayedCallsTo(obj.get());
        obj->removeFromParent(true);
    };
    // These calls are keyed to addresses inside the screen and not to a display object, so drop
    // cannot find them.
    if (tw) tw->killDelayedCallsTo(&maxChandelierFlame), tw->killDelayedCallsTo(this);
    for (auto& t : v->timerText) {
        // Here the address of the slot is the key, so the call is cancelled by the slot and not by
        // the text it holds.
        if (tw) tw->killDelayedCallsTo(&t);
        t.reset();
    }
    WrapperClass::hooks().unlockMysteryBoxBtn = nullptr;
    v->layerTouch.disconnect();
    if (tw) tw->killDelayedCallsTo(&v->snapshotQuad);
    // The click listeners are cut before their buttons are disposed of below.
    v->blueprintLinks.clear();
    for (std::size_t j = 0; j < v->blueprintImage.size(); ++j) {
        drop(v->blueprintSeru[j]);
        drop(v->blueprintImage[j]);
    }
    for (auto* list : {&v->torchParticleAr, &v->candleParticleAr})
        for (auto& ps : *list) {
            // The emitters leave the clock before they are disposed of, or the clock could go on
            // advancing them.
            if (clock) clock->remove(ps.get());
            ps->removeFromParent(true);
        }
    v->torchParticleAr.clear();
    v->candleParticleAr.clear();
    // The pool is disposed of after the flames on loan have been dealt with, and it takes care of
    // the idle ones.
    if (v->flamePool) v->flamePool->dispose();
    maxCandleAr = 0;
    maxChandelierFlame = 0;
    for (auto& f : v->chandelierFlameAr) drop(f);
    v->chandelierFlameAr.clear();
    drop(v->rewardText);
    drop(v->achievementSeru);
    drop(v->stampSeru);
    if (v->dropManager) v->dropManager->disposeImages();
    if (v->energyManager) v->energyManager->dispose();
    if (v->expManager) v->expManager->dispose();
    drop(v->energyMinusParticle);
    drop(v->particleAsap1);
    drop(v->particleAsap2);
    drop(v->snapshotQuad);
    drop(v->snapshotText);
    drop(v->infoText);
    drop(v->itemManager);
    drop(v->stampManager);
    drop(v->tooltipManager);
    if (auto* tut = Global::getInstance().tutorialManager.get()) {
        // The hooks refer to this visit's panel and would otherwise stay set after it is gone.
        tut->hooks.closeItemPanel = nullptr;
        tut->hooks.scrollItemPanel = nullptr;
    }
    drop(v->materialContainer);
    // The counters may still be inside the shop if the screen is left while it is open, so they
    // are dropped before it.
    drop(v->coinGemContainer);
    drop(v->shopManager);
    if (Global* g = Global::find(); g && g->tutorialManager)
        g->tutorialManager->hooks.setShopTouchQuadDisable = nullptr;
}

// Adds one second in milliseconds. A time that was never set stays unset, so nobody can mistake a
// count from zero for a real clock.
void DecorScreen::updateLocalTime() {
    auto& t = TGlobalClass::state().localTime;
    if (t) *t += 1000;
}

void DecorScreen::updateServerTime() {
    auto& t = TGlobalClass::state().serverTime;
    if (t) *t += 1000;
}

// This accessor and those below give null between visits, so callers have to test the result. A
// shared pointer kept from here can outlive the visit, but onKill has disposed of its object by
// then.
std::shared_ptr<EnergyManager> DecorScreen::energyManager() const {
    auto* v = visit();
    return v ? v->energyManager : nullptr;
}

std::shared_ptr<ExperienceManager> DecorScreen::expManager() const {
    auto* v = visit();
    return v ? v->expManager : nullptr;
}

// Unlike its neighbours this returns a borrowed pointer: the visit alone owns the drop manager, so
// the result must not be stored.
DropManager* DecorScreen::dropManager() const {
    auto* v = visit();
    return v ? v->dropManager.get() : nullptr;
}

std::shared_ptr<ItemManager> DecorScreen::itemManager() const {
    auto* v = visit();
    return v ? v->itemManager : nullptr;
}

std::shared_ptr<StampManager> DecorScreen::stampManager() const {
    auto* v = visit();
    return v ? v->stampManager : nullptr;
}

std::shared_ptr<ShopManager> DecorScreen::shopManager() const {
    auto* v = visit();
    return v ? v->shopManager : nullptr;
}

std::shared_ptr<TooltipManager> DecorScreen::tooltipManager() const {
    auto* v = visit();
    return v ? v->tooltipManager : nullptr;
}

std::shared_ptr<cTextField> DecorScreen::rewardText() const {
    auto* v = visit();
    return v ? v->rewardText : nullptr;
}

// Collects what the screen shows for the state dump. The first fields are present at any time; the
// flames, the decor and the panel need a visit, and without one those keys are missing while the
// button and counter lists are empty.
rt::Json DecorScreen::stateJson() const {
    rt::Json j = rt::Json::object();
    j.set("ready", ready);
    j.set("bolehKlik", bolehKlik);
    Visit* v = visit();
    j.set("background", background ? background->name() : std::string());
    rt::Json bps = rt::Json::array();
    for (const auto& b : blueprints) bps.push(b);
    j.set("blueprints", bps);
    rt::Json buttons = rt::Json::array();
    rt::Json flames = rt::Json::object();
    rt::Json counters = rt::Json::object();
    if (v) {
        for (std::size_t i = 0; i < v->blueprintImage.size(); ++i) {
            const auto& b = v->blueprintImage[i];
            if (!b) continue;
            rt::Json e = rt::Json::object();
            e.set("visible", b->visible());
            e.set("idx", b->idx);
            e.set("label", b->text());
            // A mark without a picture is null and is reported as not shown.
            e.set("mark", v->blueprintSeru[i] && v->blueprintSeru[i]->visible());
            buttons.push(e);
        }
        for (const char* key : {"coinTxt", "gemsTxt", "brickTxt", "nailsTxt", "lumberTxt"})
            if (auto* t = dynamic_cast<cTextField*>(object(key))) counters.set(key, t->text());
        // The count limits the walk to the flames in use, and the size test guards against a count
        // larger than the list.
        auto emitters = [](const std::vector<std::shared_ptr<rt::ParticleSystem>>& list, int count) {
            rt::Json a = rt::Json::array();
            for (int i = 0; i < count && static_cast<std::size_t>(i) < list.size(); ++i) {
                const auto& ps = list[static_cast<std::size_t>(i)];
                rt::Json e = rt::Json::object();
                e.set("x", ps->emitterX());
                e.set("y", ps->emitterY());
                e.set("shown", ps->visible());
                e.set("size", ps->config().startSize);
                a.push(e);
            }
            return a;
        };
        j.set("torchFlames", emitters(v->torchParticleAr, static_cast<int>(v->torchParticleAr.size())));
        j.set("candleFlames", emitters(v->candleParticleAr, maxCandleAr));
        rt::Json ch = rt::Json::array();
        for (int i = 0; i < maxChandelierFlame && static_cast<std::size_t>(i) < v->chandelierFlameAr.size(); ++i) {
            const auto& f = v->chandelierFlameAr[static_cast<std::size_t>(i)];
            rt::Json e = rt::Json::object();
            e.set("x", f->x());
            // Takes the pivot height off again, so the figure matches the table entry: a flame
            // placed at y 70 with pivot 20 is reported at 50.
            e.set("y", f->y() - f->pivotY());
            e.set("shown", f->visible());
            e.set("size", f->imageHeight());
            ch.push(e);
        }
        j.set("chandelierFlames", ch);
        rt::Json decor = rt::Json::array();
        for (const auto& [key, obj] : _objects) {
            auto* img = dynamic_cast<cImage*>(obj.get());
            if (!img || !img->visible()) continue;
            // The same key test as in buildRoom, so that just decor pictures are listed and not
            // the visible buttons and icons.
            const bool stem =
                std::find(DecorIDs::decorNames.begin(), DecorIDs::decorNames.end(), key) != DecorIDs::decorNames.end();
            if (!stem && key.find("Pair") == std::string::npos) continue;
            rt::Json e = rt::Json::object();
            e.set("key", key);
            e.set("texture", img->textureName());
            e.set("x", img->x());
            e.set("y", img->y());
            // A negative value marks the mirrored half of a pair.
            e.set("scaleX", img->scaleX());
            decor.push(e);
        }
        j.set("decor", decor);
        j.set("itemPanel", v->itemManager && v->itemManager->visible());
        j.set("rewardText", v->rewardText ? v->rewardText->text() : std::string());
    }
    j.set("blueprintButtons", buttons);
    j.set("counters", counters);
    addActivityState(j);
    return j;
}

}  // namespace game
