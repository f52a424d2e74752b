#include "engine/tween/block_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

using namespace engine;

namespace {

TEST(BlockPool, HandsOutAlignedBlocksSideBySideAndReusesFreedOnes) {
    BlockPool pool(40, 4);
    ASSERT_EQ(pool.blockSize(), 48u);  // rounded up to the fundamental alignment
    std::vector<std::byte*> blocks;
    for (int i = 0; i < 6; ++i) {  // two chunks
        auto* block = static_cast<std::byte*>(pool.Allocate());
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);
        std::memset(block, i, pool.blockSize());
        blocks.push_back(block);
    }
    for (int i = 0; i + 1 < 4; ++i)
        EXPECT_EQ(blocks[i + 1] - blocks[i], 48) << "made one after another, side by side";
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(blocks[i][47], std::byte(i)) << "no block overlaps another";

    pool.Free(blocks[2]);
    pool.Free(blocks[4]);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_TRUE(__asan_address_is_poisoned(blocks[2]));  // a stale pointer into a freed block is reported
    EXPECT_TRUE(__asan_address_is_poisoned(blocks[4] + 47));
    EXPECT_TRUE(__asan_address_is_poisoned(blocks[5] + 48));  // nor is the rest of a chunk handed out yet
#endif
    EXPECT_EQ(pool.Allocate(), blocks[4]);
    EXPECT_EQ(pool.Allocate(), blocks[2]);
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_FALSE(__asan_address_is_poisoned(blocks[2] + 47));
#endif
    EXPECT_EQ(pool.Allocate(), blocks[5] + 48);  // then the chunk carves on
}

}  // namespace
