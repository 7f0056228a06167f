#pragma once

#include "game/base/ScreenBase.h"
#include "game/managers/BarScreen.h"
#include "game/screens/DecorRoom.h"
#include "game/utilities/LoanShark.h"
#include "runtime/core/Json.h"
#include "runtime/core/Signal.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class AssetStore;
class Container;
class ParticleSystem;
class XmlDocument;
}  // namespace rt

namespace game {

class cButton;
class cImage;
class cQuad;
class cTextField;
class DropManager;
class EnergyManager;
class ExperienceManager;
class ItemManager;
class StampManager;
class ShopManager;
class TooltipManager;

// The throne room, the hub between plays: the room with the decor owned so far and its
// flames, the coin, gem and material counters, the level and energy bars with their
// pickups, the pending blueprints and the buttons to the activities. Built anew on every
// entry and torn down on every exit; the content tables and the price list stay.
class DecorScreen : public ScreenBase, public BarScreen {
public:
    static constexpr ScreenId kId = ScreenId::DECORSCREEN_ID;
    static constexpr std::string_view kClassName = "DecorScreen";
    DecorScreen() : ScreenBase(kId, kClassName) { registerHandOver(); }
    ~DecorScreen() override;

    void onButtonClicked(const std::string& name) override;
    // A pending-blueprint button (idx "category_option"): the shop on that option and its build window.
    void onBlueprintTrigger(const std::string& idx);
    // Back and Escape: the open window, else the item panel, else the main menu.
    void OnKeyDown(int keyCode) override;

    // Content tables the loading screen hands over before any screen runs.
    std::shared_ptr<const rt::XmlDocument> decorXML, collectionXML, craftXML, decorPosXML;
    // Registers the hand-over of those tables with the loading screen.
    static void registerHandOver();
    // The coins the decor shop charges, at category * 3 + option - 1.
    static const std::array<int, 45> decorPrices;

    // Whether the hub is open to the player yet: the first throne-room dialogue has been
    // shown, or the story has reached the level where it shows.
    static bool hubReachable();

    // One second on the local or the server clock (their one-second timers call them).
    void updateLocalTime();
    void updateServerTime();
    // Fetches the server clock while it is unknown and no fetch is under way; with a valid
    // one, recomputes the waits.
    void checkForConnection();

    // The timed activities (the hub's part of them lives in DecorScreenActivities.cpp).
    // The waits the hub counts itself, in seconds left (fractions kept, negative once over).
    double wheelTimeLeft = 0, materialTimeLeft = 0, cleanTimeLeft = 0;
    // The material game, or why not now (getMaterialBtn, the build window's Get Materials).
    void pressGetMaterial();
    // Recomputes the three waits and restarts the five countdowns; the hub shown only.
    void setTimeLeft();
    // One step of a countdown.
    void updateWheelText();
    void updateMaterialText();
    void updateCleanText();
    void updateFireworkText();
    void updateHoneyText();
    // The mystery-box button's look: ready or grey.
    void unlockMysteryBoxBtn(bool ready);
    // Shows, hides and places the buttons by the player's progress.
    void setUIVisible();
    // A touch on the wallpaper: in the observe view it brings the controls back.
    void touchBG();
    // The controls slide away, a picture of the room is saved and its notice opens.
    void snapshot();
    // Slides the controls off the stage in 0.5 s (the shop, a pending blueprint, the observe
    // view, a snapshot); coming from "shopBtn" or "blueprint" the coin and gem group stays,
    // and with showInfo the observe hint shows once they are gone.
    void tweenUIout(bool showInfo = false, const std::string& fromBtn = "");
    // Slides them back and hides the observe hint; nothing while the hub is not ready. The
    // name of the caller carries no meaning.
    void tweenUIin(const std::string& name = "");

    // The five counters (coins, gems, bricks, nails, lumber); nothing while the hub is not built.
    void updateText();
    // Rebuilds the pending-blueprint buttons; with wobble their "!" marks start to wobble.
    void updateBlueprints(bool wobble = true);

    // The decor and its flames.
    void showDecor(const std::string& decorItem, int decorIdx, int decorType);
    void changeBackground(int preview);
    void setChandelierFlames(bool make);
    void setCandleParticle(bool unused = false);
    void setTorchParticle(bool first);
    void hideCandleParticle();
    void skewChandelierFlame();
    static int getIDforSecondPair(std::string_view stem) { return DecorRoom::getIDforSecondPair(stem); }
    static constexpr auto& TORCH_PARTICLE_POSX = DecorRoom::TORCH_PARTICLE_POSX;
    static constexpr auto& TORCH_PARTICLE_POSY = DecorRoom::TORCH_PARTICLE_POSY;
    static constexpr auto& CANDLE_PARTICLE_POSX = DecorRoom::CANDLE_PARTICLE_POSX;
    static constexpr auto& CANDLE_PARTICLE_POSY = DecorRoom::CANDLE_PARTICLE_POSY;
    static constexpr auto& CHANDELIER_FLAME_X = DecorRoom::CHANDELIER_FLAME_X;
    static constexpr auto& CHANDELIER_FLAME_Y = DecorRoom::CHANDELIER_FLAME_Y;

    // Pays the mystery-box pick held in prize and the amounts below, once.
    void tweenPrize();
    struct Prize {
        std::string kind;  // "coins", "exp", "materials", "hint1", "hint2" or "hint3"; "" for none
    } prize;
    int coinPrize = 0, materialPrize = 0, expPrize = 0, hint1Prize = 0, hint2Prize = 0, hint3Prize = 0;

    std::shared_ptr<EnergyManager> energyManager() const;
    std::shared_ptr<ExperienceManager> expManager() const;
    DropManager* dropManager() const;
    std::shared_ptr<ItemManager> itemManager() const;
    std::shared_ptr<StampManager> stampManager() const;
    std::shared_ptr<ShopManager> shopManager() const;
    std::shared_ptr<TooltipManager> tooltipManager() const;
    std::shared_ptr<cTextField> rewardText() const;
    // The layout buttons act only while it is true.
    bool bolehKlik = true;
    // The pending blueprints, "category_option", in category then option order.
    std::vector<std::string> blueprints;
    int maxCandleAr = 0, maxChandelierFlame = 0, startIdxChandelier = 0;

    EnergyManager* energyWidget() override { return energyManager().get(); }
    ExperienceManager* expWidget() override { return expManager().get(); }
    bool hostReady() const override { return ready; }
    void checkAccumulatedItem() override;
    void pickupLanded(bool energy) override;
    void trailStart(float x, float y) override;
    void trailMove(float x, float y) override;
    void trailPause() override;
    void serverTimeLoaded() override;

    // The hub's figures for dump-state.
    rt::Json stateJson() const;

private:
    struct Visit : ScreenBase::Visit {
        ~Visit() override;
        std::shared_ptr<EnergyManager> energyManager;
        std::shared_ptr<ExperienceManager> expManager;
        std::unique_ptr<DropManager> dropManager;
        std::shared_ptr<rt::ParticleSystem> energyMinusParticle, particleAsap1, particleAsap2;
        std::unique_ptr<LoanShark<rt::ParticleSystem>> flamePool;
        std::vector<std::shared_ptr<rt::ParticleSystem>> torchParticleAr, candleParticleAr;
        std::vector<std::shared_ptr<cImage>> chandelierFlameAr;
        std::array<std::shared_ptr<cButton>, 3> blueprintImage;
        std::array<std::shared_ptr<cImage>, 3> blueprintSeru;
        std::shared_ptr<cImage> stampSeru, achievementSeru;
        std::shared_ptr<cTextField> infoText, rewardText, snapshotText;
        std::shared_ptr<cQuad> snapshotQuad;
        std::shared_ptr<rt::Container> materialContainer, coinGemContainer;
        std::shared_ptr<ItemManager> itemManager;
        std::shared_ptr<StampManager> stampManager;
        std::vector<rt::Connection> blueprintLinks;
        std::shared_ptr<ShopManager> shopManager;
        std::shared_ptr<TooltipManager> tooltipManager;
        DecorRoom::Positions positions;
        int wallpaper = 0;
        // The countdowns by activity id (material, clean aisle, wheel, honey, fireworks).
        std::array<std::shared_ptr<cTextField>, 5> timerText;
        rt::Connection layerTouch;
    };
    std::shared_ptr<ScreenBase::Visit> makeVisit() const override;
    Visit* visit() const { return visitAs<Visit>(); }
    void onStart() override;
    // Beside the room's own files: what the windows and panels shown over it draw.
    void queueFiles(rt::AssetStore& store) override;
    // The hub, in the order its pieces lie on each other.
    void build() override;
    void onKill() override;

    void buildRoom(Visit& v);
    void showPiece(const DecorRoom::Piece& piece, float startScale);
    void buildBlueprintButtons(Visit& v);
    void buildCounters(Visit& v);
    void buildOverlays(Visit& v);
    void buildStampCard(Visit& v);
    // The tutorial's pointer on the first pending blueprint and the card's first stamp.
    void lendArrowTargets();
    // The stamp button: the card, or the notice once every card is redeemed.
    void pressStamp();
    void entryTutorials();
    // The countdown fields under the timed buttons.
    void buildCountdowns(Visit& v);
    // A timed activity's press: the server clock first, then its wait (WSpinWheelNotReady ids).
    void pressTimed(int game);
    void startTimed(int game);
    void countdownStep(int game);
    void setButtonTexture(const std::string& key, bool grey);
    void openWindowNamed(std::string_view name);
    void startObserving();
    // The timed activities' and the overlays' figures for dump-state.
    void addActivityState(rt::Json& j) const;
    static int nextScreenshotNumber();
    // The dust of a placed piece, then the click release 1.5 s later.
    void settleAfterPop(const std::vector<std::shared_ptr<cImage>>& pieces);
    void releaseAfterPlacement();
    void tweenSeruImg(const std::shared_ptr<cImage>& mark);
    void buildShop(Visit& v);
    // The shop button: the shop grows out of it over the room.
    void openShop();
    // The flames the shop hid, back once it has closed.
    void showFlamesAfterShop();
    std::shared_ptr<rt::ParticleSystem> makeFlame() const;
    cImage* layoutImage(const std::string& key) const;
    rt::DisplayObject* object(const std::string& key) const;
};

}  // namespace game
