/*
 * Registers a callback that turns the main menu's state into one JSON object for the harness. The
 * callback captures nothing and asks Screens for the menu at each dump, so the values are those of
 * that moment. Pieces of a visit come through accessors that give null, false or zero outside one,
 * and the window values come from static members.
 */
#include "game/screens/MainMenuHarness.h"

#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/base/cTextField.h"
#include "game/screens/MainMenuScreen.h"
#include "game/windows/MainMenuScreen/WCreatePlayer.h"
#include "game/windows/MainMenuScreen/WSelectPlayer.h"
#include "runtime/display/FragmentFilter.h"
#include "runtime/harness/Harness.h"
#include "runtime/text/TextInput.h"

namespace game {

void installMainMenuHarness(rt::harness::Harness& harness) {
    harness.setStateSection("mainMenu", [] {
        rt::Json o = rt::Json::object();
        MainMenuScreen& menu = Screens::getInstance().get<MainMenuScreen>();
        cTextField* text = menu.playerText();
        o.set("greeting", rt::Json(text ? text->text() : std::string()));
        o.set("intro", rt::Json(menu.introRunning()));
        o.set("clipWidth", rt::Json(static_cast<double>(menu.titleClipWidth())));
        o.set("shieldY", rt::Json(menu.shield() ? static_cast<double>(menu.shield()->y()) : 0.0));
        const auto& veil = menu.blackQuad();
        // A hidden veil counts as 0 here, since showSettled hides it without lowering its alpha.
        o.set("veilAlpha", rt::Json(veil && veil->visible() ? static_cast<double>(veil->alpha()) : 0.0));
        o.set("animCounter", rt::Json(static_cast<double>(menu.animCounter)));
        o.set("credits", rt::Json(menu.creditsShown()));
        // The ribbon's wave: whether it carries its displacement, the scroll and the map's y.
        const rt::FragmentFilter* wave = menu.ribbonWave();
        o.set("wave", rt::Json(wave != nullptr));
        o.set("waveOffset", rt::Json(menu.waveOffset()));
        // The filter's own y is the offset less one frame height: offset 30 on a frame 100 high
        // gives -70.
        o.set("waveMapY", rt::Json(wave ? static_cast<double>(wave->mapY()) : 0.0));
        // The greeting's shade, alpha per corner: top left, top right, bottom right, bottom left.
        rt::Json corners = rt::Json::array();
        // Outside a visit there is no shade and the array stays empty.
        if (const auto& shade = menu.welcomeQuad())
            for (float a : shade->cornerAlphas()) corners.push(rt::Json(static_cast<double>(a)));
        o.set("shadeCorners", std::move(corners));
        Global* g = Global::find();
        o.set("musicMuted", rt::Json(g && g->MuteMusic()));
        o.set("soundMuted", rt::Json(g && g->MuteSound()));
        o.set("selectedIdx", rt::Json(static_cast<double>(windows::MainMenuScreen::WSelectPlayer::shown.selectedIdx)));
        const auto& input = windows::MainMenuScreen::WCreatePlayer::input;
        o.set("nameInput", rt::Json(input ? input->text() : std::string()));
        return o;
    });
}

}  // namespace game
