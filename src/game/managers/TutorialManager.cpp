// The tutorial's script: the dialogue file, the start, the advance, the reported actions and
// the button gate.
#include "game/managers/TutorialManager.h"

#include "game/ButtonID.h"
#include "game/ConstClass.h"
#include "game/LanguageClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/TutorialID.h"
#include "game/base/Global.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cImage.h"
#include "game/base/cQuad.h"
#include "game/managers/BarScreen.h"
#include "game/managers/QuestManager.h"
#include "game/managers/WindowClass.h"
#include "game/managers/WindowManager.h"
#include "runtime/core/Log.h"
#include "runtime/tween/TweenEngine.h"
#include "runtime/xml/XmlDocument.h"

#include <vector>

namespace game {
namespace {

using T = TutorialID;
// Marks a Row that applies at every step of its dialogue; runRows collects such rows ahead of
// those for an exact step.
constexpr int kAny = -1;

// May be null; callers test it before use.
rt::TweenEngine* engine() { return rt::TweenEngine::find(); }

// The dialogue's element in file order, empty when there is none.
rt::XmlElement dialogueElement(const rt::XmlDocument* doc, int dialogue) {
    if (!doc || dialogue < 0) return {};
    // The dialogue id is the position among the Tutorial elements, so the TutorialID values and
    // the order of the file must stay in step: inserting an element in the middle shifts every
    // later dialogue.
    const auto all = doc->root().children("Tutorial");
    return static_cast<std::size_t>(dialogue) < all.size() ? all[static_cast<std::size_t>(dialogue)] : rt::XmlElement{};
}

// The n-th element of that name inside the dialogue.
rt::XmlElement nth(const std::vector<rt::XmlElement>& parts, std::string_view name, int n) {
    int seen = 0;
    // The counter rises only on a matching name. In Text, Char, Text, asking for Text number 1
    // skips the Char and returns the third element. Parts are paired with steps purely by this
    // count, so leaving out one step's Arrow would give it the Arrow of a later step.
    for (const rt::XmlElement& e : parts)
        if (e.name() == name && seen++ == n) return e;
    return {};
}

// An admitted id of the gate: a fixed text or a localised caption, read when asked.
struct Admit {
    const char* literal = nullptr;
    const std::string* caption = nullptr;
    // Exactly one of the two pointers is set, by lit() or cap(); with both null this would
    // dereference a null caption.
    bool matches(const std::string& id) const { return literal ? id == literal : id == *caption; }
};
Admit lit(const char* s) { return {s, nullptr}; }
// Keeps only the address, so the string must outlive the static gate table; a temporary would
// dangle.
Admit cap(const std::string& s) { return {nullptr, &s}; }

// The buttons allowed during one step of one dialogue. canClickThisButton stops at the first row
// for a step, so a second row for the same step would have no effect.
struct GateRow {
    int dialogue, step;
    std::vector<Admit> admitted;
    // Every id that contains this text passes as well.
    const char* containing = nullptr;
};

const std::vector<GateRow>& gateRows() {
    // Built once, on the first query. Captions are held by address, so a caption string changed in
    // place later is still matched by its current text.
    static const std::vector<GateRow> rows = [] {
        const Admit resume = cap(ButtonID::RESUME_BUTTON), decor = cap(ButtonID::DECOR_BUTTON),
                    yes = cap(ButtonID::YES_BUTTON), no = cap(ButtonID::NO_BUTTON), build = cap(ButtonID::BUILD_BUTTON);
        return std::vector<GateRow>{
            {T::OPENING, 2, {lit("dot0")}},
            {T::OPENING, 3, {cap(ButtonID::PLAY_BUTTON)}},
            {T::LEVEL_1, 2, {lit("Hint"), resume, cap(ButtonID::MAP_BUTTON), yes, no}},
            {T::MAP_1, 2, {lit("0")}},
            {T::MAP_1, 3, {lit("accept")}},
            {T::MAP_1, 4, {lit("dot0")}},
            {T::MAP_1, 9, {cap(ButtonID::PLAY_BUTTON)}},
            {T::MAP_2, 1, {lit("0")}},
            {T::MAP_2, 2, {lit("collect reward")}},
            {T::LEVEL_COMPLETE_3, 3, {cap(ButtonID::ACCEPT_BUTTON)}},
            {T::LEVEL_COMPLETE_3, 4, {decor}},
            {T::DECOR_3, 0, {lit("itemCollectionBtn")}},
            {T::MAP_3, 2, {lit("dot1")}},
            {T::MAP_3, 3, {cap(ButtonID::USE_BUTTON)}},
            {T::DECOR_4, 1, {lit("shopBtn")}},
            {T::DECOR_4, 3, {cap(ButtonID::NEXT_PREVIEW), cap(ButtonID::PREV_PREVIEW), cap(ButtonID::BUY_BUTTON)}},
            {T::FIRST_BLUEPRINT, 2, {build}},
            {T::FIRST_BLUEPRINT, 4, {cap(ButtonID::NOT_ENOUGH_BUTTON), build}},
            {T::FIRST_BLUEPRINT, 5, {cap(ButtonID::CLOSE_BUTTON)}},
            {T::FIRST_BLUEPRINT, 6, {cap(ButtonID::GET_MATERIALS_BUTTON)}},
            {T::AFTER_GOT_MATERIAL, 1, {lit("blueprint")}},
            {T::AFTER_GOT_MATERIAL, 2, {build}},
            {T::PLUMBER_GAME, 5, {lit("2_4"), resume, decor, yes, no}},
            {T::PLUMBER_GAME, 6, {lit("2_3"), resume, decor, yes, no}},
            {T::ITEM_COLLECTION, 2, {lit("itemCollectionBtn")}},
            {T::ITEM_COLLECTION, 3, {}, "claim"},
        };
    }();
    return rows;
}

// Box moves, relative ones taken from where the box stands when the move runs.
std::function<void(rt::Container&)> to(float x, float y) {
    return [x, y](rt::Container& c) { c.setPosition(x, y); };
}
// left is a distance, not a coordinate: with left 100, a box at x 450 moves to 350. Running the
// same move twice shifts it twice.
std::function<void(rt::Container&)> toYAndLeft(float y, float left) {
    return [y, left](rt::Container& c) { c.setPosition(c.x() - left, y); };
}

}  // namespace

// One row of the action table: the dialogue, its step (kAny for every step), the action
// ("" for every action) and what it does.
struct TutorialManager::Row {
    int dialogue, step;
    // A view, so it must refer to text that lives as long as the static table, as string literals
    // do.
    std::string_view action;
    // Receives the manager as an argument because the table is shared by all instances; an effect
    // must not capture one.
    std::function<void(TutorialManager&)> effect;
};

std::shared_ptr<TutorialManager> TutorialManager::create() {
    registerHandOver();
    return std::shared_ptr<TutorialManager>(new TutorialManager());
}

// The delayed calls are keyed by the addresses of members, so they are removed before those
// addresses can be reused.
TutorialManager::~TutorialManager() {
    if (auto* e = engine()) {
        e->killDelayedCallsTo(&m_hideKey);
        e->killDelayedCallsTo(&m_laterKey);
    }
}

// --- the dialogue file ---

int TutorialManager::stepCount(int dialogue) const {
    // Steps are counted by their Text elements alone, the same element that decides in stepOf
    // whether a step exists.
    const rt::XmlElement d = dialogueElement(dialogueXML.get(), dialogue);
    return d ? static_cast<int>(d.children("Text").size()) : 0;
}

std::optional<TutorialManager::Step> TutorialManager::stepOf(int dialogue, int step) const {
    const rt::XmlElement d = dialogueElement(dialogueXML.get(), dialogue);
    if (!d || step < 0) return std::nullopt;
    const auto parts = d.children();
    const rt::XmlElement textEl = nth(parts, "Text", step);
    // Only a missing Text means there is no such step; this empty result is how nextTutorial
    // learns that the dialogue is over.
    if (!textEl) return std::nullopt;
    Step s;
    s.speaker = nth(parts, "Char", step).text();
    s.text = textEl.text();
    // Only the exact lower-case word counts; "True" or "1" leaves the flag false.
    s.blockNext = textEl.attribute("blockNext", "") == "true";
    s.arrow = nth(parts, "Arrow", step).text();
    s.button = nth(parts, "Button", step).text();
    return s;
}

// --- start and advance ---

bool TutorialManager::checkTut(int dialogueId, int storyLevel, bool force, bool aboveWindows) {
    // The range test also protects the indexing of the shown list below.
    if (switchedOff || dialogueId < 0 || dialogueId >= T::TUTORIAL_COUNT) return false;
    auto& shown = TPlayerData::state().tutorialShowed;
    // A reference to the player's state, so the list is grown in place. New entries start as not
    // shown, and a longer list is left alone.
    if (shown.size() < static_cast<std::size_t>(T::TUTORIAL_COUNT)) shown.resize(T::TUTORIAL_COUNT, false);
    // The level has to match exactly; being past it is not enough.
    if (TPlayerData::state().currentLevelArcade != storyLevel) return false;
    // force replays a dialogue already seen, but overrides neither the level test nor the off
    // switch.
    if (shown[static_cast<std::size_t>(dialogueId)] && !force) return false;
    showTutorial(dialogueId, 0, aboveWindows);
    // Marked and saved when the dialogue starts, not when it ends, so one that is broken off
    // midway still counts as seen.
    shown[static_cast<std::size_t>(dialogueId)] = true;
    TPlayerData::saveVariable("tutorialShowed");
    return true;
}

void TutorialManager::showTutorial(int dialogueId, int step, bool aboveWindows) {
    if (switchedOff) return;
    currentDialogueID = dialogueId;
    dialogueCounter = step;
    const std::optional<Step> s = stepOf(dialogueId, step);
    if (!s) {
        rt::Log::warning("tutorial: dialogue " + std::to_string(dialogueId) + " has no step " + std::to_string(step) +
                         "; the box stays hidden");
        if (initialised()) hideTutorial(false);
        return;
    }
    showStep(*s, aboveWindows);
}

void TutorialManager::nextTutorial(bool aboveWindows) {
    // The counter moves first, so the lookup below asks for the step being entered. After the last
    // step it stays one past the end, which does no harm because the id is then -1 and is tested
    // first.
    ++dialogueCounter;
    if (currentDialogueID >= 0 && stepOf(currentDialogueID, dialogueCounter)) {
        // A one-time request, cleared as it is used: it lifts just the step being entered above
        // the windows, and a later step needs a new request.
        if (nextDialogueIsAboveWindow) {
            nextDialogueIsAboveWindow = false;
            aboveWindows = true;
        }
        showTutorial(currentDialogueID, dialogueCounter, aboveWindows);
        return;
    }
    endDialogue();
}

void TutorialManager::endDialogue() {
    // Cleared before the room is called, so a dialogue that the call might start keeps the id it
    // sets.
    currentDialogueID = -1;
    if (initialised()) hideTutorial(true);
    // Collected items are checked only in the throne room, and only once its host is ready.
    if (Screens::currentSceneID == ScreenId::DECORSCREEN_ID)
        if (BarScreen* room = BarScreen::throneRoom(); room && room->hostReady()) room->checkAccumulatedItem();
}

void TutorialManager::screenChanged() {
    if (initialised()) hideTutorial(false);
    currentDialogueID = -1;
    dialogueCounter = -1;
    // The hooks are dropped with the screen, which is why effects test a hook before calling it.
    // Calls queued by later() are not cancelled here, so a delayed effect has to check the state
    // it finds when it runs, as the "reward_claimed" row does.
    hooks = Hooks{};
}

// --- reported actions ---

void TutorialManager::later(double seconds, std::function<void(TutorialManager&)> fn) {
    rt::TweenEngine* e = engine();
    // Without an engine the function is dropped, not run at once.
    if (!e) return;
    // The queued call holds a weak pointer and does nothing once the manager is gone. Several
    // calls may wait side by side under the one key; a new one does not cancel the earlier ones.
    std::weak_ptr<TutorialManager> self = weakSelf();
    e->delayedCall(
        seconds,
        [self, fn = std::move(fn)] {
            if (auto t = self.lock()) fn(*t);
        },
        &m_laterKey);
}

// The delay puts the move after the step change. For "clicked_ok", onBoxButton calls nextTutorial
// only after the rows have run, so a direct move would happen while the old step is still current.
void TutorialManager::moveBoxLater(std::function<void(rt::Container&)> move, double seconds) {
    later(seconds, [move = std::move(move)](TutorialManager& t) {
        if (t.container) move(*t.container);
    });
}

void TutorialManager::triggerTutorial(const std::string& action) {
    if (currentDialogueID == -1) return;
    // Both numbers are passed by value, so effects that move the dialogue on do not alter which
    // step is being matched.
    runRows(currentDialogueID, dialogueCounter, action);
}

void TutorialManager::runRows(int dialogue, int step, const std::string& action) {
    const auto advance = [](TutorialManager& t) { t.nextTutorial(); };
    const auto advanceAbove = [](TutorialManager& t) { t.nextTutorial(true); };
    const auto hide = [](TutorialManager& t) { t.hideTutorial(); };
    const auto requestAbove = [](TutorialManager& t) { t.nextDialogueIsAboveWindow = true; };
    const auto moveTo = [](float x, float y) { return [x, y](TutorialManager& t) { t.moveBoxLater(to(x, y)); }; };
    const auto moveUpLeft = [](float y, float left) {
        return [y, left](TutorialManager& t) { t.moveBoxLater(toYAndLeft(y, left)); };
    };
    const auto startTimer = [](TutorialManager& t) {
        if (t.hooks.startLevelTimer) t.hooks.startLevelTimer();
    };
    const auto customersIn = [](TutorialManager& t) {
        t.later(0.3, [](TutorialManager& u) {
            if (u.hooks.tweenInCustomers) u.hooks.tweenInCustomers();
        });
    };
    // Runs a and then b. The order matters in the table: a room or window change placed before an
    // advance is in effect when the next step is shown.
    const auto then = [](auto a, auto b) {
        return [a, b](TutorialManager& t) {
            a(t);
            b(t);
        };
    };
    // Rows for "clicked_ok" never advance, because onBoxButton does so after sending that action;
    // an advance here would skip a step, going from 5 to 7. Several steps use two actions, one to
    // hide the box and a later one to move on: MAP_1 step 2 hides on "click_quest" and continues
    // on "event_end".
    static const std::vector<Row> rows = {
        {T::OPENING, kAny, "", requestAbove},
        {T::OPENING, 2, "click_dot", advanceAbove},
        {T::OPENING, 3, "play_game", hide},
        {T::LEVEL_1, 0, "clicked_ok", moveTo(500, 150)},
        {T::LEVEL_1, 1, "correct_click", advance},
        {T::LEVEL_1, 2, "used_hint1", advance},
        {T::MAP_1, 2, "click_quest", hide},
        {T::MAP_1, 2, "event_end",
         then(then(
                  [](TutorialManager&) {
                      // The quest window opens before the advance, so step 3, whose gate admits
                      // only "accept", is shown over a window that is already there.
                      if (Global* g = Global::find(); g && g->questManager)
                          g->questManager->showWindow(g->questManager->questFirstIndex);
                  },
                  advanceAbove),
              moveTo(330, 445))},
        {T::MAP_1, 3, "close_quest", advance},
        {T::MAP_1, 4, "click_dot", advanceAbove},
        {T::MAP_1, 5, "clicked_ok", then(requestAbove, moveTo(380, 150))},
        {T::MAP_1, 6, "clicked_ok", then(requestAbove, moveTo(380, 150))},
        {T::MAP_1, 7, "clicked_ok", then(requestAbove, moveTo(380, 330))},
        {T::MAP_1, 8, "clicked_ok", then(requestAbove, moveTo(550, 300))},
        {T::MAP_1, 9, "play_game", hide},
        {T::LEVEL_2, 4, "clicked_ok", startTimer},
        {T::MAP_2, 1, "click_quest", then(advanceAbove, moveTo(330, 445))},
        {T::MAP_2, 2, "collect_reward", hide},
        {T::MAP_2, 2, "reward_collected", advance},
        {T::LEVEL_3, 2, "clicked_ok", startTimer},
        {T::LEVEL_COMPLETE_3, kAny, "", requestAbove},
        {T::LEVEL_COMPLETE_3, 3, "accept_button", hide},
        {T::LEVEL_COMPLETE_3, 3, "tween_complete", advance},
        {T::LEVEL_COMPLETE_3, 4, "decor_button", advance},
        {T::DECOR_3, 0, "item_collection", then(advanceAbove, moveTo(380, 400))},
        {T::DECOR_3, 1, "clicked_ok",
         [](TutorialManager& t) {
             if (t.hooks.closeItemPanel) t.hooks.closeItemPanel();
         }},
        {T::MAP_3, kAny, "", requestAbove},
        {T::MAP_3, 1, "clicked_ok", moveUpLeft(150, 100)},
        {T::MAP_3, 2, "click_dot", advanceAbove},
        {T::MAP_3, 3, "use_key", hide},
        {T::MAP_3, 3, "lock_done", advanceAbove},
        {T::DECOR_4, 1, "clicked_shop_decor",
         then(advanceAbove,
              [](TutorialManager& t) {
                  // Paired with the "close_shop" row of step 3, which passes false again; a change
                  // to one needs the matching change in the other.
                  if (t.hooks.setShopTouchQuadDisable) t.hooks.setShopTouchQuadDisable(true);
              })},
        {T::DECOR_4, 3, "buy_decor", hide},
        {T::DECOR_4, 3, "clicked_next_preview", hide},
        {T::DECOR_4, 3, "clicked_prev_preview", hide},
        {T::DECOR_4, 3, "close_shop",
         then(
             [](TutorialManager& t) {
                 if (t.hooks.setShopTouchQuadDisable) t.hooks.setShopTouchQuadDisable(false);
             },
             advance)},
        {T::FIRST_BLUEPRINT, kAny, "", requestAbove},
        {T::FIRST_BLUEPRINT, 2, "tap_build_button",
         then(advance,
              [](TutorialManager& t) {
                  // Applied directly because advance has already run, so the shift of 80 starts
                  // from where the box stands after the step change.
                  if (t.container) toYAndLeft(160, 80)(*t.container);
              })},
        {T::FIRST_BLUEPRINT, 4, "tap_not_enough_button",
         then(advance,
              [](TutorialManager& t) {
                  if (t.container) to(350, 150)(*t.container);
              })},
        {T::FIRST_BLUEPRINT, 4, "tap_build_button",
         [](TutorialManager& t) {
             // Step 4 has two ways out: the not-enough button leads on to step 5, while the build
             // button ends the dialogue here. Setting the id to -1 opens the gate, and the room
             // check in endDialogue is not made.
             t.hideTutorial();
             t.currentDialogueID = -1;
         }},
        {T::FIRST_BLUEPRINT, 5, "tap_close_button", advance},
        {T::MATCH3_MATERIAL, 2, "made_match", advance},
        {T::AFTER_GOT_MATERIAL, kAny, "", requestAbove},
        {T::AFTER_GOT_MATERIAL, 1, "clicked_blueprint", advance},
        {T::AFTER_GOT_MATERIAL, 2, "tap_build_button", advance},
        {T::MATCH3_CLEAN, 3, "made_match", advance},
        {T::MATCH3_HEX, 5, "clicked_ok",
         [](TutorialManager& t) { t.later(0.05, [](TutorialManager& u) { u.moveArrow(); }); }},
        {T::MATCH3_HEX, 6, "clicked_ok",
         [](TutorialManager& t) { t.later(0.05, [](TutorialManager& u) { u.moveArrow(); }); }},
        {T::MATCH3_HEX, 7, "drag_and_match", advance},
        {T::MATCH3_HEX, 9, "clicked_ok", startTimer},
        {T::PLUMBER_GAME, 4, "clicked_ok", moveUpLeft(150, 80)},
        {T::PLUMBER_GAME, 5, "tap_rope", then(advance, moveUpLeft(150, 80))},
        {T::PLUMBER_GAME, 6, "tap_rope", hide},
        {T::PLUMBER_GAME, 6, "rocket_launched", advance},
        {T::PLUMBER_GAME, 7, "clicked_ok", startTimer},
        {T::ITEM_COLLECTION, 2, "item_collection",
         then(advanceAbove,
              [](TutorialManager& t) {
                  // The box move and the scroll wait until the advance is done, and
                  // colTradeAvailable is asked when the call runs, not when the button is pressed.
                  t.later(0.01, [](TutorialManager& u) {
                      if (u.container) u.container->setPosition(380, 400);
                      if (u.hooks.scrollItemPanel) u.hooks.scrollItemPanel(TGlobalClass::colTradeAvailable(1), 0.5);
                  });
              })},
        {T::ITEM_COLLECTION, 3, "reward_claimed",
         [](TutorialManager& t) {
             t.later(0.15, [](TutorialManager& u) {
                 // Only while the lesson still waits there (a screen change ends it).
                 if (u.currentDialogueID == T::ITEM_COLLECTION && u.dialogueCounter == 3) u.nextTutorial();
             });
         }},
        {T::HO_ANAGRAM, kAny, "clicked_ok", customersIn},
        {T::HO_HALFBAKED, kAny, "clicked_ok", customersIn},
    };
    // The rows of the step being left are chosen before any of them moves the dialogue on.
    std::vector<const Row*> apply;
    // Rows for every step come first, so a request for the layer above is in place before an exact
    // row advances. In FIRST_BLUEPRINT step 2, "tap_build_button" first runs requestAbove, then
    // advance, whose nextTutorial uses the request and shows step 3 above the windows.
    for (const Row& r : rows)
        if (r.dialogue == dialogue && r.step == kAny && (r.action.empty() || r.action == action)) apply.push_back(&r);
    // An empty action is a wildcard only in the loop above; here the action has to be equal.
    for (const Row& r : rows)
        if (r.dialogue == dialogue && r.step == step && r.action == action) apply.push_back(&r);
    // The pointers stay valid because the table is static and does not change. Every chosen effect
    // runs, even if an earlier one ended the dialogue.
    for (const Row* r : apply) r->effect(*this);
}

// --- the gate ---

bool TutorialManager::canClickThisButton(const std::string& id) const {
    if (currentDialogueID == -1) return true;
    for (const GateRow& row : gateRows()) {
        if (row.dialogue != currentDialogueID || row.step != dialogueCounter) continue;
        // The search is case-sensitive: an id such as "claim_2" passes, "Claim" does not.
        if (row.containing && id.find(row.containing) != std::string::npos) return true;
        for (const Admit& a : row.admitted)
            if (a.matches(id)) return true;
        // A step with a row refuses everything the row does not name: in MAP_1 step 4 "dot0"
        // passes and "dot1" is refused.
        return false;
    }
    // A step without a row blocks nothing, so in MAP_1 step 5 every button works.
    return true;
}

// --- the box's buttons ---

void TutorialManager::onBoxButton(const std::string& id) {
    const bool match3 = Screens::currentSceneID == ScreenId::MATCH3SCREEN_ID;
    if (id == std::to_string(MID_BTN)) {
        // Read before the action is reported, because a row's effect may change the dialogue or
        // the step.
        const std::optional<Step> step = stepOf(currentDialogueID, dialogueCounter);
        triggerTutorial("clicked_ok");
        // The id is tested again after the trigger, since an effect may have ended the dialogue;
        // advancing then would only run endDialogue.
        if (!step || currentDialogueID == -1)
            hideTutorial();
        else if (step->blockNext)
            hideTutorial();
        else
            nextTutorial();
    } else if (id == std::to_string(LEFT_BTN)) {
        // The confirmation skips a story level: only the story's own match-3 level may be
        // skipped; the lesson of a material or clean-aisle game just ends.
        if (!match3 || TGlobalClass::state().M3GameMode != ConstClass::DROP_MODE) {
            hideTutorial();
            return;
        }
        Global* g = Global::find();
        const WindowClass* confirm = WindowClass::find("windows.Match3Screen::WConfirmSkip");
        if (!confirm || !g || !g->windowManager) {
            rt::Log::warning("tutorial: no skip confirmation to open; the box hides");
            hideTutorial();
            return;
        }
        // The blocker would cover the confirmation, which lies below this layer.
        if (touchBlocker) touchBlocker->setVisible(false);
        // The dialogue is neither advanced nor ended here; only the blocker has been hidden.
        g->windowManager->showWindow(*confirm);
    } else if (id == std::to_string(RIGHT_BTN)) {
        if (match3) {
            // The step's "clicked_ok" rows still run, so an effect such as starting the level
            // timer is not lost, but the box closes without going to the next step.
            triggerTutorial("clicked_ok");
            hideTutorial();
        } else if (buttonRight && buttonRight->text() == LanguageClass::Loc("Claim Reward")) {
            payReward();
        } else if (buttonRight) {
            buttonRight->setText(LanguageClass::Loc("Claim Reward"));
        }
    }
}

void TutorialManager::payReward() {
    // The coins are changed and saved before the counters are told to redraw.
    TGlobalClass::setTotalCoins(200);
    TPlayerData::saveVariable("totalCoins");
    if (Screens::currentSceneID == ScreenId::DECORSCREEN_ID && hooks.updateCounters) hooks.updateCounters();
    hideTutorial();
}

}  // namespace game
