/*
 * Checks how a slot presents the item it wants, by game mode and search mode, and what the gold
 * cooldown does to its pay. The slot's first wanted name is the link: it leads to the item's
 * instances in the engine, and the slot's picture and text are compared with what that name and
 * count call for. The mode table reseeds the shared generator before each case, so a case doesn't
 * depend on the draws of the ones before it.
 */
#include "game/hiddenobject/HOPlayFixture.h"

#include "game/base/cImage.h"
#include "game/managers/CooldownManager.h"
#include "runtime/display/FragmentFilter.h"

#include <cctype>

namespace game::test {
namespace {

class HOCustomerTest : public HOPlayFixture {};

std::string lower(std::string s) {
    // The cast to unsigned char is needed: tolower is undefined for the negative values a plain
    // char can hold.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

TEST_F(HOCustomerTest, each_search_mode_shows_its_presentation_in_the_slot) {
    enum What { Picture, Silhouette, Negative, Half, Name, Anagram, Mystery, Counter, Nothing };
    struct Case {
        int gameMode, searchMode;
        What what;
    };
    // The game mode can overrule the search mode: 30 gives a picture under 41, a name under 47 and
    // a counter under 1.
    const Case cases[] = {
        {41, 30, Picture}, {41, 31, Silhouette}, {41, 4, Negative}, {41, 10, Half},
        {41, 33, Name},    {41, 7, Anagram},     {41, 8, Mystery},  {47, 30, Name},
        {1, 30, Counter},  {1, 31, Nothing},     {12, 31, Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gameMode) + "/" + std::to_string(c.searchMode));
        rt::Random::shared().reseed(23);
        start(c.gameMode, c.searchMode);
        enter();
        const HOCustomer& slot = *engine->customers.at(0);
        ASSERT_FALSE(slot.itemsWanted.empty());
        const std::string name = slot.itemsWanted.front();
        const cImage& picture = *slot.itemWantedImage;
        // A slot may have no text field. That counts as no visible text and an empty string.
        const bool text = slot.itemWantedText && slot.itemWantedText->visible();
        const std::string shown = slot.itemWantedText ? slot.itemWantedText->text() : "";
        const int instances = static_cast<int>(engine->hoItems.at(name).items.size());
        switch (c.what) {
            case Picture:
            case Silhouette:
            case Negative:
            case Half:
                EXPECT_TRUE(picture.visible());
                EXPECT_FALSE(text);
                // A silhouette is the picture tinted black. The others keep the neutral white.
                EXPECT_EQ(picture.color(), c.what == Silhouette ? 0x000000u : 0xFFFFFFu);
                EXPECT_EQ(picture.filter() != nullptr, c.what == Negative);
                if (c.what == Negative) {
                    // The filter is the engine's own instance, not one made for the slot.
                    EXPECT_EQ(picture.filter(), engine->invertFilter);
                }
                // The product is 2 whichever axis is the halved one, so the check holds for either
                // cut.
                EXPECT_EQ(slot.itemWantedImageWidthScale * slot.itemWantedImageHeightScale, c.what == Half ? 2.f : 1.f);
                break;
            case Name:
                EXPECT_FALSE(picture.visible());
                ASSERT_TRUE(text);
                EXPECT_EQ(shown, instances > 1 ? name + " x" + std::to_string(instances) : name);
                break;
            case Anagram:
            case Mystery:
                ASSERT_TRUE(text);
                EXPECT_EQ(shown.size(), name.size());
                // Both keep the name's length but not its lower-case spelling. The underscore
                // tells a mystery name from an anagram.
                EXPECT_NE(shown, lower(name));
                EXPECT_EQ(shown.find('_') != std::string::npos, c.what == Mystery);
                EXPECT_EQ(shown, lower(shown));
                break;
            case Counter:
                ASSERT_TRUE(text);
                EXPECT_EQ(shown, "Found : 0/" + std::to_string(slot.totalItemsWanted));
                EXPECT_GT(slot.totalItemsWanted, 1);
                break;
            case Nothing:
                EXPECT_FALSE(picture.visible());
                EXPECT_FALSE(text);
                break;
        }
        engine->dispose();
        engine.reset();
        Global::getInstance()._gameS->removeAll(true);
        screen.scoreManager.reset();
    }
}

TEST_F(HOCustomerTest, express_items_draw_their_own_presentation_and_a_text_one_reads_the_plain_name) {
    start(ConstClass::EXPRESS_MODE, ConstClass::PICTURE_MODE);
    int texts = 0, pictures = 0;
    for (int item = 0; item < 6 && !engine->listedItems.empty(); ++item) {
        // Read before tweenIn, which gives this item to the slot.
        const std::string next = engine->listedItems.front();
        engine->customers[0]->tweenIn();
        run(1);
        const HOCustomer& slot = *engine->customers[0];
        const bool text = slot.itemWantedText->visible();
        // Exactly one of text and picture may show.
        EXPECT_NE(text, slot.itemWantedImage->visible());
        if (text) {
            ++texts;
            const int n = static_cast<int>(engine->hoItems.at(next).items.size());
            EXPECT_EQ(slot.itemWantedText->text(), n > 1 ? next + " x" + std::to_string(n) : next);
        } else {
            ++pictures;
        }
        // Empties the slot by hand, so the next tweenIn can take a new item without a find.
        engine->customers[0]->itemsWanted.clear();
        HOCustomer::totalActiveCustomers = 0;
    }
    // Fails if the loop never ran, which would leave the checks above untried.
    EXPECT_GT(texts + pictures, 0);
}

TEST_F(HOCustomerTest, the_double_coins_amulet_doubles_the_slot_money_and_the_chain_bonus) {
    start(ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE);
    want({"vase", "cup", "pin", "item3"});
    enter();
    // Starting the cooldown switches the doubling on, and it is running while its value is above
    // 0.
    CooldownManager::resetCooldown(CooldownManager::GOLD);
    ASSERT_GT(CooldownManager::getCooldown(CooldownManager::GOLD), 0);
    tapItem("vase");
    tapItem("cup");
    run(3);
    EXPECT_EQ(money(), 10 + 10 + 2);  // 2 x 5 each, the second with 2 x 1 of chain bonus
    // Slot 1 lands second, so its text carries the bonus on a line of its own.
    EXPECT_EQ(engine->customers[1]->moneyGotText->text(), "+ $10\nCHAIN BONUS! + $2");
}

}  // namespace
}  // namespace game::test
