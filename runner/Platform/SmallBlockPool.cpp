#include "Platform/SmallBlockPool.h"

#include <cstdlib>
#include <cstring>

#if defined(KT4V_SANITIZE)
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

unsigned char* ReadLink(const unsigned char* at) {
    unsigned char* link;
    std::memcpy(&link, at, sizeof link);
    return link;
}

void WriteLink(unsigned char* at, unsigned char* link) { std::memcpy(at, &link, sizeof link); }

}  // namespace

SmallBlockPool::~SmallBlockPool() {
    unsigned char* chunk = m_chunks;
    while (chunk) {
        unsigned char* previous = ReadLink(chunk);
        POOL_UNPOISON(chunk, ChunkBytes());
        std::free(chunk);
        chunk = previous;
    }
}

void* SmallBlockPool::Allocate() {
    if (!m_freeHead && !AddChunk()) return nullptr;
    unsigned char* block = m_freeHead;
    POOL_UNPOISON(block, m_classSize);
    m_freeHead = ReadLink(block);
    --m_freeCount;
    ++m_usedCount;
    return block;
}

void SmallBlockPool::Release(void* block) {
    PushFree(static_cast<unsigned char*>(block));
    --m_usedCount;
}

bool SmallBlockPool::Contains(const void* p) const {
    uintptr_t address = reinterpret_cast<uintptr_t>(p);
    if (address < m_low || address >= m_high) return false;
    for (const unsigned char* chunk = m_chunks; chunk; chunk = ReadLink(chunk)) {
        uintptr_t start = reinterpret_cast<uintptr_t>(chunk) + sizeof(void*);
        if (address >= start && address < start + m_rangeBytes) return true;
    }
    return false;
}

bool SmallBlockPool::AddChunk() {
    size_t bytes = ChunkBytes();
    unsigned char* chunk = static_cast<unsigned char*>(std::malloc(bytes));
    if (!chunk) return false;
    WriteLink(chunk, m_chunks);
    std::memset(chunk + sizeof(void*), 0x78, bytes - sizeof(void*));
    m_chunks = chunk;

    uintptr_t areaStart = reinterpret_cast<uintptr_t>(chunk) + sizeof(void*);
    if (areaStart < m_low) m_low = areaStart;
    if (areaStart + m_rangeBytes > m_high) m_high = areaStart + m_rangeBytes;

    uintptr_t first = (areaStart + m_classSize - 1) & ~uintptr_t(m_classSize - 1);
    unsigned char* block = chunk + (first - reinterpret_cast<uintptr_t>(chunk));
    uint32_t count = BlocksPerChunk();
    // Lowest address pushed first, so the highest block is handed out first.
    for (uint32_t i = 0; i < count; ++i, block += m_classSize) PushFree(block);
    return true;
}

void SmallBlockPool::PushFree(unsigned char* block) {
    POOL_UNPOISON(block, sizeof(void*));
    WriteLink(block, m_freeHead);
    POOL_POISON(block, m_classSize);
    m_freeHead = block;
    ++m_freeCount;
}
