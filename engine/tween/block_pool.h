#pragma once
// Equal blocks carved from large chunks and handed out again once freed: what is made one after another
// sits side by side in memory, so a walk over all of it streams through the cache instead of hopping
// between whatever else the heap placed in between. Chunks are kept until the pool goes.
// Constant-initialisable, so a pool that is a static outlives every static made at run time.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class BlockPool {
  public:
    constexpr BlockPool(size_t blockSize, size_t blocksPerChunk)
        : blockSize_(RoundUp(blockSize)), blocksPerChunk_(blocksPerChunk) {}
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    size_t blockSize() const { return blockSize_; }
    void* Allocate();
    void Free(void* block);

  private:
    static constexpr size_t RoundUp(size_t size) {
        constexpr size_t align = alignof(std::max_align_t);
        return (size + align - 1) / align * align;
    }

    size_t blockSize_;
    size_t blocksPerChunk_;
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    size_t carved_ = 0;         // blocks handed out of the last chunk so far
    std::vector<void*> freed_;  // apart from the blocks, so a freed block is untouched (and poisoned)
};

}  // namespace engine
