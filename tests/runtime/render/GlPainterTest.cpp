/*
 * Draws small scenes into offscreen textures, reads the pixels back and compares them with values
 * worked out by hand, or with the same scene drawn another way. Work runs from beginning a frame
 * through pushing a target, drawing and popping to ending the frame, and only then are pixels and
 * counters read. Colours go in as straight alpha and come back premultiplied. Clips, masks,
 * filters and targets are pushed and popped around the draws they affect. Most tests share the
 * fixture's painter, while the last builds its own inside an OpenGL ES 2 context.
 */
#include "runtime/render/GlPainter.h"

#include "GlTestSupport.h"

#include <SDL.h>

#include <vector>

namespace rt {
namespace {

using testing::at;
using testing::near;
using testing::quad;
using testing::Rgba;

class render_GlPainter : public testing::GlTest {
protected:
    // Draws into a fresh 16 by 16 target and reads it back.
    template <class Draw>
    Bitmap drawn(Draw draw, int size = 16) {
        // The callback gets the target as well, so that a test can try to draw the target into
        // itself.
        auto target = Texture::renderTarget(size, size);
        painter().beginFrame();
        // Passing true asks for a clear, which is why pixels that no draw touches read back as
        // zero.
        painter().pushTarget(target, true);
        draw(target);
        painter().popTarget();
        painter().endFrame();
        return painter().readPixels(*target);
    }
    // Packs as 0xRRGGBBAA, the order the vertex colours use: {255, 0, 0, 64} becomes 0xFF000040.
    static std::uint32_t packed(const Rgba& c) {
        return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
               static_cast<std::uint32_t>(c.b) << 8 | static_cast<std::uint32_t>(c.a);
    }
    // Without a texture the quad is plain vertex colour, given as straight alpha.
    void fill(float x, float y, float w, float h, std::uint32_t rgba, BlendMode blend = BlendMode::Normal) {
        painter().drawQuad(quad(x, y, w, h, rgba), nullptr, blend);
    }
};

// Take Normal with red at alpha 64 over opaque grey 128. The source premultiplies to (64, 0, 0,
// 64), and the grey keeps 191 / 255 of itself, which is 96. The sum is (160, 96, 96, 255).
// Multiply on the same pair adds 64 * 128 / 255 = 32 to red instead of 64, giving (128, 96, 96,
// 255).
struct BlendCase {
    BlendMode mode;
    Rgba source;       // straight alpha
    Rgba destination;  // straight alpha, drawn opaque-blended first
    Rgba expected;     // premultiplied, as stored
};

// Expected values are the premultiplied blend equations worked by hand.
const BlendCase kBlendCases[] = {
    {BlendMode::Normal, {255, 255, 255, 128}, {0, 0, 255, 255}, {128, 128, 255, 255}},
    {BlendMode::Normal, {0, 255, 0, 255}, {255, 0, 0, 128}, {0, 255, 0, 255}},
    {BlendMode::Normal, {255, 0, 0, 64}, {128, 128, 128, 255}, {160, 96, 96, 255}},
    {BlendMode::Auto, {255, 0, 0, 64}, {128, 128, 128, 255}, {160, 96, 96, 255}},
    {BlendMode::None, {255, 255, 255, 128}, {0, 0, 255, 255}, {128, 128, 128, 128}},
    {BlendMode::None, {255, 0, 0, 64}, {128, 128, 128, 255}, {64, 0, 0, 64}},
    {BlendMode::Add, {255, 255, 255, 128}, {0, 0, 255, 255}, {128, 128, 255, 255}},
    {BlendMode::Add, {0, 255, 0, 255}, {255, 0, 0, 128}, {128, 255, 0, 255}},
    {BlendMode::Add, {255, 0, 0, 64}, {128, 128, 128, 255}, {192, 128, 128, 255}},
    {BlendMode::Multiply, {255, 255, 255, 128}, {0, 0, 255, 255}, {0, 0, 255, 255}},
    {BlendMode::Multiply, {0, 255, 0, 255}, {255, 0, 0, 128}, {0, 0, 0, 128}},
    {BlendMode::Multiply, {255, 0, 0, 64}, {128, 128, 128, 255}, {128, 96, 96, 255}},
    {BlendMode::Screen, {255, 255, 255, 128}, {0, 0, 255, 255}, {128, 128, 255, 255}},
    {BlendMode::Screen, {0, 255, 0, 255}, {255, 0, 0, 128}, {128, 255, 0, 255}},
    {BlendMode::Screen, {255, 0, 0, 64}, {128, 128, 128, 255}, {160, 128, 128, 255}},
    {BlendMode::Erase, {255, 255, 255, 128}, {0, 0, 255, 255}, {0, 0, 127, 127}},
    {BlendMode::Erase, {0, 255, 0, 255}, {255, 0, 0, 128}, {0, 0, 0, 0}},
    {BlendMode::Erase, {255, 0, 0, 64}, {128, 128, 128, 255}, {96, 96, 96, 191}},
    {BlendMode::Layer, {255, 255, 255, 128}, {0, 0, 255, 255}, {128, 128, 255, 255}},
    {BlendMode::Layer, {0, 255, 0, 255}, {255, 0, 0, 128}, {0, 255, 0, 255}},
    {BlendMode::Layer, {255, 0, 0, 64}, {128, 128, 128, 255}, {160, 96, 96, 255}},
};

TEST_F(render_GlPainter, blend_presets) {
    for (const auto& c : kBlendCases) {
        Bitmap b = drawn([&](const TexturePtr&) {
            // None replaces what is there, so even a translucent destination is stored exactly,
            // without mixing with the cleared target.
            fill(0, 0, 16, 16, packed(c.destination), BlendMode::None);
            fill(4, 4, 8, 8, packed(c.source), c.mode);
        });
        // The source square covers 4 to 11 on both axes, so this pixel lies well inside it. The
        // comparison leaves room for rounding in the blend.
        Rgba got = at(b, 8, 8);
        EXPECT_TRUE(near(got, c.expected))
            << "mode " << static_cast<int>(c.mode) << " source " << c.source << " destination " << c.destination
            << ": got " << got << ", expected " << c.expected;
    }
}

TEST_F(render_GlPainter, textured_quads_are_premultiplied_and_batched_per_texture) {
    // Four texels: red and green above, blue at alpha 128 and fully transparent white below.
    const std::uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 255, 255, 255, 0};
    auto a = Texture::fromPixels(2, 2, px);
    // The pixels are the same, but it is a separate texture object, so switching between the two
    // has to break a batch.
    auto b = Texture::fromPixels(2, 2, px);
    Bitmap out = drawn([&](const TexturePtr&) {
        for (int i = 0; i < 10; ++i)
            painter().drawQuad(quad(0, 0, 16, 16, 0xFFFFFFFF, a.get()), a.get(), BlendMode::Normal);
        EXPECT_EQ(painter().drawCallsSoFar(), 0);  // still batched
        painter().flush();
        EXPECT_EQ(painter().drawCallsSoFar(), 1);
        // The textures alternate b, a, b, a, so no two neighbours can share a batch and each quad
        // costs a call. With the one flushed above that makes 5. Since None replaces the pixels,
        // the last quad alone decides the picture.
        for (int i = 0; i < 4; ++i) {
            const Texture* t = i % 2 ? a.get() : b.get();
            painter().drawQuad(quad(0, 0, 16, 16, 0xFFFFFFFF, t), t, BlendMode::None);
        }
    });
    EXPECT_EQ(painter().drawCalls(), 5);
    // Each texel is stretched over 8 by 8 pixels, and the four points sit towards the outer
    // corners, away from the borders between texels.
    EXPECT_TRUE(near(at(out, 2, 2), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(out, 13, 2), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(out, 2, 13), {0, 0, 128, 128}));  // premultiplied on upload
    // White at alpha 0 premultiplies to all zeros, so its colour must not show up in the result.
    EXPECT_TRUE(near(at(out, 13, 13), {0, 0, 0, 0}));

    // Vertex colour tints and fades: white 50 % over nothing is (128, 128, 128, 128).
    Bitmap tinted = drawn([&](const TexturePtr&) { fill(0, 0, 16, 16, 0x00FF0080); });
    // The default Normal blend over a cleared target leaves the premultiplied source: green 255 *
    // 128 / 255 = 128 with alpha 128.
    EXPECT_TRUE(near(at(tinted, 5, 5), {0, 128, 0, 128}));
}

TEST_F(render_GlPainter, render_targets_nest_and_come_back) {
    // Made outside the callback, because the outer scene first draws into it and then uses it as a
    // picture.
    auto inner = Texture::renderTarget(8, 8);
    Bitmap out = drawn([&](const TexturePtr&) {
        fill(0, 0, 16, 16, 0xFF0000FF);
        painter().pushClip({0, 0, 16, 8});  // the outer clip does not reach into the inner target
        painter().pushTarget(inner, true);
        fill(0, 0, 8, 8, 0x0000FFFF);
        // Green in one corner only makes a flipped or mirrored copy visible when the target is
        // drawn back.
        fill(0, 0, 4, 4, 0x00FF00FF);
        painter().popTarget();
        // The clip was pushed on the outer target, so it comes off only after the inner target is
        // popped. Left on, it would hide the quad below, which starts at y 8.
        painter().popClip();
        // The inner target drawn back, stretched to the lower right quarter; rows stay upright.
        painter().drawQuad(quad(8, 8, 8, 8, 0xFFFFFFFF, inner.get()), inner.get(), BlendMode::Normal);
    });
    EXPECT_EQ(at(out, 2, 2), (Rgba{255, 0, 0, 255}));
    // The inner target is placed at (8, 8) at its own size, so output pixel (9, 9) is inner pixel
    // (1, 1), in the green corner. Pixel (14, 9) is inner (6, 1), already blue.
    EXPECT_EQ(at(out, 9, 9), (Rgba{0, 255, 0, 255}));  // the inner top-left stays top-left
    EXPECT_EQ(at(out, 14, 14), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(at(out, 14, 9), (Rgba{0, 0, 255, 255}));

    // A target cannot draw itself; the quad is dropped.
    Bitmap self = drawn([&](const TexturePtr& t) {
        painter().drawQuad(quad(0, 0, 16, 16, 0xFFFFFFFF, t.get()), t.get(), BlendMode::Normal);
    });
    // The target stays as its clear left it.
    EXPECT_EQ(at(self, 8, 8), (Rgba{0, 0, 0, 0}));

    // A scaled target draws in its logical units: 16 pixels at scale 2 are 8 units.
    auto scaled = Texture::renderTarget(16, 16, 2.0f);
    painter().beginFrame();
    painter().pushTarget(scaled, true);
    // Four units at scale 2 cover pixels 0 to 7, so pixel 7 is filled and pixel 8 is not.
    fill(0, 0, 4, 4, 0xFFFFFFFF);
    painter().popTarget();
    painter().endFrame();
    Bitmap sb = painter().readPixels(*scaled);
    EXPECT_EQ(at(sb, 7, 7).a, 255);
    EXPECT_EQ(at(sb, 8, 8).a, 0);
}

TEST_F(render_GlPainter, clips_intersect_when_nested) {
    Bitmap out = drawn([&](const TexturePtr&) {
        painter().pushClip({2, 2, 10, 10});
        // The first clip spans x 2 to 12 and y 2 to 12, this one x 6 to 22 and y 0 to 8. What
        // remains is x 6 to 12 and y 2 to 8. It reaches past the target's right edge, which must
        // do no harm to the intersection.
        painter().pushClip({6, 0, 16, 8});
        fill(0, 0, 16, 16, 0xFFFFFFFF);
        painter().popClip();
        // This runs after one pop, so it shows that the first clip is back in force with its old
        // bounds.
        fill(0, 14, 16, 2, 0xFF0000FF);  // below the first clip: hidden
        painter().popClip();
        fill(15, 0, 1, 1, 0x00FF00FF);  // no clip left
    });
    // Column 15 is left out because the last fill, drawn without a clip, colours its top pixel.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 15; ++x) {
            bool inside = x >= 6 && x < 12 && y >= 2 && y < 8;
            EXPECT_EQ(at(out, x, y).a, inside ? 255 : 0) << x << "," << y;
        }
    EXPECT_EQ(at(out, 15, 0), (Rgba{0, 255, 0, 255}));
}

TEST_F(render_GlPainter, masks_show_content_only_over_opaque_mask_pixels) {
    // A mask picture: left half opaque, right half transparent (alpha 40: below the test).
    std::vector<std::uint8_t> mpx(16 * 16 * 4, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) mpx[(static_cast<std::size_t>(y) * 16 + x) * 4 + 3] = 40;
    auto mask = Texture::fromPixels(16, 16, mpx.data());
    Bitmap out = drawn([&](const TexturePtr&) {
        // Draws between beginMask and endMask define the shape of the mask. Draws after endMask
        // are limited to that shape until popMask.
        painter().beginMask();
        painter().drawQuad(quad(0, 0, 16, 16, 0xFFFFFFFF, mask.get()), mask.get(), BlendMode::Normal);
        painter().endMask();
        // Covers rows 0 to 7 across the full width, but only the left half may appear, since the
        // mask is too transparent on the right.
        fill(0, 0, 16, 8, 0xFF0000FF);
        // A nested mask: only the top-left quarter of the outer one.
        painter().beginMask();
        fill(0, 0, 4, 4, 0xFFFFFFFF);
        painter().endMask();
        // Drawn over the whole target, yet it may colour only the 4 by 4 corner where both masks
        // agree.
        fill(0, 0, 16, 16, 0x00FF00FF);
        painter().popMask();
        // The inner mask is gone, so this band reaches x 7, the edge of the outer mask.
        fill(0, 12, 16, 4, 0x0000FFFF);
        painter().popMask();
        fill(14, 0, 2, 2, 0xFFFFFFFF);  // after the mask: everywhere
    });
    EXPECT_EQ(at(out, 2, 2), (Rgba{0, 255, 0, 255}));   // inner mask
    EXPECT_EQ(at(out, 6, 6), (Rgba{255, 0, 0, 255}));   // outer mask only
    EXPECT_EQ(at(out, 12, 6), (Rgba{0, 0, 0, 0}));      // mask transparent there
    EXPECT_EQ(at(out, 6, 2), (Rgba{255, 0, 0, 255}));   // outside the inner mask
    EXPECT_EQ(at(out, 4, 14), (Rgba{0, 0, 255, 255}));  // inner popped, outer still holds
    EXPECT_EQ(at(out, 12, 14), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(at(out, 15, 1), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(out, 8, 8).a, at(out, 8, 9).a);  // the mask drew no colour of its own
}

// The lazy clear of a target just pushed: left out only when the first quad hides all of it.
TEST_F(render_GlPainter, a_pending_clear_is_left_out_only_under_a_first_quad_that_hides_everything) {
    // Both pictures start as (200, 200, 200, 200), then get full alpha. They differ in the alpha
    // of the first pixel alone, enough to make the second one count as not opaque.
    std::vector<std::uint8_t> opaquePx(16 * 16 * 4, 200), holedPx(16 * 16 * 4, 200);
    for (std::size_t i = 3; i < opaquePx.size(); i += 4) opaquePx[i] = holedPx[i] = 255;
    holedPx[3] = 0;  // one transparent pixel
    auto opaque = Texture::fromPixels(16, 16, opaquePx.data());
    auto holed = Texture::fromPixels(16, 16, holedPx.data());
    ASSERT_TRUE(opaque->opaque());
    ASSERT_FALSE(holed->opaque());
    // The field clears holds how many clears the frame may cost: 0 when the first quad makes the
    // clear pointless, 1 when some of the clear could still be seen.
    struct Case {
        const char* name;
        const Texture* texture;
        std::array<Vertex, 4> first;
        BlendMode blend;
        bool clip;
        int clears;
    };
    // Each case expecting 1 breaks a single condition. Alpha 240 lets the clear colour through, a
    // height of 15 leaves the last row bare, and Add keeps what lies beneath. A clip counts as a
    // reason to clear even when it is as large as the target. With nothing drawn, the clear still
    // has to happen before the frame is over.
    const Case cases[] = {
        {"opaque picture over all", opaque.get(), quad(0, 0, 16, 16, 0xFFFFFFFF, opaque.get()), BlendMode::Normal,
         false, 0},
        {"larger than the target", opaque.get(), quad(-4, -4, 30, 30, 0xFFFFFFFF, opaque.get()), BlendMode::Normal,
         false, 0},
        {"unblended colour", nullptr, quad(0, 0, 16, 16, 0x10203040), BlendMode::None, false, 0},
        {"opaque colour", nullptr, quad(0, 0, 16, 16, 0x102030FF), BlendMode::Auto, false, 0},
        {"picture with a hole", holed.get(), quad(0, 0, 16, 16, 0xFFFFFFFF, holed.get()), BlendMode::Normal, false, 1},
        {"faded picture", opaque.get(), quad(0, 0, 16, 16, 0xFFFFFFF0, opaque.get()), BlendMode::Normal, false, 1},
        {"short of an edge", opaque.get(), quad(0, 0, 16, 15, 0xFFFFFFFF, opaque.get()), BlendMode::Normal, false, 1},
        {"added", opaque.get(), quad(0, 0, 16, 16, 0xFFFFFFFF, opaque.get()), BlendMode::Add, false, 1},
        {"inside a clip", opaque.get(), quad(0, 0, 16, 16, 0xFFFFFFFF, opaque.get()), BlendMode::Normal, true, 1},
        {"nothing drawn", nullptr, {}, BlendMode::Normal, false, 1},
    };
    for (const Case& c : cases) {
        auto target = Texture::renderTarget(16, 16);
        // Something left in the target from before: a clear that was needed shows.
        painter().beginFrame();
        // Passing false leaves the old content alone and costs no clear of its own, so the counter
        // below sees only the clear under test.
        painter().pushTarget(target, false);
        fill(0, 0, 16, 16, 0xFF00FFFF, BlendMode::None);
        painter().popTarget();
        painter().endFrame();

        painter().beginFrame();
        painter().pushTarget(target, false);
        // Asks for opaque blue but leaves the decision open until the first quad is known.
        painter().clearUnlessCovered(0, 0, 1, 1);
        if (c.clip) painter().pushClip({0, 0, 16, 16});
        // The case that draws nothing has zeroed vertices, and the zero x of its third corner
        // skips the draw.
        if (c.first[2].x != 0) painter().drawQuad(c.first, c.texture, c.blend);
        if (c.clip) painter().popClip();
        painter().popTarget();
        painter().endFrame();
        // The counter belongs to the latest frame: the expected values do not add up from case to
        // case.
        EXPECT_EQ(painter().clears(), c.clears) << c.name;
        const Bitmap out = painter().readPixels(*target);
        EXPECT_NE(at(out, 8, 8), (Rgba{255, 0, 255, 255})) << c.name << ": the old picture shows through";
        if (c.clears == 1 && c.blend == BlendMode::Add) {
            // Blue from the clear must lie under the added picture: 200 + 0 for red and green, and
            // 200 + 255 held at 255 for blue.
            EXPECT_EQ(at(out, 8, 8), (Rgba{200, 200, 255, 255})) << c.name;
        }
    }
}

TEST_F(render_GlPainter, the_stencil_is_cleared_only_in_frames_that_mask) {
    auto target = Texture::renderTarget(16, 16);
    painter().beginFrame();
    painter().pushTarget(target, false);
    fill(0, 0, 16, 16, 0xFF0000FF, BlendMode::None);
    painter().popTarget();
    painter().endFrame();
    // The target is pushed without a clear and nothing is masked, so neither the colour nor the
    // stencil buffer has a reason to be cleared.
    EXPECT_EQ(painter().clears(), 0);

    // Two masks in one target: one stencil clear.
    Bitmap out = drawn([&](const TexturePtr&) {
        for (int i = 0; i < 2; ++i) {
            painter().beginMask();
            // The two masks cover x 0 to 3 and x 8 to 11, both in rows 0 to 3. The green fill
            // covers everything, so any green outside those squares would mean a mask leaked.
            fill(static_cast<float>(i * 8), 0, 4, 4, 0xFFFFFFFF);
            painter().endMask();
            fill(0, 0, 16, 16, 0x00FF00FF);
            painter().popMask();
        }
    });
    EXPECT_EQ(painter().clears(), 2) << "the colour clear of the push and one stencil clear";
    EXPECT_EQ(at(out, 1, 1), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(at(out, 9, 1), (Rgba{0, 255, 0, 255}));
    // Column 5 lies between the two masks, and the next check, at row 9, lies below the first.
    EXPECT_EQ(at(out, 5, 1), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(at(out, 1, 9), (Rgba{0, 0, 0, 0}));
}

// The matrix has four rows of five, one row each for red, green, blue and alpha. The first four
// numbers weigh the input channels and the fifth is an offset, where 1 stands for 255. Inverting
// red 200 gives -200 + 255 = 55. The weights apply to straight colour and the result is
// premultiplied afterwards, so identity on 200 at alpha 128 is stored as 100.
struct MatrixCase {
    const char* name;
    ColorMatrix matrix;
    Rgba source;
    Rgba expected;  // premultiplied
};

const MatrixCase kMatrixCases[] = {
    {"identity",
     {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0},
     {200, 100, 50, 255},
     {200, 100, 50, 255}},
    {"identity on half alpha",
     {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0},
     {200, 100, 50, 128},
     {100, 50, 25, 128}},
    {"swap red and blue",
     {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0},
     {200, 100, 50, 255},
     {50, 100, 200, 255}},
    {"grey",
     {0.299f, 0.587f, 0.114f, 0, 0, 0.299f, 0.587f, 0.114f, 0, 0, 0.299f, 0.587f, 0.114f, 0, 0, 0, 0, 0, 1, 0},
     {200, 100, 50, 255},
     {125, 125, 125, 255}},
    {"invert keeps alpha",
     {-1, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1, 0, 1, 0, 0, 0, 1, 0},
     {200, 100, 50, 255},
     {55, 155, 205, 255}},
};

TEST_F(render_GlPainter, colour_matrix_filter) {
    for (const auto& c : kMatrixCases) {
        Bitmap out = drawn([&](const TexturePtr&) {
            // The matrix changes what is drawn from here to popFilter, and the result is then
            // blended into the target.
            painter().pushColorMatrix(c.matrix);
            fill(4, 4, 8, 8, packed(c.source));
            painter().popFilter();
        });
        EXPECT_TRUE(near(at(out, 8, 8), c.expected)) << c.name << ": " << at(out, 8, 8);
        EXPECT_EQ(at(out, 1, 1), (Rgba{0, 0, 0, 0})) << c.name;  // nothing drawn there stays empty
    }
}

// One quad goes through the matrix without a layer and several get a layer as large as they
// are; both must give the picture of a layer the target's size (made here by a clip inside the
// filter, which needs one). Over a textured, translucent, tinted background.
TEST_F(render_GlPainter, colour_matrix_without_a_full_layer_gives_the_full_layer_picture) {
    // A small picture with uneven values in every channel, alpha included, so that a shift or a
    // wrong sample changes bytes. The products wrap at 256: the second pixel, at i = 4, is (148,
    // 44, 243, 116), and the third has red 8 * 37 = 296, which becomes 40.
    std::vector<std::uint8_t> px(7 * 5 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(i * 37), px[i + 1] = static_cast<std::uint8_t>(i * 11);
        px[i + 2] = static_cast<std::uint8_t>(255 - i * 3), px[i + 3] = static_cast<std::uint8_t>(i * 29 % 256);
    }
    auto tex = Texture::fromPixels(7, 5, px.data());
    // With smoothing, a sample mixes neighbouring texels, so even a shift of part of a pixel
    // between the two ways of drawing would show.
    tex->setSmoothing(true);
    // Blue becomes 1.2 * b - 0.1, which can leave the range at both ends, so the clamping has to
    // agree as well.
    const ColorMatrix fade = {0.5f, 0, 0, 0, 0.1f, 0, 0.7f, 0, 0, 0, 0, 0, 1.2f, 0, -0.1f, 0, 0, 0, 0.6f, 0};
    // The alpha offset gives a fully transparent pixel an alpha of 0.3. The filter therefore also
    // changes the background where no quad was drawn, and a layer only as large as the quads would
    // miss that.
    const ColorMatrix glow = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0.3f};
    std::vector<std::pair<const char*, ColorMatrix>> matrices = {{"fade", fade}, {"glow: alpha offset", glow}};
    for (const auto& c : kMatrixCases) matrices.emplace_back(c.name, c.matrix);
    struct Content {
        const char* what;
        std::vector<std::array<Vertex, 4>> quads;
        BlendMode blend;
    };
    // Swapping x and y in each corner mirrors the quad about the diagonal while the rest of the
    // vertex stays the same. The 37.5 by 21.25 quad becomes 21.25 wide and 37.5 high, so the
    // picture lies on its side.
    auto turned = quad(3.3f, 2.7f, 37.5f, 21.25f, 0xC0E0FFB0, tex.get());
    for (auto& v : turned) std::swap(v.x, v.y);
    // Positions and sizes with fractions put quad edges inside pixels, where a layer with badly
    // rounded bounds would lose or shift a row or column. The two overlapping quads must blend
    // with each other before the matrix is applied, which is what a layer is for.
    const Content contents[] = {
        {"one textured quad", {quad(3.3f, 2.7f, 37.5f, 21.25f, 0xFFFFFFFF, tex.get())}, BlendMode::Normal},
        {"one tinted translucent quad", {quad(5, 6, 30, 41, 0x80FF40A0, tex.get())}, BlendMode::Normal},
        {"one quad on its side, added", {turned}, BlendMode::Add},
        {"two overlapping quads",
         {quad(2, 2, 20, 20, 0xFF8040C0, tex.get()), quad(10.5f, 12.25f, 40, 30, 0xFFFFFF80, tex.get())},
         BlendMode::Normal},
    };
    for (const auto& [name, m] : matrices)
        for (const Content& content : contents) {
            auto scene = [&](bool fullLayer) {
                return drawn(
                    [&](const TexturePtr&) {
                        painter().drawQuad(quad(0, 0, 64, 64, 0x3060A0FF, tex.get()), tex.get(), BlendMode::None);
                        painter().pushColorMatrix(m);
                        // Pushed after the matrix so that it lies inside the filter. It is as
                        // large as the target and cuts nothing away, so the picture itself must
                        // not change.
                        if (fullLayer) painter().pushClip({0, 0, 64, 64});
                        for (const auto& q : content.quads) painter().drawQuad(q, tex.get(), content.blend);
                        if (fullLayer) painter().popClip();
                        painter().popFilter();
                    },
                    64);
            };
            const Bitmap a = scene(false), b = scene(true);
            int n = 0, worst = 0;
            // Bytes have to match exactly, without the tolerance used elsewhere. The count decides
            // the test, and the largest difference is kept for the message.
            for (std::size_t i = 0; i < a.rgba.size(); ++i)
                if (a.rgba[i] != b.rgba[i]) ++n, worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
            EXPECT_EQ(n, 0) << name << ", " << content.what << " worst " << worst;
        }
}

TEST_F(render_GlPainter, displacement_filter) {
    // A vertical white bar at x 6..7 of a 16 wide target.
    auto map = [](std::uint8_t red, std::uint8_t green) {
        // The map has one colour all over, so every pixel is displaced by the same amount and the
        // bar moves as a whole.
        std::vector<std::uint8_t> px(16 * 16 * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = red;
            px[i + 1] = green;
            px[i + 2] = 0;
            px[i + 3] = 255;
        }
        return Texture::fromPixels(16, 16, px.data());
    };
    struct Case {
        const char* name;
        std::uint8_t red, green;
        float scaleX, scaleY;
        int barAt;  // where the bar shows
    };
    // 128 means no shift. Red 0 is half the range below it, so with scale 8 each pixel reads from
    // 4 to its left, and the bar at 6 shows at 10. The zero scale case uses red and green 0 to
    // show that the map then has no effect.
    const Case cases[] = {
        {"neutral map", 128, 128, 20, 20, 6},
        {"zero scale", 0, 0, 0, 0, 6},
        {"red 0 pulls from the left: bar moves right", 0, 128, 8, 0, 10},
        {"green moves y only", 128, 0, 0, 8, 6},
    };
    for (const auto& c : cases) {
        auto m = map(c.red, c.green);
        Bitmap out = drawn([&](const TexturePtr&) {
            painter().pushDisplacement(m, c.scaleX, c.scaleY, 0, 0);
            // The bar is as high as the target, which keeps the row read below filled when the
            // content moves vertically.
            fill(6, 0, 2, 16, 0xFFFFFFFF);
            painter().popFilter();
        });
        for (int x = 0; x < 16; ++x) {
            bool bar = x == c.barAt || x == c.barAt + 1;
            // Checking the full row finds the bar in its new place and also proves that nothing
            // stays behind in the old one.
            EXPECT_EQ(at(out, x, 12).a, bar ? 255 : 0) << c.name << " at x " << x;
        }
    }
}

TEST_F(render_GlPainter, unbalanced_state_is_unwound_at_frame_end) {
    auto target = Texture::renderTarget(4, 4);
    painter().beginFrame();
    painter().pushTarget(target, true);
    // Target, clip, mask and filter are all left open on purpose, and ending the frame has to
    // close them in a working order.
    painter().pushClip({0, 0, 1, 1});
    painter().beginMask();
    painter().pushColorMatrix({});
    painter().endFrame();
    // The stacks are already empty here, so these pops must neither fail nor disturb the next
    // frame.
    painter().popClip();  // nothing left: ignored
    painter().popTarget();
    Bitmap b = drawn([&](const TexturePtr&) { fill(0, 0, 16, 16, 0xFFFFFFFF); });
    // A clip left over from the broken frame would cover one pixel only, and this far corner would
    // stay empty.
    EXPECT_EQ(at(b, 15, 15), (Rgba{255, 255, 255, 255}));
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// The shaders are written once for GLSL 3.30 core and GLSL ES 1.00: build them in an ES 2 context.
TEST(render_GlPainterEs, shaders_build_and_draw_under_gles2) {
    // The offscreen driver lets the test run on a machine without a display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    // The attributes have to be set before the window and the context are created, as SDL reads
    // them at that moment.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* w = SDL_CreateWindow("es", 0, 0, 32, 32, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext ctx = w ? SDL_GL_CreateContext(w) : nullptr;
    // A missing window also ends up here, since the context is then null. Machines without ES 2
    // support skip the test instead of failing it.
    if (!ctx) {
        if (w) SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no GLES 2 context here";
    }
    SDL_GL_MakeCurrent(w, ctx);
    // The dialect is asked for only once the context is current, and shaders built after this have
    // to suit ES.
    EXPECT_TRUE(GlProgram::esDialect());
    {
        // The painter and its target live in an inner block, so they are destroyed while the
        // context they belong to still exists.
        auto painter = GlPainter::create();
        ASSERT_TRUE(painter);
        auto target = Texture::renderTarget(8, 8);
        painter->beginFrame();
        painter->pushTarget(target, true);
        painter->pushColorMatrix({0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0});
        // The colour is 0xC86432FF, or (200, 100, 50, 255). The matrix swaps red and blue, which
        // gives the (50, 100, 200, 255) expected below.
        painter->drawQuad(testing::quad(0, 0, 8, 8, 0xC8643200 | 255), nullptr, BlendMode::Normal);
        painter->popFilter();
        painter->popTarget();
        painter->endFrame();
        EXPECT_TRUE(testing::near(testing::at(painter->readPixels(*target), 4, 4), {50, 100, 200, 255}));
    }
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(w);
    // SDL keeps these attributes for the whole process, so a context created later would otherwise
    // still ask for ES 2.
    SDL_GL_ResetAttributes();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace rt
