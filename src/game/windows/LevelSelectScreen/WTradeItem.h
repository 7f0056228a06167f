#pragma once

#include "game/managers/WindowStatics.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Json;
class Container;
}  // namespace rt

namespace game {
class cImage;
class cTextField;
class TooltipManager;
}  // namespace game

namespace game::windows::LevelSelectScreen {

// The trader's letter, opened from the map's marker with {evtIdx, avaIdx}: it unrolls like a
// scroll, tells the request, shows what is wanted and what is given with the counts owned,
// and makes the exchange. Trade stays disabled while the player cannot give what is wanted.
class WTradeItem : public WindowStatics<WTradeItem> {
public:
    static constexpr std::string_view qualifiedName = "windows.LevelSelectScreen::WTradeItem";

    static inline int evtIdx = -1;
    static inline int avaIdx = 0;
    static inline std::shared_ptr<cImage> avaImg, wantedImg, rewardImg, scrollTop, scrollBottom;
    static inline std::shared_ptr<cTextField> avaName, tradeInfo, tradeInfo2, amountInfo, amountInfo2;
    static inline std::shared_ptr<TooltipManager> tooltipManager;
    // The letter's clipping container (the scroll's opening) and the letter inside it.
    static inline std::shared_ptr<rt::Container> letterClip, letter;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    // Its state section.
    static rt::Json stateJson();
    static void kill();
    static void reset();

    // How many the player owns of the row's Reward (reward) or Item.
    static int getOwnedItem(bool reward);
    static bool checkTradeEnable();
    // The exchange, the map's counters, the marker hidden and the profile saved; nothing
    // when the wanted thing cannot be given.
    static bool makeTrade();
    // A tooltip's title: "1 Gems" reads "1 Gem"; any other value as it is.
    static std::string tooltipTitle(std::string_view value);
};

}  // namespace game::windows::LevelSelectScreen
