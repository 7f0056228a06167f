#pragma once

#include "runtime/core/Signal.h"
#include "runtime/display/Container.h"
#include "runtime/display/Point.h"

#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Armature;
class DisplayObject;
class TextureAtlas;
class XmlDocument;
}  // namespace rt

namespace game {

class cButton;
class cImage;
class cQuad;
class cTextField;

// The dialogue tutorial: twenty scripted dialogues read from the dialogue file, the gate that
// decides which buttons may fire while one runs, the actions the screens report to move it
// on, and its layer (touch blocker, speech box with the speaker, pointer arrow).
class TutorialManager : public rt::Container {
public:
    static constexpr int MID_BTN = 0, LEFT_BTN = 1, RIGHT_BTN = 2;
    static constexpr float ROTATION_LEFT = 0;
    static constexpr float ROTATION_RIGHT = std::numbers::pi_v<float>;
    static constexpr float ROTATION_UP = std::numbers::pi_v<float> / 2;
    static constexpr float ROTATION_DOWN = -std::numbers::pi_v<float> / 2;

    static std::shared_ptr<TutorialManager> create();
    // Registers its step of the loading hand-over (the permanent files it takes).
    static void registerHandOver();
    ~TutorialManager() override;

    // Set by the loading screen: the window atlas (before init) and the dialogue script.
    std::shared_ptr<rt::TextureAtlas> atlas;
    std::shared_ptr<const rt::XmlDocument> dialogueXML;

    // --- running state ---
    int currentDialogueID = -1;
    int dialogueCounter = -1;
    // The next step reached by advancing shows above the windows (kept across dialogues).
    bool nextDialogueIsAboveWindow = false;

    // No dialogue starts while set (the harness's runs that test other things).
    bool switchedOff = false;

    // One step of a dialogue as the file writes it.
    struct Step {
        std::string speaker, text, arrow, button;
        bool blockNext = false;
    };
    // Null when the file has no such dialogue or step.
    std::optional<Step> stepOf(int dialogue, int step) const;
    int stepCount(int dialogue) const;

    // --- the script ---
    // Starts the dialogue once per profile at that story level (force: again); true when it did.
    bool checkTut(int dialogueId, int storyLevel, bool force = false, bool aboveWindows = false);
    // Runs the dialogue at that step and shows it. The caller marks it shown.
    void showTutorial(int dialogueId, int step = 0, bool aboveWindows = false);
    // The next step (a pending above-windows request wins), or the end of the dialogue.
    void nextTutorial(bool aboveWindows = false);
    // A player action reported by a screen, window or game.
    void triggerTutorial(const std::string& action);
    // True unless the running step admits only other ids.
    bool canClickThisButton(const std::string& id) const;
    // The box's three buttons ("0" main, "1" left, "2" right).
    void onBoxButton(const std::string& id);
    // A screen change: the box hides at once and no dialogue runs; the screen's hooks go.
    void screenChanged();

    // --- the layer ---
    // Builds the layer once (touch blocker, box, arrow, Willy's skeleton).
    void init();
    bool initialised() const { return container != nullptr; }
    void hideTutorial(bool animate = true);
    // The stage point of a named arrow target; null when the target is missing (the arrow
    // then hides). Some keys turn the arrow or move the box.
    std::optional<rt::Point> processArrowPosition(const std::string& key);
    void showArrow(float x, float y, std::string_view direction = "left");
    void hideArrow();
    void tweenArrow(float rotation);
    // The honey lesson's drag demonstration, over and over.
    void moveArrow();
    // Advances the shared skeleton clock to now (every frame, from the box image).
    void updateAnim();

    // Whether the shown step waits for its main button.
    bool waitingForPlayer() const;
    // Whether a step is on the screen.
    bool boxShowing() const;

    // The parts (null before init).
    std::shared_ptr<cQuad> touchBlocker;
    std::shared_ptr<rt::Container> container;
    std::shared_ptr<cImage> charNameBG, charName, textBox, arrow;
    std::shared_ptr<cTextField> charNameText, text;
    std::shared_ptr<cButton> button, buttonLeft, buttonRight;
    std::shared_ptr<rt::Armature> tildaArmature, tempArmature;
    std::shared_ptr<rt::DisplayObject> avaDisp;
    // The speaker whose name the plate shows ("prev" keeps it).
    std::string speakerName;

    // What the current screen lends the script (installed at its start, dropped at its end),
    // so that the tutorial needs no screen or window class.
    struct Hooks {
        // The screen's level timer starts counting.
        std::function<void()> startLevelTimer;
        // The hidden-object customers slide in.
        std::function<void()> tweenInCustomers;
        // The throne room's item panel closes, or scrolls to a page over some seconds.
        std::function<void()> closeItemPanel;
        std::function<void(int page, double seconds)> scrollItemPanel;
        // Whether a tap on the decor shop's backdrop is kept from closing the shop.
        std::function<void(bool disabled)> setShopTouchQuadDisable;
        // The throne room redraws its counters.
        std::function<void()> updateCounters;
        // A target only the screen knows ("\"barrel\" item", "Make a match", "Floor blueprint"
        // ...), as a stage point; null when it has none now.
        std::function<std::optional<rt::Point>(std::string_view key)> arrowTarget;
    };
    Hooks hooks;

protected:
    TutorialManager() = default;
    void onDispose() override;

private:
    struct Row;
    // Places the layer and draws the step; false when the step cannot be read.
    bool showStep(const Step& step, bool aboveWindows);
    void placeLayer(bool aboveWindows);
    void hideNow();
    void createNewArmature(const std::string& speaker);
    void disposeNewArmature();
    void talk(rt::Armature& who, const std::string& animation, double seconds);
    void popIn();
    // The box moves 0.01 s later, onto whatever step then shows.
    void moveBoxLater(std::function<void(rt::Container&)> move, double seconds = 0.01);
    void later(double seconds, std::function<void(TutorialManager&)> fn);
    void runRows(int dialogue, int step, const std::string& action);
    void endDialogue();
    void payReward();
    std::shared_ptr<cButton> makeButton(const std::string& textureName, const std::string& caption, int id, float x);

    std::weak_ptr<TutorialManager> weakSelf() { return std::static_pointer_cast<TutorialManager>(shared_from_this()); }
    // Keys of the delayed calls that a new step cancels.
    int m_hideKey = 0;
    int m_laterKey = 0;
    // The arrow's bob, which restarts itself while the arrow's tweens run.
    std::shared_ptr<std::function<void()>> m_arrowBob;
    std::vector<rt::Connection> m_links;
    double m_clockTime = -1;
};

}  // namespace game
