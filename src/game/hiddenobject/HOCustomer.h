#pragma once

#include "runtime/display/Container.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class Image;
class TextureAtlas;
}  // namespace rt

namespace game {

class HOClass;
class HOImage;
class cImage;
class cTextField;
class HOCustomer;
using HOCustomerPtr = std::shared_ptr<HOCustomer>;

// A wanted-item slot of the left panel: slides in with the next wanted item (or, in the
// all-to-one plays, every one), shows it as a picture, silhouette, negative, half picture or
// text, pays when the found item has landed on it, slides out and comes back with the next.
// Also carries the character ids of the whole game. The slot's display text (for the tree
// dump and scripts) is its wanted names.
class HOCustomer : public rt::Container {
public:
    // Character ids; 19 is given to no character.
    static constexpr int LITTLE_BOY = 1, ACTOR = 2, BUSINESS_WOMAN = 3, BUSINESS_MAN = 4, GRANDMA = 5, SCIENTIST = 6,
                         LITTLE_GIRL = 7, VISITOR = 8, RICH_WOMAN = 9, RICH_MAN = 10, KOREAN = 11, SPORTSMAN = 12,
                         TILDA = 13, EMMA = 14, BRAM = 15, WILLY = 16, EDWARD = 17, EVILLE = 18, ATTORNEY = 20,
                         FAMOUS_MODEL = 21, MAYOR = 22, NOVELIST = 23, RICH_PRINCE = 24;

    static constexpr float kOffX = -300;  // where a slot waits
    static constexpr float kPictureX = 100, kPictureY = 25;
    static constexpr double kSlideSeconds = 0.8;

    // Slot number idx (1-based) of the engine; the screen's atlas is not needed yet.
    static HOCustomerPtr create(HOClass& engine, int idx);

    int idx = 0;
    std::vector<std::string> itemsWanted;
    int totalItemsWanted = 0;
    int money = 0;
    std::shared_ptr<cImage> itemWantedImage;
    std::shared_ptr<cTextField> itemWantedText;  // only when the play names items
    float itemWantedImageWidthScale = 1, itemWantedImageHeightScale = 1;
    std::shared_ptr<cTextField> moneyGotText;  // lives in the screen layer
    HOClass* _HOClass = nullptr;

    // Slots that hold an item or are still leaving; zeroed by every slot's construction.
    static inline int totalActiveCustomers = 0;
    // Payments since the last tap on the scene; only taps reset it.
    static inline int chainBonus = 0;

    // Takes the next wanted item and slides in after delay seconds; with nothing left (or
    // the time up) the last slot out ends the level instead.
    void tweenIn(double delay = 0);
    // Slides out after 1 s, carrying the found item when given, then takes the next item.
    void tweenOut(std::shared_ptr<HOImage> itemToRemove = nullptr, bool missed = false);
    void updateWantedText();
    void updateHalfPicture();
    // Pays the slot's money and the chain bonus into the screen's money counter.
    void showCoinsGot();
    // Turns and scales a picture (equally on both axes) to fit a slot.
    static void fitImageToCust(rt::Image& image);

    std::string displayText() const override;

protected:
    HOCustomer() = default;
    void onDispose() override;

private:
    void arrived();
    bool m_pictureShown = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace game
