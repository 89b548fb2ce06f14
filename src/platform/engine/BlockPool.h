#pragma once

#include <cstddef>

namespace engine {

// Memory for components: blocks of a few sizes cut from large slabs, so components of one type
// made one after another lie side by side, as the frame loop walks them. A freed block is kept for
// the next component of its size; slabs are never given back. Larger blocks come from the heap.
// Safe from any thread.
class BlockPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
};

}  // namespace engine
