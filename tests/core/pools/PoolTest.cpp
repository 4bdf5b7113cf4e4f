// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>

#include "core/pools/Pool.h"

namespace Oxel::Pools {
namespace {

// Exercises the pool with objects that can be told apart. Each Item built takes the next value of
// a shared counter as its serial, so a serial tells the order of construction and the counter
// tells how many were built. The recycling tests compare the pointers handed out instead.
struct Item {
    static inline int made = 0;
    Item() : serial(made++) {}
    int serial;
};

// Reports itself equal to none once destroyed, as engine objects do.
struct Destroyable {
    bool destroyed = false;
    friend bool operator==(const Destroyable& d, std::nullptr_t) { return d.destroyed; }
};

TEST(Pool, HandsOutPrefilledObjectsLastInFirstOutThenNewOnes) {
    // The counter outlives a test, so the serials below hold only after this reset.
    Item::made = 0;
    Pool<Item> pool(2);
    EXPECT_EQ(Item::made, 2);
    EXPECT_EQ(pool.Obtain()->serial, 1);
    EXPECT_EQ(pool.Obtain()->serial, 0);
    EXPECT_EQ(pool.Obtain()->serial, 2);
    EXPECT_EQ(Item::made, 3);
}

TEST(Pool, RecyclingTheSameObjectTwicePoolsItOnce) {
    Pool<Item> pool(0);
    auto item = pool.Obtain();
    pool.Recycle(item);
    pool.Recycle(item);
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Obtain(), item);
    // The pool is empty again and item still holds the first object, so a new one must have
    // another address.
    EXPECT_NE(pool.Obtain(), item);
}

TEST(Pool, NegativeSizeStartsEmpty) {
    Pool<Item> pool(-3);
    EXPECT_EQ(pool.Count(), 0);
}

TEST(Pool, ObtainSkipsObjectsDestroyedMeanwhileAndNone) {
    Pool<Destroyable> pool(0);
    auto live = std::make_shared<Destroyable>();
    auto dead = std::make_shared<Destroyable>();
    pool.Recycle(live);
    pool.Recycle(nullptr);
    pool.Recycle(dead);
    // Marked only after pooling, so Obtain itself has to notice it.
    dead->destroyed = true;
    EXPECT_EQ(pool.Obtain(), live);
    EXPECT_EQ(pool.Count(), 0);
}

}  // namespace
}  // namespace Oxel::Pools
