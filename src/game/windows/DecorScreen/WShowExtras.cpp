/*
 * Runs the extras menu: two pages of mode buttons that share one set of six button objects, with
 * arrows to turn the page. A button's id is its caption, which handleButton turns back into a mode
 * number. It stores that mode in the shared state, and checkSavedExtras then picks the next step
 * from it: a locked notice, a question about a saved run, a further choice, or the game itself.
 * Page turns go through checkPages, which wraps the page number before the buttons are filled
 * again.
 */
#include "game/windows/DecorScreen/WShowExtras.h"

#include "game/ButtonID.h"
#include "game/ExtrasID.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/base/Game.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/managers/WindowManager.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/utilities/LoanShark.h"
#include "game/windows/DecorScreen/ExtrasRules.h"
#include "game/windows/DecorScreen/WConfirmNewGameExtras.h"
#include "game/windows/DecorScreen/WSearchMode.h"
#include "game/windows/DecorScreen/WShowDifficulties.h"
#include "game/windows/DecorScreen/WUnlockExtrasInfo.h"
#include "runtime/core/Json.h"
#include "runtime/harness/Harness.h"
#include "runtime/render/Texture.h"
#include "runtime/render/TextureAtlas.h"

namespace game::windows::DecorScreen {

namespace {

// Looks the manager up without creating a Global, so it can be null.
WindowManager* manager() {
    Global* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}

// Null when the manager or its atlas is missing, which callers take as leaving the texture alone
// or using a fallback.
rt::TexturePtr windowTexture(const std::string& name) {
    WindowManager* wm = manager();
    return wm && wm->windowAtlas ? wm->windowAtlas->getTexture(name) : nullptr;
}

rt::Json extrasState() {
    rt::Json j = rt::Json::object();
    j.set("currentPage", WShowExtras::shown.currentPage);
    rt::Json modes = rt::Json::array(), locked = rt::Json::array();
    // Empty slots give null in both lists, so modes and locked keep the same length and order as
    // the buttons.
    for (const auto& b : WShowExtras::modeBtnAr) {
        modes.push(b ? rt::Json(b->text()) : rt::Json());
        // Lock state is asked from the rules here and not read from the button's colour.
        locked.push(b ? rt::Json(ExtrasRules::isLocked(ExtrasRules::modeOfCaption(b->idx))) : rt::Json());
    }
    j.set("modes", modes);
    j.set("locked", locked);
    j.set("HOGameMode", TGlobalClass::state().HOGameMode);
    return j;
}

}  // namespace

// The static array is refilled on each call, so a reference kept from an earlier call sees the
// newer captions as well.
const std::array<std::string, 12>& WShowExtras::modeAr() {
    static std::array<std::string, 12> captions;
    for (std::size_t i = 0; i < captions.size(); ++i) captions[i] = ExtrasRules::caption(ExtrasRules::kModeOrder[i]);
    return captions;
}

rt::Json WShowExtras::stateJson() { return extrasState(); }

void WShowExtras::show(const WindowData* data) {
    WindowManager* wm = manager();
    if (!wm) return;
    shown.currentPage = data ? data->getInt("page") : 0;
    // Page 1 is the only other page, so a request for 5 or -1 opens page 0.
    if (shown.currentPage != 1) shown.currentPage = 0;
    wm->showBigWindow(LanguageClass::Loc("extras"), " ", "", "", "", true);
    if (!container) return;
    for (std::size_t p = 0; p < modeBtnAr.size(); ++p) {
        // The pooled buttons are only attached here; checkShowedExtras gives them their text, id
        // and place.
        modeBtnAr[p] = wm->buttonPool->borrowObject();
        container->addChild(modeBtnAr[p]);
    }
    auto arrowTex = windowTexture("arrow");
    auto arrow = [&](const std::string& id, float x, bool mirrored) {
        // The arrow still gets made without its picture, using the empty texture, so paging keeps
        // its two buttons.
        auto b = cButton::create(arrowTex ? arrowTex : TGlobalClass::EMPTY_TEXTURE());
        b->setName(mirrored ? "nextArrow" : "prevArrow");
        if (arrowTex) b->setPivot(arrowTex->width() / 2, arrowTex->height() / 2);
        b->setPosition(x, 300);
        // The same picture serves both arrows; a negative horizontal scale flips it about the
        // centred pivot.
        if (mirrored) b->setBaseScaleX(-1);
        b->idx = id;
        container->addChild(b);
        // The arrows are created directly and not borrowed from the pool, so they are handed to
        // the manager explicitly.
        wm->attachButton(b);
        return b;
    };
    prevArrow = arrow(ButtonID::EXTRAS_PREVARROW, 200, false);
    nextArrow = arrow(ButtonID::EXTRAS_NEXTARROW, 820, true);
    checkShowedExtras();
}

void WShowExtras::checkShowedExtras() {
    const auto blue = windowTexture("blue_button"), red = windowTexture("red_button");
    for (std::size_t p = 0; p < modeBtnAr.size(); ++p) {
        auto& b = modeBtnAr[p];
        if (!b) continue;
        // The page offsets into the mode order: with six to a page, slot 2 on page 1 is entry 8.
        // The page must be 0 or 1 here, or the index runs past the twelve modes.
        const int mode =
            ExtrasRules::kModeOrder[static_cast<std::size_t>(shown.currentPage) * ExtrasRules::kPerPage + p];
        const auto& tex = ExtrasRules::isLocked(mode) ? red : blue;
        if (tex) {
            b->setTexture(tex);
            b->setPivot(tex->width() / 2, tex->height() / 2);
        }
        b->setText(ExtrasRules::caption(mode));
        // The id must be the exact caption, because modeOfCaption is what recovers the mode on a
        // press.
        b->idx = ExtrasRules::caption(mode);
        b->setBaseScale(0.8f);
        // Two columns filled row by row: slot 3 is column 1, row 1, at x 625 and y 275.
        b->setPosition(400 + 225 * static_cast<float>(p % 2), 200 + 75 * static_cast<float>(p / 2));
        b->setVisible(true);
    }
}

void WShowExtras::checkPages() {
    // Adding 2 before the second remainder handles a step back from the first page: -1 % 2 is -1
    // in C++, and (-1 + 2) % 2 gives 1. A step forward from page 1 gives 2, which wraps to 0.
    shown.currentPage = ((shown.currentPage % 2) + 2) % 2;
    const auto blue = windowTexture("blue_button");
    for (auto& b : modeBtnAr)
        if (b) {
            b->setVisible(false);
            if (blue) b->setTexture(blue);
        }
    checkShowedExtras();
}

// Works from the stored HOGameMode and takes no argument, so whoever calls it must have set the
// mode first.
void WShowExtras::checkSavedExtras() {
    WindowManager* wm = manager();
    if (!wm) return;
    const int mode = TGlobalClass::state().HOGameMode;
    switch (ExtrasRules::route(mode)) {
        case ExtrasRules::Route::LockedNotice: wm->showWindow<WUnlockExtrasInfo>(WindowData{{"gameMode", mode}}); break;
        case ExtrasRules::Route::SavedRunQuestion: wm->showWindow<WConfirmNewGameExtras>(); break;
        case ExtrasRules::Route::StartSurvival:
            // The survival run is prepared before the launch; it needs no choice of difficulty or
            // search mode.
            ExtrasRules::startSurvival();
            HiddenObjectScreen::launch(HOPlay::extras());
            break;
        case ExtrasRules::Route::Difficulty: wm->showWindow<WShowDifficulties>(); break;
        case ExtrasRules::Route::SearchMode: wm->showWindow<WSearchMode>(); break;
    }
}

void WShowExtras::handleButton(const std::string& id) {
    WindowManager* wm = manager();
    if (!wm) return;
    if (id == ButtonID::CLOSE_BUTTON) {
        wm->hideCurrentActiveWindow();
    } else if (id == ButtonID::EXTRAS_PREVARROW || id == ButtonID::EXTRAS_NEXTARROW) {
        // May leave the page at -1 or 2 for a moment; checkPages brings it back in range before it
        // is used as an index.
        shown.currentPage += id == ButtonID::EXTRAS_NEXTARROW ? 1 : -1;
        checkPages();
    } else if (const int mode = ExtrasRules::modeOfCaption(id); mode >= 0) {
        // Stored even for a locked mode, since the route and the windows it opens read it from
        // here.
        TGlobalClass::state().HOGameMode = mode;
        checkSavedExtras();
    }
}

void WShowExtras::kill() {
    // Drops this class's shares of the buttons, so none is reached through these statics after the
    // window closes.
    modeBtnAr = {};
    prevArrow.reset();
    nextArrow.reset();
}

}  // namespace game::windows::DecorScreen
