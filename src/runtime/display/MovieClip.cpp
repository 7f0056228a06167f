/*
 * Plays a list of textures by turning elapsed time into a frame index and handing that frame's
 * texture to the image. While playing, m_current follows from m_time, so a jump to a frame sets
 * both.
 */
#include "runtime/display/MovieClip.h"

#include <algorithm>
#include <cmath>

namespace rt {

MovieClipPtr MovieClip::create(std::vector<TexturePtr> frames, float fps) {
    return MovieClipPtr(new MovieClip(std::move(frames), fps));
}

MovieClip::MovieClip(std::vector<TexturePtr> frames, float fps)
    : Image(frames.empty() ? nullptr : frames.front()), m_frames(std::move(frames)), m_fps(fps > 0 ? fps : 12.0f) {
    m_playing = !m_frames.empty();
}

void MovieClip::stop() {
    m_playing = false;
    m_time = 0;
    showFrame(0);
}

// At 12 fps, time 1.0 is frame 12; going to 24 fps makes the time 0.5, which is still frame 12.
void MovieClip::setFps(float fps) {
    if (fps <= 0) return;
    // Keep the current frame where it is.
    m_time = m_time * m_fps / fps;
    m_fps = fps;
}

void MovieClip::setCurrentFrame(int frame) {
    if (m_frames.empty()) return;
    frame = std::clamp(frame, 0, numFrames() - 1);
    m_time = frame / static_cast<double>(m_fps);
    showFrame(frame);
}

double MovieClip::totalTime() const { return m_frames.size() / static_cast<double>(m_fps); }

void MovieClip::showFrame(int frame) {
    m_current = frame;
    if (!m_frames.empty() && !disposed()) setTexture(m_frames[static_cast<std::size_t>(frame)]);
}

void MovieClip::advanceTime(double seconds) {
    if (!m_playing || disposed() || seconds <= 0 || m_frames.empty()) return;
    const double total = totalTime();
    m_time += seconds;
    bool completed = false;
    if (m_time >= total) {
        completed = true;
        if (m_loop) {
            m_time = std::fmod(m_time, total);
        } else {
            m_time = total;
            m_playing = false;
        }
    }
    // At the very end the product equals the frame count, hence the min. The small addition keeps
    // a time stored as frame / fps from rounding down to the frame before.
    const int frame = std::min(numFrames() - 1, static_cast<int>(std::floor(m_time * m_fps + 1e-9)));
    if (frame != m_current) showFrame(frame);
    // Sent last, so a listener sees the new frame; one long step over several wraps sends it once.
    if (completed) dispatchEventWith(EventType::Complete);
}

}  // namespace rt
