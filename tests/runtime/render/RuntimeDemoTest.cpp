#include "runtime/app/App.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/particles/ParticleSystem.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Texture.h"
#include "runtime/skeleton/SkeletonFactory.h"
#include "runtime/text/FontRegistry.h"
#include "runtime/text/TextInput.h"
#include "runtime/text/TextInputOverlay.h"
#include "runtime/tween/TweenEngine.h"

#include "support/PuppetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace rt {
namespace {

std::uint32_t rgbAt(const Bitmap& b, float x, float y) {
    const std::uint8_t* p = b.pixel(static_cast<int>(x), static_cast<int>(y));
    return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

// A soft white dot for the particles.
TexturePtr dot() {
    constexpr int n = 16;
    std::vector<std::uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) / (n / 2.0f);
            std::uint8_t* p = &px[static_cast<std::size_t>(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(1.0f - d, 0.0f, 1.0f) * 255));
        }
    return Texture::fromPixels(n, n, px.data());
}

// The runtime's moving parts in one headless frame: a particle fountain whose emitter circles
// on a tween path, the puppet a quarter of a second into its wave, and a focused name box
// above the stage. The picture is kept as demo_scene.png in the build folder.
TEST(render_RuntimeDemo, emitter_armature_and_focused_text_input_in_one_screenshot) {
    if (!FontRegistry::defaultFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    Options o;
    o.headless = true;
    o.seed = 7;
    App app(o);
    ASSERT_TRUE(app.openWindow());
    Random::shared().reseed(o.seed);
    DisplaySystem display;
    display.connect(app);
    constexpr std::uint32_t kBackground = 0x203040;
    display.stage().setColor(kBackground);
    auto renderer = Renderer::create();
    ASSERT_TRUE(renderer);
    Connection drawing = renderer->attach(app, display);
    TextInputOverlay overlay;
    overlay.connect(app);

    ParticleConfig fountain;
    fountain.maxParticles = 300;
    fountain.lifespan = 1.5f;
    fountain.lifespanVariance = 0.3f;
    fountain.emitAngle = -std::numbers::pi_v<float> / 2;
    fountain.emitAngleVariance = 0.4f;
    fountain.speed = 90;
    fountain.speedVariance = 30;
    fountain.gravityY = 60;
    fountain.startSize = 14;
    fountain.endSize = 4;
    fountain.startColor = {1, 0.6f, 0.1f, 1};
    fountain.startColorVariance = {0, 0.2f, 0.1f, 0};
    fountain.endColor = {1, 0.1f, 0, 0};
    fountain.blend = BlendMode::Add;
    auto ps = ParticleSystem::create(fountain, dot());
    display.stage().addChild(ps);
    display.animation().add(ps);
    ps->setEmitterPosition(250, 420);
    ps->start();
    const TweenPtr path = display.tweens().tween(3.0, TweenVars()
                                                          .circle({250, 420}, 40, 20, 0, 2 * std::numbers::pi_v<float>)
                                                          .point(
                                                              [&] {
                                                                  return Point{ps->emitterX(), ps->emitterY()};
                                                              },
                                                              [&](Point p) { ps->setEmitterPosition(p.x, p.y); })
                                                          .ease(Ease::linear));

    SkeletonFactory factory;
    factory.addSkeletonData(testing::puppetData(), "puppet");
    Bitmap picture = Bitmap::load(testing::puppetDir() / "puppet.png").value();
    factory.addTextureAtlas(
        testing::puppetAtlas(Texture::fromPixels(picture.width, picture.height, picture.rgba.data())), "puppet");
    ArmaturePtr puppet = factory.buildArmature("puppet", "puppet", "puppet");
    ASSERT_TRUE(puppet);
    puppet->setPosition(640, 330);
    puppet->setScale(3);
    display.stage().addChild(puppet);
    factory.clock().add(puppet);
    // The caller ticks the skeleton clock once a frame, as the speech boxes do.
    Connection ticking = app.addPhaseHandler(FramePhase::RootFrame, [&](double dt) { factory.clock().advance(dt); });

    auto name = TextInput::create(362, 40, 300, 40);
    name->setBorderColor(0x000000);
    name->setBackgroundColor(0xFFFFFF);
    name->setFontSize(28);
    name->setText("Ada");
    overlay.add(name);
    name->assignFocus();

    // Let the fountain fill, then start the wave so the shot falls a quarter second into it.
    for (int f = 0; f < 60; ++f) app.step();
    ASSERT_TRUE(puppet->play("wave"));
    for (int f = 0; f < 15; ++f) app.step();

    EXPECT_GT(ps->numParticles(), 100);
    EXPECT_NEAR(puppet->animationTime(), 0.25, 1e-6);
    EXPECT_EQ(overlay.focused(), name.get());

    Bitmap shot = renderer->readWindow(app.viewport());
    ASSERT_EQ(shot.width, 1024);
    ASSERT_TRUE(shot.savePng("demo_scene.png"));

    // Particles: plenty of lit pixels around the emitter.
    int lit = 0;
    for (int y = 250; y < 460; ++y)
        for (int x = 150; x < 350; ++x)
            if (rgbAt(shot, x, y) != kBackground) ++lit;
    EXPECT_GT(lit, 1000);
    // The puppet mid-wave: the arm turned up 45 degrees (20 units along it, scaled 3 from the
    // puppet's origin), no longer level where it rests; the head and body where they stand.
    const float c = 20 * std::cos(std::numbers::pi_v<float> / 4);
    EXPECT_EQ(rgbAt(shot, 640 + 3 * (16 + c), 330 + 3 * (-16 - c)), 0x28B43Cu) << "the arm, raised";
    EXPECT_EQ(rgbAt(shot, 640 + 3 * 36, 330 - 3 * 16), kBackground) << "not where the arm rests";
    EXPECT_EQ(rgbAt(shot, 640, 330 - 3 * 40), 0xF0C8A0u) << "the head";
    EXPECT_EQ(rgbAt(shot, 640, 330), 0x2850C8u) << "the body";
    // The name box above the stage: its border and its white inside.
    EXPECT_EQ(rgbAt(shot, 362, 40), 0x000000u);
    EXPECT_EQ(rgbAt(shot, 655, 75), 0xFFFFFFu);

    overlay.remove(*name);
    path->kill();
}

}  // namespace
}  // namespace rt
