#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The rules of a hidden-object play around the scene engine, without display: the story
// pack's alternation, the hint buttons' layout, when the level timer runs, what a time-up
// does for each kind of play, the memorise layout and the keys of each kind of profile.
class HOPlayRules {
public:
    // "A" unless the last pack was "A"; story and quest plays share this alternation.
    static std::string nextStoryPack(std::string_view lastPack);

    // The visible hint buttons (magnifier, binoculars, magnet) and their x positions: one from
    // the start, two from level 10, three from level 20 (or whatever the level for `all`),
    // shifted so that the visible ones stand centred.
    struct HintLayout {
        int count = 1;
        std::array<float, 3> x{};
    };
    static HintLayout hintLayout(int playerLevel, bool all);

    // What holds the level timer in one frame of the running level.
    struct FrameGate {
        bool windowOpen = false;
        bool tutorialText = false;
        bool timesUp = false;
        bool allFound = false;
        bool showingHint = false;
        bool expressFlight = false;  // an express play's find flies to its slot
    };
    static bool timerAdvances(const FrameGate& g);

    // What a time-up does, by kind of play.
    enum class Kind { Story, Extras, Other, Quest };
    struct TimeUp {
        bool expressDrop = false;  // the first slot gives up its item and leaves as missed
        bool rescueOffer = false;  // the rescue advertisement is asked for; nothing else now
        bool stopSlots = false;    // no slot is refilled; the level ends when the slots are done
        bool fail = false;         // the level ends at once, failed
    };
    static TimeUp timeUp(Kind kind, bool express, bool desktop, bool rescued, bool relax, bool cannotFail);

    // Where the memorise window lays its list: n texts (word search) or n pictures.
    struct Spot {
        float x = 0, y = 0;
    };
    static std::vector<Spot> memoriseTexts(int n);
    static std::vector<Spot> memorisePictures(int n);
    // The uniform scale that fits a picture of w x h into 100 x 80 (1 when it fits).
    static float memorisePictureScale(float w, float h);
    // Seconds of the memorise countdown for a list of `items`; the shown whole seconds.
    static double memoriseSeconds(int items) { return 3.0 * items; }
    static int memoriseShownSeconds(double left) { return static_cast<int>(left) + 1; }

    // The keys of the screen; the developer ones act only for their own debug profile.
    enum class KeyAction { None, Pause, FindOne, NextLevel, SpecialOffer };
    enum class Profile { Normal, ShortWaits, CheatTargets };
    static KeyAction keyAction(int keyCode, Profile profile);

    // The scenes remembered as recently played: a new scene is appended and the oldest
    // dropped when five are listed; a listed one leaves the list as it is.
    static void rememberScene(std::vector<int>& lastPlayed, int scene);
    // The scene ids 0..total-1 that `exclude` does not list.
    static std::vector<int> scenesOutside(const std::vector<int>& exclude, int total);
};

}  // namespace game
