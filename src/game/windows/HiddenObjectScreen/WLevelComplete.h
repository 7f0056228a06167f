#pragma once

#include "game/hiddenobject/LevelCompleteRules.h"
#include "game/managers/WindowStatics.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Json;
class Container;
class ParticleSystem;
}  // namespace rt

namespace game {
class cButton;
class cImage;
class cTextField;
class EnergyManager;
}  // namespace game

namespace game::windows::HiddenObjectScreen {

// The record the level end hands the story result (its keys in WindowData are the field names).
struct LevelCompleteData {
    int itemsFound = 0;
    int totalItems = 0;
    int coinsFound = 0;
    int totalCoinsScattered = 0;
    int coinsFromItem = 0;
    bool decorOnly = false;  // the third story level: the left button leads to the throne room
    int timeBonus = 0;
    int specialOffer = 0;  // the level's money, paid again by the double-money offer
    WindowData toData() const;
    static LevelCompleteData from(const WindowData* data);
};

// The result of a won story play (and of any won play that is neither quest nor extras):
// the money summary, the scene's mastery with at most one star a play, one drawn reward paid
// on Accept, the double-money offer, and the way back to the level map (or, after the third
// story level, the throne room). It has no close button: a screen change closes it.
class WLevelComplete : public WindowStatics<WLevelComplete> {
public:
    static constexpr std::string_view qualifiedName = "windows.HiddenObjectScreen::WLevelComplete";

    using Data = LevelCompleteData;

    // Window state, set afresh by every show.
    static inline LevelCompleteRules::Thresholds masteryScore{};
    static inline int pastScore = 0;
    static inline int totalScore = 0;
    static inline int money = 0;       // the level's money (the score counter's shown value)
    static inline int startStars = 0;  // the stars of pastScore: the holder being filled
    static inline int scene = 0;
    static inline Data datasSummary;
    static inline std::string summary;
    static inline int specialOfferBonus = 0;
    static inline bool specialOfferPaid = false;
    static inline std::string offerLine;    // the double-money line under the summary
    static inline double entranceEnds = 0;  // tween-engine time the summary's entrance ends
    static inline int rewardIndex = -1;
    static inline std::string rewardItem;  // the drop item's name for 0..5
    static inline bool getItem = false;
    static inline std::string rewardedTxt;
    static inline bool clickEnable = false;
    static inline bool accepted = false;

    static inline std::vector<std::shared_ptr<cImage>> starHolder;
    static inline std::vector<std::shared_ptr<cButton>> starAr;
    static inline std::shared_ptr<rt::Container> starContainer;
    static inline std::shared_ptr<cImage> itemImg, tweenImg;
    static inline std::shared_ptr<cTextField> itemTxt;
    static inline std::shared_ptr<cImage> collection;
    static inline std::shared_ptr<cButton> acceptButton;
    static inline std::shared_ptr<EnergyManager> energyManager;
    static inline std::shared_ptr<rt::ParticleSystem> playPS;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    // Its state section.
    static rt::Json stateJson();
    static void kill();
    static void reset() { kill(); }

    // The facade's grant of the level-complete advertisement: the level's money once more.
    static void updateSpecialOffer();
    static void updateSummaryText();
    static void showSummary();

private:
    static void setStarDisplay();
    static void addStats();
    static void updateScore();
    static void addedScoreComplete(int stars);
    static void tweenStars(int k);
    static void showDropItem();
    static void tweenItem(bool itemDrop);
    static void layout();
    static void after(double seconds, std::function<void()> fn);
    static std::shared_ptr<cButton> dictButton(const char* key);
    static std::shared_ptr<cButton> makeStar(float x, float y);
};

}  // namespace game::windows::HiddenObjectScreen
