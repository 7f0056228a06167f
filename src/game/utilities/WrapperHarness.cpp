/*
 * Lets harness scripts drive the services facade and the screenshot camera, and read the facade's
 * state back. Commands with arguments check them first and throw HarnessError before the game is
 * touched. Each command then makes its call and runs one frame.
 */
#include "game/utilities/WrapperHarness.h"

#include "game/base/Global.h"
#include "game/managers/WindowData.h"
#include "game/utilities/ScreenShot.h"
#include "game/utilities/WrapperClass.h"
#include "runtime/harness/Harness.h"

#include <charconv>
#include <string>

namespace game {
namespace {

using rt::harness::Command;
using rt::harness::Harness;
using rt::harness::HarnessError;

// The whole text must be one decimal int. Parsing stops at the first foreign character, so "12x"
// gives 12 but ends early and is refused; empty text and values too large for an int are refused
// through the error code.
int number(const Command& c, const std::string& text) {
    int n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size()) throw HarnessError(c.name + ": not a number: " + text);
    return n;
}

// Only a minimum is checked; further arguments are ignored.
void needArgs(const Command& c, std::size_t n, const char* usage) {
    if (c.args.size() < n) throw HarnessError(c.name + ": " + usage);
}

rt::Json state() {
    rt::Json j = rt::Json::object();
    j.set("Publisher", WrapperClass::Publisher);
    j.set("servicesOn", WrapperClass::servicesOn());
    j.set("testingMode", WrapperClass::testingMode);
    j.set("rewardVideoStartLevel", WrapperClass::rewardVideoStartLevel);
    j.set("currentSuccessReward", WrapperClass::currentSuccessReward);
    j.set("currentHelperReward", WrapperClass::currentHelperReward);
    j.set("currentNeutralReward", WrapperClass::currentNeutralReward);
    j.set("rewardSuccessReady", WrapperClass::rewardSuccessReady);
    j.set("rewardHelperReady", WrapperClass::rewardHelperReady);
    j.set("rewardNeutralReady", WrapperClass::rewardNeutralReady);
    j.set("rewardSuccessGranted", WrapperClass::rewardSuccessGranted);
    j.set("rewardHelperGranted", WrapperClass::rewardHelperGranted);
    j.set("rewardNeutralGranted", WrapperClass::rewardNeutralGranted);
    // Asked of the social service each time the section is read, and false while the services are
    // off.
    j.set("GenericShareAvailable", WrapperClass::GenericShareAvailable());
    return j;
}

}  // namespace

void installWrapperHarness(Harness& harness) {
    harness.setStateSection("WrapperClass", state);
    harness.registerCommand("load-ad", [](Harness& h, const Command& c) {
        needArgs(c, 1, "KIND");
        WrapperClass::LoadAd(c.args[0]);
        h.runFrames(1);
    });
    harness.registerCommand("show-ad", [](Harness& h, const Command& c) {
        needArgs(c, 1, "KIND [HINT]");
        if (c.args.size() > 1) {
            // The data ends with this block, before the frame runs, so ShowAd has to read the hint
            // type during the call. "show-ad HELPER_HOG_HINT 2" passes type 2, the binoculars.
            const WindowData data{{"type", number(c, c.args[1])}};
            WrapperClass::ShowAd(c.args[0], &data);
        } else {
            WrapperClass::ShowAd(c.args[0]);
        }
        h.runFrames(1);
    });
    harness.registerCommand("social-login", [](Harness& h, const Command&) {
        WrapperClass::LoginFacebook();
        h.runFrames(1);
    });
    harness.registerCommand("share-dialog", [](Harness& h, const Command& c) {
        needArgs(c, 1, "TYPE");
        WrapperClass::FacebookShareDialog(c.args[0]);
        h.runFrames(1);
    });
    harness.registerCommand("take-screenshot", [](Harness& h, const Command& c) {
        needArgs(c, 1, "N");
        const int n = number(c, c.args[0]);
        auto* g = Global::find();
        if (!g || !g->_screenshot) throw HarnessError("take-screenshot: the game has not started");
        // Thrown before the frame runs, so a script learns at this command that there is no new
        // picture to share.
        if (!g->_screenshot->takeScreenShot(n)) throw HarnessError("take-screenshot: the picture was not written");
        h.runFrames(1);
    });
}

}  // namespace game
