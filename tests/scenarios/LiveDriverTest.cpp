// Drives the real executable through a pipe, one command at a time, as an outside test driver does.
#include "runtime/core/Json.h"

#include "support/LiveGame.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

namespace {

using testsupport::LiveGame;

std::filesystem::path scratch(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / "castle-scenarios" / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The first object of that name in a tree dump, depth first.
const rt::Json* findNamed(const rt::Json& node, const std::string& name) {
    if (const rt::Json* n = node.find("name"); n && n->asString() == name) return &node;
    if (const rt::Json* kids = node.find("children"); kids && kids->isArray())
        for (const auto& k : kids->asArray())
            if (const rt::Json* hit = findNamed(k, name)) return hit;
    return nullptr;
}

TEST(scenarios_LiveDriver, a_driver_on_a_pipe_reads_the_tree_and_taps_what_it_found) {
    LiveGame game(scratch("live"));
    ASSERT_TRUE(game.started());

    game.send("until-ready 60");  // no output: the next line is the state's
    auto state = game.ask("dump-state -");
    ASSERT_TRUE(state) << game.errors();
    ASSERT_TRUE(state->path("screen.class")) << state->dump();
    EXPECT_EQ(state->path("screen.class")->asString(), "MainMenuScreen");

    // Nothing steps while the driver thinks: the same state after a real pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    auto again = game.ask("dump-state -");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->dump(), state->dump());

    // The intro brings the controls in; a profile made on the way lets PLAY lead to the map.
    game.send("wait 5");
    game.send("tap-name story");
    game.send("wait 1");
    game.send("type Ann");
    game.send("tap-text OK");
    game.send("wait 1");
    game.send("tap-text Select");
    game.send("wait 1");
    auto tree = game.ask("dump-tree -");
    ASSERT_TRUE(tree) << game.errors();
    const rt::Json* button = findNamed(*tree, "story");
    ASSERT_TRUE(button) << tree->dump(1).substr(0, 4000);
    const rt::Json* b = button->find("bounds");
    ASSERT_TRUE(b && b->isObject()) << button->dump();
    const double cx = b->find("x")->asNumber() + b->find("width")->asNumber() / 2;
    const double cy = b->find("y")->asNumber() + b->find("height")->asNumber() / 2;
    game.send("tap " + std::to_string(cx) + " " + std::to_string(cy));
    game.send("wait 3");
    auto after = game.ask("dump-state -");
    ASSERT_TRUE(after) << game.errors();
    ASSERT_TRUE(after->path("screen.class"));
    EXPECT_EQ(after->path("screen.class")->asString(), "LevelSelectScreen");

    auto save = game.ask("dump-save -");
    ASSERT_TRUE(save) << game.errors();
    EXPECT_TRUE(save->isObject());
    EXPECT_EQ(game.wait(), 0) << game.errors();  // end of input ends the run
}

TEST(scenarios_LiveDriver, a_failing_command_ends_the_run_naming_its_line) {
    LiveGame game(scratch("live-fail"));
    ASSERT_TRUE(game.started());
    game.send("frames 2");
    game.send("# a comment still counts as a line");
    game.send("expect-field Nothing.here 1");
    EXPECT_EQ(game.wait(), 1);
    EXPECT_NE(game.errors().find("stdin:3:"), std::string::npos) << game.errors();
}

}  // namespace
