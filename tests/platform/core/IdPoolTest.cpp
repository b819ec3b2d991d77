/*
 * Checks how a pool hands out handles made of an index and a generation. A handle is live only
 * while its generation matches that of a slot in use, so older copies go stale as soon as the slot
 * is released. The tests drive a pool of their own through Acquire and Release and read the
 * outcome back by IsLive, At, Size and LiveCount. Freed slots are taken again before the pool
 * grows, which is how the tests get the same index twice.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "core/IdPool.h"

namespace platform {
namespace {

TEST(IdPool, ReleasedHandle_ReadsStale_AlsoOnceItsSlotIsReused)
{
    IdPool pool;
    const IdHandle first = pool.Acquire();
    ASSERT_TRUE(pool.IsLive(first));

    ASSERT_TRUE(pool.Release(first));
    EXPECT_FALSE(pool.IsLive(first));
    EXPECT_FALSE(pool.IsLive(pool.At(first.index))); // a free slot has no live handle

    const IdHandle reused = pool.Acquire();
    EXPECT_EQ(reused.index, first.index);
    // Both handles carry the same index, so the higher generation is all that tells them apart.
    EXPECT_EQ(reused.generation, first.generation + 1);
    EXPECT_TRUE(pool.IsLive(reused));
    EXPECT_FALSE(pool.IsLive(first));
    EXPECT_EQ(pool.At(reused.index), reused);
}

TEST(IdPool, StaleRelease_DoesNothing)
{
    IdPool pool;
    const IdHandle a = pool.Acquire();
    ASSERT_TRUE(pool.Release(a));
    const IdHandle b = pool.Acquire(); // a's slot again

    EXPECT_FALSE(pool.Release(a)); // must not free b's slot
    EXPECT_TRUE(pool.IsLive(b));
    // Still one live slot, b's. A stale release that went through would have brought this to 0.
    EXPECT_EQ(pool.LiveCount(), 1u);
    EXPECT_NE(pool.Acquire().index, b.index); // the slot was not put on the free list twice
}

TEST(IdPool, HandlesNeverIssued_AreNotLive)
{
    IdPool pool;
    const IdHandle slot0 = pool.Acquire();
    EXPECT_FALSE(pool.IsLive(IdHandle{}));                   // generation 0 names nothing
    EXPECT_FALSE(pool.IsLive(IdHandle{slot0.index, 2}));     // a generation not reached yet
    EXPECT_FALSE(pool.IsLive(IdHandle{pool.Size(), 1}));     // past the end
    EXPECT_FALSE(pool.Release(IdHandle{pool.Size() + 5, 1}));
    EXPECT_TRUE(pool.IsLive(slot0));
}

TEST(IdPool, TakesTheSlotFreedLastFirst_ThenGrows)
{
    IdPool pool;
    const IdHandle a = pool.Acquire();
    const IdHandle b = pool.Acquire();
    const IdHandle c = pool.Acquire();
    EXPECT_EQ(std::make_pair(a.index, b.index), std::make_pair(0u, 1u));
    EXPECT_EQ(c.index, 2u);
    // The release order matters: c goes back after a, so index 2 comes out before index 0.
    pool.Release(a);
    pool.Release(c);
    EXPECT_EQ(pool.LiveCount(), 1u);
    EXPECT_EQ(pool.Size(), 3u);

    EXPECT_EQ(pool.Acquire().index, c.index);
    EXPECT_EQ(pool.Acquire().index, a.index);
    // Read before the Acquire, which changes it: with Size() at 3 the new slot gets index 3 and
    // the size becomes 4.
    const uint32_t end = pool.Size();
    EXPECT_EQ(pool.Acquire().index, end); // nothing free: a new slot at the end
    EXPECT_EQ(pool.Size(), end + 1);
    EXPECT_EQ(pool.LiveCount(), 4u);
}

TEST(IdPool, GenerationWrapsPastTheLast_ToOneNeverZero)
{
    // A last generation of 3 makes the wrap cheap to reach: starting from 1, the seven rounds use
    // 1, 2, 3, 1, 2, 3, 1.
    IdPool pool(3);
    std::set<uint32_t> seen;
    IdHandle handle = pool.Acquire();
    for (int use = 0; use < 7; ++use) {
        seen.insert(handle.generation);
        ASSERT_NE(handle.generation, 0u);
        ASSERT_LE(handle.generation, 3u);
        pool.Release(handle);
        const IdHandle next = pool.Acquire();
        ASSERT_EQ(next.index, handle.index);
        EXPECT_EQ(next.generation, handle.generation == 3 ? 1u : handle.generation + 1) << "use " << use;
        handle = next;
    }
    EXPECT_EQ(seen, (std::set<uint32_t>{1, 2, 3}));
    // Wrapping must skip 0, or a default-constructed handle could match a slot in use.
    EXPECT_FALSE(pool.IsLive(IdHandle{handle.index, 0}));
}

} // namespace
} // namespace platform
