/*
 * Fills pool blocks with a marker byte and reads the markers back later, so two blocks that shared
 * memory would show up as a changed byte. Take allocates and fills, Intact reads again, and a
 * Block carries its size because Free is given it along with the pointer. The tests cover mixed
 * sizes, the order in which freed blocks return, and several threads at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/engine/BlockPool.h"

using engine::BlockPool;

namespace {

struct Block {
    unsigned char* bytes;
    std::size_t size;
    unsigned char mark;
};

// Every block keeps what was written into it: no two blocks share a byte.
bool Intact(const std::vector<Block>& blocks) {
    for (const Block& b : blocks)
        for (std::size_t i = 0; i < b.size; ++i)
            if (b.bytes[i] != b.mark) return false;
    return true;
}

Block Take(std::size_t size, unsigned char mark) {
    auto* bytes = static_cast<unsigned char*>(BlockPool::Allocate(size));
    std::memset(bytes, mark, size);
    return {bytes, size, mark};
}

TEST(BlockPoolTest, BlocksOfEverySizeAreAlignedApartAndReusedAfterFreeing) {
    // Sizes at and around the steps, the largest pooled size and heap sizes beyond it.
    const std::size_t sizes[] = {1, 15, 16, 17, 72, 80, 500, 512, 513, 4096};
    std::vector<Block> blocks;
    for (int round = 0; round < 300; ++round)
        for (std::size_t size : sizes) {
            // Marks cycle through 1 to 251, which is no multiple of the ten sizes, so one size
            // changes its mark from round to round: size 1 gets 1, then 11, then 21.
            blocks.push_back(Take(size, static_cast<unsigned char>(blocks.size() % 251 + 1)));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back().bytes) % 16, 0u) << size;
        }
    ASSERT_TRUE(Intact(blocks));

    // Every other block back, then as many again: the new ones fit round the kept ones.
    std::vector<Block> kept;
    // The 3000 blocks repeat ten sizes, so the odd positions free only 15, 17, 80, 512 and 4096
    // bytes, while the 1500 new blocks use all ten sizes.
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i % 2)
            BlockPool::Free(blocks[i].bytes, blocks[i].size);
        else
            kept.push_back(blocks[i]);
    }
    for (std::size_t i = 0; i < blocks.size() / 2; ++i)
        kept.push_back(Take(sizes[i % std::size(sizes)], static_cast<unsigned char>(i % 13 + 200)));
    EXPECT_TRUE(Intact(kept));
    for (const Block& b : kept) BlockPool::Free(b.bytes, b.size);
}

TEST(BlockPoolTest, BlocksFreedInOrderComeBackInThatOrder) {
    // As a scene's components are freed when it unloads and made again when it loads.
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "under AddressSanitizer every block comes from the heap";
#endif
    constexpr std::size_t kSize = 464;
    std::vector<void*> first;
    for (int i = 0; i < 64; ++i) first.push_back(BlockPool::Allocate(kSize));
    for (void* block : first) BlockPool::Free(block, kSize);
    std::vector<void*> again;
    // Eight more than were freed leave room for other blocks to turn up in between; only the 64
    // known ones are compared.
    for (int i = 0; i < 64 + 8; ++i) again.push_back(BlockPool::Allocate(kSize));
    std::vector<void*> reused;
    for (void* block : again)
        if (std::find(first.begin(), first.end(), block) != first.end()) reused.push_back(block);
    EXPECT_EQ(reused, first);
    for (void* block : again) BlockPool::Free(block, kSize);
}

TEST(BlockPoolTest, ThreadsTakeAndGiveBackSideBySide) {
    std::vector<std::thread> threads;
    // Each thread writes only its own counter, and they are read after the joins, so no lock is
    // needed.
    std::vector<int> broken(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &broken] {
            for (int round = 0; round < 200; ++round) {
                std::vector<Block> blocks;
                // Sizes run from 16 to 128. Marks run from 1 to 200 without a repeat across
                // threads: thread 3 uses 151 to 200.
                for (int i = 0; i < 50; ++i)
                    blocks.push_back(Take(static_cast<std::size_t>(16 + (i % 8) * 16),
                                          static_cast<unsigned char>(t * 50 + i + 1)));
                if (!Intact(blocks)) ++broken[t];
                for (const Block& b : blocks) BlockPool::Free(b.bytes, b.size);
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(broken, std::vector<int>(4, 0));
}

}  // namespace
