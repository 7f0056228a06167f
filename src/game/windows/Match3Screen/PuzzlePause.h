#pragma once

#include "game/managers/WindowStatics.h"
#include "game/windows/AllScreen/SwitchRows.h"

#include <memory>
#include <string>

namespace game {
class PlayScreen;
class cButton;
}  // namespace game

namespace game::windows::Match3Screen {

// The body of the three puzzle pause windows (match-3, honey, fireworks): PAUSED over Throne
// Room and Resume, and the music, sound and (desktop) full-screen switches. It keeps no state
// between openings: the switches are read at every show. Throne Room asks WConfirmToDecor.
class PuzzlePause {
public:
    // One member of the family: its text style and its screen.
    struct Member {
        bool localisedTexts = true;
        PlayScreen* screen = nullptr;
        std::shared_ptr<rt::Container>* container = nullptr;
        ObjectsDictionary* objectsDictionary = nullptr;
        std::shared_ptr<cButton>* fullscreenButton = nullptr;
    };
    // Where the rows stand: desktop 160, 260 and 360; elsewhere no full-screen row and the
    // other two 60 lower.
    struct Rows {
        float music = 0, sound = 0, fullScreen = 0;
        bool fullScreenShown = false;
    };
    static Rows rows(bool desktop);
    // "ON" on blue, "OFF" on red; the texts localised or fixed.
    static AllScreen::SwitchFace face(bool localisedTexts);
    // "Music: ", "Sound: ", "Full Screen: ".
    static std::string label(const char* key, bool localisedTexts);

    static void show(const Member& m);
    static void handleButton(const Member& m, const std::string& id);
};

// A member W names its qualifiedName, kLocalisedTexts and screen().
template <typename W>
class PuzzlePauseWindow : public WindowStatics<W> {
public:
    static inline std::shared_ptr<cButton> fullscreenButton;

    static void show(const WindowData*) { PuzzlePause::show(member()); }
    static void handleButton(const std::string& id) { PuzzlePause::handleButton(member(), id); }
    static void reset() { fullscreenButton.reset(); }

private:
    static PuzzlePause::Member member() {
        return {W::kLocalisedTexts, W::screen(), &W::container, &W::objectsDictionary, &fullscreenButton};
    }
};

}  // namespace game::windows::Match3Screen
