/*
 * Adds three sections to the state dump and a server-clock command with which a headless run plays
 * the server. The section functions build their JSON afresh from the profile, the globals and the
 * current screen's bars, with an empty value where there is nothing to show. The command hooks
 * ScriptedServer into CooldownManager::scriptedFetch; from then on checkConnection gets its answer
 * from the script, not the network. Answers go through the same outcome functions that a real
 * fetch uses.
 */
#include "game/managers/EconomyHarness.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/cTextField.h"
#include "game/managers/BarScreen.h"
#include "game/managers/CooldownManager.h"
#include "game/managers/EnergyManager.h"
#include "game/managers/ExperienceManager.h"
#include "runtime/app/App.h"
#include "runtime/harness/Harness.h"
#include "runtime/tween/IntervalTimer.h"
#include "runtime/tween/TimerClock.h"

#include <cmath>
#include <optional>

namespace game {
namespace {

rt::Json energyJson() {
    rt::Json j = rt::Json::object();
    const auto& p = TPlayerData::state();
    j.set("energy", p.energy);
    j.set("maxEnergy", p.maxEnergy);
    j.set("accumulatedEnergy", p.accumulatedEnergy);
    j.set("lastEnergyRefill", p.lastEnergyRefill);
    j.set("EnergyRefillCooldown", TGlobalClass::state().EnergyRefillCooldown);
    BarScreen* screen = BarScreen::current();
    // Without a screen or an energy bar the profile's numbers are still written; the fields that
    // come from the bar stay empty.
    EnergyManager* w = screen ? screen->energyWidget() : nullptr;
    j.set("shown", w != nullptr);
    j.set("refillTimer", w ? rt::Json(w->refillTimer) : rt::Json());
    j.set("infoText", w ? rt::Json(w->infoText->text()) : rt::Json());
    // Empty while the countdown is hidden, for example at full energy, so a script sees what the
    // player sees.
    j.set("refillText", w && w->countdownText->visible() ? rt::Json(w->countdownText->text()) : rt::Json());
    return j;
}

rt::Json experienceJson() {
    rt::Json j = rt::Json::object();
    const auto& p = TPlayerData::state();
    j.set("playerLevel", p.playerLevel);
    j.set("experience", p.experience);
    j.set("accumulatedExp", p.accumulatedExp);
    j.set("expNeeded4LvlUpPrev", p.expNeeded4LvlUpPrev);
    BarScreen* screen = BarScreen::current();
    ExperienceManager* w = screen ? screen->expWidget() : nullptr;
    j.set("shown", w != nullptr);
    // With no bar shown the number is worked out by the static function, so the field is filled
    // either way.
    j.set("expNeeded4LvlUp", w ? w->expNeeded4LvlUp : ExperienceManager::getExpNeeded());
    j.set("infoText", w ? rt::Json(w->infoText->text()) : rt::Json());
    return j;
}

rt::Json cooldownJson() {
    rt::Json j = rt::Json::object();
    j.set("status", CooldownManager::status);
    j.set("fetches", CooldownManager::fetches);
    const auto& g = TGlobalClass::state();
    j.set("localTime", g.localTime ? rt::Json(*g.localTime) : rt::Json());
    // An unknown and an invalid server time look the same here. The server slots below tell them
    // apart: -1 for unknown, empty for invalid.
    j.set("serverTime", g.serverTime && !std::isnan(*g.serverTime) ? rt::Json(*g.serverTime) : rt::Json());
    rt::Json slots = rt::Json::array();
    rt::Json texts = rt::Json::array();
    for (int i = 0; i < CooldownManager::TOTAL_COOLDOWNS; ++i) {
        const double left = CooldownManager::getCooldown(i);
        // JSON has no NaN, so such a slot is written as an empty value.
        slots.push(std::isnan(left) ? rt::Json() : rt::Json(left));
        texts.push(CooldownManager::getCdText(i));
    }
    j.set("cooldowns", std::move(slots));
    j.set("cdTexts", std::move(texts));
    return j;
}

// The server clock of a scripted run: fetches wait for the script's answer (hold), take the
// answer given ahead of them, or else fail as without a network. Answers land a frame after
// the fetch, never inside it, as a network's would.
struct ScriptedServer {
    enum class Kind { Date, Refused, Garbled };
    // The defaults matter: a plain Answer is a refusal, and the ticker falls back on it when the
    // script has given none.
    struct Answer {
        Kind kind = Kind::Refused;
        double ms = 0;
    };
    // Set by the hold command and not cleared again here, so later fetches keep waiting for the
    // script.
    bool hold = false;
    bool pending = false;
    bool due = false;  // the pending fetch is answered at the next tick
    // An answer given before its fetch. It serves one fetch and is then gone.
    std::optional<Answer> next;
    // Runs for the whole run (the clock lets go of running timers when it ends).
    std::unique_ptr<rt::IntervalTimer> ticker;

    static ScriptedServer& get() {
        static ScriptedServer s;
        return s;
    }
    static void deliver(const Answer& a) {
        switch (a.kind) {
            case Kind::Date: CooldownManager::serverTimeArrived(a.ms); break;
            case Kind::Refused: CooldownManager::failed(); break;
            case Kind::Garbled: {
                // Sent through dateArrived, so the real date parser turns it down and the status
                // becomes "error".
                const std::string garbled = "not a date";
                CooldownManager::dateArrived(&garbled);
                break;
            }
        }
    }
    // Takes the fetches from the network, once.
    void install() {
        // A hook already in place means there is nothing to do; this also keeps a second ticker
        // from being made when the command is used again.
        if (CooldownManager::scriptedFetch) return;
        CooldownManager::scriptedFetch = [] { get().fetchStarted(); };
        if (auto* clock = rt::TimerClock::find()) {
            ticker = std::make_unique<rt::IntervalTimer>(*clock, 0.01);
            ticker->onTick = [] {
                ScriptedServer& s = get();
                if (!s.due) return;
                // The flags and the queued answer are cleared before delivery, so a fetch started
                // from inside it counts as a new one and isn't wiped out.
                s.due = s.pending = false;
                const Answer a = s.next.value_or(Answer{});
                s.next.reset();
                deliver(a);
            };
            ticker->start();
        }
    }
    void fetchStarted() {
        pending = true;
        // Without hold the fetch is due at the next tick and fails unless an answer comes first.
        // With hold it is due if an answer is queued; otherwise it stays pending until answer is
        // called.
        due = next || !hold;
    }
    // A waiting fetch gets the answer at once. Under hold with no fetch under way, the answer is
    // queued and replaces an earlier one. Otherwise it is delivered without a fetch: a plain time
    // simply sets the server clock.
    void answer(const Answer& a) {
        if (pending) {
            due = pending = false;
            next.reset();
            deliver(a);
        } else if (hold) {
            next = a;
        } else {
            deliver(a);
        }
    }
};

}  // namespace

void installEconomyHarness(rt::harness::Harness& harness) {
    using rt::harness::Command;
    using rt::harness::Harness;
    using rt::harness::HarnessError;
    harness.setStateSection("EnergyManager", energyJson);
    harness.setStateSection("ExperienceManager", experienceJson);
    harness.setStateSection("CooldownManager", cooldownJson);
    harness.registerCommand("server-clock", [](Harness& h, const Command& c) {
        // Both checks come before install, so a command refused here leaves the fetches on the
        // network.
        if (!h.app().options().headless) throw HarnessError("server-clock: only in headless runs");
        if (c.args.size() != 1) throw HarnessError("server-clock: needs hold, MS, refused or garbled");
        ScriptedServer& s = ScriptedServer::get();
        s.install();
        const std::string& a = c.args[0];
        if (a == "hold") {
            s.hold = true;
            return;
        }
        ScriptedServer::Answer answer;
        if (a == "refused") {
            answer.kind = ScriptedServer::Kind::Refused;
        } else if (a == "garbled") {
            answer.kind = ScriptedServer::Kind::Garbled;
        } else {
            std::size_t used = 0;
            try {
                // stod stops at the first character it can't use: "12ab" gives 12 with 2
                // characters read out of 4, which the length check below rejects. It also accepts
                // "inf" and "nan", hence the test for a finite value.
                answer.ms = std::stod(a, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used != a.size() || !std::isfinite(answer.ms))
                throw HarnessError("server-clock: not hold, refused, garbled or a time: " + a);
            answer.kind = ScriptedServer::Kind::Date;
        }
        s.answer(answer);
    });
}

}  // namespace game
