/*
 * Builds the pause window of a hidden-object play and carries out its switches. show works out the
 * kind of play, asks rows for the layout, and adds labels and switches to the container that the
 * window manager has just opened. Presses arrive in handleButton by id, which flips the setting,
 * passes the change to the running screen where needed, and then redraws the switch. Leaving goes
 * through a confirmation window, while Resume closes the window and restarts the play.
 */
#include "game/windows/HiddenObjectScreen/WPauseGame.h"

#include "game/ButtonID.h"
#include "game/ConstClass.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TSaveData.h"
#include "game/base/Global.h"
#include "game/base/cButton.h"
#include "game/base/cTextField.h"
#include "game/hiddenobject/HOClass.h"
#include "game/managers/TimerManager.h"
#include "game/managers/WindowManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/utilities/WrapperClass.h"
#include "game/windows/AllScreen/SwitchRows.h"
#include "game/windows/HiddenObjectScreen/ResultWindowParts.h"
#include "game/windows/HiddenObjectScreen/WConfirmToMap.h"
#include "game/windows/HiddenObjectScreen/WConfirmToThrone.h"
#include "runtime/app/App.h"
#include "runtime/display/Image.h"

namespace game::windows::HiddenObjectScreen {

namespace {

AllScreen::SwitchFace face() { return AllScreen::SwitchRows::smallFace(); }

void setFace(const std::shared_ptr<cButton>& b, bool on) { AllScreen::SwitchRows::setFace(b, on, face()); }

void addLabel(WindowManager& wm, rt::Container& c, const std::string& text, float y, bool visible) {
    AllScreen::SwitchRows::addLabel(wm, c, text, y, visible);
}

std::shared_ptr<cButton> addSwitch(WindowManager& wm, rt::Container& c, const std::string& id, float y, bool on,
                                   bool visible) {
    return AllScreen::SwitchRows::addSwitch(*wm.blueButtonPool, c, id, y, on, visible, face());
}

// The switches are pool buttons: found again by their ids while the window is open.
std::shared_ptr<cButton> switchOf(const std::string& id) {
    // A relax switch that does not work is created with an empty id, so an empty id is never
    // looked up.
    if (!WPauseGame::container || id.empty()) return nullptr;
    for (const auto& child : WPauseGame::container->children())
        if (auto b = std::dynamic_pointer_cast<cButton>(child); b && b->idx == id) return b;
    return nullptr;
}

}  // namespace

bool WPauseGame::storyPlay() { return TGlobalClass::state().arcadeMode; }

// The first story level counts as not past, so its pause hides the relax row although relaxAllowed
// can be true there.
bool WPauseGame::storyPastFirstLevel() { return storyPlay() && TPlayerData::state().currentLevelArcade > 1; }

bool WPauseGame::relaxAllowed() {
    return storyPlay() && TGlobalClass::state().HOGameMode != ConstClass::EXPRESS_MODE && !HOClass::options().bonusMode;
}

// Computes the vertical positions only, so it can be called without an open window. On desktop a
// story play past level one gets music 150, sound 220, relax 290 and full screen 360. With the
// relax row hidden, full screen moves up to 290 and takes its place. Off desktop the steps are
// 100, giving 150, 250 and 350, or 220 and 320 when relax is hidden.
WPauseGame::Rows WPauseGame::rows(bool storyPast, bool desktop) {
    Rows r;
    r.music = storyPast || desktop ? 150 : 220;
    r.sound = r.music + (desktop ? 70 : 100);
    r.relaxShown = storyPast;
    r.relax = r.music + (desktop ? 140 : 200);
    r.fullScreenShown = desktop;
    r.fullScreen = desktop ? r.music + (r.relaxShown ? 210 : 140) : r.music + 300;
    return r;
}

// Gives null both for a missing key and for an entry that is not a button.
std::shared_ptr<cButton> WPauseGame::button(const char* key) {
    auto it = objectsDictionary.find(key);
    return it == objectsDictionary.end() ? nullptr : std::dynamic_pointer_cast<cButton>(it->second);
}

void WPauseGame::show(const WindowData*) {
    WindowManager* wm = ResultWindowParts::windows();
    if (!wm) return;
    wm->showBigWindow(LanguageClass::Loc("pause"), "", ButtonID::MAP_BUTTON, ButtonID::RESUME_BUTTON, "", false);
    if (!container) return;

    const bool desktop = TGlobalClass::state().desktopVersion;
    const Rows r = rows(storyPastFirstLevel(), desktop);
    addLabel(*wm, *container, LanguageClass::Loc("Music") + ": ", r.music, true);
    addLabel(*wm, *container, LanguageClass::Loc("Sound") + ": ", r.sound, true);
    addLabel(*wm, *container, LanguageClass::Loc("Relax Mode") + ": ", r.relax, r.relaxShown);
    addLabel(*wm, *container, LanguageClass::Loc("Full Screen") + ": ", r.fullScreen, r.fullScreenShown);

    auto* g = Global::find();
    // The face shows sound being on, so the mute flag is inverted; without a Global the switch
    // reads as on.
    auto music = addSwitch(*wm, *container, ButtonID::MUSIC_BUTTON, r.music, !(g && g->MuteMusic()), true);
    auto sound = addSwitch(*wm, *container, ButtonID::SOUND_BUTTON, r.sound, !(g && g->MuteSound()), true);
    // Working and being shown are separate conditions. An express play past the first story level
    // shows the row, but with an empty id and the off face, and handleButton ignores empty ids.
    const bool relaxWorks = relaxAllowed();
    auto relax = addSwitch(*wm, *container, relaxWorks ? ButtonID::RELAX_BUTTON : std::string(), r.relax,
                           relaxWorks && TPlayerData::state().relaxMode, r.relaxShown);
    fullscreenButton = addSwitch(*wm, *container, ButtonID::FULLSCREEN_BUTTON, r.fullScreen,
                                 TSaveData::state().fullScreen, r.fullScreenShown);
    objectsDictionary["musicButton"] = music;
    objectsDictionary["soundButton"] = sound;
    objectsDictionary["relaxButton"] = relax;

    // This follows relaxWorks and not the row's visibility, so the text also appears in plays
    // whose relax row is hidden.
    if (!relaxWorks) {
        auto info = wm->textPool->borrowObject();
        container->addChild(info);
        info->setBoxSize(450, 150);
        info->setFontName("amble");
        info->setFontSize(20);
        info->setPivot(225, 75);
        info->setPosition(512, 410);
        info->setTouchable(false);
        info->setText(LanguageClass::Loc("relax_info"));
    }

    // The window was opened with the map button on the left. Id and caption are changed together,
    // because handleButton picks the confirmation by the id alone.
    if (auto left = button("buttonLeft")) {
        const std::string& id = storyPlay() ? ButtonID::MAP_BUTTON : ButtonID::DECOR_BUTTON;
        left->idx = id;
        left->setText(id);
    }
}

void WPauseGame::handleButton(const std::string& id) {
    WindowManager* wm = ResultWindowParts::windows();
    auto* g = Global::find();
    if (!wm || !g || id.empty()) return;
    game::HiddenObjectScreen* screen = ResultWindowParts::hoScreen();
    if (id == ButtonID::RESUME_BUTTON) {
        wm->hideCurrentActiveWindow();
        if (screen) screen->resumeGame();
    } else if (id == ButtonID::MAP_BUTTON) {
        wm->showWindow<WConfirmToMap>();
    } else if (id == ButtonID::DECOR_BUTTON) {
        wm->showWindow<WConfirmToThrone>();
    } else if (id == ButtonID::MUSIC_BUTTON) {
        // The flip returns the new state, which the screen has to apply before the face is redrawn
        // from the same value.
        const bool on = AllScreen::SwitchRows::flipMusic();
        if (screen) screen->updateSoundAndMusic();
        setFace(switchOf(id), on);
    } else if (id == ButtonID::SOUND_BUTTON) {
        const bool on = AllScreen::SwitchRows::flipSound();
        if (screen) screen->updateSoundAndMusic();
        setFace(switchOf(id), on);
    } else if (id == ButtonID::RELAX_BUTTON) {
        // Checked again at the press, so the profile changes only in a play where relax mode may
        // be used.
        if (!relaxAllowed()) return;
        auto& p = TPlayerData::state();
        p.relaxMode = !p.relaxMode;
        TPlayerData::saveVariable(&TPlayerData::State::relaxMode);
        setFace(switchOf(id), p.relaxMode);
        // The timer manager is told only after the profile holds the new mode.
        if (screen && screen->timerManager) screen->timerManager->switchRelaxModeEffect();
        if (p.relaxMode) WrapperClass::LogEvent("turn relax mode on");
    } else if (id == ButtonID::FULLSCREEN_BUTTON) {
        setFace(fullscreenButton, AllScreen::SwitchRows::flipFullScreen());
    }
}

// The full screen switch is the one kept by reference rather than found by id, so it has to be
// released when the window closes.
void WPauseGame::kill() { fullscreenButton.reset(); }

}  // namespace game::windows::HiddenObjectScreen
