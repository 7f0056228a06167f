/*
 * Checks how textures turn pixels into logical sizes and uv rectangles, how their pixels reach the
 * GPU, and how 2D matrices combine. The first two tests make no window, so sizes, regions and
 * ownership are tried without asking for a GL context. The upload test opens its window before
 * building a texture, because the pixels are expected on the GPU as soon as fromPixels returns.
 */
#include "runtime/platform/Window.h"
#include "runtime/render/Painter.h"
#include "runtime/render/Texture.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <cmath>
#include <vector>

namespace rt {
namespace {

TEST(render_Texture, sizes_without_a_context) {
    std::vector<std::uint8_t> px(20 * 10 * 4, 255);
    // Logical size is pixels divided by the scale: 20 / 0.8 = 25 and 10 / 0.8 = 12.5.
    auto t = Texture::fromPixels(20, 10, px.data(), 0.8f);
    EXPECT_EQ(t->glName(), 0u);
    EXPECT_FALSE(t->uploaded());
    EXPECT_FLOAT_EQ(t->width(), 25.0f);
    EXPECT_FLOAT_EQ(t->height(), 12.5f);

    auto s = Texture::sub(t, {5, 2.5f, 10, 5}, {-1, -2, 12, 9});
    EXPECT_TRUE(s->trimmed());
    EXPECT_FLOAT_EQ(s->width(), 12.0f);
    EXPECT_FLOAT_EQ(s->regionWidth(), 10.0f);
    EXPECT_EQ(&s->root(), t.get());
    // The uv is the region over the root's logical size: 5 / 25, 2.5 / 12.5, 10 / 25 and 5 / 12.5.
    Rect uv = s->uv();
    EXPECT_FLOAT_EQ(uv.x, 0.2f);
    EXPECT_FLOAT_EQ(uv.y, 0.2f);
    EXPECT_FLOAT_EQ(uv.width, 0.4f);
    EXPECT_FLOAT_EQ(uv.height, 0.4f);

    // A sub of a sub is offset by both regions and still keeps the root.
    auto ss = Texture::sub(s, {1, 1, 2, 2});
    EXPECT_FLOAT_EQ(ss->region().x, 6.0f);
    EXPECT_FALSE(ss->trimmed());
    EXPECT_FLOAT_EQ(ss->width(), 2.0f);
    std::weak_ptr<Texture> weakRoot = t;
    t.reset();
    s.reset();
    EXPECT_FALSE(weakRoot.expired());  // the sub keeps its parent alive
    ss.reset();
    EXPECT_TRUE(weakRoot.expired());
}

TEST(render_Texture, empty_is_one_transparent_pixel) {
    const auto& e = Texture::empty();
    EXPECT_EQ(e->pixelWidth(), 1);
    EXPECT_EQ(&Texture::empty(), &e);
}

TEST(render_Texture, uploads_premultiplied_with_a_context) {
    auto window = Window::create("t", 64, 64, true);
    ASSERT_TRUE(window);
    // Half-clear red tells the two alpha forms apart: premultiplied, its red becomes 255 * 128 /
    // 255 = 128. The opaque green pixel must stay 255.
    const std::uint8_t px[8] = {255, 0, 0, 128, 0, 255, 0, 255};
    auto t = Texture::fromPixels(2, 1, px);
    ASSERT_TRUE(t->uploaded());
    ASSERT_NE(t->glName(), 0u);
    glBindTexture(GL_TEXTURE_2D, t->glName());
    // Desktop GL reads a texture back directly.
    std::uint8_t out[8] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out);
    EXPECT_EQ(out[0], 128);
    EXPECT_EQ(out[3], 128);
    EXPECT_EQ(out[5], 255);
    EXPECT_TRUE(Texture::empty()->uploaded());

    auto rtex = Texture::renderTarget(16, 8, 2.0f);
    EXPECT_TRUE(rtex->isRenderTarget());
    EXPECT_NE(rtex->framebuffer(), 0u);
    EXPECT_FLOAT_EQ(rtex->width(), 8.0f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(render_Matrix, compose_and_invert) {
    Matrix scale{2, 0, 0, 3, 0, 0};
    Matrix move{1, 0, 0, 1, 10, 20};
    Matrix m = move * scale;  // scale first, then move
    float x, y;
    // (1, 1) scales to (2, 3), then moves to (12, 23); the other order would give (22, 63).
    m.apply(1, 1, x, y);
    EXPECT_FLOAT_EQ(x, 12);
    EXPECT_FLOAT_EQ(y, 23);
    Matrix rot{0, 1, -1, 0, 5, 5};
    Matrix all = rot * m;
    all.inverted().apply(0, 0, x, y);
    float bx, by;
    all.apply(x, y, bx, by);
    EXPECT_NEAR(bx, 0, 1e-4);
    EXPECT_NEAR(by, 0, 1e-4);
    // A matrix with determinant 0 has no inverse, and the result shows that as NaN.
    Matrix{0, 0, 0, 0, 1, 1}.inverted().apply(1, 1, x, y);
    EXPECT_TRUE(std::isnan(x));
}

}  // namespace
}  // namespace rt
