/*
 * Tells the player where a screenshot was saved and, where sharing is possible, offers a second
 * button for it. The window manager builds a small window with OK alone; the share button is then
 * borrowed from the button pool, registered in the same dictionary and the row is laid out again.
 * Presses arrive by button id, and sharing leaves the window open.
 */
#include "game/windows/DecorScreen/WScreenshotSaved.h"

#include "game/ButtonID.h"
#include "game/DebugProfiles.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/cButton.h"
#include "game/managers/WindowManager.h"
#include "game/utilities/LoanShark.h"
#include "game/utilities/ScreenShot.h"
#include "game/utilities/WrapperClass.h"
#include "runtime/core/Json.h"
#include "runtime/display/Container.h"
#include "runtime/text/TextField.h"

#include <algorithm>

namespace game::windows::DecorScreen {

namespace {

// Null for a missing key as well as for a widget that is not a button.
cButton* button(const char* key) {
    auto it = WScreenshotSaved::objectsDictionary.find(key);
    return it == WScreenshotSaved::objectsDictionary.end() ? nullptr : dynamic_cast<cButton*>(it->second.get());
}

}  // namespace

std::string WScreenshotSaved::galleryPath() {
    auto* g = Global::find();
    std::string path = g && g->_screenshot ? g->_screenshot->galleryFolder.string() : std::string();
    // Shows the folder with forward slashes on every platform: C:\Pics\Game becomes C:/Pics/Game.
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool WScreenshotSaved::shareShown() {
    // This debug profile sees the button even on the desktop, so its layout can be looked at
    // there.
    if (DebugProfiles::kind(TPlayerData::state().playerName) == DebugProfiles::Kind::ShortWaits) return true;
    return !TGlobalClass::state().desktopVersion && WrapperClass::GenericShareAvailable();
}

void WScreenshotSaved::show(const WindowData*) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    WindowManager& wm = *g->windowManager;
    wm.showSmallWindow(LanguageClass::Loc("Screenshot Saved"),
                       LanguageClass::Loc("Screenshot saved to") + " " + galleryPath(), ButtonID::OK_BUTTON, "", false);
    auto* ok = button("buttonLeft");
    if (!ok || !container) return;
    std::shared_ptr<cButton> share;
    if (shareShown() && wm.buttonPool) {
        share = wm.buttonPool->borrowObject();
        container->addChild(share);
        share->idx = ButtonID::SHARE_BUTTON;
        share->setText(ButtonID::SHARE_BUTTON);
        share->mBackground->readjustSize();
        // Follows readjustSize, because the pivot is half of the background's final size.
        share->setPivot(share->mBackground->width() / 2, share->mBackground->height() / 2);
        auto bg = objectsDictionary.find("widgetBG");
        // Without a background the fallback cancels the 200 added below, which puts the share
        // button level with OK.
        const float bgY = bg != objectsDictionary.end() && bg->second ? bg->second->y() : ok->y() - 200;
        share->setY(bgY + 200);
        // Registering it lets button() and stateJson find it by key.
        objectsDictionary["shareButton"] = share;
    }
    const int c = share ? 2 : 1;
    // Alone, OK stays at 512. With two buttons and an OK 200 wide the offset is 100 + 15, giving
    // 397 and 627.
    const float offset = static_cast<float>(c - 1) * (ok->width() / 2) + (c != 1 ? 15.0f : 0.0f);
    ok->setX(512 - offset);
    if (share) share->setX(512 + offset);
}

void WScreenshotSaved::handleButton(const std::string& id) {
    if (id == ButtonID::SHARE_BUTTON) {
        // Offered to the debug profile too; it does nothing where no share sheet exists.
        if (WrapperClass::GenericShareAvailable()) WrapperClass::FacebookShareDialog(WrapperClass::NATIVE_SHARE_IMAGE);
        return;
    }
    // Any id other than share closes the window.
    if (auto* g = Global::find(); g && g->windowManager) g->windowManager->hideCurrentActiveWindow();
}

rt::Json WScreenshotSaved::stateJson() {
    rt::Json j = rt::Json::object();
    auto info = objectsDictionary.find("widgetNotifInfo");
    auto* t = info != objectsDictionary.end() ? dynamic_cast<rt::TextField*>(info->second.get()) : nullptr;
    // Null, not an empty string, when the text widget is missing.
    j.set("info", t ? rt::Json(t->text()) : rt::Json());
    rt::Json buttons = rt::Json::array();
    for (const char* key : {"buttonLeft", "shareButton"})
        if (auto* b = button(key); b && b->visible()) {
            rt::Json e = rt::Json::object();
            e.set("id", b->idx);
            e.set("x", b->x());
            buttons.push(e);
        }
    j.set("buttons", buttons);
    return j;
}

}  // namespace game::windows::DecorScreen
