#include "game/screens/AchievementScreen.h"

#include "game/Achievement.h"
#include "runtime/core/Strings.h"
#include "runtime/xml/XmlDocument.h"

#include <cstdlib>
#include <string>

namespace game {

void AchievementScreen::initialize(bool buildInterface) {
    ScreenBase::initialize(buildInterface);
    ready = true;
}

void AchievementScreen::setAchievement() {
    if (!xml) return;
    Achievement::Targets targets;
    std::vector<std::string> titles, infos;
    for (const rt::XmlElement& row : xml->root().children("Info")) {
        std::vector<int> tiers;
        const std::string target = row.childText("Target");
        for (std::string_view part : rt::split(target, ','))
            if (!part.empty()) tiers.push_back(std::atoi(std::string(part).c_str()));
        targets.push_back(std::move(tiers));
        titles.push_back(row.childText("Name"));
        infos.push_back(row.childText("Info"));
    }
    Achievement::setAchievements(std::move(targets), std::move(titles), std::move(infos));
}

}  // namespace game
