#pragma once

#include "game/minigames/SpinningWheelRules.h"
#include "runtime/core/Signal.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Container;
class Json;
class TextureAtlas;
}  // namespace rt

namespace game {

class cImage;
class cTextField;

// The lucky wheel's display: it loads its atlas into the current screen's store, draws the
// wheel, its legend and its ring of 18 lights into the window's container, runs the lit
// light per frame through SpinningWheelRules and credits the slot it stops on. The window
// owns the button and the close lock and hears of the run through the two callbacks.
class SpinningWheel {
public:
    enum class Phase { Loading, Ready, Accelerating, FullSpeed, SlowingDown, Finished };

    explicit SpinningWheel(std::shared_ptr<rt::Container> host);
    ~SpinningWheel();
    SpinningWheel(const SpinningWheel&) = delete;
    SpinningWheel& operator=(const SpinningWheel&) = delete;

    // Queues and loads the atlas; the wheel is drawn when it has loaded (a later frame).
    void init();
    // Draws the wheel from the loaded atlas (the load's completion calls it).
    void onAssetLoaded();
    void spin();
    void stop();
    // Frame handler and jackpot repeat stopped, the pieces and the atlas freed.
    void kill();

    bool loaded() const { return m_atlas != nullptr; }
    Phase phase() const;
    const SpinningWheelRules::Run& run() const { return m_run; }
    const std::array<int, SpinningWheelRules::kSlots>& prizesValue() const { return m_values; }
    rt::Json stateJson() const;

    // The wheel is drawn (Spin becomes live); full speed reached (Stop becomes live); the
    // run ended and was credited.
    std::function<void()> onLoaded, onMaxSpeed, onStopped;

    static constexpr const char* kAtlas = "spinthewheel";

private:
    void frame(double dt);
    void stopped();
    void playJackpotAnim();

    std::shared_ptr<rt::Container> m_host;
    std::shared_ptr<rt::TextureAtlas> m_atlas;
    std::shared_ptr<bool> m_alive;
    SpinningWheelRules::Run m_run;
    std::array<int, SpinningWheelRules::kSlots> m_values{};
    std::vector<std::shared_ptr<cImage>> lightAr;
    std::vector<std::shared_ptr<cImage>> m_pieces;
    std::shared_ptr<cImage> jackpotImg, sireneLight, sireneLight2;
    std::shared_ptr<cTextField> m_legend, infoText;
    rt::Connection m_frames;
    bool m_spinning = false;
    int m_framesSinceSpin = 0;
    int jackpotLightIdx = 1;
    std::string m_result;
};

}  // namespace game
