#pragma once

#include "runtime/core/Signal.h"
#include "runtime/display/Container.h"
#include "runtime/display/Point.h"

#include <array>
#include <functional>
#include <memory>

namespace rt {
class Json;
class TextureAtlas;
}  // namespace rt

namespace game {

class cButton;
class cImage;
class cQuad;
class cTextField;

// The throne room's stamp card: five slots the hidden-object logos fill, numbered on across
// cards, and a button that redeems a full card for coins or else closes the panel. Built at
// scale 0 (closed) with its pivot at the stage centre; open exactly while it stands at x 450,
// the end of its opening, so a tap during the opening or the closing changes nothing of its
// state. What it needs of the room comes through the three hooks.
class StampManager : public rt::Container {
public:
    static constexpr float kOpenX = 450, kOpenY = 290;

    static std::shared_ptr<StampManager> create(std::shared_ptr<rt::TextureAtlas> atlas);

    // Grows the panel from the stamp button's point, button enabled, on top of its layer.
    void open();
    // Empties the slots above the logos held and renumbers them; the button reads Close
    // while the card is not full.
    void show();
    // The stamp sound, the room's counters, and the shrink back into the stamp button when
    // open; greys the stamp button once every card is redeemed.
    void hide();
    bool isOpen() const { return x() == kOpenX; }

    std::array<std::shared_ptr<cImage>, 5> stampAr;
    std::array<std::shared_ptr<cTextField>, 5> txtAr;
    std::shared_ptr<cButton> btn;
    std::shared_ptr<cTextField> stampRewardText;

    // Where the stamp button stands (the panel opens from and closes into it).
    std::function<rt::Point()> buttonPoint;
    // The room redraws its money counters.
    std::function<void()> refreshCounters;
    // Every card is redeemed: the stamp button turns grey.
    std::function<void()> allCollected;

    // Its state section.
    rt::Json stateJson() const;

protected:
    StampManager() = default;
    void onDispose() override;

private:
    void build(const std::shared_ptr<rt::TextureAtlas>& atlas);
    void pressButton();
    void redeem();
    rt::Point home() const;

    std::shared_ptr<cQuad> m_outside;
    rt::Connection m_outsideTouch, m_buttonLink;
};

}  // namespace game
