#pragma once

#include "game/minigames/DailyBonusRules.h"
#include "runtime/core/Signal.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rt {
class Container;
class Json;
class ParticleSystem;
}  // namespace rt

namespace game {

class cImage;
class cTextField;

// The mystery box's content in its window: the row of prize kinds, three closed boxes and,
// on the first tap on one, the three prizes drawn and shown, the tapped one handed to the
// throne room as its pending pick. The window owns the close and CLAIM buttons.
class DailyBonus {
public:
    explicit DailyBonus(std::shared_ptr<rt::Container> host);
    ~DailyBonus();
    DailyBonus(const DailyBonus&) = delete;
    DailyBonus& operator=(const DailyBonus&) = delete;

    void init();
    // The tap on box id (0 to 2); only the first counts.
    void pick(int id);
    // The particle system and every piece freed.
    void kill();

    bool picked() const { return m_picked.has_value(); }
    rt::Json stateJson() const;

    // A box was picked (the window swaps its buttons).
    std::function<void()> onPicked;

private:
    std::shared_ptr<rt::Container> m_host;
    std::vector<std::shared_ptr<cImage>> m_icons;
    std::array<std::shared_ptr<cImage>, 3> boxAr;
    std::array<std::shared_ptr<cTextField>, 3> m_boxTexts;
    std::array<DailyBonusRules::Prize, 3> boxPrizes;
    std::shared_ptr<cTextField> m_title, m_pickText;
    std::shared_ptr<rt::ParticleSystem> psFound;
    std::vector<rt::Connection> m_touches;
    std::optional<int> m_picked;
};

}  // namespace game
