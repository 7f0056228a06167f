#pragma once

#include "runtime/core/Signal.h"

#include <memory>

namespace game {

class BarScreen;
class cImage;
class EnergyManager;
class ExperienceManager;

// Pays out waiting energy and experience as pickups on the screens with the bars (one per
// screen visit): an icon falls onto the screen, and a tap anywhere or a timeout sends it into
// its bar, where the whole waiting amount is credited. Each pickup pays once.
class DropManager {
public:
    explicit DropManager(BarScreen& host);
    ~DropManager();
    DropManager(const DropManager&) = delete;
    DropManager& operator=(const DropManager&) = delete;

    void dropEnergy();
    void dropExp();
    void collectEnergy();
    void collectExp();
    void disposeImages();

    std::shared_ptr<cImage> energyImg, expImg;
    bool tweeningEnergy = false;
    bool tweeningExp = false;

private:
    struct Pickup;
    void drop(bool energy);
    void collect(bool energy);
    void arrive(bool energy, const std::shared_ptr<cImage>& icon);
    void remove(bool energy);

    BarScreen& m_host;
    rt::Connection m_energyTouch, m_expTouch;
    // Bumped by disposeImages: flights and timeouts of an earlier generation do nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace game
