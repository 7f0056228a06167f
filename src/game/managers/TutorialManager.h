#pragma once

#include "runtime/display/Container.h"

#include <memory>
#include <string>

namespace rt {
class Image;
class TextureAtlas;
class XmlDocument;
}  // namespace rt

namespace game {

// The dialogue tutorial's layer and its button gate. Until the tutorial itself is built it
// runs no dialogue: every button passes and every action is ignored.
class TutorialManager : public rt::Container {
public:
    static std::shared_ptr<TutorialManager> create();
    // Registers its step of the loading hand-over (the permanent files it takes).
    static void registerHandOver();

    // Set by the loading screen: the window atlas (before init) and the dialogue script.
    std::shared_ptr<rt::TextureAtlas> atlas;
    std::shared_ptr<const rt::XmlDocument> dialogueXML;

    int currentDialogueID = -1;
    int dialogueCounter = -1;
    // The dialogue's text box; shows while a dialogue text is on screen (none until init).
    std::shared_ptr<rt::Image> textBox;

    void init() {}
    // True unless the running dialogue step allows only other ids.
    bool canClickThisButton(const std::string& id) const;
    void triggerTutorial(const std::string& action) {}
    // Runs the dialogue at that step and shows it. The caller marks it shown.
    void showTutorial(int dialogueId, int step = 0, bool aboveWindows = false) {}
    bool checkTut(int dialogueId, int storyLevel, bool force = false, bool aboveWindows = false) { return false; }
    void hideTutorial(bool animate = true) {}
    // The pointer at a stage position ("left", "right", ...); none is drawn yet.
    void showArrow(float x, float y, const std::string& direction) {}
    void hideArrow() {}
    // Whether a dialogue waits for the player's tap on its continue button.
    bool waitingForPlayer() const { return false; }

protected:
    TutorialManager() = default;
};

}  // namespace game
