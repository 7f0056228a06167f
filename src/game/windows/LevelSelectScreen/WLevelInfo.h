#pragma once

#include "game/managers/WindowStatics.h"
#include "runtime/core/Json.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Container;
class DisplayObject;
class ParticleSystem;
class TextureAtlas;
}  // namespace rt

namespace game {
class cButton;
class cImage;
class cTextField;
class SceneInfo;
}  // namespace game

namespace game::windows::LevelSelectScreen {

// The scene window of the level map, opened with {sceneID} once the scene's picture has
// loaded: the scene's name and picture, its best score and mastery (five stars and a
// percentage), the items that drop in it, and for an open scene the badge of the next
// play's mode and Play (free on the first story level, else paid with energy after a
// particle flight). A locked scene shows a lock and either what it still needs or the key
// that opens it. The window borrows the map's energy bar and gives it back in kill().
class WLevelInfo : public WindowStatics<WLevelInfo> {
public:
    static constexpr std::string_view qualifiedName = "windows.LevelSelectScreen::WLevelInfo";

    static inline int currentSceneID = 0;
    static inline const SceneInfo* _xml = nullptr;
    static inline std::shared_ptr<rt::TextureAtlas> itemAtlas;
    static inline std::array<int, 5> masteryScore{};
    static inline std::vector<std::shared_ptr<cImage>> starHolder;
    static inline std::vector<std::shared_ptr<cButton>> starAr;
    static inline std::shared_ptr<rt::Container> starContainer;
    static inline std::shared_ptr<cTextField> infoText;
    static inline std::shared_ptr<rt::ParticleSystem> playPS;
    static inline bool bolehKlik = false;
    static inline std::shared_ptr<cImage> keyImg, chainImg, lockImg;
    static inline std::shared_ptr<cButton> claimKey;

    // What the window is doing, for the state dump and the tests.
    enum class Phase { Closed, OutOfReach, Unlockable, Unlocking, Open, Starting };
    static Phase phase() { return s_phase; }
    // The mode code the next play of the shown scene uses ("" before one is chosen).
    static const std::string& modeCode() { return s_modeCode; }

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    static void kill();
    static void reset();

    static void setStarDisplay();
    static void tweenStars(int id);
    // The mode code of the next play of the window's scene.
    static std::string getModeCode();
    // The badge texture of a code, "error" for any other text.
    static std::string getModeTexture(std::string_view code);
    static void animateUnlocking();
    static void unlockScene();

    static rt::Json stateJson();

private:
    static void setBusy(bool busy);
    static void showInfoText(int percent);
    static void addModeBadge(float alpha);
    static void addItems(float alpha);
    static void showLock();
    static void play();
    static void startPlay();
    static cButton* playButton();
    static cTextField* bodyText();

    static inline Phase s_phase = Phase::Closed;
    static inline std::string s_modeCode;
    static inline int s_percent = 0;
    // Counts the openings, so that a call left over from an earlier one does nothing.
    static inline int s_opening = 0;
    static inline std::shared_ptr<cImage> s_picture, s_modeBG, s_modeBadge;
    static inline std::vector<std::shared_ptr<cImage>> s_items;
    static inline std::shared_ptr<cTextField> s_requirement;
    // Pooled pieces renamed while the window shows them, with the pool names they go back under.
    static inline std::vector<std::pair<std::shared_ptr<rt::DisplayObject>, std::string>> s_renamed;
};

}  // namespace game::windows::LevelSelectScreen
