// The small result windows of extras, quest and failed plays: what each shows and offers, the
// prince challenge count, and the quest failure's revert.
#include "HOWindowFixture.h"
#include "game/ButtonID.h"
#include "game/TGlobalClass.h"
#include "game/base/Screens.h"
#include "game/base/cButton.h"
#include "game/base/cTextField.h"
#include "game/screens/HiddenObjectScreen.h"
#include "game/windows/HiddenObjectScreen/WExtrasLevelFailed.h"
#include "game/windows/HiddenObjectScreen/WLevelCompleteExtras.h"
#include "game/windows/HiddenObjectScreen/WLevelCompleteExtrasAll.h"
#include "game/windows/HiddenObjectScreen/WLevelCompleteQuest.h"
#include "game/windows/HiddenObjectScreen/WLevelFailed.h"

namespace {

using game::ButtonID;
using game::TPlayerData;
namespace W = game::windows::HiddenObjectScreen;

// Reads the active window through wm rather than through a window class, so the same helpers serve
// all five result windows.
class ResultWindowsTest : public gametest::HOWindowFixture {
protected:
    std::string text(const char* key) const {
        auto* d = wm->currentActiveWindowDictionary();
        auto it = d->find(key);
        if (it == d->end()) return "<none>";
        if (auto t = std::dynamic_pointer_cast<game::cTextField>(it->second)) return t->text();
        if (auto b = std::dynamic_pointer_cast<game::cButton>(it->second)) return b->idx;
        return "?";
    }
    // Looks up the child by name, since the tip is not read from the dictionary. The result is
    // null when the window has no tip.
    std::shared_ptr<rt::DisplayObject> tip() const { return wm->currentActiveWindowContainer()->getChildByName("tip"); }
};

// With a single tip in the content, whichever tip a window picks must read "Tips: one". Each
// window is opened twice: first for its texts after the entrance has finished, then again for its
// tip, which is expected before any time is run.
TEST_F(ResultWindowsTest, titles_texts_buttons_and_tips) {
    game::TGlobalClass::state().content.tips = {{"Tips", "", "one"}};
    struct Case {
        const game::WindowClass& cls;
        const char *title, *info;
        std::string left, right;
        float tipWidth;  // 0: none
        // True when the info text sits 50 above the layout's place. In the table this goes
        // together with having a tip.
        bool movedUp;
    };
    const Case cases[] = {
        {game::WindowClass::of<W::WLevelCompleteExtras>(), "Level Complete", "Customers Served: 4",
         ButtonID::DECOR_BUTTON, ButtonID::NEXT_LEVEL_BUTTON, 370, true},
        {game::WindowClass::of<W::WLevelCompleteExtrasAll>(), "Congratulations!",
         "Customers Served: 4\nYou completed every scene of this mode!", ButtonID::DECOR_BUTTON, "<none>", 370, true},
        {game::WindowClass::of<W::WExtrasLevelFailed>(), "Level Failed", "Time ran out! Try again to find every item.",
         ButtonID::DECOR_BUTTON, "<none>", 0, false},
        {game::WindowClass::of<W::WLevelCompleteQuest>(), "Level Complete", "Customers Served: 4", ButtonID::MAP_BUTTON,
         "<none>", 375, true},
        {game::WindowClass::of<W::WLevelFailed>(), "Level Failed", "Customers Served: 4", ButtonID::DECOR_BUTTON,
         "<none>", 350, true},
    };
    // The failure of an extras level keeps the layout's place for its text.
    wm->showWindow<W::WExtrasLevelFailed>(std::nullopt, false);
    // WExtrasLevelFailed does not move its text, so its y serves as the reference for the other
    // windows and the layout's number need not be repeated here.
    const float plainY = wm->currentActiveWindowDictionary()->at("widgetNotifInfo")->y();
    wm->hideAllWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls.simpleName());
        // All windows get the same data, yet WExtrasLevelFailed is expected to ignore custServed
        // and show its fixed sentence.
        wm->showWindow(c.cls, game::WindowData{{"custServed", 4}}, false);
        run(3);  // the line-by-line entrance gives the text back at its end
        EXPECT_EQ(text("widgetNotifMenu"), c.title);
        EXPECT_EQ(text("widgetNotifInfo"), c.info);
        EXPECT_EQ(text("buttonLeft"), c.left);
        EXPECT_EQ(text("buttonRight"), c.right);
        EXPECT_EQ(text("closeButton"), "<none>");
        EXPECT_EQ(wm->currentActiveWindowDictionary()->at("widgetNotifInfo")->y(), plainY - (c.movedUp ? 50 : 0));
        wm->hideAllWindow();
        if (c.tipWidth > 0) {
            wm->showWindow(c.cls, game::WindowData{{"custServed", 4}}, false);
            ASSERT_TRUE(tip());
            EXPECT_EQ(std::dynamic_pointer_cast<game::cTextField>(tip())->boxWidth(), c.tipWidth);
            EXPECT_EQ(tip()->displayText(), "Tips: one");
        } else {
            // Opened without data, this window must also come up, and still without a tip.
            wm->showWindow(c.cls, std::nullopt, false);
            EXPECT_FALSE(tip());
        }
        wm->hideAllWindow();
    }
}

// Opening the quest result is what counts the challenge, and no button is pressed. Only the quest
// named "Prince Challenge" raises the index from 0 to 1, while "Help the Baker" leaves it at 0.
TEST_F(ResultWindowsTest, a_won_prince_challenge_counts_once_and_is_saved) {
    auto& screen = game::Screens::getInstance().get<game::HiddenObjectScreen>();
    auto& g = game::TGlobalClass::state();
    auto& p = TPlayerData::state();
    g.HOisQuest = true;
    for (const auto& [quest, expected] : {std::pair{"Help the Baker", 0}, std::pair{"Prince Challenge", 1}}) {
        SCOPED_TRACE(quest);
        p.princeChallengeIdx = 0;
        // The zero is stored too, so the revert below would bring back 0 if the window had raised
        // the index in memory only.
        TPlayerData::saveVariable("princeChallengeIdx");
        screen.questName = quest;
        wm->showWindow<W::WLevelCompleteQuest>(game::WindowData{{"custServed", 2}}, false);
        TPlayerData::revertSaves();  // what it counted is stored already
        EXPECT_EQ(TPlayerData::state().princeChallengeIdx, expected);
        wm->hideAllWindow();
    }
    // The screen comes from the Screens singleton and outlives this test, so the quest name must
    // not stay behind for later ones.
    screen.questName.clear();
}

// The first press goes back to the stored 30 coins and drops the unsaved 90. The second press must
// not revert again: the 45 set in between would otherwise fall back to 30, losing changes made
// after the window was left.
TEST_F(ResultWindowsTest, the_quest_failure_drops_unsaved_changes_once) {
    auto& p = TPlayerData::state();
    p.totalCoins = 30;
    saveProfile();
    wm->showWindow<W::WLevelFailed>(game::WindowData{{"custServed", 1}}, false);
    p.totalCoins = 90;
    W::WLevelFailed::handleButton(ButtonID::DECOR_BUTTON);
    EXPECT_EQ(p.totalCoins, 30);
    p.totalCoins = 45;
    W::WLevelFailed::handleButton(ButtonID::DECOR_BUTTON);
    EXPECT_EQ(p.totalCoins, 45);
}

}  // namespace
