#pragma once

#include "runtime/core/Signal.h"
#include "runtime/display/Container.h"
#include "runtime/display/Point.h"

#include <array>
#include <memory>

namespace rt {
class TextureAtlas;
}

namespace game {

// The wandering trader's marker on the level map: a portrait in a framed disc over a
// pointer, all centred on its origin. It holds the profile's current offer, choosing the
// first one when the profile has none.
class NPC : public rt::Container {
public:
    // Where the map may place the marker, in its zoomable layer's coordinates.
    static constexpr std::array<rt::Point, 5> NPC_LOCATIONS{
        rt::Point{400, 350}, rt::Point{540, 360}, rt::Point{485, 280}, rt::Point{410, 480}, rt::Point{590, 480}};

    // The textures come from the level map's atlas (null draws nothing but still settles the offer).
    static std::shared_ptr<NPC> create(const std::shared_ptr<rt::TextureAtlas>& atlas);

    // A new offer for the profile: a row of the trade table other than TPlayerData.lastNPCEvent
    // whose wanted thing can be had now, drawn uniformly; the current row when none other
    // qualifies (also -1 when there is no table and no offer yet). Changes nothing, so a
    // caller stores the result itself when it is 0 or more.
    static int getEventID();

    int evtIdx = -1;
    int avaIdx = 0;
    // The map's listener of a touch on the marker; it goes with the marker.
    rt::Connection touch;

protected:
    NPC() = default;

private:
    void build(const std::shared_ptr<rt::TextureAtlas>& atlas);
};

}  // namespace game
