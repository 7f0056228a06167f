#pragma once

#include "game/managers/BarTimer.h"
#include "runtime/display/Container.h"

#include <functional>
#include <memory>

namespace rt {
class Image;
class TextureAtlas;
}  // namespace rt

namespace game {

class TimerManager;
using TimerManagerPtr = std::shared_ptr<TimerManager>;

// The vertical bar timer of the game screens: a glass tube whose fill sinks as the time runs
// out. It does not run by itself; the owning screen calls updateTimer from its frame handler.
// The count-down rules live in BarTimer (timer()); this class draws them.
class TimerManager : public rt::Container {
public:
    static constexpr double TIMER_HEIGHT = BarTimer::TIMER_HEIGHT;

    // The parts' textures come from the owner's atlas; a part it lacks draws nothing.
    // onTimesUp runs inside updateTimer, at most once per start of the time.
    static TimerManagerPtr create(double totalSeconds, const std::shared_ptr<rt::TextureAtlas>& atlas,
                                  std::function<void()> onTimesUp, double timeScale = 1);

    // One count-down step of dt seconds; redraws the bar when it counted. Nothing once disposed.
    void updateTimer(double dt);
    // Starts the time again; the next count-down step redraws the bar.
    void resetTimer();
    // Applies a change of TPlayerData::relaxMode (the pause window toggles it).
    void switchRelaxModeEffect();
    // Draws the bar from timeLeft.
    void updateTimerEffect();

    // Frozen: the frost shows and the time runs at half speed; unfrozen: speed 1.
    bool freezed() const { return m_timer.freezed(); }
    void setFreezed(bool on);

    // The count-down's state (timeLeft, actualTimeLeft, timeScale, paused, disabled, timesUp...).
    BarTimer& timer() { return m_timer; }
    const BarTimer& timer() const { return m_timer; }

    // The parts, for the owner's layout and tests.
    const rt::ContainerPtr& fillClip() const { return m_fillClip; }
    const std::shared_ptr<rt::Image>& frost() const { return m_frost; }

protected:
    TimerManager(double totalSeconds, std::function<void()> onTimesUp, double timeScale);

private:
    void build(const rt::TextureAtlas* atlas);

    BarTimer m_timer;
    rt::ContainerPtr m_fillClip;
    std::shared_ptr<rt::Image> m_fill;
    std::shared_ptr<rt::Image> m_glass;
    std::shared_ptr<rt::Image> m_ornament;
    std::shared_ptr<rt::Image> m_frost;
};

}  // namespace game
