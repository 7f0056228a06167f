/*
 * Checks the two text effects of TGlobalClass: a reward text that floats up and is returned to the
 * window manager's text pool, and a level complete text whose lines fly in one by one. A test
 * starts an effect, lets time pass with run(), then looks at the display tree, the pool and the
 * sounds. Both effects work on borrowed fields, so several tests close or clear the owner halfway
 * and check that the end of the tween does no harm.
 */
#include "game/TGlobalClass.h"

#include "game/GameUiFixture.h"
#include "game/base/cTextField.h"
#include "runtime/render/Texture.h"
#include "support/FakeWindow.h"

#include <gtest/gtest.h>

namespace {

// Lays out a small window; its container is where reward texts go while it is open.
using WReward = testsupport::FakeWindow<"windows.AllScreen::WReward">;

class TGlobalClassTextTest : public gametest::GameUiFixture {
protected:
    // The base fixture goes first because it provides the stage. The screen layer is added only
    // when Global has none yet, at index 0 so that it lies below everything else on the stage.
    void SetUp() override {
        GameUiFixture::SetUp();
        game::TGlobalClass::reset();
        auto& g = game::Global::getInstance();
        if (!g._gameS) {
            g._gameS = rt::Container::create();
            stage->addChildAt(g._gameS, 0);
        }
    }
    void TearDown() override {
        wm->hideAllWindow();
        GameUiFixture::TearDown();
    }
    static const rt::ContainerPtr& screenLayer() { return game::Global::getInstance()._gameS; }
    // The flying holder on a layer and the text field in it.
    static std::shared_ptr<game::cTextField> flyingText(const rt::Container& layer) {
        // Only a container whose single child is a text field counts as the holder, so other
        // content of a window is passed over.
        for (const auto& child : layer.children())
            if (auto holder = std::dynamic_pointer_cast<rt::Container>(child); holder && holder->numChildren() == 1)
                if (auto t = std::dynamic_pointer_cast<game::cTextField>(holder->childAt(0))) return t;
        return nullptr;
    }
};

TEST_F(TGlobalClassTextTest, the_empty_texture_is_the_one_of_the_runtime) {
    EXPECT_EQ(game::TGlobalClass::EMPTY_TEXTURE(), rt::Texture::empty());
    EXPECT_EQ(game::TGlobalClass::EMPTY_TEXTURE()->width(), 1);
}

TEST_F(TGlobalClassTextTest, a_reward_text_floats_up_on_the_screen_and_goes_back_to_the_pool) {
    game::TGlobalClass::tweenRewardText("+ 100 money");
    // Either of two coin sounds may play, so the sum of both counts must be 1.
    EXPECT_EQ(sound->count("coin_found_1_V2") + sound->count("coin_found_2_V2"), 1);
    auto text = flyingText(*screenLayer());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->name(), "textPool");
    EXPECT_EQ(text->text(), "+ 100 $");
    EXPECT_EQ(text->fontName(), "bradyedit");
    EXPECT_FALSE(text->touchable());
    // Without coordinates the text is centred on 512, 300, measured on its bounds and not on its x
    // and y.
    const rt::Rect b = text->getBounds(nullptr);
    EXPECT_FLOAT_EQ(b.x + b.width / 2, 512);
    EXPECT_FLOAT_EQ(b.y + b.height / 2, 300);

    run(0.6);
    const rt::Rect mid = text->getBounds(nullptr);
    EXPECT_LT(mid.y + mid.height / 2, 260);  // exponential: most of the way up early
    EXPECT_GT(mid.y + mid.height / 2, 250);
    run(0.6);
    // After 1.2 seconds in all, the holder has left the layer and the loan is back in the pool.
    EXPECT_EQ(screenLayer()->numChildren(), 0);
    EXPECT_EQ(wm->textPool->onLoan(), 0);
    EXPECT_EQ(wm->textPool->borrowObject(), text);  // reset and lent again
    EXPECT_TRUE(text->visible());
    EXPECT_EQ(text->text(), "");
}

TEST_F(TGlobalClassTextTest, a_reward_text_goes_on_the_open_window_and_plays_no_coin_without_money) {
    wm->showWindow<WReward>(std::nullopt, false);
    game::TGlobalClass::tweenRewardText("+ 1 gem", 300, 200);
    EXPECT_EQ(sound->count("coin_found_1_V2") + sound->count("coin_found_2_V2"), 0);
    auto text = flyingText(*WReward::container);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "+ 1 ~");
    // The open window takes the text instead of the screen layer, not in addition to it.
    EXPECT_EQ(flyingText(*screenLayer()), nullptr);
}

TEST_F(TGlobalClassTextTest, a_window_closing_under_a_reward_text_takes_it_once) {
    wm->showWindow<WReward>(std::nullopt, false);
    game::TGlobalClass::tweenRewardText("+ 5 money");
    auto text = flyingText(*WReward::container);
    ASSERT_TRUE(text);
    auto elsewhere = wm->textPool->borrowObject();  // another loan is out meanwhile
    run(0.3);
    wm->hideCurrentActiveWindow(false);
    // Runs well past the end of the tween, so a second return of the field would have happened by
    // now.
    run(1.5);
    // The pool never holds it twice: two loans are two different fields.
    auto a = wm->textPool->borrowObject();
    auto b = wm->textPool->borrowObject();
    EXPECT_NE(a, b);
    EXPECT_NE(a, text);
    EXPECT_NE(b, text);
    EXPECT_NE(a, elsewhere);
    EXPECT_NE(b, elsewhere);
}

class LevelCompleteTextTest : public TGlobalClassTextTest {
protected:
    void SetUp() override {
        TGlobalClassTextTest::SetUp();
        box = rt::Container::create();
        box->setPosition(100, 50);
        // The doubled backslash puts a backslash and an n into the text, two characters; the tests
        // read back a real line break.
        field = game::cTextField::create(400, 100, "Well done!\\nAll items found", "brady", 24, 0xFFFF00);
        box->addChild(field);
        stage->addChild(box);
    }
    // The field is child 0 of the box, so the container with the lines is expected at index 1;
    // null means that no effect is showing.
    std::shared_ptr<rt::Container> holder() const {
        return box->numChildren() > 1 ? std::dynamic_pointer_cast<rt::Container>(box->childAt(1)) : nullptr;
    }
    std::shared_ptr<rt::Container> box;
    std::shared_ptr<game::cTextField> field;
};

TEST_F(LevelCompleteTextTest, lines_drop_in_one_by_one_and_the_text_comes_back) {
    EXPECT_DOUBLE_EQ(game::TGlobalClass::TweenLevelCompleteText(field, 1), 2.0);  // 0.25 x 2 + 1 + 0.5
    // The field stays empty while the separate lines stand in for it, and gets its text back at
    // the end.
    EXPECT_EQ(field->text(), "");
    auto lines = holder();
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->numChildren(), 2);
    // Line height int(24 + 5 x 24 / 24) = 29; centred: 100 / 2 - 29 x 2 / 2 = 21.
    const float h = 29, offset = 21;
    for (int i = 0; i < 2; ++i) {
        auto line = std::dynamic_pointer_cast<game::cTextField>(lines->childAt(i));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text(), i == 0 ? "Well done!" : "All items found");
        EXPECT_EQ(line->fontName(), "brady");
        EXPECT_EQ(line->color(), 0xFFFF00u);
        EXPECT_FLOAT_EQ(line->boxHeight(), h + 5);
        EXPECT_FLOAT_EQ(line->x(), 200);
        EXPECT_FLOAT_EQ(line->y(), i * h - 50 + offset);
        EXPECT_FLOAT_EQ(line->alpha(), 0);
        EXPECT_FLOAT_EQ(line->scaleX(), 0.3f);
    }
    run(1.5);  // line 0 is in, line 1 a quarter second short
    auto first = std::dynamic_pointer_cast<game::cTextField>(lines->childAt(0));
    EXPECT_FLOAT_EQ(first->y(), offset - 2.5f);
    EXPECT_FLOAT_EQ(first->alpha(), 1);
    EXPECT_FLOAT_EQ(first->scaleX(), 1);
    EXPECT_GT(lines->childAt(1)->scaleX(), 1.0f);  // the back ease overshoots on its way in
    run(0.25);
    EXPECT_FLOAT_EQ(lines->childAt(1)->y(), h + offset - 2.5f);
    EXPECT_EQ(field->text(), "");
    // This reaches 1.5 + 0.25 + 0.25 = 2 seconds, the duration that the call returned.
    run(0.25);
    EXPECT_EQ(box->numChildren(), 1);
    EXPECT_TRUE(lines->disposed());
    EXPECT_EQ(field->text(), "Well done!\nAll items found");
}

TEST_F(LevelCompleteTextTest, a_second_entrance_while_one_runs_keeps_the_text) {
    game::TGlobalClass::TweenLevelCompleteText(field, 0.25);
    run(0.5);
    // The first run lasts 0.25 x 2 + 0.25 + 0.5 = 1.25 seconds, so at 0.5 the field is still
    // empty. The second call must not take that empty string for the text to restore.
    game::TGlobalClass::TweenLevelCompleteText(field, 0.25);
    EXPECT_EQ(box->numChildren(), 2);  // the first set of lines is gone
    run(2);
    EXPECT_EQ(box->numChildren(), 1);
    EXPECT_EQ(field->text(), "Well done!\nAll items found");
}

TEST_F(LevelCompleteTextTest, a_closed_window_gets_no_text_back_on_its_returned_field) {
    game::TGlobalClass::TweenLevelCompleteText(field, 0.25);
    run(0.5);
    // What the window manager does on close: the pooled field leaves, the rest is disposed.
    auto lines = holder();
    field->removeFromParent();
    lines->dispose();
    field->reset();
    // The remaining 0.75 seconds pass here. A late restore would write the old text into a field
    // that the pool may already have lent to someone else.
    run(2);
    EXPECT_EQ(field->text(), "");
}

TEST_F(LevelCompleteTextTest, a_field_off_the_display_keeps_its_text) {
    field->removeFromParent();
    // The duration is returned even though nothing is animated: 0.25 x 2 + 0.25 + 0.5, which makes
    // the default hold 0.25 seconds.
    EXPECT_DOUBLE_EQ(game::TGlobalClass::TweenLevelCompleteText(field), 1.25);
    EXPECT_EQ(field->text(), "Well done!\nAll items found");
}

}  // namespace
