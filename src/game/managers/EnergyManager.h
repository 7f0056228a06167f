#pragma once

#include "runtime/display/Container.h"

#include <memory>

namespace rt {
class IntervalTimer;
class TextureAtlas;
}  // namespace rt

namespace game {

class cImage;
class cTextField;

// The energy widget of the throne room and the level map, and the only place energy is
// regenerated: it catches up the refill steps earned since the last one (across runs too),
// then adds a point at the end of every step on the local clock and counts down to it.
class EnergyManager : public rt::Container {
public:
    static std::shared_ptr<EnergyManager> create(const std::shared_ptr<rt::TextureAtlas>& atlas,
                                                 bool showRefillText = true);
    ~EnergyManager() override;

    void setTimeLeft();
    void update();
    void addEnergy(int n);
    void decEnergy(int n);
    void setEnergy(int n);

    // The catch-up arithmetic of setTimeLeft, apart from the widget. Times in ms.
    struct CatchUp {
        long long drinkPoints = 0;  // the twentieth extra of the time before the drink's end
        long long points = 0;
        double lastRefill = 0;  // the start of the step under way
        int refillTimer = 0;    // whole seconds left in it
    };
    static CatchUp catchUp(double now, double last, double stepMinutes, double drinkEnd);

    int refillTimer = 0;
    bool showRefillText = true;
    std::shared_ptr<cImage> energyBar, glass, energyIndicator;
    std::shared_ptr<cTextField> infoText, countdownText;

protected:
    EnergyManager() = default;
    void onDispose() override;

private:
    void build(const std::shared_ptr<rt::TextureAtlas>& atlas);
    float barX(double energy) const;
    void tweenBar(double seconds);
    void tick();

    rt::ContainerPtr m_clip;
    float m_w = 0;
    std::unique_ptr<rt::IntervalTimer> m_countdown;
    bool m_disposed = false;
};

}  // namespace game
