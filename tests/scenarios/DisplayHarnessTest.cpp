// An in-process App with the display system and the harness: scripts tap a demo stage by
// position, by text and by name, and read the tree dump.
#include "runtime/app/App.h"
#include "runtime/display/DisplayHarness.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/display/Quad.h"
#include "runtime/harness/Harness.h"
#include "runtime/input/TouchEvent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace rt {
namespace {

// A quad that shows a text (text fields do this in the game).
class Label : public Quad {
public:
    // The constructor is private, so a label can only be made through here and is owned by a
    // shared_ptr from the start; std::make_shared could not reach that constructor.
    static std::shared_ptr<Label> create(std::string text) {
        return std::shared_ptr<Label>(new Label(std::move(text)));
    }
    // Returns the current value of the public member, so a handler that assigns text changes what
    // the next lookup or tree dump sees.
    std::string displayText() const override { return text; }
    std::string text;

private:
    explicit Label(std::string t) : Quad(80, 30, 0xFFFFFF), text(std::move(t)) {}
};

// A button: a touch group whose caption is not touchable; a press that ends on it counts.
struct DemoStage {
    // The button's quad spans x 60 to 180 and y 80 to 120 on the stage, so a tap at 100, 100 lands
    // on it. The quad is added before the caption, which makes the caption child 1; the tree test
    // reads it by that index.
    explicit DemoStage(DisplaySystem& display) {
        Stage& stage = display.stage();
        button = stage.addChild(Container::create());
        button->setName("playButton");
        button->setTouchGroup(true);
        button->setPosition(60, 80);
        button->addChild(Quad::create(120, 40, 0x3366CC));
        caption = button->addChild(Label::create("Play"));
        caption->setTouchable(false);
        caption->setPosition(20, 5);
        other = stage.addChild(Quad::create(50, 50, 0xCC3333));
        other->setName("other");
        other->setPosition(400, 300);
        hidden = stage.addChild(Label::create("Secret"));
        hidden->setVisible(false);

        // The handler captures this, so a DemoStage has to stay at the address where it was built.
        pressed = button->on<TouchEvent>(EventType::Touch, [this](TouchEvent& e) {
            const Touch* t = e.getTouch(button.get(), TouchPhase::Ended);
            if (!t || !button->stageBounds().contains(t->globalX, t->globalY)) return;
            ++presses;
            caption->text = "Played " + std::to_string(presses);
        });
        // Moves from x 400 to 600 in 0.5 s at constant speed, so the position at a given time is
        // easy to work out: 500 after 0.25 s.
        moved = other->on<TouchEvent>(EventType::Touch, [this, &display](TouchEvent& e) {
            if (!e.getTouch(other.get(), TouchPhase::Ended)) return;
            display.tweens().to(other, 0.5, TweenVars().prop("x", 600).ease(Ease::linear));
        });
    }
    ContainerPtr button;
    std::shared_ptr<Label> caption;
    std::shared_ptr<Label> hidden;
    QuadPtr other;
    int presses = 0;
    // Declared last and therefore destroyed first, while the objects their handlers use still
    // exist.
    Connection pressed, moved;
};

// Member order matters: the harness takes the app and the demo takes the display, so each must be
// declared after what it uses.
struct Rig {
    App app{headless()};
    harness::Harness harness{app};
    DisplaySystem display;
    DemoStage demo{display};

    Rig() {
        display.connect(app);
        installDisplayHarness(harness, display.stage());
    }
    static Options headless() {
        Options o;
        o.headless = true;
        return o;
    }
    // Gives the script the name that failure messages cite, as in "demo.txt:3:". The result is 0
    // when each command passed and 1 when one failed.
    int run(const std::string& script) { return harness.runCommands(harness::parseScript(script), "demo.txt"); }
};

// Searches depth first, a node before its children, and returns the first match or null. The
// pointer leads into the given tree, which must outlive it.
const Json* findByName(const Json& node, const std::string& name) {
    if (const Json* n = node.find("name"); n && n->asString() == name) return &node;
    if (const Json* kids = node.find("children"))
        for (const auto& k : kids->asArray())
            if (const Json* hit = findByName(k, name)) return hit;
    return nullptr;
}

TEST(DisplayHarness, script_taps_by_position_text_and_name_and_reads_the_tree) {
    Rig rig;
    const auto dump = std::filesystem::temp_directory_path() / "castle-display-harness" / "tree.json";
    const int status = rig.run(
        "tap 100 100\n"
        "expect-text Played 1\n"
        "expect-no-text Play again\n"
        "tap-text Played 1\n"
        "expect-text \"Played 2\"\n"
        "expect-text Played\n"  // a part of a text is enough
        "expect-no-text Secret\n"
        "tap-name other\n"
        "wait 0.25\n"
        "dump-tree " +
        dump.string() + "\n");
    // Stops here on a failed script, since the dump may then not have been written.
    ASSERT_EQ(status, 0);
    EXPECT_EQ(rig.demo.presses, 2);

    std::ifstream in(dump);
    std::stringstream ss;
    ss << in.rdbuf();
    auto tree = Json::parse(ss.str());
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ(tree->find("class")->asString(), "Stage");
    const Json* button = findByName(*tree, "playButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->find("class")->asString(), "Container");
    EXPECT_EQ(button->find("bounds")->find("width")->asNumber(), 120);
    const Json& caption = button->find("children")->asArray().at(1);
    EXPECT_EQ(caption.find("class")->asString(), "Label");
    EXPECT_EQ(caption.find("text")->asString(), "Played 2");
    // The fallback is true, so a dump without this entry fails the check too.
    EXPECT_EQ(caption.find("touchable")->asBool(true), false);
    // Bounds are in stage coordinates: the button's 60 plus the caption's own 20.
    EXPECT_EQ(caption.find("bounds")->find("x")->asNumber(), 80);
    // The tween started by the tap runs on the App's Tweens phase: about half way after 0.25 s.
    const Json* other = findByName(*tree, "other");
    ASSERT_NE(other, nullptr);
    // The tween covers 400 units a second, so the tolerance of 10 allows 0.025 s of timing
    // difference.
    EXPECT_NEAR(other->find("bounds")->find("x")->asNumber(), 500, 10);
}

TEST(DisplayHarness, a_wrong_expectation_fails_naming_its_line) {
    Rig rig;
    testing::internal::CaptureStderr();
    const int status = rig.run("frames 1\n# comment\nexpect-text Nowhere\ntap 1 1\n");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("demo.txt:3:"), std::string::npos) << err;
    EXPECT_NE(err.find("Nowhere"), std::string::npos) << err;

    testing::internal::CaptureStderr();
    EXPECT_EQ(rig.run("tap-text Secret\n"), 1) << "hidden texts cannot be tapped";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("demo.txt:1:"), std::string::npos);
    testing::internal::CaptureStderr();
    EXPECT_EQ(rig.run("tap-name nobody\n"), 1);
    // The text is not needed, but the call ends the capture; GoogleTest allows only one stderr
    // capture at a time.
    testing::internal::GetCapturedStderr();
}

// The target's centre, 350, 350, lies under the cover, so a tap aimed there would reach the cover
// instead.
TEST(DisplayHarness, tap_name_taps_the_part_of_an_object_that_a_cover_leaves_free) {
    Rig rig;
    QuadPtr target = rig.display.stage().addChild(Quad::create(100, 100, 0x00FF00));
    target->setName("target");
    target->setPosition(300, 300);
    QuadPtr cover = rig.display.stage().addChild(Quad::create(60, 100, 0x000000));
    cover->setPosition(320, 300);  // leaves x 300..320 and 380..400 of the target free
    int onTarget = 0, onCover = 0;
    Connection a = target->addEventListener(EventType::Touch, [&](Event&) { ++onTarget; });
    Connection b = cover->addEventListener(EventType::Touch, [&](Event&) { ++onCover; });
    EXPECT_EQ(rig.run("tap-name target\n"), 0);
    EXPECT_GT(onTarget, 0);
    EXPECT_EQ(onCover, 0);
}

TEST(DisplayHarness, stopped_rendering_freezes_frame_events_but_not_tweens) {
    Rig rig;
    int frames = 0;
    Connection c = rig.demo.other->addEventListener(EventType::EnterFrame, [&](Event&) { ++frames; });
    // Only 3 frames run before rendering stops, so most of this move has to happen during the 60
    // frames after it. Reaching exactly 0 shows that the tween ran to its end.
    rig.display.tweens().to(rig.demo.other, 0.5, TweenVars().prop("y", 0));
    rig.harness.runFrames(3);
    EXPECT_EQ(frames, 3);
    rig.display.setRenderingStopped(true);
    rig.harness.runFrames(60);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(rig.demo.other->y(), 0.0f);
}

}  // namespace
}  // namespace rt
