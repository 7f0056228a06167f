/*
 * Steps clips by hand through an AnimationClock, so the time that passes is exactly what each test
 * hands to advance and nothing waits on a real clock. The first test follows one clip through
 * wrapping, running out and starting again. The second looks at what the clock holds: delayed
 * calls, its stopped state, a disposed clip and a purge. Results are read from the clip's frame,
 * the clock's size and counters raised in callbacks.
 */
#include "runtime/display/MovieClip.h"

#include "runtime/display/AnimationClock.h"
#include "runtime/render/Texture.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// The names f0, f1 and so on let a test tell which texture is showing.
std::vector<TexturePtr> frames(int n) {
    std::vector<TexturePtr> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(Texture::fromPixels(8, 8, nullptr));
        out.back()->name = "f" + std::to_string(i);
    }
    return out;
}

TEST(MovieClip, advances_on_the_animation_clock_and_reports_completion) {
    AnimationClock clock;
    auto clip = MovieClip::create(frames(4), 10);  // 0.4 s a run
    int completes = 0;
    Connection c = clip->addEventListener(EventType::Complete, [&](Event&) { ++completes; });
    clock.add(clip);
    // A second add of the same clip must not register it again, or each advance would move it
    // twice.
    clock.add(clip);
    EXPECT_EQ(clock.size(), 1u);
    clock.advance(0.15);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(clip->textureName(), "f1");
    // 0.15 + 0.3 = 0.45 s, which is 0.05 s into the second run and so on frame 0.
    clock.advance(0.3);  // wraps: a looping clip completes on each wrap
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(clip->currentFrame(), 0);

    clip->setLoop(false);
    clock.advance(1.0);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(clip->currentFrame(), 3) << "stops on its last frame";
    EXPECT_FALSE(clip->isPlaying());
    clock.advance(1.0);
    EXPECT_EQ(completes, 2);

    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0);
    clip->play();
    clip->setCurrentFrame(2);
    // A frame lasts 0.1 s, so half of that leaves the clip on the frame just set.
    clock.advance(0.05);
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST(AnimationClock, delayed_calls_purge_stop_and_disposed_clips) {
    AnimationClock clock;
    int calls = 0;
    clock.delayedCall(0.1, [&] { ++calls; });
    // Adds 100 rather than 1, so a killed call that still ran would stand out in the total.
    auto killed = clock.delayedCall(0.1, [&] { calls += 100; });
    killed->kill();
    EXPECT_EQ(calls, 0) << "never inside the call";
    clock.advance(0.1);
    EXPECT_EQ(calls, 1);

    auto clip = MovieClip::create(frames(2), 10);
    clock.add(clip);
    clock.setStopped(true);
    clock.advance(0.15);
    EXPECT_EQ(clip->currentFrame(), 0) << "stands still while rendering is stopped";
    clock.setStopped(false);
    clip->dispose();
    clock.advance(0.15);
    EXPECT_EQ(clock.size(), 0u) << "a disposed clip is dropped";

    clock.add(MovieClip::create(frames(2), 10));
    clock.delayedCall(1, [&] { ++calls; });
    clock.purge();
    // Two seconds is past the 1 s delay, so an unchanged count shows that purge dropped the call.
    clock.advance(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clock.size(), 0u);
}

}  // namespace
}  // namespace rt
