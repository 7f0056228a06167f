#pragma once

#include <functional>
#include <string>

namespace game {

// The rules of the bar timer of the game screens, without the bar: counts down at a time
// scale, can be paused, disabled or frozen, follows the relax mode of story levels and
// calls the owner's time-up once per start of the time. The owner calls updateTimer with
// the elapsed seconds of each running frame; the widget draws from timeLeft / totalTime.
class BarTimer {
public:
    static constexpr double TIMER_HEIGHT = 328;
    static constexpr double kWarningSeconds = 3.5;
    static constexpr const char* kWarningSound = "HOG_time";

    // onTimesUp runs inside updateTimer, on the step that finds the real time below 0.
    BarTimer(double totalSeconds, std::function<void()> onTimesUp, double timeScale = 1);

    void updateTimer(double dt);
    void resetTimer();
    // Applies a change of TPlayerData::relaxMode.
    void switchRelaxModeEffect();

    // Frozen: time scale 0.5; unfrozen: time scale 1, whatever it was.
    void setFreezed(bool on);
    bool freezed() const { return m_freezed; }

    // The top edge of the fill's clip, 0 (full) to TIMER_HEIGHT (empty).
    double fillTop() const;

    // An express or bonus play, or a play outside the story: the bar always runs.
    static bool alwaysTimed();
    // The shown time runs unless relax mode holds the bar (every play but express and bonus).
    static bool shownTimeRuns();
    // The owner hears of the time-up unless relax mode holds an ordinary story level.
    static bool reportsTimesUp();

    // Plays the warning effect; nothing until set.
    void setSoundPlayer(std::function<void(const std::string&)> play) { m_play = std::move(play); }

    double totalTime;
    double timeLeft;
    double actualTimeLeft;
    double timeScale;
    bool paused = false;
    bool disabled = false;
    bool timesUp = false;
    bool calledTimesUp = false;

private:
    std::function<void()> m_onTimesUp;
    std::function<void(const std::string&)> m_play;
    bool m_warned = false;
    bool m_freezed = false;
};

}  // namespace game
