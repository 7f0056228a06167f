#pragma once

#include "runtime/core/Json.h"
#include "runtime/core/Signal.h"
#include "runtime/display/Container.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Armature;
}

namespace game {

class cImage;
class cQuad;
class cTextField;

// The story events: twelve short scenes, played one after another in the order of the story
// file, each once per profile, when the player does what the next one waits for (taps a
// quest's portrait, or comes back to the level map). A story is a few pieces of text spoken
// over a dimmed screen; a tap anywhere shows the next piece. It lies just above the quest
// letters and stays over whatever screen comes next until its last piece is tapped away.
class EventManager : public rt::Container {
public:
    static constexpr std::string_view HIDDEN_OBJECT = "H";
    static constexpr std::string_view QUEST = "Q";
    static constexpr double kPopTime = 0.2;
    static constexpr double kNotifDelay = 0.5;
    static constexpr double kCharactersPerSecond = 40;
    static constexpr double kLaughTime = 1.75;

    static std::shared_ptr<EventManager> create();
    // Registers its step of the loading hand-over (the permanent files it takes).
    static void registerHandOver();
    // Reads the story file and builds the dimmer and the box, all hidden.
    void init();
    // Shows the next story when it waits for exactly this trigger and answers true; any other
    // trigger, or any once every story has played, changes nothing.
    bool checkEvent(int id, std::string_view kind);
    void showEvent(int index);
    // The tap on the dimmer: the next piece, or after the last the story closes and is saved
    // as played.
    void nextDialog();
    void animateTalk();
    void hideEvent(bool animated = true);
    void tweenNotif();
    // Advances the speakers' shared skeleton clock by the time since its last advance.
    void updateAnim();

    // Per story of the file, in order.
    std::vector<int> eventTriggerID;
    std::vector<std::string> eventType;
    // The story on the screen and its piece (-1 after the last).
    int currentEventID = 0;
    int currentTextCounter = -1;
    std::vector<std::string> currentTextAr;

    std::shared_ptr<cQuad> blackQuad;
    std::shared_ptr<rt::Container> container;
    std::shared_ptr<cImage> charBG, charName, textBox;
    std::shared_ptr<cTextField> charText, text, noteText;
    // The speaker of the story on the screen (null when none); it is its own display.
    std::shared_ptr<rt::Armature> avaArmature;

    // From showEvent until the tap after the last piece.
    bool showing() const { return m_listening; }
    rt::Json stateJson() const;

protected:
    EventManager() = default;
    void onDispose() override;

private:
    struct Story {
        std::string text, character;
    };
    void buildSpeaker(const std::string& character);
    void freeSpeaker();
    void killPending();
    std::vector<Story> m_stories;
    rt::Connection m_quadTouch, m_frames;
    bool m_listening = false;
    // Keys of the pending delayed calls, so each kind can be cancelled alone.
    char m_hideCall = 0, m_talkCall = 0, m_notifCall = 0, m_animCall = 0;
};

}  // namespace game
