/*
 * Runs a screen change as a few flags and a counter that its caller advances. request() stores the
 * next screen in gameEngine, gatesShut() starts the count, step() is run once a frame and open()
 * ends the change. The old screen is killed before the next one starts, because both use the same
 * layers and store. Nothing here moves the gates: the returned Frame tells the caller when to.
 */
#include "game/base/ScreenTransition.h"

#include "game/base/ScreenBase.h"
#include "game/base/gameEngine.h"
#include "runtime/core/Log.h"

#include <algorithm>
#include <exception>

namespace game {

bool ScreenTransition::request(ScreenBase* next, Volumes volumes, bool skipOpen, bool skipClose) {
    // While the gates are still closing m_fading is false, so a second request replaces the first.
    if (m_fading || !next) return false;
    m_skipOpen = skipOpen;
    m_skipClose = skipClose;
    gameEngine::getInstance()._nextScreen = next;
    m_volumes = volumes;
    m_closing = true;
    return true;
}

void ScreenTransition::gatesShut() {
    m_closing = false;
    m_tenths = 10;
    m_fadingOut = true;
    m_fading = true;
}

ScreenTransition::Frame ScreenTransition::step(bool tipVisible) {
    Frame f;
    if (!m_fading) return f;
    auto& engine = gameEngine::getInstance();
    if (m_fadingOut) {
        --m_tenths;
        // From 10, ten steps reach 0 and the eleventh reaches -1, where the screens are swapped.
        if (m_tenths < 0) {
            if (engine._currentScreen) engine._currentScreen->Kill();
            engine._currentScreen = engine._nextScreen;
            m_fadingOut = false;
            startScreen(engine._currentScreen);
        }
    } else if (engine._currentScreen && engine._currentScreen->ready) {
        // Once the screen is ready, twelve steps take the count from -1 to 11 and the twelfth
        // reports open. A visible tip ends the fading at once and leaves the count where it is.
        if (m_tenths <= 10 && !tipVisible) {
            ++m_tenths;
        } else {
            m_fading = false;
            f.tapLine = true;
        }
        if (m_tenths > 10) f.open = true;
    }
    return f;
}

bool ScreenTransition::open() {
    const bool snap = m_skipOpen;
    m_skipOpen = false;
    m_fading = false;
    return snap;
}

void ScreenTransition::startScreen(ScreenBase* screen) {
    if (!screen) return;
    try {
        screen->Start();
    } catch (const std::exception& e) {
        rt::Log::error(screen->className() + " could not start: " + e.what());
        // While this is false step() does not count up and phase() reports Loading.
        screen->ready = false;
    }
}

ScreenTransition::Phase ScreenTransition::phase(bool overlayShown) const {
    if (m_fading) {
        if (m_fadingOut) return Phase::FadeOut;
        auto* cur = gameEngine::getInstance()._currentScreen;
        return cur && cur->ready ? Phase::FadeIn : Phase::Loading;
    }
    if (m_closing) return Phase::Closing;
    if (overlayShown) return Phase::TipWait;
    return Phase::Idle;
}

const char* ScreenTransition::phaseName(Phase p) {
    switch (p) {
        case Phase::Idle: return "idle";
        case Phase::Closing: return "closing";
        case Phase::FadeOut: return "fade-out";
        case Phase::Loading: return "loading";
        case Phase::FadeIn: return "fade-in";
        case Phase::TipWait: return "tip wait";
    }
    return "?";
}

ScreenTransition::Volumes ScreenTransition::volumesNow() const {
    const double r = ratio();
    return {std::max(0.0, r * m_volumes.music), std::max(0.0, r * m_volumes.sfx)};
}

}  // namespace game
