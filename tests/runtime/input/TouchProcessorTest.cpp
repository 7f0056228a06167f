/*
 * Feeds raw input events into a TouchProcessor and checks which display object gets which touch. A
 * small scene with known positions is the common ground: input goes in through handle, the
 * processor finds a target on the stage, and listeners on the objects record the phases they see.
 * A table of cases covers hit testing; the other tests cover the life of a touch, hovering,
 * several fingers, the simulated second finger, tap counting and a target that disappears. Time
 * comes from a variable in the scene, so tap timing does not depend on the machine.
 */
#include "runtime/input/TouchProcessor.h"

#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/render/Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rt {
namespace {

InputEvent input(InputEvent::Type type, float x, float y, int id = 0) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.touchId = id;
    return e;
}

// A stage with a full-size "back" quad and a "box" container at (100, 100) holding a 50 x 50 "item".
struct Scene {
    // Declared before the processor because members are initialised in this order and the
    // processor is given the dereferenced stage.
    StagePtr stage = Stage::create();
    double now = 0;
    // The time function holds this scene's address, so a Scene must stay where it was built and
    // not be copied or moved.
    TouchProcessor touch{*stage, [this] { return now; }};
    DisplayObjectPtr back;
    ContainerPtr box;
    DisplayObjectPtr item;
    std::vector<std::string> log;  // "<object>:<phase of its touch or none>"
    std::vector<Connection> listeners;

    Scene() {
        // Added first, so it lies beneath the box and is what a touch reaches when the item is
        // passed over.
        back = stage->addChild(Quad::create(1024, 600));
        back->setName("back");
        box = stage->addChild(Container::create());
        box->setName("box");
        box->setPosition(100, 100);
        // With the box at (100, 100), the item covers 100 to 150 on both axes in stage units.
        setItem(Quad::create(50, 50));
    }
    // Swaps the item for another one. The old one leaves the box first, so it cannot be hit
    // beneath the new one, and the name is set again because the expected results refer to "item".
    void setItem(DisplayObjectPtr o) {
        if (item) item->removeFromParent(true);
        item = box->addChild(std::move(o));
        item->setName("item");
    }
    void listen(const DisplayObjectPtr& o) {
        // A raw pointer, because a listener that owned its own object would keep it alive.
        DisplayObject* raw = o.get();
        listeners.push_back(o->on<TouchEvent>(EventType::Touch, [this, raw](TouchEvent& e) {
            if (e.currentTarget() != raw) return;
            // Null when the event carries no touch on this object, as happens when the hover moves
            // elsewhere; that is logged as "none".
            const Touch* t = e.getTouch(raw);
            log.push_back(raw->name() + ":" + (t ? toString(t->phase) : "none"));
        }));
    }
    // Presses and releases at one point and returns the name of the object hit. It listens on the
    // stage, which events from objects below bubble up to. "nothing" means no began arrived at
    // all, and "?" means a touch without a target.
    std::string targetAt(float x, float y) {
        std::string hit = "nothing";
        Connection c = stage->on<TouchEvent>(EventType::Touch, [&](TouchEvent& e) {
            if (const Touch* t = e.getTouch(stage.get(), TouchPhase::Began)) hit = t->target ? t->target->name() : "?";
        });
        stage->setName("stage");
        touch.handle(input(InputEvent::Type::TouchBegan, x, y));
        // The release leaves no finger down, so the probe ends with the processor idle.
        touch.handle(input(InputEvent::Type::TouchEnded, x, y));
        return hit;
    }
};

// One row of the hit table: setup changes the standard scene, then the point, in stage units, is
// pressed and the name of the hit object compared.
struct HitCase {
    const char* name;
    std::function<void(Scene&)> setup;
    float x, y;
    const char* expected;
};

class HitTest : public testing::TestWithParam<HitCase> {};

TEST_P(HitTest, topmost_visible_touchable_object) {
    Scene s;
    GetParam().setup(s);
    EXPECT_EQ(s.targetAt(GetParam().x, GetParam().y), GetParam().expected);
}

ImagePtr halfOpaqueImage() {
    // 50 x 50, the left half opaque.
    std::vector<std::uint8_t> px(50 * 50 * 4, 0);
    // Sets the alpha byte, the fourth of each pixel, for columns 0 to 24. Pixel (24, 0) is at 24 *
    // 4 + 3 = 99; columns from 25 on keep alpha 0.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 25; ++x) px[static_cast<std::size_t>((y * 50 + x) * 4 + 3)] = 255;
    auto img = Image::create(Texture::fromPixels(50, 50, px.data()));
    // The map is made from the same pixels as the texture. With a threshold of 0.5, alpha 255
    // counts as hit and 0 as clear.
    img->setHitArea(AlphaMap::create(px.data(), 50, 50, 0.5f));
    return img;
}

// The point (95, 110) lies 5 units left of the item, so a horizontal margin of 10 takes it in,
// while (110, 95) stays out because the vertical margin is 0. At x 140 the half-opaque image is
// hit in its column 40, which is clear, so the touch goes through to the back.
INSTANTIATE_TEST_SUITE_P(
    TouchProcessor, HitTest,
    testing::Values(HitCase{"plain", [](Scene&) {}, 110, 110, "item"},
                    HitCase{"alpha_zero_still_hit", [](Scene& s) { s.item->setAlpha(0); }, 110, 110, "item"},
                    HitCase{"invisible_passes_through", [](Scene& s) { s.item->setVisible(false); }, 110, 110, "back"},
                    HitCase{"non_touchable_parent", [](Scene& s) { s.box->setTouchable(false); }, 110, 110, "back"},
                    HitCase{"disposed_passes_through", [](Scene& s) { s.item->dispose(); }, 110, 110, "back"},
                    HitCase{"touch_group_is_hit_whole", [](Scene& s) { s.box->setTouchGroup(true); }, 110, 110, "box"},
                    HitCase{"outside_without_margin", [](Scene&) {}, 95, 110, "back"},
                    HitCase{"margin_widens_the_area", [](Scene& s) { s.item->setHitMargin(10, 0); }, 95, 110, "item"},
                    HitCase{"margin_is_per_axis", [](Scene& s) { s.item->setHitMargin(10, 0); }, 110, 95, "back"},
                    HitCase{"alpha_map_opaque_pixel", [](Scene& s) { s.setItem(halfOpaqueImage()); }, 110, 110, "item"},
                    HitCase{"alpha_map_clear_pixel", [](Scene& s) { s.setItem(halfOpaqueImage()); }, 140, 110, "back"},
                    HitCase{"clip_rect_inside",
                            [](Scene& s) {
                                s.box->setClipRect(Rect{0, 0, 20, 20});
                            },
                            110, 110, "item"},
                    HitCase{"clip_rect_limits_children",
                            [](Scene& s) {
                                // The rectangle is in the box's own units, so it spans 100 to 120
                                // on the stage. A point at 130 is inside the item but clipped
                                // away, whereas 110 in the row above still hits.
                                s.box->setClipRect(Rect{0, 0, 20, 20});
                            },
                            130, 130, "back"},
                    HitCase{"mirrored_item",
                            [](Scene& s) {
                                s.item->setScaleX(-1);  // now covers x 50..100
                            },
                            60, 110, "item"},
                    HitCase{"empty_stage_area_hits_the_stage", [](Scene& s) { s.back->setVisible(false); }, 500, 500,
                            "stage"}),
    [](const testing::TestParamInfo<HitCase>& i) { return std::string(i.param.name); });

// The back quad is listened to as well and must stay silent: the move to (600, 500) is over it,
// but the touch belongs to the item from its press until its release.
TEST(TouchProcessor, target_is_fixed_at_began_and_keeps_moves_outside) {
    Scene s;
    s.listen(s.item);
    s.listen(s.back);
    s.listen(s.box);
    Point last;
    Connection c = s.item->on<TouchEvent>(EventType::Touch, [&](TouchEvent& e) {
        if (const Touch* t = e.getTouch(s.item.get(), TouchPhase::Moved)) last = {t->globalX, t->globalY};
    });
    s.touch.handle(input(InputEvent::Type::TouchBegan, 110, 110));
    s.touch.handle(input(InputEvent::Type::TouchMoved, 600, 500));
    s.touch.handle(input(InputEvent::Type::TouchEnded, 610, 510));
    // Each event reaches the item first and then bubbles to the box. The back is a sibling and not
    // a parent, so it is not on that path.
    EXPECT_EQ(s.log, (std::vector<std::string>{"item:began", "box:began", "item:moved", "box:moved", "item:ended",
                                               "box:ended"}));
    // The item is told the real position, although that is far outside its bounds.
    EXPECT_EQ(last, (Point{600, 500}));
    EXPECT_EQ(s.touch.numTouches(), 0);
}

TEST(TouchProcessor, hover_target_change_sends_an_event_without_a_touch) {
    Scene s;
    s.listen(s.item);
    s.listen(s.back);
    s.touch.handle(input(InputEvent::Type::Hover, 110, 110));
    s.touch.handle(input(InputEvent::Type::Hover, 120, 110));
    // Leaving the item for the back makes two events: one to the item that no longer holds a touch
    // on it, then a hover to the back.
    s.touch.handle(input(InputEvent::Type::Hover, 500, 500));
    // When the pointer leaves, the back gets the same kind of farewell and no other object starts
    // to hover.
    s.touch.handle(input(InputEvent::Type::HoverLeft, 0, 0));
    EXPECT_EQ(s.log, (std::vector<std::string>{"item:hover", "item:hover", "item:none", "back:hover", "back:none"}));
}

TEST(TouchProcessor, press_after_hover_and_hover_after_release) {
    Scene s;
    s.listen(s.item);
    s.listen(s.back);
    s.touch.handle(input(InputEvent::Type::Hover, 110, 110));
    s.touch.handle(input(InputEvent::Type::TouchBegan, 110, 110));
    s.touch.handle(input(InputEvent::Type::Hover, 700, 110));  // ignored while the button is held
    s.touch.handle(input(InputEvent::Type::TouchEnded, 110, 110));
    // After the release hovering works again, so the item gets its empty event and the back its
    // hover, just as without a press.
    s.touch.handle(input(InputEvent::Type::Hover, 700, 110));
    EXPECT_EQ(s.log, (std::vector<std::string>{"item:hover", "item:began", "item:ended", "item:none", "back:hover"}));
}

TEST(TouchProcessor, other_fingers_show_as_stationary_and_one_event_per_object) {
    Scene s;
    std::vector<std::string> seen;
    Connection c = s.box->on<TouchEvent>(EventType::Touch, [&](TouchEvent& e) {
        std::string line;
        // Lists the touches on the box within one event, so a line per event shows both how many
        // events came and what each contained.
        for (const Touch* t : e.getTouches(s.box.get())) line += std::to_string(t->id) + toString(t->phase) + " ";
        seen.push_back(line);
    });
    s.touch.handle(input(InputEvent::Type::TouchBegan, 110, 110, 1));
    s.touch.handle(input(InputEvent::Type::TouchBegan, 120, 120, 2));
    // Only the second finger moves. The first still appears in the event, marked stationary, which
    // lets a listener work out a pinch from a single event.
    s.touch.handle(input(InputEvent::Type::TouchMoved, 125, 125, 2));
    EXPECT_EQ(seen, (std::vector<std::string>{"1began ", "1stationary 2began ", "1stationary 2moved "}));
}

TEST(TouchProcessor, two_finger_simulation_mirrors_about_the_centre_or_moves_in_parallel) {
    Scene s;
    // Makes the box the target instead of the item, so the simulated finger can be compared with
    // it below.
    s.box->setTouchGroup(true);
    std::vector<std::vector<Touch>> events;
    // Stores copies of the touches, since they are examined after later input has been handled.
    Connection c = s.stage->on<TouchEvent>(EventType::Touch, [&](TouchEvent& e) { events.push_back(e.touches()); });
    // The first flag asks for the second finger and the second makes it move in parallel. The
    // query below captures this by reference, so changing it later takes effect.
    TouchProcessor::Modifiers held{true, false};
    s.touch.setModifierQuery([&] { return held; });

    // Off: the modifier does nothing.
    s.touch.handle(input(InputEvent::Type::TouchBegan, 100, 100));
    s.touch.handle(input(InputEvent::Type::TouchEnded, 100, 100));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].size(), 1u);
    events.clear();

    s.touch.setSimulateMultitouch(true);
    s.touch.handle(input(InputEvent::Type::TouchBegan, 100, 100));
    s.touch.handle(input(InputEvent::Type::TouchMoved, 110, 90));
    s.touch.handle(input(InputEvent::Type::TouchEnded, 110, 90));
    ASSERT_EQ(events.size(), 3u);
    ASSERT_EQ(events[0].size(), 2u);
    // Index 0 is the mouse's own touch and index 1 the simulated one.
    EXPECT_EQ(events[0][1].id, TouchProcessor::kSimulatedTouchId);
    EXPECT_EQ(events[0][1].phase, TouchPhase::Began);
    // The mirrored point of (100, 100) is (924, 500), which lies over the back, so a hit test
    // there would give another target.
    EXPECT_EQ(events[0][1].target, s.box) << "pinches what the mouse pressed";
    // Mirrored about the centre (512, 300) of the 1024 x 600 stage: (110, 90) becomes (914, 510).
    EXPECT_FLOAT_EQ(events[1][1].globalX, 1024 - 110);
    EXPECT_FLOAT_EQ(events[1][1].globalY, 600 - 90);
    EXPECT_EQ(events[1][0].phase, TouchPhase::Moved);
    EXPECT_EQ(events[1][1].phase, TouchPhase::Moved);
    EXPECT_EQ(events[2][1].phase, TouchPhase::Ended);
    // The simulated touch has to go when the mouse touch ends, or it would stay down for good.
    EXPECT_EQ(s.touch.numTouches(), 0);

    events.clear();
    held = {true, true};
    s.touch.handle(input(InputEvent::Type::TouchBegan, 100, 100));
    s.touch.handle(input(InputEvent::Type::TouchMoved, 110, 90));
    ASSERT_EQ(events.size(), 2u);
    // The second finger starts at the mirrored point (924, 500) and then makes the mouse's own
    // step of +10 and -10, ending at (934, 490). Mirroring would have given (914, 510).
    EXPECT_FLOAT_EQ(events[1][1].globalX, 924 + 10) << "keeps its offset";
    EXPECT_FLOAT_EQ(events[1][1].globalY, 500 - 10);
}

TEST(TouchProcessor, quick_taps_count_up) {
    Scene s;
    std::vector<int> counts;
    Connection c = s.item->on<TouchEvent>(EventType::Touch, [&](TouchEvent& e) {
        if (const Touch* t = e.getTouch(s.item.get(), TouchPhase::Ended)) counts.push_back(t->tapCount);
    });
    // One tap takes 0.15 s of scene time: 0.05 s pressed and 0.1 s until the next can begin.
    auto tap = [&](float x) {
        s.touch.handle(input(InputEvent::Type::TouchBegan, x, 110));
        s.now += 0.05;
        s.touch.handle(input(InputEvent::Type::TouchEnded, x, 110));
        s.now += 0.1;
    };
    tap(110);
    tap(112);
    s.now += 1.0;
    tap(112);
    // The second tap follows shortly after the first and 2 units away, so it counts as 2. The
    // extra second before the third starts the count anew.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1}));
}

TEST(TouchProcessor, a_listener_may_dispose_the_target_mid_touch) {
    Scene s;
    // The listener gets a raw pointer, because a captured shared pointer would keep the item alive
    // and spoil the check below.
    DisplayObject* item = s.item.get();
    Connection c = s.item->on<TouchEvent>(EventType::Touch, [item](TouchEvent& e) {
        if (e.getTouch(item, TouchPhase::Began)) item->removeFromParent(true);
    });
    std::weak_ptr<DisplayObject> weak = s.item;
    // Gives up the scene's own reference, leaving the box as the owner, so removal inside the
    // listener destroys the item.
    s.item.reset();
    s.touch.handle(input(InputEvent::Type::TouchBegan, 110, 110));
    EXPECT_TRUE(weak.expired()) << "the processor keeps no strong reference";
    // The finger is still down although its target is gone. Its move and release must be handled
    // without touching the dead object, and the touch must still be counted out.
    s.touch.handle(input(InputEvent::Type::TouchMoved, 120, 110));
    s.touch.handle(input(InputEvent::Type::TouchEnded, 120, 110));
    EXPECT_EQ(s.touch.numTouches(), 0);
}

}  // namespace
}  // namespace rt
