/*
 * Exercises the container as owner and order-keeper of its children, then the render texture, then
 * the leaving out of content that opaque quads hide. Children are drawn in list order, so index 0
 * lies at the bottom. The drawing tests render a frame through the stage into a painter that
 * records its calls, then read back the sequence or count the quads. Hiding is tested on one scene
 * that each case alters in a single way.
 */
#include "runtime/display/Container.h"

#include "runtime/display/FragmentFilter.h"
#include "runtime/display/Quad.h"
#include "runtime/display/RenderTexture.h"
#include "runtime/display/Stage.h"
#include "support/RecordingPainter.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using test::RecordingPainter;

// Joins the child names from bottom to top, so a whole order can be compared as one string.
std::string names(const Container& c) {
    std::string s;
    for (const auto& child : c.children()) s += child->name();
    return s;
}

DisplayObjectPtr named(const char* n) {
    auto q = Quad::create(1, 1);
    q->setName(n);
    return q;
}

TEST(Container, child_operations) {
    auto c = Container::create();
    auto a = c->addChild(named("a"));
    auto b = c->addChild(named("b"));
    // Index 0 gives zab; index 2 below then puts m between a and b, for zamb.
    c->addChildAt(named("z"), 0);
    c->addChildAt(named("m"), 2);
    EXPECT_EQ(names(*c), "zamb");
    EXPECT_EQ(c->getChildIndex(b.get()), 3);
    c->setChildIndex(b.get(), 0);
    EXPECT_EQ(names(*c), "bzam");
    c->addChild(a);  // re-adding moves it on top
    EXPECT_EQ(names(*c), "bzma");
    EXPECT_EQ(c->getChildByName("m")->name(), "m");
    EXPECT_EQ(c->getChildByName("nope"), nullptr);
    EXPECT_TRUE(c->contains(a.get()));
    // A container counts as part of its own tree.
    EXPECT_TRUE(c->contains(c.get()));

    auto other = Container::create();
    other->addChild(a);  // leaves its old parent
    EXPECT_EQ(names(*c), "bzm");
    EXPECT_EQ(a->parent(), other.get());

    // Held here so that the child outlives its removal and can still be asked about its state.
    auto keep = c->childAt(1);
    // The range runs from index 1, and -1 stands for the last child. The final true disposes what
    // is taken out, here z and m.
    c->removeChildren(1, -1, true);
    EXPECT_EQ(names(*c), "b");
    EXPECT_TRUE(keep->disposed());
    EXPECT_EQ(keep->parent(), nullptr);
    EXPECT_EQ(c->removeChild(a.get()), nullptr) << "not a child";
    // Taking out a single child does not dispose it by default; it is handed back and may be used
    // again.
    auto removed = c->removeChild(b.get());
    EXPECT_FALSE(removed->disposed());
    EXPECT_EQ(c->numChildren(), 0);
}

TEST(Container, bounds_are_the_union_of_the_children) {
    auto c = Container::create();
    c->setPosition(100, 100);
    auto q1 = c->addChild(Quad::create(10, 10));
    auto q2 = c->addChild(Quad::create(10, 10));
    q2->setPosition(30, -5);
    // The first quad covers 100 to 110 both ways; the second covers x 130 to 140 and y 95 to 105.
    // Their union starts at 100, 95 and is 40 wide and 15 high.
    const Rect b = c->stageBounds();
    EXPECT_EQ(b, (Rect{100, 95, 40, 15}));
    EXPECT_FLOAT_EQ(c->width(), 40);
}

TEST(Container, disposing_a_tree_clears_it_and_is_safe_twice) {
    auto root = Container::create();
    auto mid = root->addChild(Container::create());
    auto leaf = mid->addChild(Quad::create(1, 1));
    root->dispose();
    root->dispose();
    // The local pointers share ownership, so the objects can still be queried after the tree has
    // let go of them.
    EXPECT_TRUE(mid->disposed());
    EXPECT_TRUE(leaf->disposed());
    EXPECT_EQ(leaf->parent(), nullptr);
    EXPECT_EQ(root->numChildren(), 0);
}

TEST(RenderTexture, draws_children_into_its_texture_then_shows_it) {
    auto stage = Stage::create();
    auto rt = stage->addChild(RenderTexture::create(64, 32, true));
    rt->setPosition(10, 10);
    auto brush = Quad::create(4, 4);
    // This only queues the stroke. It reaches the painter in the next rendered frame, between
    // pushTarget and popTarget and ahead of the quad that shows the texture.
    rt->draw(brush, BlendMode::Erase);
    RecordingPainter p;
    stage->renderFrame(p);
    ASSERT_EQ(p.sequence(), "pushTarget quad popTarget quad");
    EXPECT_TRUE(p.ops[0].clear) << "a fresh texture starts empty";
    EXPECT_EQ(p.ops[0].texture, rt->texture().get());
    EXPECT_EQ(p.ops[1].blend, BlendMode::Erase);
    EXPECT_FLOAT_EQ(p.ops[1].v[0].x, 0) << "drawn in the texture's own space";
    EXPECT_FLOAT_EQ(p.ops[3].v[0].x, 10);
    EXPECT_EQ(p.ops[3].texture, rt->texture().get());
    EXPECT_EQ(brush->blendMode(), BlendMode::Auto) << "the draw's blend is not left on the object";

    // Persistent: the next frame keeps what was drawn; a draw happens once.
    RecordingPainter next;
    stage->renderFrame(next);
    // The target is still entered with nothing queued, but without the clear flag, so the earlier
    // strokes stay.
    EXPECT_EQ(next.sequence(), "pushTarget popTarget quad");
    EXPECT_FALSE(next.ops[0].clear);
    rt->clear();
    RecordingPainter cleared;
    stage->renderFrame(cleared);
    EXPECT_TRUE(cleared.ops[0].clear);
}

// A recording painter that, like the GL one, says which part of a 1024 by 600 target shows.
struct StagePainter : RecordingPainter {
    bool visibleArea(Rect& area, float& pixelSize) const override {
        // This is exactly the area the two shut gates cover, and a pixel size of 1 makes one unit
        // one pixel.
        area = {0, 0, 1024, 600};
        pixelSize = 1;
        return true;
    }
};

// A screen of content under a text line, then two shut gates, then a caption over them.
struct GatedScene {
    // Members are built in the order they are declared, and that is also the stacking order:
    // screen, then gates, then caption. Moving a declaration would change what covers what.
    StagePtr stage = Stage::create();
    ContainerPtr screen = stage->addChild(Container::create());
    ContainerPtr gates = stage->addChild(Container::create());
    QuadPtr left = gates->addChild(Quad::create(512, 600, 0x804020));
    QuadPtr right = gates->addChild(Quad::create(512, 600, 0x804020));
    QuadPtr caption = stage->addChild(Quad::create(100, 20, 0xFFFFFF));
    GatedScene() {
        for (int i = 0; i < 5; ++i) screen->addChild(Quad::create(50, 50, 0x00FF00))->setX(static_cast<float>(i) * 60);
        left->setScaleX(-1);  // mirrored about its left edge, as a gate leaf is
        // Scaled by -1, the leaf runs left from its position, so at 512 it covers 0 to 512 and the
        // right leaf takes 512 to 1024.
        left->setX(512);
        right->setX(512);
    }
    std::size_t quadsDrawn() {
        StagePainter p;
        stage->renderFrame(p);
        return p.quads().size();
    }
};

TEST(Container, what_shut_opaque_pictures_hide_is_not_drawn) {
    struct Case {
        const char* what;
        void (*change)(GatedScene&);
        std::size_t quads;  // 3 when the screen is left out, 8 when it is drawn
    };
    // Fully drawn, the scene has 5 screen quads, 2 gates and a caption, 8 in all. At 513 the pixel
    // centre 512.5 shows, so the screen is drawn; at 512.2 the gap ends before that centre and the
    // count stays 3. A hidden gate is not drawn itself, which gives 7. The veil goes in at index
    // 2, above the gates and under the caption, so just those two quads remain.
    const Case cases[] = {
        {"shut", [](GatedScene&) {}, 3},
        {"a gate a pixel open", [](GatedScene& s) { s.right->setX(513); }, 8},
        {"a gate a hair open, no pixel between", [](GatedScene& s) { s.right->setX(512.2f); }, 3},
        {"a gate faded", [](GatedScene& s) { s.left->setAlpha(0.99f); }, 8},
        {"the gates' layer faded", [](GatedScene& s) { s.gates->setAlpha(0.5f); }, 8},
        {"a gate added", [](GatedScene& s) { s.right->setBlendMode(BlendMode::Add); }, 8},
        {"a gate turned a little", [](GatedScene& s) { s.right->setRotation(0.01f); }, 8},
        {"a gate shaded at a corner", [](GatedScene& s) { s.right->setCornerAlphas(1, 1, 0.5f, 1); }, 8},
        {"the gates clipped",
         [](GatedScene& s) {
             s.gates->setClipRect(Rect{0, 0, 1024, 600});
         },
         8},
        {"a gate filtered", [](GatedScene& s) { s.right->setFilter(FragmentFilter::inverted()); }, 8},
        {"a gate hidden", [](GatedScene& s) { s.right->setVisible(false); }, 7},
        {"a black veil over everything", [](GatedScene& s) { s.stage->addChildAt(Quad::create(1024, 600, 0), 2); }, 2},
    };
    for (const Case& c : cases) {
        // Each case gets a new scene, as its change is never undone.
        GatedScene scene;
        c.change(scene);
        EXPECT_EQ(scene.quadsDrawn(), c.quads) << c.what;
    }
}

TEST(Container, a_render_texture_hidden_under_the_gates_draws_its_pending_strokes_once_shown) {
    GatedScene scene;
    auto canvas = scene.screen->addChild(RenderTexture::create(32, 32));
    // Queued before the first frame. The shut gates keep the canvas from being drawn, so the
    // stroke has to survive a frame in which it is skipped.
    canvas->draw(Quad::create(4, 4));
    StagePainter shut;
    scene.stage->renderFrame(shut);
    EXPECT_EQ(shut.sequence().find("pushTarget"), std::string::npos);
    // The canvas, at 0 to 32, still lies behind the left leaf. The gap from 512 to 700 uncovers
    // part of the stage, and that is enough for the whole screen to be drawn again.
    scene.right->setX(700);
    StagePainter open;
    scene.stage->renderFrame(open);
    EXPECT_NE(open.sequence().find("pushTarget quad popTarget"), std::string::npos);
}

}  // namespace
}  // namespace rt
