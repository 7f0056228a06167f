/*
 * Works out, from the saved progress and two dates, which of the hub's buttons show, where they
 * stand and how long the wheel has to rest. shownButtons makes a map of flags by button name, and
 * places takes that same map, so the names in both must agree. Nothing is stored between calls;
 * each result depends only on the arguments and, for wheelWait, on the device's time zone.
 */
#include "game/screens/HubLayout.h"

#include "game/DecorIDs.h"
#include "game/TutorialID.h"

#include <cmath>
#include <ctime>

namespace game {

namespace {

// An index outside the list gives 0 or false, so a profile with shorter lists reads as no
// progress.
template <typename T>
T at(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : T{};
}

// The local calendar fields of an epoch-milliseconds date; false when it has none.
bool localFields(double ms, std::tm& out) {
    // The bound keeps the cast to time_t in range, and floor rounds dates before 1970 downwards:
    // -1 ms becomes second -1, not 0.
    if (!std::isfinite(ms) || std::fabs(ms) > 8.64e15) return false;
    const auto t = static_cast<std::time_t>(std::floor(ms / 1000));
    return localtime_r(&t, &out) != nullptr;
}

}  // namespace

std::map<std::string, bool> HubLayout::shownButtons(const TPlayerData::State& p, bool desktop, bool purchases) {
    const int level = p.currentLevelArcade;
    const bool materials = at(p.decorItemUnlocked, DecorIDs::DESK) != 0;
    const bool blueprint = at(p.tutorialShowed, TutorialID::FIRST_BLUEPRINT);
    std::map<std::string, bool> s;
    for (const char* key :
         {"lumberBG", "lumberIcon", "lumberTxt", "nailBG", "nailIcon", "nailsTxt", "brickBG", "brickIcon", "brickTxt"})
        s[key] = materials;
    s["settingBtn"] = s["playBtn"] = true;
    s["marketBtn"] = blueprint;
    s["shopBtn"] = at(p.tutorialShowed, TutorialID::DECOR_3);
    s["achievementBtn"] = at(p.questState, 14) > 0;
    s["fullScreenBtn"] = at(p.questState, 5) > 0;
    s["snapBtn"] = at(p.questState, 35) > 0;
    s["stampRewardBtn"] = at(p.questState, 12) > 0;
    s["itemCollectionBtn"] = at(p.tutorialShowed, TutorialID::LEVEL_COMPLETE_3);
    s["getMaterialBtn"] = blueprint;
    s["cleanAisleBtn"] = level >= 20;
    s["spinWheelBtn"] = level >= 25;
    s["collectHoneyBtn"] = level >= 40;
    s["mysteryBoxBtn"] = !desktop && level > 40;
    s["rocketBtn"] = level >= 50;
    s["extrasBtn"] = level > 100;
    s["buyCoin"] = s["buyGems"] = purchases;
    return s;
}

std::map<std::string, float> HubLayout::places(const std::map<std::string, bool>& shown) {
    auto on = [&shown](const char* key) {
        auto it = shown.find(key);
        return it != shown.end() && it->second;
    };
    int n = 0;
    for (const char* key : {"stampRewardBtn", "spinWheelBtn", "mysteryBoxBtn", "extrasBtn", "itemCollectionBtn"})
        n += on(key) ? 1 : 0;
    // The row moves right as it gets shorter: five shown buttons start at 370, three at 430.
    const auto x0 = static_cast<float>(bottomRowX0(n));
    std::map<std::string, float> p;
    p["itemCollectionBtn"] = x0;
    p["stampRewardBtn"] = x0 + 100;
    p["spinWheelBtn"] = x0 + 200;
    p["extrasBtn"] = x0 + 300;
    // Takes the last slot of the row: with four shown x0 is 400, so it stands at 700.
    p["mysteryBoxBtn"] = x0 + static_cast<float>(n - 1) * 100;
    int k = 0;
    // Only a shown button uses up a slot, so a hidden one shares its place with the next.
    for (const char* key : {"getMaterialBtn", "cleanAisleBtn", "collectHoneyBtn", "rocketBtn"}) {
        p[key] = 140 + 80.0f * static_cast<float>(k);
        if (on(key)) ++k;
    }
    return p;
}

double HubLayout::wheelWait(double serverMs, double lastSpinMs) {
    std::tm now{}, last{};
    if (!localFields(serverMs, now)) return 0;
    if (!localFields(lastSpinMs, last)) return 0;
    if (now.tm_year != last.tm_year || now.tm_mon != last.tm_mon || now.tm_mday != last.tm_mday) return 0;
    // A spin earlier today and a time of 22:30:00 leave 5400 seconds.
    return 24 * 3600 - (now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec);
}

}  // namespace game
