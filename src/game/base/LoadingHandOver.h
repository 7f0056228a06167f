#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class AssetStore;
}

namespace game {

// Once the permanent files have loaded, the loading screen hands each to its owner. The
// owners register their step here (when they are built); the steps run in the order of
// Step, whatever order they were registered in, so an owner finds what an earlier step
// gave (the captions, the window atlas) in place.
class LoadingHandOver {
public:
    enum class Step {
        Localisation,
        Sounds,
        TutorialManager,
        WindowManager,
        Tables,
        Variant,
        EventManager,
        Gates,
        FadeToScreen,
        Count
    };
    struct Context {
        const rt::AssetStore& store;
        bool desktop = false;
        // The localised texts as read, or nullptr when they could not be read.
        const std::string* localisation = nullptr;
    };
    // Runs the step; false when its owner was not there (the step is then not recorded).
    // A step finds its owner at run time (it captures no owner), so a step never outlives one.
    using Action = std::function<bool(const Context&)>;

    // Registers the owner's action for the step (a second call of the same owner replaces
    // it). A step may have several owners; they run in the order they registered.
    static void add(Step step, std::string_view owner, Action action);
    static bool has(Step step);
    // Runs the registered steps in order; returns the names of those that ran (a step with
    // several owners once).
    static std::vector<std::string> run(const Context& context);
    static std::string_view name(Step step);
    // Drops every registration (the owners register again when they are built).
    static void reset();

private:
    struct Entry {
        std::string owner;
        Action action;
    };
    struct State {
        std::array<std::vector<Entry>, static_cast<std::size_t>(Step::Count)> steps;
    };
    static State& state();
};

}  // namespace game
