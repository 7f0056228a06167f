#pragma once

#include "game/base/ScreenBase.h"
#include "runtime/core/Json.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Container;
class XmlDocument;
}  // namespace rt

namespace game {

class cImage;
class cTextField;

// The twelve achievements one at a time: picture, name, description, tier stars and the
// progress bar; a reached tier is claimed for its coins. Back returns to the opener.
class AchievementScreen : public ScreenBase {
public:
    static constexpr ScreenId kId = ScreenId::ACHIEVEMENTSCREEN_ID;
    static constexpr std::string_view kClassName = "AchievementScreen";
    AchievementScreen() : ScreenBase(kId, kClassName) { registerHandOver(); }
    void build() override;
    void onButtonClicked(const std::string& name) override;
    void OnKeyDown(int keyCode) override;

    // The achievements table (set by the loading screen before setAchievement runs).
    std::shared_ptr<const rt::XmlDocument> xml;
    // Every Info row's Target (split at ","), Name and Info become the achievements' tables.
    void setAchievement();

    static const std::array<std::string, 12> textureNames;

    // Set by the opener: Back goes to the throne room (true) or the level map.
    bool backToDecor = false;
    int currentPreview = 0;

    void viewAchievement();
    void checkCompleteAchievement();

    // The view's figures for dump-state.
    rt::Json stateJson() const;

private:
    // The loading screen hands it the achievements table.
    static void registerHandOver();

    struct Visit : ScreenBase::Visit {
        ~Visit() override;
        std::shared_ptr<cImage> achievementPreview;
        std::array<std::shared_ptr<cImage>, 3> starsHolder, starsImg;
        std::shared_ptr<cTextField> rewardText;
        std::shared_ptr<rt::Container> percentSprite, itemContainer;
        float fillWidth = 0, fillHeight = 0;
        bool claimShown = false;
        bool leaving = false;
    };
    void onStart() override;
    void onKill() override;
    std::shared_ptr<ScreenBase::Visit> makeVisit() const override;
    void claim();
    void goBack();
    rt::DisplayObject* object(const std::string& key) const;
};

}  // namespace game
