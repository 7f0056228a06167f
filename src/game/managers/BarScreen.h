#pragma once

namespace game {

class EnergyManager;
class ExperienceManager;

// What the bar widgets and the pickups use of the screens that carry the energy and
// experience bars (the throne room and the level map).
class BarScreen {
public:
    virtual ~BarScreen() = default;
    virtual EnergyManager* energyWidget() = 0;
    virtual ExperienceManager* expWidget() = 0;
    virtual bool hostReady() const = 0;
    // Drops the waiting experience pickup, then the energy one.
    virtual void checkAccumulatedItem() {}
    // A pickup landed in its bar (the screen's click gate opens; the throne room relights
    // its chandelier).
    virtual void pickupLanded(bool energy) {}
    // The trail emitter that follows a flying pickup; nothing until the screen has one.
    virtual void trailStart(float x, float y) {}
    virtual void trailMove(float x, float y) {}
    virtual void trailPause() {}
    // The server clock has just become known (the throne room recomputes its countdowns).
    virtual void serverTimeLoaded() {}

    // The current screen when it carries the bars, else the level map; null when neither.
    static BarScreen* current();
    // The throne room, which hears of the server clock; null without one.
    static BarScreen* throneRoom();
};

}  // namespace game
