/*
 * Keeps a list of owners and actions for each start-up step and runs them in enum order. add fills
 * the lists, run walks them with one shared context and collects the names of the steps that did
 * something, and reset empties them. The lists are static state, shared by all callers.
 */
#include "game/base/LoadingHandOver.h"

#include "runtime/core/EnumNames.h"

namespace game {
namespace {

using Step = LoadingHandOver::Step;
constexpr rt::EnumNames<Step, 9> kStepNames{{{Step::Localisation, "localisation"},
                                             {Step::Sounds, "sounds"},
                                             {Step::TutorialManager, "tutorialManager"},
                                             {Step::WindowManager, "windowManager"},
                                             {Step::Tables, "tables"},
                                             {Step::Variant, "variant"},
                                             {Step::EventManager, "eventManager"},
                                             {Step::Gates, "gates"},
                                             {Step::FadeToScreen, "fadeToScreen"}}};

}  // namespace

LoadingHandOver::State& LoadingHandOver::state() {
    static State s;
    return s;
}

void LoadingHandOver::add(Step step, std::string_view owner, Action action) {
    // Count is the array's size, not a slot in it. An empty action is refused here because calling
    // one in run would throw.
    if (step == Step::Count || !action) return;
    auto& entries = state().steps[static_cast<std::size_t>(step)];
    for (Entry& e : entries) {
        if (e.owner == owner) {
            e.action = std::move(action);
            return;
        }
    }
    entries.push_back({std::string(owner), std::move(action)});
}

bool LoadingHandOver::has(Step step) {
    return step != Step::Count && !state().steps[static_cast<std::size_t>(step)].empty();
}

// Each list is copied when its turn comes, so an action registered during the run for a later step
// still runs in this pass; one added to the current step waits for the next run.
std::vector<std::string> LoadingHandOver::run(const Context& context) {
    std::vector<std::string> ran;
    for (std::size_t i = 0; i < static_cast<std::size_t>(Step::Count); ++i) {
        // A copy: a step may register again while it runs.
        const std::vector<Entry> entries = state().steps[i];
        bool any = false;
        // The action stands left of the || so that it is called every time; the other way round,
        // the first success would skip the remaining owners.
        for (const Entry& e : entries) any = e.action(context) || any;
        if (any) ran.emplace_back(name(static_cast<Step>(i)));
    }
    return ran;
}

std::string_view LoadingHandOver::name(Step step) { return kStepNames.name(step); }

void LoadingHandOver::reset() { state() = State{}; }

}  // namespace game
