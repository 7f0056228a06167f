/*
 * Turns stored slot starts into seconds left and runs the fetch that gives the server clock its
 * value. checkConnection sets the status and starts the request; the answer comes back through
 * failed, dateArrived or serverTimeArrived. The last of these stores the time and starts a timer
 * that moves it on by 1000 ms a second. The slot functions read that clock or the local one from
 * TGlobalClass, so a server slot can't be started before a usable time has arrived.
 */
#include "game/managers/CooldownManager.h"

#include "runtime/core/Log.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/base/TSettings.h"
#include "game/managers/BarScreen.h"
#include "game/managers/PromptWindows.h"
#include "game/managers/WindowManager.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/HttpDate.h"
#include "runtime/tween/IntervalTimer.h"
#include "runtime/tween/TimerClock.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

// One holder for the timer that advances the server clock. A later fetch puts its timer in the
// place of the earlier one, so the seconds are not added twice.
std::unique_ptr<rt::IntervalTimer>& serverTimer() {
    static std::unique_ptr<rt::IntervalTimer> timer;
    return timer;
}

// Must be asked before COOLDOWNS, COOLDOWNS_TYPES or slotStart is used, since those index without
// a check of their own.
bool validSlot(int slot) { return slot >= 0 && slot < CooldownManager::TOTAL_COOLDOWNS; }

// The slot's start; the list is padded to its length when a profile stored it short.
double& slotStart(int slot) {
    auto& cds = TPlayerData::state().cooldowns;
    if (cds.size() < static_cast<std::size_t>(CooldownManager::TOTAL_COOLDOWNS))
        cds.resize(CooldownManager::TOTAL_COOLDOWNS, 0.0);
    // The reference goes into the profile's own list: assigning to it changes the profile, and it
    // must not be kept across a resize.
    return cds[static_cast<std::size_t>(slot)];
}

// The wait window takes the new texts if it is the one open.
void tellWaitWindow(const char* title, const char* info) {
    auto* g = Global::find();
    if (!g || !g->windowManager) return;
    if (g->windowManager->currentActiveWindow() != "WSpinWheelNotReady") return;
    WindowData data;
    data.set("title", std::string(title));
    data.set("info", std::string(info));
    if (const WindowClass* wait = PromptWindows::of(PromptWindows::Prompt::SpinWheelNotReady)) wait->show(&data);
}

}  // namespace

double CooldownManager::getCooldown(int slot) {
    if (!validSlot(slot)) return 0;
    const auto& g = TGlobalClass::state();
    double clock;
    if (COOLDOWNS_TYPES[static_cast<std::size_t>(slot)] == SERVER_CLOCK) {
        if (!g.serverTime) return -1;
        clock = *g.serverTime;  // NaN while invalid: the result is NaN too
    } else {
        clock = g.localTime.value_or(0);
    }
    // Clock and start are in ms, COOLDOWNS in hours. A 0.5 hour slot started 600000 ms ago has 0.5
    // * 3600 - 600 = 1200 seconds left.
    const double elapsed = (clock - slotStart(slot)) / 1000.0;
    const double remaining = COOLDOWNS[static_cast<std::size_t>(slot)] * 3600 - elapsed;
    if (std::isnan(remaining)) return std::numeric_limits<double>::quiet_NaN();
    return remaining < 0 ? 0 : remaining;
}

// From one hour on the text has hours and minutes, below it minutes and seconds: 3725 gives
// "1h:2m", 125 gives "2m:5s". The -1 and NaN of a server slot without a usable clock both come out
// as "0m:0s".
std::string CooldownManager::cdText(double seconds) {
    // NaN is sorted out and the range limited before the cast, because converting a double that
    // long long can't hold is undefined.
    long long s = std::isnan(seconds) ? 0 : static_cast<long long>(std::trunc(std::clamp(seconds, -1e15, 1e15)));
    long long m = s / 60;
    if (m < 0) m = 0;
    if (m > 59) return std::to_string(s / 3600) + "h:" + std::to_string(m % 60) + "m";
    if (s < 0) s = 0;
    return std::to_string(m) + "m:" + std::to_string(s % 60) + "s";
}

std::string CooldownManager::getCdText(int slot) { return cdText(getCooldown(slot)); }

void CooldownManager::resetCooldown(int slot) {
    if (!validSlot(slot)) return;
    const auto& g = TGlobalClass::state();
    double clock;
    if (COOLDOWNS_TYPES[static_cast<std::size_t>(slot)] == SERVER_CLOCK) {
        // Without a usable server time the slot keeps its old start and nothing is saved; a stored
        // NaN would spoil later results for the slot.
        if (!g.serverTime || std::isnan(*g.serverTime)) return;
        clock = *g.serverTime;
    } else {
        clock = g.localTime.value_or(0);
    }
    slotStart(slot) = clock;
    TPlayerData::saveVariable(&TPlayerData::State::cooldowns);
}

void CooldownManager::endCooldown(int slot) {
    if (!validSlot(slot)) return;
    // Measured against an epoch-millisecond clock, a start of 0 is decades back, so getCooldown
    // finds nothing left.
    slotStart(slot) = 0;
    TPlayerData::saveVariable(&TPlayerData::State::cooldowns);
}

void CooldownManager::failed() {
    status = "no connection";
    tellWaitWindow("No Connection", "Please make sure you have an internet connection.");
}

// The server's Date header, looked up by name: the first header is not reliably the date.
void CooldownManager::dateArrived(const std::string* date) {
    auto& g = TGlobalClass::state();
    const auto parsed = date ? rt::net::parseHttpDate(*date) : std::nullopt;
    if (!parsed) {
        // NaN, not an empty value: getCooldown then gives NaN instead of -1. A timer still running
        // from an earlier fetch can't repair it, since NaN plus 1000 stays NaN.
        g.serverTime = std::numeric_limits<double>::quiet_NaN();
        status = "error";
        tellWaitWindow("Connection Error", "Check your internet connection.");
        return;
    }
    serverTimeArrived(*parsed);
}

void CooldownManager::serverTimeArrived(double ms) {
    auto& g = TGlobalClass::state();
    g.serverTime = ms;
    // Without a TimerClock the time is still stored, but it stands still.
    if (auto* clock = rt::TimerClock::find()) {
        serverTimer() = std::make_unique<rt::IntervalTimer>(*clock, 1.0);
        serverTimer()->onTick = [] {
            auto& t = TGlobalClass::state().serverTime;
            if (t) *t += 1000;
        };
        serverTimer()->start();
    }
    if (BarScreen* room = BarScreen::throneRoom()) room->serverTimeLoaded();
    status = "connected";
    auto* gl = Global::find();
    if (gl && gl->windowManager && gl->windowManager->currentActiveWindow() == "WSpinWheelNotReady")
        gl->windowManager->hideCurrentActiveWindow();
}

void CooldownManager::checkConnection() {
    status = "connecting";
    ++fetches;
    if (scriptedFetch) {
        scriptedFetch();
        return;
    }
    auto* http = rt::net::HttpClient::find();
    // An address set beforehand wins over the one in the settings.
    if (server.empty()) server = TSettings::serverClockUrl;
    if (!http || server.empty()) {
        failed();
        return;
    }
    // The server's time unlocks the waits: only a server that proves who it is may give it.
    if (!TSettings::isHttps(server)) {
        rt::Log::warning("server clock: " + server + " is not an https address; not asked");
        failed();
        return;
    }
    // Copied, so that both requests go to the same address even if server changes in between.
    const std::string address = server;
    http->get(address, [address](const rt::net::HttpResponse& first) {
        if (!first.ok()) {
            failed();
            return;
        }
        // Looked up again, because the answer comes later and the client may be gone by then.
        auto* client = rt::net::HttpClient::find();
        if (!client) {
            failed();
            return;
        }
        rt::net::HttpRequest second;
        second.url = address;
        second.headersOnly = true;
        client->get(second, [](const rt::net::HttpResponse& r) {
            if (!r.ok()) {
                failed();
                return;
            }
            dateArrived(r.header("Date"));
        });
    });
}

void CooldownManager::reset() {
    status.clear();
    fetches = 0;
    serverTimer().reset();
}

}  // namespace game
