#pragma once

#include "game/base/ScreenBase.h"
#include "game/managers/BarScreen.h"
#include "game/screens/SceneInfo.h"
#include "game/screens/SceneModeRules.h"
#include "runtime/core/Json.h"
#include "runtime/display/Point.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Container;
class ParticleSystem;
class TextureAtlas;
class TouchEvent;
}  // namespace rt

namespace game {

class cButton;
class cImage;
class cTextField;
class DropManager;
class EnergyManager;
class ExperienceManager;
class NPC;

// The level map: fifteen scene dots on a painted map that unrolls from a scroll, the coin,
// gem and star counters, the bars, and the buttons of the interface. A dot's tap loads the
// scene's picture and opens the scene window.
class LevelSelectScreen : public ScreenBase, public BarScreen {
public:
    static constexpr ScreenId kId = ScreenId::LEVELSCREEN_ID;
    static constexpr std::string_view kClassName = "LevelSelectScreen";
    LevelSelectScreen() : ScreenBase(kId, kClassName) {}

    static constexpr int ROAD_TO_CASTLE = 0, CASTLE_GATE = 1, HALLWAY = 2, LIBRARY = 3, MAKEUP_DESK = 4,
                         WEAPON_ROOM = 5, WIZARD_DESK = 6, KITCHEN = 7, WIZARD_ROOM = 8, READING_ROOM = 9, GAZEBO = 10,
                         TOWER = 11, GARDEN = 12, STORAGE_ROOM = 13, ROYAL_BEDROOM = 14;
    static constexpr int kScenes = 15;
    static constexpr std::array<int, kScenes> COORDINATE_X = {495, 485, 488, 410, 605, 405, 348, 560,
                                                              340, 350, 490, 685, 642, 580, 670};
    static constexpr std::array<int, kScenes> COORDINATE_Y = {475, 355, 225, 233, 305, 165, 230, 247,
                                                              195, 280, 118, 420, 130, 175, 220};
    static constexpr std::array<int, kScenes> TEXT_X = {480, 485, 488, 420, 613, 405, 345, 560,
                                                        345, 350, 490, 685, 590, 580, 670};
    static constexpr std::array<int, kScenes> TEXT_Y = {515, 400, 195, 268, 352, 200, 255, 275,
                                                        160, 315, 145, 460, 130, 210, 185};
    static constexpr std::array<int, kScenes - 1> QUAD_X = {513, 486, 409, 603, 404, 342, 559,
                                                            341, 353, 488, 513, 602, 578, 671};
    static constexpr std::array<int, kScenes - 1> QUAD_Y = {359, 248, 257, 312, 180, 239, 254,
                                                            180, 296, 130, 255, 132, 227, 245};
    // The story mode codes by mastery stars, and the special plays after stars 1 to 4.
    static inline const auto& HO_GAMEMODE = SceneModeRules::HO_GAMEMODE;
    static inline const auto& BONUS_MODE = SceneModeRules::BONUS_MODE;
    // The picture stems of the scenes' hidden-object pictures.
    static const std::array<std::string, kScenes> latarAr;

    // The final view of the opening.
    static constexpr float kViewX = -150, kViewY = -250, kViewScale = 1.35f;
    static constexpr float kRollerLeft = 150, kRollerRight = 870;

    enum class Opening { Waiting, Unrolling, Zooming, Final };

    void queueFiles(rt::AssetStore& store) override;
    void build() override;
    void onButtonClicked(const std::string& name) override;
    void OnKeyDown(int keyCode) override;

    void updateText();
    void updateScene();
    void tweenLocked(int id);
    void setUIvisible();
    // The achievements button's "!" shows and wiggles, again every 3 s.
    void wiggleAchievementMark();
    void tweenUIin();
    void tweenUIout(bool showInfo = false);
    // The quest column of this visit, and its slide to x (portrait 0 leads, the rest follow).
    void buildQuestColumn();
    void slideQuestColumn(float x);
    void openScroll();
    void zoomToMap();
    void skipAnimation();

    // The bars and their pickups of this visit (null outside a visit).
    std::shared_ptr<EnergyManager> energyManager() const;
    std::shared_ptr<ExperienceManager> expManager() const;
    DropManager* dropManager() const;
    std::shared_ptr<rt::Container> zoomContainer() const;
    const SceneInfo& sceneInfo() const { return m_sceneInfo; }
    Opening opening() const;
    bool observing() const;

    bool bolehKlik = true;
    bool starGained = false;
    int animCounter = 0;
    int touchFbCount = 0;

    EnergyManager* energyWidget() override { return energyManager().get(); }
    ExperienceManager* expWidget() override { return expManager().get(); }
    bool hostReady() const override { return ready; }
    void checkAccumulatedItem() override;
    void pickupLanded(bool energy) override { bolehKlik = true; }
    void trailStart(float x, float y) override;
    void trailMove(float x, float y) override;
    void trailPause() override;
    // A star emitter ("star_ps" of the per-screen store, spread 3 rad, speed 70, any start
    // colour), not yet emitting and not on the animation clock; null without its file.
    static std::shared_ptr<rt::ParticleSystem> makeStarEmitter();
    // The star emitter that follows a flying pickup (null outside a visit).
    std::shared_ptr<rt::ParticleSystem> energyMinusParticle() const;

    // The trader of this visit (from player level 5; hidden after a trade) and the
    // "items" atlas of the trade and inventory windows.
    std::shared_ptr<NPC> npc;
    std::shared_ptr<rt::TextureAtlas> itemsAtlas;
    void placeNPC();

    // The map's figures for dump-state.
    rt::Json stateJson() const;

private:
    struct Visit : ScreenBase::Visit {
        ~Visit() override;
        std::shared_ptr<rt::Container> zoomContainer, scrollMask, gemCoinContainer;
        std::shared_ptr<cImage> map, leftScroll, rightScroll, achievementSeru, goldStar;
        std::vector<std::shared_ptr<cButton>> dotAr, shieldAr;
        std::vector<std::shared_ptr<cTextField>> sceneTextAr;
        std::vector<std::shared_ptr<cImage>> quadAr, flagAr;
        std::vector<int> chainGen;
        std::shared_ptr<cTextField> infoText;
        std::shared_ptr<EnergyManager> energyManager;
        std::shared_ptr<ExperienceManager> expManager;
        std::unique_ptr<DropManager> dropManager;
        std::shared_ptr<rt::ParticleSystem> energyMinusParticle;
        rt::Connection mapTouch;
        std::vector<rt::Connection> dotTouches;
        Opening opening = Opening::Final;
        bool skipListens = false, panListens = false;
        bool beganSeen = false;
        rt::Point beganPt;
        float backgroundWidth = 1024;
        bool marksShown = false;
        bool loadingScene = false;
    };
    void onStart() override;
    void onKill() override;
    std::shared_ptr<ScreenBase::Visit> makeVisit() const override;
    void buildMap(Visit& v);
    void setFinalView(Visit& v);
    void tweenIcon();
    void tweenStar();
    void onMapTouch(rt::TouchEvent& e);
    void moveScreen(rt::TouchEvent& e);
    void sceneTap(int scene);
    void chooseNotice();
    rt::DisplayObject* object(const std::string& key) const;

    SceneInfo m_sceneInfo;
};

}  // namespace game
