/*
 * Checks a pool that lends objects, takes them back and makes new ones when none is idle. Returned
 * objects are reset and stacked, so the latest comes out first. The pool counts its loans but
 * doesn't remember which objects are out, and the tests on strange, repeated and late returns
 * follow from that.
 */
#include "game/utilities/LoanShark.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Widget {
    virtual ~Widget() = default;
    int resets = 0;
    bool disposed = false;
    void dispose() { disposed = true; }
};
struct FancyWidget : Widget {};
struct Other {
    virtual ~Other() = default;
};

using Pool = game::LoanShark<Widget>;

// The factory lambda keeps the pointer, not the number, so the counter must outlive the pool.
Pool makePool(int* made = nullptr) {
    return Pool(
        [made] {
            if (made) ++*made;
            return std::make_shared<Widget>();
        },
        [](Widget& w) { ++w.resets; });
}

TEST(LoanShark, lends_the_last_returned_object_after_one_reset) {
    int made = 0;
    Pool pool = makePool(&made);
    auto a = pool.borrowObject();
    auto b = pool.borrowObject();
    EXPECT_EQ(pool.size(), 2);
    EXPECT_TRUE(pool.returnObject(a));
    EXPECT_TRUE(pool.returnObject(b));
    EXPECT_EQ(pool.borrowObject(), b);  // last in, first out
    EXPECT_EQ(pool.borrowObject(), a);
    // Each object went out twice but came back once: the reset belongs to the return, not to the
    // loan.
    EXPECT_EQ(a->resets, 1);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(pool.onLoan(), 2);
}

TEST(LoanShark, ignores_returns_it_cannot_accept) {
    Pool pool = makePool();
    auto stranger = std::make_shared<Widget>();
    EXPECT_FALSE(pool.returnObject(stranger));  // nothing out on loan
    EXPECT_EQ(stranger->resets, 0);
    EXPECT_EQ(pool.idle(), 0);

    auto lent = pool.borrowObject();
    EXPECT_FALSE(pool.returnObject(std::shared_ptr<Widget>()));
    EXPECT_FALSE(pool.returnObject(std::make_shared<Other>()));       // another type
    // Acceptance needs a matching type and an open loan, not the lent object itself. This return
    // closes the loan although "lent" is still held outside.
    EXPECT_TRUE(pool.returnObject(std::make_shared<FancyWidget>()));  // a derived type is a Widget
    EXPECT_EQ(pool.idle(), 1);
    EXPECT_EQ(pool.onLoan(), 0);
    EXPECT_EQ(lent->resets, 0);
}

TEST(LoanShark, a_double_return_puts_the_object_on_the_free_list_twice) {
    Pool pool = makePool();
    auto a = pool.borrowObject();
    // The second loan keeps the count above zero after the first return of a; without it the
    // repeat would be refused.
    auto b = pool.borrowObject();
    (void)b;
    EXPECT_TRUE(pool.returnObject(a));
    EXPECT_TRUE(pool.returnObject(a));  // b is still out, so this is accepted
    EXPECT_EQ(a->resets, 2);
    EXPECT_EQ(pool.borrowObject(), a);
    EXPECT_EQ(pool.borrowObject(), a);
}

TEST(LoanShark, flush_waits_for_loans_unless_forced) {
    int made = 0;
    Pool pool = makePool(&made);
    auto out = pool.borrowObject();
    auto idle = pool.borrowObject();
    ASSERT_TRUE(pool.returnObject(idle));

    // The first argument forces the flush, the second disposes the idle objects.
    pool.flush(false, true);  // refused: one object is out
    EXPECT_EQ(pool.size(), 2);
    EXPECT_FALSE(idle->disposed);

    pool.flush(true, true);
    EXPECT_EQ(pool.size(), 0);
    EXPECT_TRUE(idle->disposed);
    EXPECT_FALSE(out->disposed);  // forgotten, not freed

    EXPECT_FALSE(pool.returnObject(out));  // the pool counts nothing out now
    auto fresh = pool.borrowObject();
    EXPECT_NE(fresh, idle);
    // Three in all: out, idle and fresh, since the flush left nothing to reuse.
    EXPECT_EQ(made, 3);
    // With a new loan out, the forgotten object is taken back again.
    EXPECT_TRUE(pool.returnObject(out));
}

TEST(LoanShark, flush_without_dispose_keeps_the_objects_alive_and_dispose_ends_the_pool) {
    Pool pool = makePool();
    auto a = pool.borrowObject();
    ASSERT_TRUE(pool.returnObject(a));
    pool.flush();
    EXPECT_FALSE(a->disposed);
    EXPECT_EQ(pool.idle(), 0);

    auto b = pool.borrowObject();
    ASSERT_TRUE(pool.returnObject(b));
    pool.dispose();
    EXPECT_TRUE(b->disposed);
    EXPECT_TRUE(pool.disposed());
    EXPECT_FALSE(pool.returnObject(b));
}

TEST(LoanShark, default_construction_without_a_factory) {
    // std::string has no dispose method, so the element type needn't provide one.
    game::LoanShark<std::string> pool;
    auto s = pool.borrowObject();
    ASSERT_TRUE(s);
    *s = "kept";
    ASSERT_TRUE(pool.returnObject(s));  // no reset: the value stays
    EXPECT_EQ(*pool.borrowObject(), "kept");
}

}  // namespace
