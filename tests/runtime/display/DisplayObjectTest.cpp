/*
 * Covers what display objects have in common: transform, size, alpha, drawing and disposal.
 * Geometry is checked by mapping points between local and global space, and drawing by a painter
 * that records its calls. Objects are held through shared pointers by their parent and by the
 * test, so disposing an object and freeing it are separate events; the later tests look at what
 * still works in between.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/display/Container.h"
#include "runtime/display/FragmentFilter.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Texture.h"
#include "support/RecordingPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <type_traits>

namespace rt {
namespace {

using test::RecordingPainter;

// Parent and child refer to each other by pointer, so an object's address is its identity and a
// copy must not compile.
static_assert(!std::is_copy_constructible_v<DisplayObject>);
static_assert(!std::is_copy_constructible_v<Container>);

// The tolerance takes up float rounding from the sines and cosines.
void expectNear(Point p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
}

TEST(DisplayObject, transform_pivot_scale_rotation_and_round_trip) {
    auto stage = Stage::create();
    auto layer = stage->addChild(Container::create());
    layer->setPosition(100, 50);
    layer->setScale(2);
    auto q = layer->addChild(Quad::create(40, 20));
    q->setPivot(20, 10);
    // The layer doubles and then shifts by 100, 50, so the pivot lands at 100 + 2 * 10 = 120 and
    // 50 + 2 * 10 = 70.
    q->setPosition(10, 10);
    // The pivot lands on the position.
    expectNear(q->localToGlobal({20, 10}), 120, 70);
    // Mirroring keeps the pivot where it is and flips the rest about it.
    q->setScaleX(-1);
    expectNear(q->localToGlobal({20, 10}), 120, 70);
    // The right edge is 20 past the pivot. Doubled and mirrored that is 40 to the left: 120 - 40 =
    // 80.
    expectNear(q->localToGlobal({40, 10}), 80, 70);
    // The pivot is in the middle, so the quad spans 80 to 160. Its width stays positive although
    // the scale is negative.
    const Rect b = q->stageBounds();
    EXPECT_NEAR(b.x, 80, 1e-3f);
    EXPECT_NEAR(b.width, 80, 1e-3f);
    // A quarter turn clockwise (y down): local +x points down on screen.
    q->setScaleX(1);
    q->setRotation(std::numbers::pi_v<float> / 2);
    // The point is 10 to the right of the pivot; doubled and turned it lies 20 straight below: 70
    // + 20 = 90.
    expectNear(q->localToGlobal({30, 10}), 120, 90);
    // Any point off the pivot will do here: the inverse has to undo the pivot, the turn and the
    // layer's scale and shift together.
    const Point g = q->localToGlobal({3, 7});
    expectNear(q->globalToLocal(g), 3, 7);
    // Bounds in another object's space.
    const Rect inLayer = q->getBounds(layer.get());
    // Measured in the layer's own space, its scale of 2 does not apply; the turn just swaps 40 by
    // 20 into 20 by 40.
    EXPECT_NEAR(inLayer.width, 20, 1e-3f);
    EXPECT_NEAR(inLayer.height, 40, 1e-3f);
}

// A flame pivoted on its bottom edge leans with skewX: the top moves right, the base stays;
// skew adds to rotation and with both zero the rotation alone applies.
TEST(DisplayObject, skew_leans_about_the_pivot) {
    auto q = Quad::create(10, 20);
    q->setPivot(0, 20);
    q->setPosition(100, 100);
    const float a = std::numbers::pi_v<float> / 4;
    q->setSkewX(a);
    expectNear(q->localToGlobal({0, 20}), 100, 100);
    // The top is 20 above the pivot and keeps that distance as it leans: it moves right by 20 sin
    // a, and 20 cos a is left of its height.
    expectNear(q->localToGlobal({0, 0}), 100 + 20 * std::sin(a), 100 - 20 * std::cos(a));
    // skewX leaves the local x axis alone, so the base stays level.
    expectNear(q->localToGlobal({10, 20}), 110, 100);
    q->setSkewX(0);
    q->setSkewY(a);
    // skewY tips the x axis instead, again at constant length: 10 along it becomes 10 cos a across
    // and 10 sin a down.
    expectNear(q->localToGlobal({10, 20}), 100 + 10 * std::cos(a), 100 + 10 * std::sin(a));
    // Equal skews are a rotation.
    q->setSkewX(a);
    const Point skewed = q->localToGlobal({3, 4});
    q->setSkewX(0);
    q->setSkewY(0);
    q->setRotation(a);
    expectNear(q->localToGlobal({3, 4}), skewed.x, skewed.y);
}

TEST(DisplayObject, width_and_height_scale_the_object_and_keep_a_mirror) {
    auto q = Quad::create(50, 20);
    // The size is set through the scale: 100 / 50 = 2.
    q->setWidth(100);
    EXPECT_FLOAT_EQ(q->scaleX(), 2);
    EXPECT_FLOAT_EQ(q->width(), 100);
    q->setScaleY(-1);
    // 40 / 20 gives a factor of 2, and the sign of the old scale is kept, hence -2.
    q->setHeight(40);
    EXPECT_FLOAT_EQ(q->scaleY(), -2);
    auto empty = Container::create();
    empty->setWidth(10);  // nothing to scale
    EXPECT_FLOAT_EQ(empty->scaleX(), 1);
}

TEST(DisplayObject, alpha_is_clamped_and_multiplies_down_the_tree) {
    auto stage = Stage::create();
    auto outer = stage->addChild(Container::create());
    outer->setAlpha(0.5f);
    auto q = outer->addChild(Quad::create(10, 10, 0x336699));
    q->setAlpha(3.0f);
    EXPECT_FLOAT_EQ(q->alpha(), 1.0f);
    q->setAlpha(0.5f);
    RecordingPainter p;
    stage->renderFrame(p);
    ASSERT_EQ(p.quads().size(), 1u);
    // 0.5 from the container times 0.5 from the quad. The colour is reported apart from the alpha
    // and is not darkened by it.
    EXPECT_NEAR(RecordingPainter::alphaOf(p.quads()[0]), 0.25f, 0.01f);
    EXPECT_EQ(RecordingPainter::rgbOf(p.quads()[0]), 0x336699u);
    q->setAlpha(-1.0f);
    EXPECT_FLOAT_EQ(q->alpha(), 0.0f);
    RecordingPainter none;
    stage->renderFrame(none);
    EXPECT_TRUE(none.quads().empty()) << "alpha 0 is not drawn";
}

TEST(DisplayObject, trimmed_texture_draws_its_region_inside_the_full_frame) {
    auto atlas = Texture::fromPixels(64, 64, nullptr);
    // A 20 x 10 region trimmed from a 30 x 30 picture, 4 from the left and 6 from the top.
    auto t = Texture::sub(atlas, {0, 0, 20, 10}, {-4, -6, 30, 30});
    auto img = Image::create(t);
    EXPECT_FLOAT_EQ(img->width(), 30);
    EXPECT_FLOAT_EQ(img->height(), 30);
    RecordingPainter p;
    // Drawn directly with a default state and no stage, so the corners come out in the image's own
    // coordinates.
    img->draw(p, {});
    const auto quads = p.quads();
    ASSERT_EQ(quads.size(), 1u);
    // Corner 0 is the region's top left and corner 2 the opposite one: 4 + 20 = 24 and 6 + 10 =
    // 16. The trimmed border counts toward the size but is not drawn.
    const auto& v = quads[0].v;
    EXPECT_FLOAT_EQ(v[0].x, 4);
    EXPECT_FLOAT_EQ(v[0].y, 6);
    EXPECT_FLOAT_EQ(v[2].x, 24);
    EXPECT_FLOAT_EQ(v[2].y, 16);
    img->setColor(0xFF0000);
    img->setBlendMode(BlendMode::None);
    RecordingPainter tinted;
    img->draw(tinted, {});
    EXPECT_EQ(RecordingPainter::rgbOf(tinted.quads()[0]), 0xFF0000u);
    EXPECT_EQ(tinted.quads()[0].blend, BlendMode::None);
}

TEST(DisplayObject, clip_mask_and_filter_wrap_the_drawing) {
    auto stage = Stage::create();
    auto box = stage->addChild(Container::create());
    box->setPosition(10, 0);
    box->setClipRect(Rect{0, 0, 50, 40});
    box->addChild(Quad::create(100, 100));
    box->setFilter(FragmentFilter::inverted());
    auto masked = stage->addChild(Quad::create(5, 5));
    masked->setMask(Quad::create(2, 2));
    RecordingPainter p;
    stage->renderFrame(p);
    // The wrappers nest: the filter opens first and closes last, with the clip inside it. For the
    // second object the mask's shape comes first, between beginMask and endMask, and the masked
    // quad follows before popMask.
    EXPECT_EQ(p.sequence(), "pushColorMatrix pushClip quad popClip popFilter beginMask quad endMask quad popMask");
    // The clip is given in the box's space and reaches the painter in stage space, moved right by
    // 10.
    EXPECT_EQ(p.ops[1].rect, (Rect{10, 0, 50, 40}));
}

TEST(DisplayObject, dispose_is_idempotent_and_final) {
    auto parent = Container::create();
    auto child = parent->addChild(Quad::create(10, 10));
    int calls = 0;
    Connection c = child->addEventListener("ping", [&](Event&) { ++calls; });
    // Watches the lifetime without extending it.
    std::weak_ptr<DisplayObject> weak = child;

    parent->dispose();
    parent->dispose();
    EXPECT_TRUE(parent->disposed());
    EXPECT_TRUE(child->disposed()) << "children go with their parent";
    // Disposal drops the listeners, so the dispatch that follows must leave the count at 0.
    EXPECT_FALSE(child->hasEventListener("ping"));
    child->dispatchEventWith("ping");
    EXPECT_EQ(calls, 0);
    // The point lies inside the 10 by 10 quad, so a miss can only come from the disposal.
    EXPECT_EQ(child->hitTest({1, 1}), nullptr);
    RecordingPainter p;
    child->draw(p, {});
    EXPECT_TRUE(p.ops.empty());
    // Adding to a disposed object is allowed but registers nothing; the connection that comes back
    // is not connected.
    EXPECT_FALSE(child->addEventListener("ping", [&](Event&) { ++calls; }).connected());
    c.disconnect();  // harmless after dispose

    // Still valid while held; freed once the last holder lets go.
    EXPECT_FALSE(weak.expired());
    // The local child pointer still holds the quad after its parent is gone.
    parent.reset();
    EXPECT_FALSE(weak.expired());
    child.reset();
    EXPECT_TRUE(weak.expired());
}

TEST(DisplayObject, connection_outliving_its_object_is_harmless) {
    Connection c;
    {
        auto q = Quad::create(1, 1);
        c = q->addEventListener("x", [](Event&) {});
        EXPECT_TRUE(c.connected());
    }
    // The quad was freed at the end of the block, so this works on a connection whose object no
    // longer exists.
    c.disconnect();
    EXPECT_FALSE(c.connected());
}

TEST(DisplayObject, class_name_comes_from_the_dynamic_type) {
    EXPECT_EQ(Quad::create(1, 1)->className(), "Quad");
    EXPECT_EQ(Stage::create()->className(), "Stage");
    // The static type is the base class here, so the name must be found at run time.
    const DisplayObjectPtr asBase = Container::create();
    EXPECT_EQ(asBase->className(), "Container");
}

}  // namespace
}  // namespace rt
