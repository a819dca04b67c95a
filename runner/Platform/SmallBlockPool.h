// A pool of equal-sized small blocks carved from large chunks of the system
// heap. Chunks are never given back while the pool lives, so a block costs a
// pop from the free list once its chunk exists.
#pragma once

#include <cstddef>
#include <cstdint>

class SmallBlockPool {
public:
    // `rangeBytes` is the span of a chunk, past its link word, that counts as
    // the pool's memory; it holds rangeBytes / classSize - 1 blocks, the one
    // block of slack absorbing the alignment of the first block.
    constexpr SmallBlockPool(uint32_t classSize, uint32_t rangeBytes)
        : m_classSize(classSize), m_rangeBytes(rangeBytes) {}
    ~SmallBlockPool();
    SmallBlockPool(const SmallBlockPool&) = delete;
    SmallBlockPool& operator=(const SmallBlockPool&) = delete;

    // A block of the class size, or null when the system heap has no room
    // for a new chunk. The block keeps whatever it last held (0x78 bytes when
    // its chunk is fresh).
    void* Allocate();
    void Release(void* block);
    // Whether `p` lies in the block area of one of the pool's chunks.
    bool Contains(const void* p) const;

    uint32_t ClassSize() const { return m_classSize; }
    uint32_t BlocksPerChunk() const { return m_rangeBytes / m_classSize - 1; }
    size_t ChunkBytes() const { return sizeof(void*) + m_rangeBytes + m_classSize; }
    uint32_t UsedCount() const { return m_usedCount; }
    uint32_t FreeCount() const { return m_freeCount; }

private:
    bool AddChunk();
    void PushFree(unsigned char* block);

    uint32_t m_classSize;
    uint32_t m_rangeBytes;
    unsigned char* m_chunks = nullptr;  // most recent chunk; each links the one made before it
    unsigned char* m_freeHead = nullptr;
    uint32_t m_usedCount = 0;
    uint32_t m_freeCount = 0;
    // Bounds of every chunk's block area, to turn away foreign pointers
    // without walking the chunk list.
    uintptr_t m_low = UINTPTR_MAX;
    uintptr_t m_high = 0;
};
