/*
 * Answers the screen's questions about a play from its arguments alone: which pack comes next,
 * whether the clock runs, what a time-up leads to and where the memorise list stands. The only
 * data changed in place is the caller's list of recent scenes. The layout methods return one spot
 * for each list entry, in list order, and an empty result for a count of zero.
 */
#include "game/hiddenobject/HOPlayRules.h"

#include "runtime/core/KeyCode.h"

#include <algorithm>

namespace game {

std::string HOPlayRules::nextStoryPack(std::string_view lastPack) { return lastPack == "A" ? "B" : "A"; }

HOPlayRules::HintLayout HOPlayRules::hintLayout(int playerLevel, bool all) {
    HintLayout l;
    // Level 12 shows two buttons, shifted by 15 to x 67 and 120. The third position is filled in
    // too, so callers must go by the count.
    l.count = all || playerLevel >= 20 ? 3 : playerLevel >= 10 ? 2 : 1;
    const float shift = l.count == 3 ? 0.f : l.count == 2 ? 15.f : 47.f;
    l.x = {52 + shift, 105 + shift, 158 + shift};
    return l;
}

bool HOPlayRules::timerAdvances(const FrameGate& g) {
    return !(g.windowOpen || g.tutorialText || g.timesUp || g.allFound || g.showingHint || g.expressFlight);
}

HOPlayRules::TimeUp HOPlayRules::timeUp(Kind kind, bool express, bool desktop, bool rescued, bool relax,
                                        bool cannotFail) {
    TimeUp t;
    // Tested before the quest case, so an express quest drops an item and is not offered a rescue.
    if (express) {
        t.expressDrop = true;
        return t;
    }
    if (kind == Kind::Quest && !desktop && !rescued) {
        t.rescueOffer = true;
        return t;
    }
    // Reached by a quest only on desktop or once rescued. The two flags are independent, and a
    // relaxed play that cannot fail gets neither.
    t.stopSlots = !relax;
    t.fail = !cannotFail;
    return t;
}

std::vector<HOPlayRules::Spot> HOPlayRules::memoriseTexts(int n) {
    std::vector<Spot> spots;
    for (int i = 0; i < n; ++i) {
        Spot s;
        // Two columns at 400 and 600; an odd last text moves between them. With five texts the
        // last stands at x 500, y 320.
        s.x = 400.f + 200.f * static_cast<float>(i % 2) + (i == n - 1 && i % 2 == 0 ? 100.f : 0.f);
        s.y = 200.f + 65.f * static_cast<float>(i / 2) - (n < 7 ? 10.f : 50.f);
        spots.push_back(s);
    }
    return spots;
}

std::vector<HOPlayRules::Spot> HOPlayRules::memorisePictures(int n) {
    // Five and six pictures stand in rows of three, seven and eight in rows of four; other
    // lengths (never drawn by the game) take rows of four like the longest list.
    const int perRow = n <= 6 ? 3 : 4;
    std::vector<Spot> spots;
    for (int i = 0; i < n; ++i) {
        const float column = static_cast<float>(i % perRow), row = static_cast<float>(i / perRow);
        Spot s;
        // A short second row is moved right: with five pictures it starts at 420 instead of 340,
        // with seven at 360 instead of 310.
        if (perRow == 3)
            s.x = 340.f + 180.f * column + (n == 5 ? 80.f * row : 0.f);
        else
            s.x = 310.f + 140.f * column + (n == 7 ? 50.f * row : 0.f);
        s.y = 200.f + 100.f * row;
        spots.push_back(s);
    }
    return spots;
}

float HOPlayRules::memorisePictureScale(float w, float h) {
    float scale = 1;
    if (w > 100) scale = 100 / w;
    // The height is tested after the width has been fitted: 200 x 200 is first halved, then scaled
    // to 0.4, giving 80 x 80.
    if (h * scale > 80) scale *= 80 / (h * scale);
    return scale;
}

HOPlayRules::KeyAction HOPlayRules::keyAction(int keyCode, Profile profile) {
    // Tested before the profile, so pausing works in each of them.
    if (keyCode == rt::Key::Back || keyCode == rt::Key::Escape) return KeyAction::Pause;
    if (profile == Profile::CheatTargets && keyCode == rt::Key::Space) return KeyAction::FindOne;
    if (profile == Profile::CheatTargets && keyCode == rt::Key::Tab) return KeyAction::NextLevel;
    if (profile == Profile::ShortWaits && keyCode == 65) return KeyAction::SpecialOffer;
    return KeyAction::None;
}

void HOPlayRules::rememberScene(std::vector<int>& lastPlayed, int scene) {
    // A repeated scene keeps its old place, so it is dropped in order of first entry, not of
    // latest play.
    if (std::find(lastPlayed.begin(), lastPlayed.end(), scene) != lastPlayed.end()) return;
    if (lastPlayed.size() >= 5) lastPlayed.erase(lastPlayed.begin());
    lastPlayed.push_back(scene);
}

std::vector<int> HOPlayRules::scenesOutside(const std::vector<int>& exclude, int total) {
    std::vector<int> out;
    for (int s = 0; s < total; ++s)
        if (std::find(exclude.begin(), exclude.end(), s) == exclude.end()) out.push_back(s);
    return out;
}

}  // namespace game
