#pragma once

#include "game/base/ScreenBase.h"
#include "runtime/core/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class TouchEvent;
class Tween;
}  // namespace rt

namespace game {

class LogoClip;

// The first screen (id 0): on desktop the branding splash pictures one after the other,
// then the maker's logo, then every file that lives for the whole run is loaded into the
// permanent store and handed to its owner, and the gates shut on the way to the main menu.
// It draws nothing else; it is never started twice in a run.
class dumLoading : public ScreenBase {
public:
    enum class Stage { Idle, Splash, Logo, Loading, Done };

    dumLoading();
    ~dumLoading() override;

    // Frame rate 30, then the splashes (desktop) or the logo at once.
    void Start() override;
    // Nothing while the splash files load; else drops the splashes, purges the per-screen
    // store and sets ready false (no base clean-up: nothing else of it is up).
    void Kill() override;

    void showSplash();
    void hideSplash();
    void onSplashComplete();
    void beginLoadingFiles();
    void onLoadComplete();

    double splashDuration = 3;
    double splashFadeDuration = 1;
    std::vector<std::shared_ptr<class cImage>> splashAr;
    int loadedCount = 0;
    int showCount = 0;
    bool onLoadProgress = false;

    Stage stage() const { return m_stage; }
    const LogoClip* logoClip() const { return m_logo.get(); }
    // The owners in the order the hand-over reached them (for the record and tests).
    const std::vector<std::string>& handOverOrder() const { return m_handOver; }

    // The permanent files, in load order, as the game names them.
    std::vector<std::string> permanentFiles() const;

private:
    void startSplashes();
    void onSplashesLoaded();
    void onSplashTouch(rt::TouchEvent& e, cImage* splash);
    void logoFrame();
    void filesArrived();
    void handOver();

    Stage m_stage = Stage::Idle;
    std::unique_ptr<LogoClip> m_logo;
    rt::Connection m_logoFrames;
    std::vector<rt::Connection> m_splashTouches;
    std::shared_ptr<rt::Tween> m_splashCall;
    int m_pending = 0;  // loads still to arrive before the hand-over
    std::string m_localisation;
    bool m_localisationRead = false;
    std::vector<std::string> m_handOver;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace game
