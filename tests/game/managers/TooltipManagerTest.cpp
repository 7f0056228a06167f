/*
 * Checks the tooltip's two layouts and its timing. showTooltip() and hideTooltip() act at once,
 * while scheduleTooltip() queues a late show and a later hide that cancelTooltip() can call off.
 * The fixture puts one tooltip on the stage, and run() moves the time on.
 */
#include "game/managers/TooltipManager.h"

#include "game/GameUiFixture.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"

#include <gtest/gtest.h>

namespace {

using game::TooltipManager;

class TooltipManagerTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        wm->windowAtlas->addRegion("item_info", {0, 0, 220, 122});
        tip = TooltipManager::create();
        stage->addChild(tip);
    }
    void TearDown() override {
        tip->dispose();
        GameUiFixture::TearDown();
    }
    std::shared_ptr<TooltipManager> tip;
};

TEST_F(TooltipManagerTest, title_only_or_title_and_text) {
    EXPECT_FALSE(tip->visible());
    EXPECT_FALSE(tip->touchable());
    // Both sizes are the item_info region of 220 x 122 less 10.
    EXPECT_EQ(tip->infoTitle->boxWidth(), 210);
    EXPECT_EQ(tip->infoText->boxHeight(), 112);

    tip->showTooltip(400, 300, "Vase");
    EXPECT_TRUE(tip->visible());
    EXPECT_EQ(tip->x(), 400);
    EXPECT_EQ(tip->infoTitle->color(), 0xFFFFFFu);
    // A title alone gets a low, 40 high box; with a text the box takes the region's full 122.
    EXPECT_EQ(tip->infoWidget->height(), 40);

    tip->showTooltip(10, 20, "Vase", "A blue vase.");
    EXPECT_EQ(tip->infoTitle->color(), 0xFFFF00u);
    EXPECT_EQ(tip->infoWidget->height(), 122);
    EXPECT_EQ(tip->infoText->text(), "A blue vase.");
    tip->hideTooltip();
    EXPECT_FALSE(tip->visible());
}

TEST_F(TooltipManagerTest, the_owners_idiom_shows_late_hides_later_and_cancels) {
    tip->scheduleTooltip(400, 300, "Vase");
    // The show falls between 0.4 and 0.6 s, and the hide has come by 3.6 s.
    run(0.4);
    EXPECT_FALSE(tip->visible());
    run(0.2);
    EXPECT_TRUE(tip->visible());
    run(3.0);
    EXPECT_FALSE(tip->visible());

    // A touch elsewhere before the show: nothing appears.
    tip->scheduleTooltip(400, 300, "Vase");
    run(0.2);
    tip->cancelTooltip();
    run(1.0);
    EXPECT_FALSE(tip->visible());

    // An earlier touch's hide does not cut a later tooltip short.
    tip->scheduleTooltip(400, 300, "Vase");
    run(1.0);
    tip->hideTooltip();
    tip->showTooltip(400, 300, "Lamp");
    // This ends 4 s after the schedule, past the time its own hide would have come.
    run(3.0);
    EXPECT_TRUE(tip->visible());
}

}  // namespace
