/*
 * Draws a vertical bar timer from layered images and turns the remaining time into a clip over the
 * fill. BarTimer does the counting: updateTimer hands it the frame's seconds, then redraws the
 * clip from fillTop(). create() runs the constructor and then build(), which has to come before
 * any redraw or freeze because those use the image members without a null test.
 */
#include "game/managers/TimerManager.h"

#include "game/base/Global.h"
#include "game/base/SoundAsset.h"
#include "runtime/core/Log.h"
#include "runtime/display/Image.h"
#include "runtime/render/TextureAtlas.h"

namespace game {

namespace {

std::shared_ptr<rt::Image> part(const rt::TextureAtlas* atlas, const std::string& name, float x, float y) {
    rt::TexturePtr texture = atlas ? atlas->getTexture(name) : nullptr;
    // A missing texture is only logged; an image is still created, so build() has an object to
    // place for that part.
    if (!texture) rt::Log::warning("TimerManager: no texture \"" + name + "\"");
    auto image = rt::Image::create(std::move(texture));
    image->setName(name);
    image->setPosition(x, y);
    image->setTouchable(false);
    return image;
}

}  // namespace

TimerManager::TimerManager(double totalSeconds, std::function<void()> onTimesUp, double timeScale)
    : m_timer(totalSeconds, std::move(onTimesUp), timeScale) {
    // Global is looked up at each sound, so the timer stores no pointer to it and is silent while
    // Global or its sound asset is absent.
    m_timer.setSoundPlayer([](const std::string& sound) {
        if (auto* g = Global::find(); g && g->_soundAsset) g->_soundAsset->playSFX(sound);
    });
}

TimerManagerPtr TimerManager::create(double totalSeconds, const std::shared_ptr<rt::TextureAtlas>& atlas,
                                     std::function<void()> onTimesUp, double timeScale) {
    TimerManagerPtr t(new TimerManager(totalSeconds, std::move(onTimesUp), timeScale));
    t->build(atlas.get());
    return t;
}

void TimerManager::build(const rt::TextureAtlas* textures) {
    m_fillClip = rt::Container::create();
    m_fillClip->setName("timer_fill_clip");
    m_fillClip->setPosition(82, 105);
    m_fillClip->setTouchable(false);
    m_fill = part(textures, "timer_fill", 0, 0);
    m_fillClip->addChild(m_fill);
    addChild(m_fillClip);
    // Children added later draw on top: glass over the fill, then the ornament, then the frost.
    m_glass = addChild(part(textures, "timer_glass", 76.5f, 102));
    m_ornament = addChild(part(textures, "lion_head", 66.5f, 72));
    m_frost = addChild(part(textures, "timer_freeze", 64, 72));
    m_frost->setAlpha(0.7f);
    m_frost->setVisible(false);
    updateTimerEffect();
}

void TimerManager::updateTimer(double dt) {
    if (disposed()) return;
    const rt::DisplayObjectPtr keep = self();  // the time-up call may let the owner drop us
    // Read before the step, because the step may itself take the time below zero or change the
    // flags; the last counting step is then still drawn.
    const bool counts = m_timer.actualTimeLeft >= 0 && !m_timer.paused && !m_timer.disabled;
    m_timer.updateTimer(dt);
    if (counts) updateTimerEffect();
}

void TimerManager::resetTimer() { m_timer.resetTimer(); }

void TimerManager::switchRelaxModeEffect() {
    m_timer.switchRelaxModeEffect();
    updateTimerEffect();
}

void TimerManager::updateTimerEffect() {
    // The clip keeps the fill's size and moves its top edge down, cutting the fill from above.
    const float top = static_cast<float>(m_timer.fillTop());
    m_fillClip->setClipRect(rt::Rect{0, top, m_fill->imageWidth(), m_fill->imageHeight()});
}

void TimerManager::setFreezed(bool on) {
    m_timer.setFreezed(on);
    m_frost->setVisible(on);
}

}  // namespace game
