/*
 * Asks for a player name and creates the profile. show() opens a small window and lays a text
 * input over it; edits switch the OK button, and OK or Enter leads to done(), which checks the
 * name, creates the profile and refreshes the player list and the main menu. The input lives apart
 * from the window's own objects, so it is hidden, shown and removed separately, and kill() must
 * release it.
 */
#include "game/windows/MainMenuScreen/WCreatePlayer.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/PlayerProfiles.h"
#include "game/TSaveData.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/managers/WindowManager.h"
#include "game/screens/MainMenuScreen.h"
#include "game/windows/AllScreen/WShowInfo.h"
#include "game/windows/MainMenuScreen/WSameNameWarning.h"
#include "game/windows/MainMenuScreen/WSelectPlayer.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/input/InputEvent.h"
#include "runtime/text/TextInput.h"
#include "runtime/text/TextInputOverlay.h"
#include "runtime/tween/TweenEngine.h"

#include <vector>

namespace game::windows::MainMenuScreen {

namespace {

// The key of the pending focus call, so kill can cancel it.
int focusKey;

// Holds the connections of the current input's handlers; show() and kill() both empty it.
std::vector<rt::Connection>& inputLinks() {
    static std::vector<rt::Connection> links;
    return links;
}

// Null when the window has no such entry or the entry is not a button, so callers test the result.
cButton* okButton() {
    auto it = WCreatePlayer::objectsDictionary.find("buttonRight");
    return it == WCreatePlayer::objectsDictionary.end() ? nullptr : dynamic_cast<cButton*>(it->second.get());
}

// Cuts blanks at both ends and keeps inner ones: in "  Ann Lee " first is 2 and last is 8, so 7
// characters remain.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

bool okEnabled() {
    cButton* ok = okButton();
    return ok && ok->enabled();
}

// After every edit: a name of blanks only is emptied; OK follows whether text is left.
void edited() {
    auto& in = WCreatePlayer::input;
    if (!in) return;
    // The second test leaves an already empty field alone. Blanks around a real name stay during
    // typing, since done() trims them.
    if (trimmed(in->text()).empty() && !in->text().empty()) in->setText("");
    if (cButton* ok = okButton()) ok->setEnabled(!in->text().empty());
}

// Shows and focuses the input after the delay. The address of focusKey identifies the call, and an
// earlier pending one is cancelled first, so at most one waits.
void focusLater(double delay) {
    auto* engine = rt::TweenEngine::find();
    if (!engine) return;
    engine->killDelayedCallsTo(&focusKey);
    engine->delayedCall(
        delay,
        [] {
            auto* g = Global::find();
            // The window may have begun to close during the delay, and the input must not reappear
            // over it.
            if (g && g->windowManager && g->windowManager->hidingWindow()) return;
            if (auto& in = WCreatePlayer::input) {
                in->setVisible(true);
                in->assignFocus();
            }
        },
        &focusKey);
}

void showInfo(const std::string& info) {
    if (auto* g = Global::find(); g && g->windowManager)
        g->windowManager->showWindow<AllScreen::WShowInfo>(
            WindowData{{"title", LanguageClass::Loc("Create Player")}, {"info", info}});
}

}  // namespace

void WCreatePlayer::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    g->windowManager->showSmallWindow(LanguageClass::Loc("Create Player"), LanguageClass::Loc("Enter Your Name"),
                                      ButtonID::CANCEL_BUTTON, ButtonID::OK_BUTTON, false);
    if (auto it = objectsDictionary.find("widgetNotifInfo"); it != objectsDictionary.end() && it->second)
        it->second->setY(it->second->y() - 40);
    // The name starts empty, so OK is off until edited() finds text.
    if (cButton* ok = okButton()) ok->setEnabled(false);

    inputLinks().clear();
    input = rt::TextInput::create(362, 260, 300, 40);
    input->setName("inputName");
    input->setBorderColor(0x000000);
    input->setFontName("bradyttf");
    input->setFontSize(30);
    input->setColor(0x24FCFF);
    input->setHAlign(rt::HAlign::Center);
    input->setEmbedFonts(true);
    input->setSoftKeyboard(true);
    input->setRestrict("a-zA-Z0-9 ");
    input->setMaxChars(static_cast<int>(PlayerProfiles::kMaxNameLength));
    // The change event and the key release both follow the text: a script's typing sends
    // text only, a player's keyboard also its keys.
    inputLinks().push_back(input->onChange([] { edited(); }));
    inputLinks().push_back(input->onKeyUp([](int) { edited(); }));
    inputLinks().push_back(input->onKeyDown([](int key) {
        // Enter obeys the OK button's state, so it cannot submit what a click could not.
        if (key != rt::Key::Enter || !okEnabled()) return;
        if (input) input->blur();
        done();
    }));
    if (auto* overlay = rt::TextInputOverlay::find()) overlay->add(input);
    focusLater(kFocusDelay);
}

void WCreatePlayer::handleButton(const std::string& id) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    if (id == ButtonID::OK_BUTTON) {
        done();
        return;
    }
    // The input is not left to the window's closing and is hidden first.
    if (input) input->setVisible(false);
    g->windowManager->hideCurrentActiveWindow();
}

// Each failed check returns with the window still open, so the player can correct the name. Where
// the input is hidden for a message, restoreInput() brings it back.
void WCreatePlayer::done() {
    auto* g = Global::find();
    if (!g || !g->windowManager || !input) return;
    // The trimmed text is written back, so the field shows exactly the name that is checked and
    // stored.
    const std::string name = trimmed(input->text());
    input->setText(name);
    if (name.empty()) return;
    // Checked again here: pasted text does not pass the input's own filter.
    if (PlayerProfiles::checkName(name) != name) {
        input->setVisible(false);
        showInfo(LanguageClass::Loc("bad_name_info"));
        return;
    }
    const auto& names = TSaveData::state().playerNames;
    if (std::find(names.begin(), names.end(), name) != names.end()) {
        g->windowManager->showWindow<WSameNameWarning>();
        return;
    }
    // Only Created goes on to the code below the switch; the other results show a message and
    // return.
    switch (PlayerProfiles::create(name)) {
        case PlayerProfiles::CreateResult::Created: break;
        case PlayerProfiles::CreateResult::SameName: g->windowManager->showWindow<WSameNameWarning>(); return;
        case PlayerProfiles::CreateResult::BadName:
            input->setVisible(false);
            showInfo(LanguageClass::Loc("bad_name_info"));
            return;
        case PlayerProfiles::CreateResult::Full:
        case PlayerProfiles::CreateResult::WriteFailed:
            input->setVisible(false);
            showInfo(LanguageClass::Loc("create_failed_info"));
            return;
    }
    // lastPlayer counts from 1 and the list from 0, so the third player gets index 2.
    WSelectPlayer::shown.selectedIdx = TSaveData::state().lastPlayer - 1;
    WSelectPlayer::update();
    input->setVisible(false);
    g->windowManager->hideCurrentActiveWindow();
    Screens::getInstance().get<game::MainMenuScreen>().updatePlayerText();
}

// The pending focus call is cancelled and the handlers are dropped before the input goes. The
// reset pointer then makes done() and restoreInput() return at once.
void WCreatePlayer::kill() {
    if (auto* engine = rt::TweenEngine::find()) engine->killDelayedCallsTo(&focusKey);
    inputLinks().clear();
    if (input) input->removeFromOverlay();
    input.reset();
}

// Showing is left to the delayed call, which makes the input visible and focuses it together.
void WCreatePlayer::restoreInput(double delay) {
    if (!input) return;
    focusLater(delay);
}

}  // namespace game::windows::MainMenuScreen
