#include "game/screens/AchievementScreen.h"

#include "game/Achievement.h"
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
        for (std::size_t start = 0; start <= target.size();) {
            std::size_t comma = target.find(',', start);
            if (comma == std::string::npos) comma = target.size();
            if (comma > start) tiers.push_back(std::atoi(target.substr(start, comma - start).c_str()));
            start = comma + 1;
        }
        targets.push_back(std::move(tiers));
        titles.push_back(row.childText("Name"));
        infos.push_back(row.childText("Info"));
    }
    Achievement::setAchievements(std::move(targets), std::move(titles), std::move(infos));
}

}  // namespace game
