// The allocator's hold on freed memory: a large block freed goes back to the system at once, also
// after a larger one was freed before it (left alone, the C library would then keep such blocks).
#include <gtest/gtest.h>

#include "sys/Sys.h"

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)  // the sanitizer's allocator has its own rules
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {
void* touched(std::size_t bytes) {
    void* block = std::malloc(bytes);
    std::memset(block, 1, bytes);
    asm volatile("" : : "g"(block) : "memory");  // the block is used: no call may be left out
    return block;
}
}  // namespace

TEST(SysMemory, LargeBlocksFreedAfterALargerOneGoBackToTheSystem) {
    Sys::holdNoLargeFreedBlocks();
    std::free(touched(16 << 20));  // the library's own rule would now keep freed blocks up to 16 MiB
    for (const std::size_t bytes : {std::size_t(Sys::largeBlockBytes), std::size_t(8 << 20)}) {
        const std::size_t freeHeld = mallinfo2().fordblks;
        void* block = touched(bytes);
        EXPECT_GE(mallinfo2().hblkhd, bytes) << bytes << " bytes: mapped apart from the heap";
        std::free(block);
        EXPECT_LT(mallinfo2().fordblks, freeHeld + Sys::largeBlockBytes) << bytes << " bytes: held after the free";
    }
}
#endif
