#pragma once

#include "runtime/display/Animatable.h"
#include "runtime/display/Image.h"

#include <vector>

namespace rt {

class MovieClip;
using MovieClipPtr = std::shared_ptr<MovieClip>;

// A frame-sequence clip: one texture per frame at a fixed rate. It moves only while an
// animation clock advances it (add it with AnimationClock::add). Sends "complete" when it
// reaches its end: a looping clip on every wrap, a non-looping one once, then it stops on
// its last frame.
class MovieClip : public Image, public Animatable {
public:
    static MovieClipPtr create(std::vector<TexturePtr> frames, float fps = 12.0f);

    void play() { m_playing = !m_frames.empty(); }
    void pause() { m_playing = false; }
    // Stops and goes back to the first frame.
    void stop();
    bool isPlaying() const { return m_playing; }
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    float fps() const { return m_fps; }
    void setFps(float fps);

    int numFrames() const { return static_cast<int>(m_frames.size()); }
    int currentFrame() const { return m_current; }
    void setCurrentFrame(int frame);
    double totalTime() const;
    double currentTime() const { return m_time; }

    void advanceTime(double seconds) override;
    bool animationDone() const override { return disposed(); }

protected:
    MovieClip(std::vector<TexturePtr> frames, float fps);

private:
    void showFrame(int frame);
    std::vector<TexturePtr> m_frames;
    float m_fps;
    double m_time = 0;
    int m_current = 0;
    bool m_playing = true;
    bool m_loop = true;
};

}  // namespace rt
