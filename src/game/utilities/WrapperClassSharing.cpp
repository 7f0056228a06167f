/*
 * Passes logins, share dialogs and pictures to the platform's social service, and turns its
 * answers into progress on the two social tasks. startSocial connects the service's events to
 * onSocialEvent, and the calls the game makes do nothing until servicesOn() is true. Opening a
 * level dialog sets a flag, and the answer, which comes as an event, clears it. That flag and the
 * event connection are the state kept here, and resetSocial drops both.
 */
#include "game/utilities/WrapperClass.h"

#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/base/Global.h"
#include "game/managers/QuestManager.h"
#include "game/utilities/ScreenShot.h"
#include "runtime/core/Log.h"
#include "runtime/core/Signal.h"
#include "runtime/services/Services.h"
#include "runtime/services/SocialService.h"

#include <filesystem>
#include <system_error>

namespace game {
namespace {

using rt::services::SocialEvent;

constexpr std::string_view kShareLine = "Come join the fun!";
constexpr std::string_view kCastleText = "Take a look inside my magnificent Castle!";

// Null both when the services do not exist and when sharing is not supported, so callers need one
// check. Network support is a separate question that LoginFacebook asks for itself.
rt::services::SocialService* social() {
    auto* s = rt::services::Services::find();
    return s && s->social().supported() ? &s->social() : nullptr;
}

rt::Connection& socialLink() {
    static rt::Connection link;
    return link;
}

// A share dialog of ours is open: its finished report counts the share task once.
bool& shareDialogOpen() {
    static bool open = false;
    return open;
}

void countQuest(int id) {
    // An installed hook takes the whole count. Without the return below, one event would also
    // reach the quest manager and could count twice.
    if (const auto& change = TGlobalClass::state().changeQuestCounter) {
        change(id, 1, false);
        return;
    }
    if (auto* g = Global::find(); g && g->questManager) g->questManager->changeCounter(id);
}

// The last screenshot as a file the services can send: the newest written picture of the
// gallery. Empty when none was taken or none was written.
std::filesystem::path lastPicture() {
    auto* g = Global::find();
    const ScreenShot* shot = g ? g->_screenshot.get() : nullptr;
    if (!shot || !shot->bmData || shot->lastFile.empty()) return {};
    // With an error code the file check answers false instead of throwing, so a picture deleted
    // since it was taken gives the empty path.
    std::error_code ec;
    return std::filesystem::is_regular_file(shot->lastFile, ec) ? shot->lastFile : std::filesystem::path();
}

}  // namespace

void WrapperClass::startSocial() {
    auto* s = rt::services::Services::find();
    if (!s || !s->social().supported()) return;
    if (!s->social().networkSupported()) return;
    s->social().initNetwork(socialAppId, "");
    socialLink() = s->social().onEvent([](const SocialEvent& e) { onSocialEvent(e); });
}

void WrapperClass::resetSocial() {
    socialLink().disconnect();
    // A dialog still open at the reset must not count the share task afterwards.
    shareDialogOpen() = false;
}

void WrapperClass::LoginFacebook() {
    if (!servicesOn()) return;
    auto* s = social();
    if (!s || !s->networkSupported()) return;
    // The first press only asks for the login, and the LoggedIn event counts the task. Once logged
    // in, a press counts at once and opens the page.
    if (!s->loggedIn()) {
        s->login();
        return;
    }
    countQuest(QuestID::FB_CONNECT);
    s->openPage(socialPageId);
}

void WrapperClass::onSocialEvent(const SocialEvent& e) {
    if (!servicesOn()) return;
    switch (e.type) {
        case SocialEvent::Type::LoggedIn: countQuest(QuestID::FB_CONNECT); break;
        case SocialEvent::Type::ShareFinished:
            // Only the two level dialogs set the flag, so with none open a finished picture share
            // counts nothing, and neither does a second report.
            if (shareDialogOpen()) {
                shareDialogOpen() = false;
                countQuest(QuestID::FB_SHARE);
            }
            break;
        case SocialEvent::Type::ShareCancelled:
        case SocialEvent::Type::ShareFailed: shareDialogOpen() = false; break;
        default: break;  // logged out, cancelled, failed, permissions: nothing changes
    }
}

void WrapperClass::FacebookShareDialog(std::string_view shareType) {
    if (!servicesOn()) return;
    auto* s = social();
    if (!s) return;
    if (shareType == FB_SHARE_LEVEL_COMPLETE || shareType == FB_SHARE_LEVEL_UP) {
        const bool complete = shareType == FB_SHARE_LEVEL_COMPLETE;
        // Set before the call, so that a report raised while the dialog is being opened already
        // finds it.
        shareDialogOpen() = true;
        s->shareDialog(complete ? "Level Complete!" : "Level Up!",
                       complete ? "I have completed a level in Brindlewick 2 game!"
                                : "I have just reached a new level in Brindlewick 2!",
                       std::string(kShareLine), shareLink, sharePicture);
    } else if (shareType == FB_POST_IMAGE || shareType == NATIVE_SHARE_IMAGE) {
        // Both picture kinds need a written file, so it is looked up once before they part. Any
        // other share type falls through and does nothing.
        const std::filesystem::path picture = lastPicture();
        if (picture.empty()) {
            rt::Log::info("share: no screenshot to share");
            return;
        }
        if (shareType == FB_POST_IMAGE)
            s->postPhoto(picture, std::string(kCastleText));
        else
            s->shareSheet("My Castle", std::string(kCastleText), picture);
    }
}

bool WrapperClass::GenericShareAvailable() {
    if (!servicesOn()) return false;
    auto* s = social();
    return s && s->shareSheetAvailable();
}

}  // namespace game
