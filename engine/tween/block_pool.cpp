#include "engine/tween/block_pool.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define PW_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define PW_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define PW_POISON(block, size) ((void)(block), (void)(size))
#define PW_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace engine {

void* BlockPool::Allocate() {
    void* block;
    if (!freed_.empty()) {
        block = freed_.back();  // the most recently freed is the likeliest still in cache
        freed_.pop_back();
    } else {
        if (chunks_.empty() || carved_ == blocksPerChunk_) {
            // new[] of bytes is aligned for any fundamental type, and blocks are a multiple of that.
            chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(blockSize_ * blocksPerChunk_));
            PW_POISON(chunks_.back().get(), blockSize_ * blocksPerChunk_);
            carved_ = 0;
        }
        block = chunks_.back().get() + blockSize_ * carved_++;
    }
    PW_UNPOISON(block, blockSize_);
    return block;
}

void BlockPool::Free(void* block) {
    PW_POISON(block, blockSize_);
    freed_.push_back(block);
}

}  // namespace engine
