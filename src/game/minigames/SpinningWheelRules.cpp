/*
 * Prices the wheel's slots, moves the light through a caller-held Run, and pays out and describes
 * the slot it stops on. One array from values has to serve legend, credit and resultText, so that
 * what is shown and what is paid agree. Frame is called once per display frame until it reports
 * stopped, and currentLightIdx is then the slot to credit. No payout is remembered here, so a
 * second credit pays again.
 */
#include "game/minigames/SpinningWheelRules.h"

#include "game/Achievement.h"
#include "game/LanguageClass.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"

#include <algorithm>

namespace game {

namespace {

constexpr double kFullSpeed = 0.01, kSlowest = 2, kSoundGap = 0.03;
constexpr int kMagnifier = 2;  // WInventory's hint id

}  // namespace

std::array<int, SpinningWheelRules::kSlots> SpinningWheelRules::values(int tier, int level) {
    std::array<int, kSlots> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double base = prizesBaseValue[i];
        // The sum stays in double and is cut only when stored: base 5 at tier 3 gives 5 + 0.5 * 3
        // = 6.5, kept as 6.
        const double v = prizes[i] == "Exp" ? base + base / 5 * level : base + base / 10 * tier;
        out[i] = static_cast<int>(std::clamp(v, 0.0, 1e9));
    }
    return out;
}

std::string SpinningWheelRules::legend(const std::array<int, kSlots>& v) {
    // Slots 11 to 17 repeat the kinds and bases of earlier slots, so the legend leaves them out.
    auto n = [&v](int slot) { return std::to_string(v[static_cast<std::size_t>(slot)]); };
    return "Jackpot " + n(0) + " Coins!\n" + n(9) + " Exp\n" + n(1) + " Magnifier\n" + n(2) + " Woods\n" + n(4) +
           " Nails\n" + n(3) + " Bricks\n" + n(7) + " Energy\n" + n(10) + " Coins\n" + n(5) + " Exp\nZonk";
}

SpinningWheelRules::Frame SpinningWheelRules::frame(Run& run, double dt) {
    Frame f;
    run.timer -= dt;
    if (run.soundTimer > 0) run.soundTimer -= dt;
    f.fade = std::max(dt / 14 / run.delay, 0.04);
    if (run.timer <= 0 && !run.finished) {
        if (run.soundTimer <= 0) {
            f.sound = true;
            run.soundTimer = kSoundGap;
        }
        // The overshoot is dropped rather than carried over, so a long frame still moves the light
        // one slot only.
        run.timer = run.delay;
        run.currentLightIdx = (run.currentLightIdx + 1) % kSlots;
        f.stepped = true;
        if (run.delay >= kSlowest) {
            run.finished = true;
            f.stopped = true;
            return f;
        }
    }
    if (run.accelerating) {
        // The change is per call, not scaled by dt: from 0.2 it takes about 299 calls to get to
        // 0.01, so the frame rate affects the run's length.
        if (run.delay > kFullSpeed) run.delay *= 0.99;
        if (run.delay <= kFullSpeed && !run.reachedMaxSpeed) {
            run.reachedMaxSpeed = true;
            f.reachedMax = true;
        }
    } else if (run.delay < kSlowest) {
        run.delay *= 1.01;
    }
    return f;
}

std::string_view SpinningWheelRules::prizeName(std::string_view code) {
    if (code == "C") return "Coins";
    if (code == "H") return "Magnifier";
    if (code == "W") return "Woods";
    if (code == "S") return "Bricks";
    if (code == "N") return "Nails";
    if (code == "Exp") return "Experience";
    if (code == "En") return "Energy";
    return "";
}

void SpinningWheelRules::credit(int slot, const std::array<int, kSlots>& values) {
    if (slot < 0 || slot >= kSlots) return;
    const std::string_view code = prizes[static_cast<std::size_t>(slot)];
    const int v = values[static_cast<std::size_t>(slot)];
    auto& p = TPlayerData::state();
    if (code == "C") {
        TGlobalClass::setTotalCoins(v);
        Achievement::addValue(Achievement::BANKER, v);
        TGlobalClass::changeQuestCounter(QuestID::MONEY_EARNED, v);
    } else if (code == "H") {
        TGlobalClass::countAt(p.currentAmulet, kMagnifier) += v;
    } else if (code == "W") {
        p.totalLumber += v;
    } else if (code == "S") {
        p.totalBrick += v;
    } else if (code == "N") {
        p.totalNail += v;
    } else if (code == "Exp") {
        p.accumulatedExp += v;
    } else if (code == "En") {
        p.accumulatedEnergy += v;
    }
}

std::string SpinningWheelRules::resultText(int slot, const std::array<int, kSlots>& values) {
    if (slot < 0 || slot >= kSlots) return "";
    const std::string_view code = prizes[static_cast<std::size_t>(slot)];
    if (code == "Z") return LanguageClass::Loc("zonk");
    // Slot 10 also pays coins but gets the ordinary heading, because the test is on the slot and
    // not on the kind.
    const std::string head =
        slot == kJackpot ? LanguageClass::Loc("jackpot") : LanguageClass::Loc("Congratulations") + "!";
    return head + "\n" + LanguageClass::Loc("got_prize") + " " +
           std::to_string(values[static_cast<std::size_t>(slot)]) + " " + LanguageClass::Loc(prizeName(code));
}

}  // namespace game
