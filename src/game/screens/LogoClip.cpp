/*
 * Counts the logo's frames and keeps its overlay sprite stretched over the window. The
 * constructor, advance and setTexture each end in fit, so a resized window is followed at the next
 * frame, while remove drops the sprite and leaves the count usable.
 */
#include "game/screens/LogoClip.h"

#include "runtime/app/App.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Texture.h"

namespace game {

LogoClip::LogoClip(std::shared_ptr<rt::Texture> texture) : m_texture(std::move(texture)) {
    if (auto* renderer = rt::Renderer::find()) m_sprite = renderer->addOverlay(m_texture);
    fit();
}

LogoClip::~LogoClip() { remove(); }

void LogoClip::advance() {
    if (m_frame < kFrames) ++m_frame;
    fit();
}

void LogoClip::setTexture(std::shared_ptr<rt::Texture> texture) {
    m_texture = std::move(texture);
    if (m_sprite) m_sprite->texture = m_texture;
    fit();
}

void LogoClip::remove() {
    if (!m_sprite) return;
    if (auto* renderer = rt::Renderer::find()) renderer->removeOverlay(m_sprite);
    m_sprite.reset();
}

void LogoClip::fit() {
    // The clip is authored for the 1024 by 600 stage and fills the window, however shaped.
    if (auto* app = rt::App::find()) {
        m_scaleX = static_cast<float>(app->viewport().windowWidth) / 1024.0f;
        m_scaleY = static_cast<float>(app->viewport().windowHeight) / 600.0f;
    }
    if (!m_sprite) return;
    // A picture of another size is stretched to the stage first.
    float sx = m_scaleX, sy = m_scaleY;
    if (m_texture && m_texture->pixelWidth() > 0 && m_texture->pixelHeight() > 0) {
        // For a 512 by 300 picture in a 2048 by 1200 window, the window scale is 2 and the stage
        // scale 2, so the sprite gets 4 both ways.
        sx *= 1024.0f / static_cast<float>(m_texture->pixelWidth());
        sy *= 600.0f / static_cast<float>(m_texture->pixelHeight());
    }
    m_sprite->scaleX = sx;
    m_sprite->scaleY = sy;
}

}  // namespace game
