#include "platform/engine/BlockPool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kStep = 16;      // sizes are rounded up to this; it is also the alignment
constexpr std::size_t kLargest = 512;  // bigger blocks come from the heap
constexpr std::size_t kSlabBytes = 64 * 1024;
// Slabs start on a cache line, so a block of 64 bytes lies on one line.
constexpr std::size_t kSlabAlign = 64;

struct SlabDelete {
    void operator()(char* slab) const noexcept { ::operator delete[](slab, std::align_val_t(kSlabAlign)); }
};

// Under AddressSanitizer every block comes from the heap, so use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::mutex mutex;
    // Freed blocks of each size, reused first in, first out: a scene freed in order is made again
    // in the same order, so the frame loop still walks its components forwards through memory.
    std::array<FreeBlock*, kLargest / kStep> free{};
    std::array<FreeBlock*, kLargest / kStep> freeTail{};
    // Of each size, the rest of the newest slab not yet handed out.
    std::array<char*, kLargest / kStep> fresh{};
    std::array<char*, kLargest / kStep> freshEnd{};
    std::vector<std::unique_ptr<char, SlabDelete>> slabs;
};

Pools& ThePools() {
    static Pools* pools = new Pools;  // lives to the end: components may be freed during exit
    return *pools;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep - 1;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t cls = ClassOf(size);
    const std::size_t blockSize = (cls + 1) * kStep;
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    if (FreeBlock* block = pools.free[cls]) {
        pools.free[cls] = block->next;
        if (!block->next) pools.freeTail[cls] = nullptr;
        return block;
    }
    if (pools.fresh[cls] == pools.freshEnd[cls]) {
        std::unique_ptr<char, SlabDelete> slab(
            static_cast<char*>(::operator new[](kSlabBytes, std::align_val_t(kSlabAlign))));
        pools.fresh[cls] = slab.get();
        pools.freshEnd[cls] = slab.get() + kSlabBytes / blockSize * blockSize;
        pools.slabs.push_back(std::move(slab));
    }
    void* block = pools.fresh[cls];
    pools.fresh[cls] += blockSize;
    return block;
}

void BlockPool::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kPooled || size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = nullptr;
    const std::size_t cls = ClassOf(size);
    if (FreeBlock* tail = pools.freeTail[cls])
        tail->next = freed;
    else
        pools.free[cls] = freed;
    pools.freeTail[cls] = freed;
}

}  // namespace engine
