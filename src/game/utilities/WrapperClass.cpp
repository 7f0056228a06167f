/*
 * Runs reward ads as a small state machine per ad family: LoadAd prepares one, a Ready event marks
 * it showable, ShowAd shows it, and the answering event leads to grant() or, for helpers, to
 * fallback(). The state is static and shared: the kind in play, the ready and granted flags, the
 * filter text and whether an answer is awaited. Screens take part through hooks, so this code
 * needs no knowledge of them. Publisher has to be set before Initialize, which subscribes to the
 * ad events.
 */
#include "game/utilities/WrapperClass.h"

#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/base/Global.h"
#include "game/managers/BarScreen.h"
#include "game/managers/PromptWindows.h"
#include "game/managers/WindowManager.h"
#include "runtime/core/Signal.h"
#include "runtime/services/AdConnector.h"
#include "runtime/services/Services.h"

#include <array>

namespace game {
namespace {

using rt::services::AdEvent;
using rt::services::AdFamily;

// The amulet slots of the three hints.
constexpr int kMagnifierHint = 2, kBinocularHint = 3, kMagnetHint = 4;

// One ad kind with its family and texts. Success and neutral kinds fill the first two captions and
// leave the others empty; helper kinds use all four.
struct Kind {
    std::string_view name;
    AdFamily family;
    std::array<std::string_view, 4> captions;
};

constexpr std::array<Kind, 10> kKinds{{
    {WrapperClass::SUCCESS_LEVEL_UP, AdFamily::Success, {"Level Up!", "Get 1 Bonus Gem!"}},
    {WrapperClass::SUCCESS_LEVEL_COMPLETE, AdFamily::Success, {"Level Completed!", "Get 2x Money!"}},
    {WrapperClass::HELPER_PLAYER_ENERGY,
     AdFamily::Helper,
     {"Too Tired!", "Restore energy to keep going!", "Restore Energy", "Tap to get refreshments!"}},
    {WrapperClass::HELPER_HOG_HINT,
     AdFamily::Helper,
     {"Get Hints for FREE!", "Would you like to get FREE hints?", "Get FREE Hints!", "Tap to get hints"}},
    {WrapperClass::HELPER_QUESTS_ENERGY,
     AdFamily::Helper,
     {"So Close!", "Just a bit more to finish the level!", "Restore Energy", "Tap to continue"}},
    {WrapperClass::HELPER_MATCH3_ENERGY,
     AdFamily::Helper,
     {"Out of Energy!", "Just a bit more to finish the level!", "Restore Energy", "Tap to continue"}},
    {WrapperClass::HELPER_MATERIALS_ENERGY,
     AdFamily::Helper,
     {"Get More Materials!", "Restore Energy and carry on?", "Restore Energy", "Tap to get refreshments!"}},
    {WrapperClass::HELPER_HONEY_ENERGY,
     AdFamily::Helper,
     {"Out of Energy!", "Get more energy to finish your task?", "Restore Energy", "Tap to continue"}},
    {WrapperClass::HELPER_FIREWORKS_ENERGY,
     AdFamily::Helper,
     {"Out of Energy!", "Restore energy to finish your fireworks mission?", "Restore Energy", "Tap to continue"}},
    {WrapperClass::NEUTRAL_MYSTERY_BOX,
     AdFamily::Neutral,
     {"Mystery Box", "Open a Mystery Box, get Wonderful Prizes!"}},
}};

// Returns null for an unknown name, which makes LoadAd and ShowAd do nothing with it.
const Kind* findKind(std::string_view name) {
    for (const Kind& k : kKinds)
        if (k.name == name) return &k;
    return nullptr;
}

rt::services::AdConnector* connector() {
    auto* s = rt::services::Services::find();
    return s ? &s->ads() : nullptr;
}

// Held in a static so the subscription outlives Initialize; reset() disconnects it.
rt::Connection& eventLink() {
    static rt::Connection link;
    return link;
}

// A show is answered once: the first grant, dismissal or failure after it.
std::array<bool, 3>& awaiting() {
    static std::array<bool, 3> a{};
    return a;
}
// The family's numeric value is the index, so the three families must stay numbered 0 to 2.
bool& awaitingFor(AdFamily f) { return awaiting()[static_cast<std::size_t>(f)]; }

// Returns a reference: callers assign and clear the family's kind through it. The default branch
// serves Neutral, as in the three selectors below.
std::string& current(AdFamily f) {
    switch (f) {
        case AdFamily::Success: return WrapperClass::currentSuccessReward;
        case AdFamily::Helper: return WrapperClass::currentHelperReward;
        default: return WrapperClass::currentNeutralReward;
    }
}
bool& readyFlag(AdFamily f) {
    switch (f) {
        case AdFamily::Success: return WrapperClass::rewardSuccessReady;
        case AdFamily::Helper: return WrapperClass::rewardHelperReady;
        default: return WrapperClass::rewardNeutralReady;
    }
}
bool& grantedFlag(AdFamily f) {
    switch (f) {
        case AdFamily::Success: return WrapperClass::rewardSuccessGranted;
        case AdFamily::Helper: return WrapperClass::rewardHelperGranted;
        default: return WrapperClass::rewardNeutralGranted;
    }
}
std::string& filter(AdFamily f) {
    switch (f) {
        case AdFamily::Success: return WrapperClass::rewardSuccessFilter;
        case AdFamily::Helper: return WrapperClass::rewardHelperFilter;
        default: return WrapperClass::rewardNeutralFilter;
    }
}

// Hooks are optional; calling an empty std::function would throw.
void call(const std::function<void()>& f) {
    if (f) f();
}

WindowManager* windowLayer() {
    auto* g = Global::find();
    return g ? g->windowManager.get() : nullptr;
}

// Does nothing when there is no window manager or the prompt has no window class.
void showPrompt(PromptWindows::Prompt prompt, const std::optional<WindowData>& data) {
    const WindowClass* window = PromptWindows::of(prompt);
    if (auto* wm = windowLayer(); wm && window) wm->showWindow(*window, data);
}

void mysteryBoxButton(bool lit) {
    if (WrapperClass::hooks().unlockMysteryBoxBtn) WrapperClass::hooks().unlockMysteryBoxBtn(lit);
}

}  // namespace

WrapperClass::Hooks& WrapperClass::hooks() {
    static Hooks h;
    return h;
}

void WrapperClass::Initialize() {
    s_initialized = true;
    rewardVideoStartLevel = 3;
    // Without a publisher the class still counts as initialized, but no ad events, billing or
    // social services are started.
    if (Publisher == PUBLISHER_NONE) return;
    if (auto* ads = connector()) eventLink() = ads->onEvent([](const AdEvent& e) { onAdEvent(e); });
    startBilling();
    startSocial();
}

void WrapperClass::LoadAd(std::string_view kind) {
    if (!servicesOn()) return;
    const Kind* k = findKind(kind);
    auto* ads = connector();
    if (!k || !ads) return;
    const auto& c = k->captions;
    switch (k->family) {
        case AdFamily::Success: ads->prepareSuccess(std::string(c[0]), std::string(c[1]), false); break;
        case AdFamily::Helper:
            ads->prepareHelper(std::string(c[0]), std::string(c[1]), std::string(c[2]), std::string(c[3]), false);
            break;
        case AdFamily::Neutral: ads->prepareNeutral(std::string(c[0]), std::string(c[1]), false); break;
    }
    // A newly prepared ad is not showable until its own Ready event arrives, so flags left by the
    // previous one are cleared.
    readyFlag(k->family) = false;
    grantedFlag(k->family) = false;
    current(k->family) = std::string(kind);
}

// Helper kinds that cannot be shown go straight to fallback(), so the player still gets the
// ordinary outcome; the other families simply show nothing.
void WrapperClass::ShowAd(std::string_view kind, const WindowData* data) {
    // Stored before any exit, because both grant() and fallback() read the hint type later.
    if (data && data->has("type")) currentHelperHintType = data->getInt("type");
    const Kind* k = findKind(kind);
    if (!k) return;
    const bool helper = k->family == AdFamily::Helper;
    auto* ads = connector();
    // With the start level at 3, a player on arcade level 2 gets the fallback for a helper and
    // nothing for other kinds.
    if (!servicesOn() || !ads || TPlayerData::state().currentLevelArcade < rewardVideoStartLevel) {
        if (helper) fallback(std::string(kind));
        return;
    }
    // The kind shown replaces the kind loaded: the family shares one slot, and the reward follows
    // what was asked for here.
    current(k->family) = std::string(kind);
    if (testingMode || readyFlag(k->family)) {
        // Set before show(), so an answer that arrives during the call is already accepted.
        awaitingFor(k->family) = true;
        ads->show(k->family, "", filter(k->family));
        return;
    }
    if (helper) fallback(std::string(kind));
}

void WrapperClass::onAdEvent(const AdEvent& e) {
    if (!servicesOn()) return;
    const AdFamily f = e.family;
    switch (e.type) {
        case AdEvent::Type::Ready:
            readyFlag(f) = true;
            // Kept for ShowAd, which hands this text back to the connector.
            filter(f) = e.text;
            if (f == AdFamily::Neutral) mysteryBoxButton(true);
            break;
        case AdEvent::Type::Granted: {
            // A grant without an awaited show pays nothing, so a repeated event cannot reward
            // twice.
            if (!awaitingFor(f)) break;
            awaitingFor(f) = false;
            // A copy, because current() returns a reference to the string cleared below. The
            // family's state is settled before grant() runs its hooks, so whatever they set for a
            // next ad is not wiped afterwards.
            const std::string kind = current(f);
            readyFlag(f) = false;
            grantedFlag(f) = true;
            current(f).clear();
            grant(kind);
            break;
        }
        case AdEvent::Type::Dismissed:
        case AdEvent::Type::Failed: {
            if (!awaitingFor(f)) break;  // answered already (a dismissal after the grant)
            awaitingFor(f) = false;
            // A declined helper ends in its fallback and a neutral one turns its button off; a
            // success ad was a bonus, so nothing follows.
            if (f == AdFamily::Helper) {
                const std::string kind = current(f);
                current(f).clear();
                fallback(kind);
            } else if (f == AdFamily::Neutral) {
                mysteryBoxButton(false);
            }
            break;
        }
        default: break;  // unavailable, interstitial, more games, currency: nothing
    }
}

// Pays out one kind, either directly in the player data or through the hook of the screen
// concerned. An unknown or empty kind matches no branch.
void WrapperClass::grant(const std::string& kind) {
    Hooks& h = hooks();
    if (kind == SUCCESS_LEVEL_UP) {
        TGlobalClass::setTotalGems(1);
        TPlayerData::save();
        call(h.updateText);
        TGlobalClass::tweenRewardText("+ 1 gem");
    } else if (kind == SUCCESS_LEVEL_COMPLETE) {
        call(h.levelCompleteSpecialOffer);
    } else if (kind == HELPER_PLAYER_ENERGY) {
        if (auto* wm = windowLayer()) wm->hideCurrentActiveWindow();
        auto& p = TPlayerData::state();
        // Adds just what is missing: at 30 of 100 energy it credits 70, and at or above the
        // maximum it credits 0. The bar screen, if one is current, is then told to check the
        // accumulated amount.
        p.accumulatedEnergy += std::max(0, p.maxEnergy - p.energy);
        if (BarScreen* screen = BarScreen::current()) screen->checkAccumulatedItem();
    } else if (kind == HELPER_HOG_HINT) {
        auto& amulets = TPlayerData::state().currentAmulet;
        // A shorter list is padded with zeros before the slots are indexed; existing counts stay.
        if (amulets.size() < static_cast<std::size_t>(TPlayerData::kAmulets)) amulets.resize(TPlayerData::kAmulets, 0);
        // Type 2, for example, adds 5 to slot 3. Type 0 or an unknown one adds nothing, though the
        // save and the text update still run.
        switch (currentHelperHintType) {
            case 1: amulets[kMagnifierHint] += 10; break;
            case 2: amulets[kBinocularHint] += 5; break;
            case 3: amulets[kMagnetHint] += 5; break;
            default: break;
        }
        TPlayerData::saveVariable(&TPlayerData::State::currentAmulet);
        call(h.hoUpdateHintTexts);
        // Back to 0, so a later hint grant without a type of its own does not repeat this one.
        currentHelperHintType = 0;
    } else if (kind == HELPER_QUESTS_ENERGY) {
        call(h.hoRefillTimer);
    } else if (kind == HELPER_MATCH3_ENERGY || kind == HELPER_MATERIALS_ENERGY) {
        call(h.match3Rescue);
    } else if (kind == HELPER_HONEY_ENERGY) {
        call(h.honeyRefillTimer);
    } else if (kind == HELPER_FIREWORKS_ENERGY) {
        call(h.fireworksRefillTimer);
    } else if (kind == NEUTRAL_MYSTERY_BOX) {
        showPrompt(PromptWindows::Prompt::DailyBonus, std::nullopt);
        mysteryBoxButton(false);
    }
}

// The counterpart of grant() for helper kinds: a purchase or energy prompt where there is one,
// otherwise the hook that ends the running game. Success and neutral kinds match no branch.
void WrapperClass::fallback(const std::string& kind) {
    Hooks& h = hooks();
    if (kind == HELPER_PLAYER_ENERGY) {
        showPrompt(PromptWindows::Prompt::NotEnoughEnergy, std::nullopt);
    } else if (kind == HELPER_HOG_HINT) {
        // The hint type travels along so the window knows which hint was wanted.
        showPrompt(PromptWindows::Prompt::BuyHint, WindowData{{"type", currentHelperHintType}});
    } else if (kind == HELPER_QUESTS_ENERGY) {
        call(h.hoTimesUp);
    } else if (kind == HELPER_MATCH3_ENERGY || kind == HELPER_MATERIALS_ENERGY) {
        call(h.match3EndGame);
    } else if (kind == HELPER_HONEY_ENERGY) {
        call(h.honeyTimesUp);
    } else if (kind == HELPER_FIREWORKS_ENERGY) {
        call(h.fireworksTimesUp);
    }
}

void WrapperClass::ReportGameState(std::string_view state) {
    if (!servicesOn()) return;
    auto* ads = connector();
    if (!ads) return;
    // The previous state is left before the new one is entered. The flag passed next is true for
    // states other than playing and level select.
    ads->reportLeaveGameState();
    ads->reportEnterGameState(std::string(state), state != GAMESTATE_PLAYING && state != GAMESTATE_LEVEL_SELECT);
}

void WrapperClass::ShowMoreGames() {
    if (!servicesOn()) return;
    if (auto* ads = connector()) ads->showMoreGames();
}

// Puts the static state back to its starting values, since it would otherwise last as long as the
// process. After this, Publisher, the keys and the hooks must be set again before Initialize.
void WrapperClass::reset() {
    Publisher.clear();
    testingMode = debugMode = false;
    s_initialized = false;
    rewardVideoStartLevel = 3;
    currentSuccessReward.clear();
    currentHelperReward.clear();
    currentNeutralReward.clear();
    rewardSuccessReady = rewardHelperReady = rewardNeutralReady = false;
    rewardSuccessGranted = rewardHelperGranted = rewardNeutralGranted = false;
    rewardSuccessFilter.clear();
    rewardHelperFilter.clear();
    rewardNeutralFilter.clear();
    currentHelperHintType = 0;
    // Pending answers are dropped along with the subscription, so a show from before the reset can
    // no longer pay out.
    awaiting() = {};
    eventLink().disconnect();
    resetBilling();
    resetSocial();
    billingPublicKey.clear();
    socialAppId.clear();
    socialPageId.clear();
    shareLink.clear();
    sharePicture.clear();
    hooks() = Hooks{};
}

}  // namespace game
