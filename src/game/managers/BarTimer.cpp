/*
 * Runs a play's countdown on two clocks: timeLeft drives the bar, while actualTimeLeft decides
 * when time is up. Relax mode can hold the bar still as the real clock runs on, and the play's
 * mode decides which clocks run, reset and report.
 */
#include "game/managers/BarTimer.h"

#include "game/ConstClass.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"

namespace game {

namespace {

bool expressOrBonus() {
    return TGlobalClass::state().HOGameMode == ConstClass::EXPRESS_MODE || TGlobalClass::isBonusPlay();
}

}  // namespace

BarTimer::BarTimer(double totalSeconds, std::function<void()> onTimesUp, double scale)
    : totalTime(totalSeconds),
      timeLeft(totalSeconds),
      actualTimeLeft(totalSeconds),
      timeScale(scale),
      m_onTimesUp(std::move(onTimesUp)) {}

bool BarTimer::alwaysTimed() { return expressOrBonus() || !TGlobalClass::state().arcadeMode; }

bool BarTimer::shownTimeRuns() { return !TPlayerData::state().relaxMode || expressOrBonus(); }

// Silent only in relax mode during an arcade play that is neither express nor bonus.
bool BarTimer::reportsTimesUp() { return !TPlayerData::state().relaxMode || alwaysTimed(); }

void BarTimer::updateTimer(double dt) {
    // The update that takes the clock below 0 still returns here; the next one reports the end.
    if (actualTimeLeft >= 0) {
        if (!paused && !disabled) {
            if (shownTimeRuns()) timeLeft -= dt * timeScale;
            actualTimeLeft -= dt * timeScale;
        }
        if (actualTimeLeft <= kWarningSeconds && !m_warned && !TPlayerData::state().relaxMode && expressOrBonus()) {
            m_warned = true;
            if (m_play) m_play(kWarningSound);
        }
        return;
    }
    timesUp = true;
    // timesUp is set even when nothing is reported; calledTimesUp limits the callback to once
    // until a reset.
    if (!calledTimesUp && reportsTimesUp()) {
        calledTimesUp = true;
        if (m_onTimesUp) m_onTimesUp();
    }
}

void BarTimer::resetTimer() {
    timeLeft = totalTime;
    // An untimed arcade play resets only the bar and keeps its real clock.
    if (alwaysTimed()) actualTimeLeft = totalTime;
    timesUp = false;
    calledTimesUp = false;
    m_warned = false;
}

void BarTimer::switchRelaxModeEffect() {
    if (expressOrBonus()) return;
    if (!TPlayerData::state().relaxMode)
        timeLeft = actualTimeLeft;
    else if (alwaysTimed())
        timeLeft = totalTime;  // only the bar: the real time of a timed play keeps running
    else
        resetTimer();
}

void BarTimer::setFreezed(bool on) {
    m_freezed = on;
    // At 0.5, two seconds of play cost one on the clock.
    timeScale = on ? 0.5 : 1;
}

double BarTimer::fillTop() const {
    if (totalTime <= 0) return TIMER_HEIGHT;
    // Measured from the top: 15 of 60 seconds left gives three quarters of TIMER_HEIGHT.
    double top = TIMER_HEIGHT - TIMER_HEIGHT * timeLeft / totalTime;
    return top < 0 ? 0 : top > TIMER_HEIGHT ? TIMER_HEIGHT : top;
}

}  // namespace game
