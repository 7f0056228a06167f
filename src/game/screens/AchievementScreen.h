#pragma once

#include "game/base/ScreenBase.h"

#include <memory>

namespace rt {
class XmlDocument;
}

namespace game {

// Stands in until its own work lands: it loads its files, builds its layout and is ready.
class AchievementScreen : public ScreenBase {
public:
    static constexpr ScreenId kId = ScreenId::ACHIEVEMENTSCREEN_ID;
    static constexpr std::string_view kClassName = "AchievementScreen";
    AchievementScreen() : ScreenBase(kId, kClassName) { registerHandOver(); }
    void initialize(bool buildInterface = true) override;

    // The achievements table (set by the loading screen before setAchievement runs).
    std::shared_ptr<const rt::XmlDocument> xml;
    // Every Info row's Target (split at ","), Name and Info become the achievements' tables.
    void setAchievement();

private:
    // The loading screen hands it the achievements table.
    static void registerHandOver();
};

}  // namespace game
