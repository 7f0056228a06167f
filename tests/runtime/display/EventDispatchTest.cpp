/*
 * Pins down who hears an event, in what order, and what happens when listeners or the tree change
 * in the middle of a dispatch. Listeners mostly append a tag to a log string, and comparing the
 * whole string checks order and count at once. A parameter table varies one action taken during a
 * dispatch; the other tests cover bubbling, joining and leaving the stage, and the frame event the
 * stage sends out from advanceTime.
 */
#include "runtime/display/Container.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace rt {
namespace {

// Listeners A, B, C on one object; A does something during the dispatch.
struct ReentryCase {
    // Becomes part of the test's name, so it is limited to letters, digits and underscores.
    const char* name;
    // Runs inside listener A, after A has logged itself and before B and C have had their turn.
    std::function<void(struct ReentryFixture&, Event&)> actionOfA;
    std::string firstDispatch;   // who ran, in order
    std::string secondDispatch;  // on the next dispatch
};

struct ReentryFixture {
    ContainerPtr parent = Container::create();
    // Needs the parent, which therefore has to be declared first.
    DisplayObjectPtr target = parent->addChild(Quad::create(1, 1));
    std::string log;
    // The connection called added starts out unconnected, which is how the add_one case tells that
    // it has not run yet.
    Connection a, b, c, added;
};

class EventReentry : public testing::TestWithParam<ReentryCase> {};

TEST_P(EventReentry, listener_changes_during_dispatch) {
    ReentryFixture f;
    const auto& tc = GetParam();
    f.a = f.target->addEventListener("go", [&](Event& e) {
        f.log += "A";
        tc.actionOfA(f, e);
    });
    f.b = f.target->addEventListener("go", [&](Event&) { f.log += "B"; });
    f.c = f.target->addEventListener("go", [&](Event&) { f.log += "C"; });
    // Sits on the parent, so P appears only if the event bubbles up from the target.
    Connection up = f.parent->addEventListener("go", [&](Event&) { f.log += "P"; });

    std::weak_ptr<DisplayObject> weak = f.target;
    // A plain pointer leaves the parent as the only owner. When A takes the target out of its
    // parent, the dispatch itself has to keep the object alive until it returns.
    DisplayObject* raw = f.target.get();
    f.target.reset();  // only the parent holds it now
    Event e("go", true);
    raw->dispatchEvent(e);
    EXPECT_EQ(f.log, tc.firstDispatch);
    f.log.clear();
    // The lock fails if the target was freed after the first dispatch; the log then stays empty,
    // as remove_target_from_parent expects.
    if (auto t = weak.lock()) {
        Event again("go", true);
        t->dispatchEvent(again);
    }
    EXPECT_EQ(f.log, tc.secondDispatch);
}

// A listener removed by A is skipped at once (ACP), while one added waits for the next dispatch
// (ABCP, then ABCNP). The way up is settled at the start: P still runs after the target has left
// its parent or been disposed, though disposal silences B and C. Stopping propagation lets B and C
// finish and drops P; the immediate form ends the dispatch after A.
INSTANTIATE_TEST_SUITE_P(
    EventDispatch, EventReentry,
    testing::Values(
        ReentryCase{"nothing", [](ReentryFixture&, Event&) {}, "ABCP", "ABCP"},
        ReentryCase{"remove_self", [](ReentryFixture& f, Event&) { f.a.disconnect(); }, "ABCP", "BCP"},
        ReentryCase{"remove_later_one", [](ReentryFixture& f, Event&) { f.b.disconnect(); }, "ACP", "ACP"},
        ReentryCase{"add_one",
                    [](ReentryFixture& f, Event&) {
                        // A runs again in the second dispatch; without this check it would
                        // register another listener.
                        if (!f.added.connected())
                            f.added = f.parent->childAt(0)->addEventListener("go", [&f](Event&) { f.log += "N"; });
                    },
                    "ABCP", "ABCNP"},
        ReentryCase{"dispose_target", [](ReentryFixture& f, Event&) { f.parent->childAt(0)->dispose(); }, "AP", ""},
        ReentryCase{"remove_target_from_parent", [](ReentryFixture& f, Event&) { f.parent->removeChildAt(0); }, "ABCP",
                    ""},
        ReentryCase{"stop_propagation", [](ReentryFixture&, Event& e) { e.stopPropagation(); }, "ABC", "ABC"},
        ReentryCase{"stop_immediate", [](ReentryFixture&, Event& e) { e.stopImmediatePropagation(); }, "A", "A"}),
    [](const testing::TestParamInfo<ReentryCase>& i) { return std::string(i.param.name); });

TEST(EventDispatch, bubbling_stop_and_custom_data) {
    auto root = Container::create();
    auto mid = root->addChild(Container::create());
    auto leaf = mid->addChild(Quad::create(1, 1));
    std::string log;
    std::optional<int> seen;
    Connection c1 = leaf->addEventListener("pick", [&](Event& e) {
        log += "leaf";
        EXPECT_EQ(e.target(), leaf.get());
        EXPECT_EQ(e.currentTarget(), leaf.get());
    });
    Connection c2 = mid->addEventListener("pick", [&](Event& e) {
        log += ",mid";
        // seen stays empty if no int came with the event, and the check after the dispatch would
        // then fail.
        if (auto* v = e.dataAs<int>()) seen = *v;
        // While the event climbs, the target remains the leaf where it started.
        EXPECT_EQ(e.target(), leaf.get());
        e.stopPropagation();
    });
    Connection c3 = mid->addEventListener("pick", [&](Event&) { log += ",mid2"; });
    Connection c4 = root->addEventListener("pick", [&](Event&) { log += ",root"; });

    leaf->dispatchEventWith("pick", true, 42);
    EXPECT_EQ(log, "leaf,mid,mid2") << "stopPropagation finishes the current object only";
    EXPECT_EQ(seen, 42);

    log.clear();
    leaf->dispatchEventWith("pick", false);
    EXPECT_EQ(log, "leaf") << "a non-bubbling event stays on its target";
}

TEST(EventDispatch, added_and_removed_from_stage_reach_the_whole_subtree) {
    auto stage = Stage::create();
    auto branch = Container::create();
    auto leaf = branch->addChild(Quad::create(1, 1));
    std::string log;
    Connection a = branch->addEventListener(EventType::AddedToStage, [&](Event&) { log += "+branch"; });
    Connection b = leaf->addEventListener(EventType::AddedToStage, [&](Event&) {
        log += "+leaf";
        EXPECT_TRUE(leaf->onStage());
    });
    Connection c = leaf->addEventListener(EventType::RemovedFromStage, [&](Event&) {
        log += "-leaf";
        EXPECT_TRUE(leaf->onStage()) << "sent before it leaves";
    });
    // An extra level between stage and branch, so the events have to travel down through an object
    // that does not listen.
    auto off = Container::create();
    off->addChild(branch);
    EXPECT_EQ(log, "") << "not on a stage yet";
    stage->addChild(off);
    EXPECT_EQ(log, "+branch+leaf");
    log.clear();
    stage->addChild(off);  // already there: only reordered
    EXPECT_EQ(log, "");
    // Only the leaf listens for removal, so the branch leaves no mark in the log.
    off->removeFromParent();
    EXPECT_EQ(log, "-leaf");
}

TEST(EventDispatch, enter_frame_only_for_objects_on_the_stage) {
    auto stage = Stage::create();
    auto on = stage->addChild(Quad::create(1, 1));
    auto off = Quad::create(1, 1);
    auto removedMidFrame = stage->addChild(Quad::create(1, 1));
    double got = 0;
    int offCalls = 0, removedCalls = 0;
    Connection a = on->on<EnterFrameEvent>(EventType::EnterFrame, [&](EnterFrameEvent& e) {
        got = e.passedTime();
        // Takes out an object whose turn comes later in the same frame, so the stage has to notice
        // the change while it is sending.
        removedMidFrame->removeFromParent();
    });
    Connection b = off->addEventListener(EventType::EnterFrame, [&](Event&) { ++offCalls; });
    Connection c = removedMidFrame->addEventListener(EventType::EnterFrame, [&](Event&) { ++removedCalls; });
    stage->advanceTime(0.25);
    EXPECT_DOUBLE_EQ(got, 0.25);
    EXPECT_EQ(offCalls, 0);
    EXPECT_EQ(removedCalls, 0) << "left the stage before its turn";
}

// The stage keeps its frame listeners as objects join and leave, in tree order.
TEST(EventDispatch, enter_frame_follows_the_tree_as_it_changes) {
    auto stage = Stage::create();
    auto branch = Container::create();
    auto leafA = branch->addChild(Quad::create(1, 1));
    auto leafB = branch->addChild(Quad::create(1, 1));
    std::string log;
    std::vector<Connection> keep;
    auto listen = [&](const DisplayObjectPtr& o, const std::string& tag) {
        // The tag is copied because the parameter is gone by the time the listener runs; the log
        // is shared by reference.
        keep.push_back(o->addEventListener(EventType::EnterFrame, [&log, tag](Event&) { log += tag; }));
    };
    // Registration runs against tree order, so the order logged later cannot come from it. The
    // position in keep matters too: keep[0] is used below to silence leafB.
    listen(leafB, "b");
    listen(leafA, "a");  // listening before the branch is on the stage
    listen(branch, "B");
    listen(stage, "S");
    stage->advanceTime(0.1);
    EXPECT_EQ(log, "S") << "the branch is not on the stage yet";

    stage->addChild(branch);
    log.clear();
    stage->advanceTime(0.1);
    EXPECT_EQ(log, "SBab") << "parents first, then children in order";

    branch->swapChildren(leafA.get(), leafB.get());
    log.clear();
    stage->advanceTime(0.1);
    EXPECT_EQ(log, "SBba");

    keep[0].disconnect();  // leafB stops listening
    log.clear();
    stage->advanceTime(0.1);
    EXPECT_EQ(log, "SBa");
    stage->advanceTime(0.1);
    // Stage, branch and leafA remain.
    EXPECT_EQ(stage->frameListenerCount(), 3u) << "an object without listeners is dropped";

    // A listener that adds another object's listener: it waits for the next frame.
    auto late = stage->addChild(Quad::create(1, 1));
    keep.push_back(stage->addEventListener(EventType::EnterFrame, [&](Event&) {
        // keep holds the four connections made above and this one, so the test is true in the
        // first frame only; listen then raises the size to 6.
        if (keep.size() == 5) listen(late, "L");
    }));
    log.clear();
    stage->advanceTime(0.1);
    EXPECT_EQ(log, "SBa");
    log.clear();
    stage->advanceTime(0.1);
    // late joined the stage after the branch, so it comes after everything in the branch.
    EXPECT_EQ(log, "SBaL");

    // leafA goes along with its branch, which leaves only the stage and late to be heard.
    branch->removeFromParent();
    EXPECT_EQ(leafA->stage(), nullptr);
    log.clear();
    stage->advanceTime(0.1);
    EXPECT_EQ(log, "SL");

    late->dispose();
    log.clear();
    stage->advanceTime(0.1);
    EXPECT_EQ(log, "S");
    // The count is of objects and not of listeners: the stage has two listeners of its own by now
    // and counts once.
    EXPECT_EQ(stage->frameListenerCount(), 1u);
}

TEST(EventDispatch, objects_that_outlive_their_stage_are_on_none) {
    auto kept = Quad::create(1, 1);
    auto inner = Container::create();
    inner->addChild(kept);
    Connection c = kept->addEventListener(EventType::EnterFrame, [](Event&) {});
    {
        // The stage lives only inside this block, while inner and kept are held outside it.
        auto stage = Stage::create();
        stage->addChild(inner);
        EXPECT_EQ(kept->stage(), stage.get());
        EXPECT_EQ(stage->frameListenerCount(), 1u);
    }
    // Neither object may go on pointing to the stage that was freed.
    EXPECT_EQ(kept->stage(), nullptr);
    EXPECT_EQ(inner->stage(), nullptr);
    auto again = Stage::create();
    again->addChild(inner);
    // The listener was registered once, before the first stage existed, and is picked up again by
    // the second.
    EXPECT_EQ(again->frameListenerCount(), 1u);
    // Disposing the container also takes its child off the stage, and the child's frame listener
    // leaves the count with it.
    inner->dispose();
    EXPECT_EQ(kept->stage(), nullptr);
    EXPECT_EQ(again->frameListenerCount(), 0u);
}

}  // namespace
}  // namespace rt
