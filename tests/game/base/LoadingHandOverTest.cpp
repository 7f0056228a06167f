#include "game/base/LoadingHandOver.h"

#include "runtime/assets/AssetStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::LoadingHandOver;
using Step = LoadingHandOver::Step;

class LoadingHandOverTest : public testing::Test {
protected:
    void SetUp() override { LoadingHandOver::reset(); }
    void TearDown() override { LoadingHandOver::reset(); }
    LoadingHandOver::Action record(const std::string& what, bool present = true) {
        return [this, what, present](const LoadingHandOver::Context&) {
            calls.push_back(what);
            return present;
        };
    }
    rt::AssetStore store{1.0f};
    std::vector<std::string> calls;
};

// The steps run in their fixed order, whatever order the owners registered in; a step with
// two owners runs both and is named once; an absent owner's step is not named; a second
// registration of an owner replaces its first.
TEST_F(LoadingHandOverTest, runs_the_steps_in_their_order_whoever_registered_first) {
    LoadingHandOver::add(Step::FadeToScreen, "loading", record("fade"));
    LoadingHandOver::add(Step::Gates, "game", record("gates", false));
    LoadingHandOver::add(Step::Tables, "decor", record("decor old"));
    LoadingHandOver::add(Step::Tables, "achievements", record("achievements"));
    LoadingHandOver::add(Step::Tables, "decor", record("decor"));
    LoadingHandOver::add(Step::Localisation, "loading", record("texts"));
    LoadingHandOver::add(Step::Sounds, "sound", {});  // nothing to register

    const std::vector<std::string> ran = LoadingHandOver::run({store, false, nullptr});
    EXPECT_EQ(calls, (std::vector<std::string>{"texts", "decor", "achievements", "gates", "fade"}));
    EXPECT_EQ(ran, (std::vector<std::string>{"localisation", "tables", "fadeToScreen"}));
    EXPECT_FALSE(LoadingHandOver::has(Step::Sounds));
    EXPECT_TRUE(LoadingHandOver::has(Step::Gates));

    LoadingHandOver::reset();
    EXPECT_TRUE(LoadingHandOver::run({store, false, nullptr}).empty());
}

// The context reaches every step as given.
TEST_F(LoadingHandOverTest, hands_the_context_to_each_step) {
    const std::string texts = "key,value";
    std::vector<const std::string*> seen;
    LoadingHandOver::add(Step::Localisation, "loading", [&](const LoadingHandOver::Context& c) {
        seen.push_back(c.localisation);
        EXPECT_TRUE(c.desktop);
        EXPECT_EQ(&c.store, &store);
        return true;
    });
    LoadingHandOver::run({store, true, &texts});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], &texts);
}

}  // namespace
