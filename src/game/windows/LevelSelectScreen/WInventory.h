#pragma once

#include "game/managers/WindowStatics.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Json;
class Container;
}  // namespace rt

namespace game {
class cButton;
class cImage;
class cTextField;
}  // namespace game

namespace game::windows::LevelSelectScreen {

// The amulet inventory of the level map: nine amulets in a three-by-three grid with the
// counts owned, their Use buttons, the countdowns of the timed ones and an info bubble. Use
// with none owned starts a purchase. Owns the amulet ids the whole game counts by.
class WInventory : public WindowStatics<WInventory> {
public:
    static constexpr std::string_view qualifiedName = "windows.LevelSelectScreen::WInventory";

    static constexpr int ENERGY_DRINK = 0, DOUBLE_COINS = 1, MAGNIFIER_HINT = 2, BINOCULAR_HINT = 3, MAGNET_HINT = 4,
                         MOVES_CARD = 5, LUCKY_DROP = 6, EXP_STAR = 7, ENERGY_REFILL = 8, POCKET_WATCH = 9,
                         SNOWFLAKE = 10, SEARCHLIGHT = 11;
    static constexpr int TOTAL_AMULET = 12;
    static constexpr int kSlots = 9;

    static const std::array<std::string, kSlots> itemTexture;
    // The timed amulets by cooldown slot (position i is CooldownManager slot i).
    static constexpr std::array<int, 6> hasCooldowns{SNOWFLAKE, DOUBLE_COINS, LUCKY_DROP,
                                                     EXP_STAR,  ENERGY_DRINK, MOVES_CARD};
    static constexpr std::array<int, kSlots> kBasePrice{2, 3, 3, 2, 2, 2, 3, 3, 3};
    // Prices by grid slot: gems, or coins (times 500) on desktop. Rebuilt at each opening.
    static inline std::vector<int> amuletPrice;

    // The grid slot of an amulet id (-1 for the hints) and the id of a slot.
    static int slotOf(int id);
    static int idOf(int slot);
    // An amulet id by its content name ("Energy Refill"), -1 when none.
    static int idByName(std::string_view name);
    static void rebuildPrices();
    static int priceOf(int id);
    // "Craft_Item" of the amulet's recipe row, or its Note.
    static std::string amuletName(int id);
    static std::string amuletNote(int id);

    // Per opening.
    static inline std::array<std::shared_ptr<cButton>, kSlots> infoImg, useBtn;
    static inline std::array<std::shared_ptr<cImage>, kSlots> itemImg;
    static inline std::array<std::shared_ptr<cTextField>, kSlots> itemTxt, cdTxt;
    static inline std::shared_ptr<cButton> helpBtn;
    static inline std::shared_ptr<cImage> infoWidget, titlePlate, gridBG;
    static inline std::shared_ptr<cTextField> infoText;

    // A purchase waits for its completion; Use does nothing meanwhile, so one price never
    // buys two amulets.
    static inline bool purchasePending = false;

    static void show(const WindowData* data);
    static void handleButton(const std::string& id);
    // Its state section.
    static rt::Json stateJson();
    static void kill();
    static void reset();
    static void updateText();
    static void updateCDText();

    // A Use press for amulet id: the effect (or the purchase when none is owned).
    static void useItem(int id);
    // The effect of using one amulet, its count taken and saved. Works without the window.
    static void applyEffect(int id);

private:
    static void toggleBubble(const std::string& text, float x, float y, bool fromBottomRight);
};

}  // namespace game::windows::LevelSelectScreen
