#pragma once

#include <memory>

namespace rt {
class Texture;
struct OverlaySprite;
}  // namespace rt

namespace game {

// The maker's logo of the loading screen: a picture on the native overlay above the stage,
// stretched over the whole window, that lasts kFrames native frames. The loading screen
// advances it once a frame and removes it when it has shown its last frame.
class LogoClip {
public:
    static constexpr int kFrames = 89;

    // texture may be null (no picture: the clip only counts its frames). Shown at once
    // when a renderer exists; headless runs without one count the frames all the same.
    explicit LogoClip(std::shared_ptr<rt::Texture> texture);
    ~LogoClip();
    LogoClip(const LogoClip&) = delete;
    LogoClip& operator=(const LogoClip&) = delete;

    // 1 when made, then one more per advance up to kFrames.
    int currentFrame() const { return m_frame; }
    int totalFrames() const { return kFrames; }
    void advance();
    // The picture may arrive after the clip started.
    void setTexture(std::shared_ptr<rt::Texture> texture);
    // Takes the picture off the overlay; the clip stays readable.
    void remove();
    bool onOverlay() const { return m_sprite != nullptr; }
    // Scale of the overlay picture: (window width / 1024, window height / 600).
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }

private:
    void fit();
    std::shared_ptr<rt::OverlaySprite> m_sprite;
    std::shared_ptr<rt::Texture> m_texture;
    int m_frame = 1;
    float m_scaleX = 1, m_scaleY = 1;
};

}  // namespace game
