/*
 * Drives a ScrollList of ten equal rows through programmed scrolls, drags and text rows, and
 * checks where it comes to rest. The fixture's tween engine is both the current engine and the
 * clock of the touch processor, so time moves for scrolls and touches alike only when run()
 * advances it. A test feeds touches through input() in stage coordinates, lets run() play out what
 * follows, then reads the scroll position.
 */
#include "runtime/ui/ScrollList.h"

#include "runtime/display/Quad.h"
#include "runtime/display/Stage.h"
#include "runtime/input/TouchProcessor.h"
#include "runtime/tween/TweenEngine.h"

#include <gtest/gtest.h>

namespace {

// Ten rows 92 high, 10 apart, in a 300-high view at (100, 50): pages are 102 high.
class ScrollListTest : public testing::Test {
protected:
    void SetUp() override {
        m_previous = rt::TweenEngine::setCurrent(&engine);
        stage = rt::Stage::create();
        touches = std::make_unique<rt::TouchProcessor>(*stage, [this] { return engine.time(); });
        list = rt::ScrollList::create(300, 300);
        list->setPosition(100, 50);
        list->setGap(10);
        list->setPageHeight(102);
        for (int i = 0; i < 10; ++i) list->addObject(rt::Quad::create(200, 92));
        stage->addChild(list);
        link = list->addEventListener(rt::ScrollList::kScrollEvent, [this](rt::Event&) { ++scrolls; });
    }
    // The default text renderer is static and may hold a lambda over a finished test's locals, so
    // it is cleared here for the next test.
    void TearDown() override {
        stage->dispose();
        rt::TweenEngine::setCurrent(m_previous);
        rt::ScrollList::setDefaultTextRenderer(nullptr);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame count: 0.3 s must give 18 steps even if the
        // product falls just under 18.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) engine.advance(1.0 / 60);
    }
    void input(rt::InputEvent::Type t, float x, float y) {
        rt::InputEvent e;
        e.type = t;
        e.x = x;
        e.y = y;
        touches->handle(e);
    }

    // The engine is declared first and so destroyed last, after the stage and the touch processor
    // whose clock reads it.
    rt::TweenEngine engine;
    rt::StagePtr stage;
    std::unique_ptr<rt::TouchProcessor> touches;
    rt::ScrollListPtr list;
    rt::Connection link;
    int scrolls = 0;

private:
    rt::TweenEngine* m_previous = nullptr;
};

TEST_F(ScrollListTest, lays_rows_out_centred_with_gaps) {
    EXPECT_FLOAT_EQ(list->itemAt(0)->x(), 50);
    EXPECT_FLOAT_EQ(list->itemAt(1)->y(), 102);
    EXPECT_FLOAT_EQ(list->maxVerticalScrollPosition(), 10 * 92 + 9 * 10 - 300);
    // 710 of scroll range over 102 is just under 7, so seven steps follow the first page, the last
    // one shortened.
    EXPECT_EQ(list->verticalPageCount(), 8);
    // Rows outside the view take no touches (the clip limits them).
    EXPECT_EQ(stage->hitTest({200, 400}), stage.get());
}

TEST_F(ScrollListTest, scrolls_to_a_page_and_keeps_it_in_range) {
    list->scrollToPageIndex(0, 3, 0.5);
    EXPECT_EQ(list->verticalPageIndex(), 0);  // never inside the call
    run(0.5);
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 306);
    EXPECT_EQ(list->verticalPageIndex(), 3);
    EXPECT_GT(scrolls, 0);

    // A zero duration takes effect inside the call, with no run() needed. Page 7 would start at
    // 714, so it is held at 710.
    list->scrollToPageIndex(0, 99, 0);
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), list->maxVerticalScrollPosition());
    EXPECT_EQ(list->verticalPageIndex(), list->verticalPageCount() - 1);
    list->scrollToPageIndex(0, -4, 0);
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 0);
}

TEST_F(ScrollListTest, a_drag_follows_the_finger_and_the_release_snaps_to_a_page) {
    using T = rt::InputEvent::Type;
    input(T::TouchBegan, 200, 300);
    run(0.1);
    input(T::TouchMoved, 200, 250);
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 50);
    run(0.5);  // holds still before letting go: no throw
    input(T::TouchMoved, 200, 240);
    run(0.5);
    // Repeating the same y half a second later leaves no recent movement, so the release is judged
    // by position alone: 60 / 102 is about 0.59.
    input(T::TouchMoved, 200, 240);
    input(T::TouchEnded, 200, 240);
    run(0.6);
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 102);  // 60 rounds to the next page

    // Pulled past the top, the list follows at half pace and springs back.
    input(T::TouchBegan, 200, 100);
    // From 102, a 300 pull at full pace would reach -198; the test asks just for a negative
    // position.
    input(T::TouchMoved, 200, 400);
    EXPECT_LT(list->verticalScrollPosition(), 0);
    run(0.5);
    input(T::TouchMoved, 200, 400);
    input(T::TouchEnded, 200, 400);
    run(0.6);
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 0);
}

TEST_F(ScrollListTest, a_drag_tells_the_pressed_row_to_let_go_once_past_the_threshold) {
    using T = rt::InputEvent::Type;
    int cancels = 0;
    auto c = list->itemAt(0)->addEventListener(rt::ScrollList::kTouchCancelEvent, [&](rt::Event&) { ++cancels; });
    input(T::TouchBegan, 200, 100);
    input(T::TouchMoved, 200, 95);
    EXPECT_EQ(cancels, 0);
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 0);  // not dragging yet
    input(T::TouchMoved, 200, 80);
    // The position counts from where the touch began, 100 - 70 = 30, so the distance spent
    // reaching the threshold is not lost. The second move past it sends no further cancel.
    input(T::TouchMoved, 200, 70);
    EXPECT_EQ(cancels, 1);
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), 30);
    input(T::TouchEnded, 200, 70);
}

TEST_F(ScrollListTest, stop_scrolling_ends_a_scroll_where_it_is) {
    list->scrollToPageIndex(0, 5, 1.0);
    run(0.3);
    list->stopScrolling();
    const float at = list->verticalScrollPosition();
    EXPECT_GT(at, 0);
    // Time enough for a scroll still running to reach page 5 at 510.
    run(1.0);
    EXPECT_FLOAT_EQ(list->verticalScrollPosition(), at);
}

TEST_F(ScrollListTest, text_rows_use_the_default_renderer_unless_the_list_has_its_own) {
    float seenWidth = 0;
    rt::ScrollList::setDefaultTextRenderer([&](const std::string& text, float width) {
        seenWidth = width;
        auto q = rt::Quad::create(width, text == "tall" ? 80 : 20);
        q->setName(text);
        return q;
    });
    auto texts = rt::ScrollList::create(250, 100);
    texts->addText("tall");
    texts->addText("short");
    EXPECT_FLOAT_EQ(seenWidth, 250);
    EXPECT_EQ(texts->itemAt(1)->name(), "short");
    EXPECT_FLOAT_EQ(texts->itemAt(1)->y(), 80);

    // The list's own renderer sets no name, so the empty name below shows that the default was not
    // used.
    texts->setTextRenderer([](const std::string&, float) { return rt::Quad::create(10, 10); });
    texts->addText("own");
    EXPECT_EQ(texts->itemAt(2)->name(), "");
    texts->removeAllItems(true);
    EXPECT_EQ(texts->numItems(), 0);
}

}  // namespace
