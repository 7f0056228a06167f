/*
 * Fills a big window with five profile rows and keeps its three buttons in step with the selected
 * row. show() picks the starting row, builds the text fields and registers them by name;
 * drawRows() and drawButtons() then derive texts, colours and button states from the saved names
 * and shown.selectedIdx. A touch goes through touchRow(), which moves the selection or, on the row
 * already selected, confirms it. update() repeats the two draws after the profile list has
 * changed.
 */
#include "game/windows/MainMenuScreen/WSelectPlayer.h"

#include "game/ButtonID.h"
#include "game/LanguageClass.h"
#include "game/PlayerProfiles.h"
#include "game/TSaveData.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cTextField.h"
#include "game/managers/WindowManager.h"
#include "game/screens/MainMenuScreen.h"
#include "game/windows/MainMenuScreen/WConfirmDeletePlayer.h"
#include "game/windows/MainMenuScreen/WCreatePlayer.h"
#include "runtime/core/Log.h"
#include "runtime/display/Container.h"
#include "runtime/input/TouchEvent.h"

#include <vector>

namespace game::windows::MainMenuScreen {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGrey = 0x222222;

// The rows' touch links, dropped when the rows are drawn again or the window goes.
std::vector<rt::Connection>& rowLinks() {
    static std::vector<rt::Connection> links;
    return links;
}

// Finds a row by its key, "name0" for 0. For -1 the key "name-1" is not registered, so the result
// is null and callers can pass "no selection" without a check.
cTextField* row(int i) {
    auto it = WSelectPlayer::objectsDictionary.find("name" + std::to_string(i));
    return it == WSelectPlayer::objectsDictionary.end() ? nullptr : dynamic_cast<cTextField*>(it->second.get());
}

cButton* button(const char* key) {
    auto it = WSelectPlayer::objectsDictionary.find(key);
    return it == WSelectPlayer::objectsDictionary.end() ? nullptr : dynamic_cast<cButton*>(it->second.get());
}

// The idx and the caption get the same ButtonID string, because one button serves as Select or
// Close and handleButton() tells the two apart by id.
void setMiddle(const std::string& label) {
    if (cButton* b = button("buttonMiddle")) {
        b->idx = label;
        b->setText(label);
    }
}

void setDeleteEnabled(bool on) {
    if (cButton* b = button("buttonLeft")) b->setEnabled(on);
}

void greet() { Screens::getInstance().get<game::MainMenuScreen>().updatePlayerText(); }

// With two profiles and row 0 selected, touching row 1 selects it, touching row 0 again chooses
// it, and touching row 3 (a "NONE" row) clears the selection to -1.
void touchRow(int i) {
    const int count = static_cast<int>(TSaveData::state().playerNames.size());
    if (i < count && i == WSelectPlayer::shown.selectedIdx) {
        WSelectPlayer::pressedSelectButton();
        return;
    }
    // The old row loses its red before the new one gets it, so one row at most is marked.
    if (cTextField* old = row(WSelectPlayer::shown.selectedIdx)) old->setColor(kWhite);
    if (i < count) {
        if (cTextField* r = row(i)) r->setColor(kRed);
        setMiddle(ButtonID::SELECT_BUTTON);
        setDeleteEnabled(true);
        WSelectPlayer::shown.selectedIdx = i;
    } else {
        setMiddle(ButtonID::CLOSE_BUTTON);
        setDeleteEnabled(false);
        WSelectPlayer::shown.selectedIdx = -1;
    }
}

// Writes the rows from the profile list, each with its touch reaction.
void drawRows() {
    // The old links must go before new ones are added. With two reactions on a row, one touch
    // would select it and then at once confirm it.
    rowLinks().clear();
    const auto& names = TSaveData::state().playerNames;
    for (int i = 0; i < WSelectPlayer::kRows; ++i) {
        cTextField* r = row(i);
        if (!r) continue;
        const bool named = static_cast<std::size_t>(i) < names.size();
        // With two names, rows 0 and 1 show them and rows 2 to 4 show the grey "NONE" text.
        r->setText(named ? names[static_cast<std::size_t>(i)] : LanguageClass::Loc("NONE"));
        r->setColor(named ? (i == WSelectPlayer::shown.selectedIdx ? kRed : kWhite) : kGrey);
        // The lambda holds the bare pointer r, so the links must not outlive the text fields;
        // kill() drops them.
        rowLinks().push_back(r->addEventListener(rt::EventType::Touch, [r, i](rt::Event& e) {
            auto* te = dynamic_cast<rt::TouchEvent*>(&e);
            if (te && te->getTouch(r, rt::TouchPhase::Began)) touchRow(i);
        }));
    }
}

void drawButtons() {
    // Create is off once the number of names reaches kMaxProfiles.
    const bool full = TSaveData::state().playerNames.size() >= static_cast<std::size_t>(TSaveData::kMaxProfiles);
    if (cButton* b = button("buttonRight")) b->setEnabled(!full);
    const bool selected = WSelectPlayer::shown.selectedIdx > -1;
    setMiddle(selected ? ButtonID::SELECT_BUTTON : ButtonID::CLOSE_BUTTON);
    setDeleteEnabled(selected);
}

}  // namespace

void WSelectPlayer::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    const TSaveData::State& u = TSaveData::state();
    // lastPlayer counts from 1 and 0 means none. A value of 3 with three names gives row 2; with
    // only two names it is out of range and nothing is selected.
    const bool current = u.lastPlayer > 0 && static_cast<std::size_t>(u.lastPlayer) <= u.playerNames.size();
    shown.selectedIdx = current ? u.lastPlayer - 1 : -1;
    g->windowManager->showBigWindow(LanguageClass::Loc("select_player"), "", ButtonID::DELETE_BUTTON,
                                    ButtonID::CREATE_BUTTON, ButtonID::CLOSE_BUTTON, false);
    // The rows need the container that the window manager sets up, so the null check comes after
    // showBigWindow().
    if (!container) return;
    // Used when the dictionary has no "widgetBG"; otherwise the rows are 60 narrower than the
    // background.
    float width = 600;
    if (auto bg = objectsDictionary.find("widgetBG"); bg != objectsDictionary.end() && bg->second)
        width = bg->second->width() - 60;
    for (int i = 0; i < kRows; ++i) {
        auto text = cTextField::create(width, 45, "", "bradyttf", 30, kWhite);
        text->setName("name" + std::to_string(i));
        text->idx = i;
        text->setPivot(width / 2, 22.5f);
        // The pivot is the row's centre, so the centres stand at y 150, 200, 250, 300 and 350.
        text->setPosition(512, 150 + 50.0f * i);
        container->addChild(text);
        // row() looks the fields up here, so they must be registered before drawRows() runs.
        objectsDictionary["name" + std::to_string(i)] = text;
    }
    drawRows();
    drawButtons();
}

void WSelectPlayer::handleButton(const std::string& id) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    if (id == ButtonID::CREATE_BUTTON) {
        g->windowManager->showWindow<WCreatePlayer>();
    } else if (id == ButtonID::DELETE_BUTTON) {
        if (shown.selectedIdx > -1) g->windowManager->showWindow<WConfirmDeletePlayer>();
    } else if (id == ButtonID::SELECT_BUTTON) {
        pressedSelectButton();
    } else {
        // Ids other than Create, Delete and Select end here and close the list without changing
        // the current profile.
        shown.selectedIdx = -1;
        g->windowManager->hideCurrentActiveWindow();
        greet();
    }
}

void WSelectPlayer::kill() { rowLinks().clear(); }

void WSelectPlayer::update() {
    if (!container) return;
    drawRows();
    drawButtons();
}

void WSelectPlayer::pressedSelectButton() {
    if (shown.selectedIdx < 0) return;
    // A failed load is only logged; the selection is still cleared and the list still closes.
    if (!PlayerProfiles::choose(shown.selectedIdx)) rt::Log::error("saves: the chosen profile could not be loaded");
    shown.selectedIdx = -1;
    if (auto* g = Global::find(); g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
    greet();
}

}  // namespace game::windows::MainMenuScreen
