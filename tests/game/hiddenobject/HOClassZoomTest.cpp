/*
 * Drives the scene with one and two fingers and checks that zooming and panning keep the
 * background over the play area, and that the torch and the lens stay inside it. Pinches change
 * the scale of the zoom container between 1 and 1.5, drags move the scene, the torch or the lens,
 * and the results are read from that container, the background's rectangle on the stage and the
 * engine. Scale and position carry over from one gesture to the next, so the order of the steps
 * within a test matters.
 */
#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/hiddenobject/HOPlayFixture.h"
#include "game/hiddenobject/Spotlight.h"
#include "runtime/display/Container.h"

#include <cmath>

namespace game::test {
namespace {

class HOClassZoomTest : public HOPlayFixture {
protected:
    // Looks up the engine's container at each call, so it follows the new engine after another
    // start.
    rt::Container& scene() { return *engine->zoomContainer; }
    // The background still covers the play area (x 200 to 1024, y 0 to 600).
    void expectCovered(const char* what) {
        const rt::Rect bg = backgroundOnStage();
        EXPECT_LE(bg.x, 200.01f) << what;
        EXPECT_GE(bg.x + bg.width, 1023.99f) << what;
        EXPECT_LE(bg.y, 0.01f) << what;
        EXPECT_GE(bg.y + bg.height, 599.99f) << what;
    }
};

TEST_F(HOClassZoomTest, pinches_stay_within_the_zoom_limits_and_pans_within_the_background) {
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    enter();
    struct Case {
        const char* what;
        float from, to;  // finger distance from the centre
        float scale;     // the scale after it
    };
    // Each pinch multiplies the scale the one before it left: 1.2, then x 8 held at 1.5, then 1.5
    // x 130 / 150 = 1.3, then x 1/15 held at 1.
    const Case pinches[] = {
        {"spread by 1.2", 100, 120, 1.2f},
        {"spread far past the top", 50, 400, 1.5f},
        {"close to 1.3", 150, 130, 1.3f},
        {"close far past the bottom", 300, 20, 1.0f},
    };
    for (const Case& c : pinches) {
        pinch(612, 300, c.from, c.to);
        EXPECT_NEAR(scene().scaleX(), c.scale, 1e-3f) << c.what;
        EXPECT_FLOAT_EQ(scene().scaleY(), scene().scaleX()) << c.what;
        expectCovered(c.what);
    }

    // At scale 1 the background fills the play area exactly: a drag moves nothing.
    const rt::Rect before = backgroundOnStage();
    drag(400, 300, 700, 450);
    EXPECT_FLOAT_EQ(backgroundOnStage().x, before.x);
    EXPECT_FLOAT_EQ(backgroundOnStage().y, before.y);

    // Zoomed, drags in every direction move the scene but never uncover the play area.
    pinch(612, 300, 50, 400);
    ASSERT_FLOAT_EQ(scene().scaleX(), 1.5f);
    struct Pan {
        const char* what;
        float dx, dy;
    };
    // At 1.5 the background is 1236 x 900 over a play area of 824 x 600, so it can travel 412
    // across and 300 down. Drags of 600 and 500 are bound to reach the limit, and the directions
    // alternate so that each has room to move.
    const Pan pans[] = {
        {"right", 600, 0}, {"left", -600, 0}, {"down", 0, 500}, {"up", 0, -500}, {"diagonal", 500, 500}};
    for (const Pan& p : pans) {
        const rt::Rect from = backgroundOnStage();
        drag(612 - p.dx / 2, 300 - p.dy / 2, 612 + p.dx / 2, 300 + p.dy / 2, 20);
        const rt::Rect to = backgroundOnStage();
        EXPECT_TRUE(to.x != from.x || to.y != from.y) << p.what;
        expectCovered(p.what);
        // Pushed to the bound: the edge on the side it moved to is within one step of it.
        if (p.dx > 0) {
            // One step is 600 / 20 = 30 px, so the left edge must have come past 170.
            EXPECT_GT(to.x, 200 - 600.f / 20 - 0.01f) << p.what;
        }
        if (p.dx < 0) {
            EXPECT_LT(to.x + to.width, 1024 + 600.f / 20 + 0.01f) << p.what;
        }
        if (p.dy > 0) {
            // Down moves 500 / 20 = 25 px a step: the top edge ends between -25 and 0.
            EXPECT_GT(to.y, -500.f / 20 - 0.01f) << p.what;
        }
        if (p.dy < 0) {
            EXPECT_LT(to.y + to.height, 600 + 500.f / 20 + 0.01f) << p.what;
        }
    }
    EXPECT_FLOAT_EQ(engine->lastZoomScale, 1.5f);
}

TEST_F(HOClassZoomTest, a_pinch_whose_previous_points_coincide_is_skipped) {
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    enter();
    using T = rt::InputEvent::Type;
    finger(T::TouchBegan, 1, 600, 300);
    finger(T::TouchBegan, 2, 600, 300);
    finger(T::TouchMoved, 1, 560, 300);  // previous distance 0
    finger(T::TouchMoved, 2, 640, 300);  // now 40 -> 80: a factor of 2, clamped
    // A division by the zero distance would leave a NaN or an infinity in one of these.
    for (float v : {scene().scaleX(), scene().x(), scene().y(), scene().pivotX(), scene().pivotY()})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_FLOAT_EQ(scene().scaleX(), 1.5f);
    // Both fingers back onto one point, then apart: nothing divides by zero.
    finger(T::TouchMoved, 1, 612, 300);
    finger(T::TouchMoved, 2, 612, 300);
    // Going from 80 to 28 px apart already takes the scale to its floor of 1, and from 28 to 0 is
    // a factor of 0 that the same floor catches.
    EXPECT_FLOAT_EQ(scene().scaleX(), 1.0f);
    finger(T::TouchMoved, 1, 500, 300);
    finger(T::TouchEnded, 1, 500, 300);
    finger(T::TouchEnded, 2, 612, 300);
    for (float v : {scene().scaleX(), scene().x(), scene().y(), scene().pivotX(), scene().pivotY()})
        EXPECT_TRUE(std::isfinite(v));
    expectCovered("after the coincident pinch");
}

TEST_F(HOClassZoomTest, the_torch_and_the_lens_stay_within_their_bounds_at_scale_1) {
    struct Corner {
        float x, y;
    };
    // The stage corners push past the limits on both axes. The centre follows as a plain move.
    const Corner corners[] = {{0, 0}, {1024, 0}, {0, 600}, {1024, 600}, {612, 300}};
    start(ConstClass::CLASSIC_MODE, ExtrasID::NIGHT_MODE);
    enter();
    ASSERT_TRUE(engine->spotFx);
    EXPECT_FLOAT_EQ(engine->spotFx->x(), 200);
    EXPECT_FLOAT_EQ(engine->spotFx->spotWidth(), 200);
    rt::Point at{612, 300};
    for (const Corner& c : corners) {
        drag(at.x, at.y, c.x, c.y);
        // torchPosition counts from the play area's left edge, so 200 brings it back to stage x.
        // The next drag then starts on the light.
        at = {200 + engine->torchPosition.x, engine->torchPosition.y};
        // The light keeps 70 px off the edges of the 824 x 600 area: 754 is 824 - 70 and 530 is
        // 600 - 70.
        EXPECT_GE(engine->torchPosition.x, 70);
        EXPECT_LE(engine->torchPosition.x, 754);
        EXPECT_GE(engine->torchPosition.y, 70);
        EXPECT_LE(engine->torchPosition.y, 530);
        EXPECT_FLOAT_EQ(engine->spotFx->spotX(), engine->torchPosition.x);
        EXPECT_FLOAT_EQ(engine->spotFx->spotY(), engine->torchPosition.y);
        EXPECT_FLOAT_EQ(scene().x(), 0);  // nothing scrolls at scale 1
        EXPECT_FLOAT_EQ(scene().y(), 0);
    }
    // Zoomed, the light pushed against the right edge scrolls the scene and grows with it.
    pinch(612, 300, 50, 400);
    const float before = scene().x();
    drag(at.x, at.y, 1024, at.y, 20);
    EXPECT_LT(scene().x(), before);
    EXPECT_FLOAT_EQ(engine->spotFx->spotWidth(), 300);
    expectCovered("torch scroll");
    finish();

    start(ConstClass::CLASSIC_MODE, ExtrasID::LENS_MODE);
    enter();
    ASSERT_TRUE(engine->lens);
    at = {612, 300};
    for (const Corner& c : corners) {
        drag(at.x, at.y, c.x, c.y);
        // The clip rectangle is the lens's window, with the lens 100 px in from its corner. The
        // limits keep a 200 px window on the stage: 1024 - 200 = 824 and 600 - 200 = 400.
        const rt::Rect w = *scene().clipRect();
        at = {w.x + 100, w.y + 100};
        EXPECT_GE(w.x, 200);
        EXPECT_LE(w.x, 824);
        EXPECT_GE(w.y, 0);
        EXPECT_LE(w.y, 400);
        EXPECT_FLOAT_EQ(engine->lens->x(), w.x + 100);
        EXPECT_FLOAT_EQ(engine->lens->y(), w.y + 100);
    }
}

TEST_F(HOClassZoomTest, two_fingers_do_nothing_in_difference_plays_and_while_a_hint_runs) {
    start(ExtrasID::DIFFERENCE_MODE, ConstClass::PICTURE_MODE);
    enter();
    pinch(612, 300, 50, 200);
    EXPECT_FLOAT_EQ(scene().scaleX(), 1);
    finish();

    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    enter();
    engine->showingHint = 1;
    pinch(612, 300, 50, 200);
    EXPECT_FLOAT_EQ(scene().scaleX(), 1);
    // The same pinch works once the hint is over: 200 / 50 asks for 4 and gets 1.5.
    engine->showingHint = 0;
    pinch(612, 300, 50, 200);
    EXPECT_FLOAT_EQ(scene().scaleX(), 1.5f);
}

}  // namespace
}  // namespace game::test
