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

    static constexpr ScreenId kId = ScreenId::LOADINGSCREEN_ID;
    static constexpr std::string_view kClassName = "dumLoading";
    // The splash pictures of the branding folder shown at most (in name order); a folder of
    // hundreds would hold the start for minutes and fill the memory.
    static constexpr int kMaxSplashes = 16;
    dumLoading();
    ~dumLoading() override;

    int frameRate() const override { return 30; }
    // Its files are its own: the splashes (desktop) or the logo at once, from onStart.
    bool loadsFiles() const override { return false; }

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
    const LogoClip* logoClip() const { return visitAs<Visit>() ? visit().logo.get() : nullptr; }
    // The owners in the order the hand-over reached them (for the record and tests).
    const std::vector<std::string>& handOverOrder() const { return m_handOver; }

    // The permanent files, in load order, as the game names them.
    std::vector<std::string> permanentFiles() const;

protected:
    void onStart() override;
    // Not while the splash files load.
    bool killable() const override { return !onLoadProgress; }
    // Drops the splashes (the base empties the per-screen store and the layers).
    void onKill() override;

private:
    struct Visit : ScreenBase::Visit {
        std::unique_ptr<LogoClip> logo;
        rt::Connection logoFrames;
        std::vector<rt::Connection> splashTouches;
        std::shared_ptr<rt::Tween> splashCall;
        int pending = 0;  // loads still to arrive before the hand-over
        std::string localisation;
        bool localisationRead = false;
        ~Visit() override;
    };
    std::shared_ptr<ScreenBase::Visit> makeVisit() const override;
    Visit& visit() const { return *visitAs<Visit>(); }

    void startSplashes();
    void onSplashesLoaded();
    void onSplashTouch(rt::TouchEvent& e, cImage* splash);
    void logoFrame();
    void filesArrived();
    void handOver();
    // Its steps of the hand-over: the localisation, the platform variant's tables, the first change.
    static void registerHandOver();

    Stage m_stage = Stage::Idle;
    std::vector<std::string> m_handOver;
};

}  // namespace game
