// Moving bytes in and out of buffers: resizing, raw blocks, copies between
// buffers and memory (with growing and wrapping on either side), and fills.

#include "Buffer/Buffer_Value.h"
#include "Buffer/IBuffer.h"

namespace {

int64_t Modulo(int64_t value, int64_t divisor) {
    int64_t r = value % divisor;
    return r < 0 ? r + divisor : r;
}

int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }

// Copies `count` bytes in pieces that stop at either block's end; a side
// that wraps continues at its start, a side that does not ends the copy.
// `used` (when given) is raised to each piece's end. The destination offset
// after the last piece.
int32_t CopyPieces(uint8_t* destination, int32_t destinationSize, int64_t destinationOffset, const uint8_t* source,
                   int32_t sourceLength, int64_t sourceOffset, int64_t count, bool destinationWraps,
                   bool sourceWraps, int32_t* used) {
    while (count > 0) {
        if (destinationOffset >= destinationSize) {
            if (!destinationWraps) break;
            destinationOffset = 0;
        }
        if (sourceOffset >= sourceLength) {
            if (!sourceWraps) break;
            sourceOffset = 0;
        }
        int64_t n = Min(count, Min(destinationSize - destinationOffset, sourceLength - sourceOffset));
        std::memmove(destination + destinationOffset, source + sourceOffset, size_t(n));
        destinationOffset += n;
        sourceOffset += n;
        count -= n;
        if (used && destinationOffset > *used) *used = int32_t(destinationOffset);
    }
    return int32_t(destinationOffset);
}

// The source side of a copy: the offset brought into the source and the
// count cut at its end unless the source wraps. False when nothing is left.
bool PrepareSource(int32_t sourceLength, int64_t* sourceOffset, int64_t* count, bool* sourceWraps) {
    if (*count < 0) *count = sourceLength;
    if (*sourceWraps) {
        *sourceOffset = Modulo(*sourceOffset, sourceLength);
        if (*sourceOffset + *count <= sourceLength) *sourceWraps = false;
    } else {
        if (*sourceOffset < 0) *sourceOffset = 0;
        if (*sourceOffset > sourceLength - 1) *sourceOffset = sourceLength - 1;
        *count = Min(*count, sourceLength - *sourceOffset);
    }
    return true;
}

// A destination that does not grow: the offset brought into it, the count
// cut at its end unless it wraps. False when the offset lies outside.
bool PrepareFixedDestination(int32_t destinationSize, int64_t* destinationOffset, int64_t* count, bool wraps) {
    if (destinationSize <= 0) return false;
    if (wraps) {
        *destinationOffset = Modulo(*destinationOffset, destinationSize);
        return true;
    }
    if (*destinationOffset < 0) *destinationOffset = 0;
    if (*destinationOffset >= destinationSize) return false;
    *count = Min(*count, destinationSize - *destinationOffset);
    return true;
}

}  // namespace

int32_t IBuffer::Resize(int32_t newSize) {
    if (newSize < 0 || newSize > BUFFER_MAX_SIZE) return usedSize;
    int32_t newBlockSize = newSize + alignment;
    void* block = MemoryManager_Alloc(size_t(newBlockSize), BUFFER_MEMORY_TAG, __LINE__, true);
    uintptr_t at = reinterpret_cast<uintptr_t>(block);
    uint8_t* newData = reinterpret_cast<uint8_t*>((at + uintptr_t(alignment) - 1) & ~(uintptr_t(alignment) - 1));
    int32_t kept = size < newSize ? size : newSize;
    if (data && kept > 0) std::memcpy(newData, data, size_t(kept));
    if (ownsBlock && rawBlock) MemoryManager_Free(rawBlock);
    rawBlock = block;
    blockSize = newBlockSize;
    data = newData;
    size = newSize;
    ownsBlock = true;
    SetLayout();
    if (position >= size) {
        position = 0;
        wrapOffset = 0;
    }
    int32_t used = position > usedSize ? position : usedSize;
    usedSize = used < size ? used : size;
    return usedSize;
}

int32_t IBuffer::WriteBlock(const void* memory, int32_t elementSize, int32_t count) {
    int64_t length = int64_t(elementSize) * count;
    if (length <= 0 || !memory) return 0;
    const auto* bytes = static_cast<const uint8_t*>(memory);
    switch (kind) {
    case buffer_grow: {
        if (position < 0) position = 0;
        int64_t end = position + length;
        if (end > size) {
            if (end > BUFFER_MAX_SIZE) return 0;
            Resize(int32_t(end));
        }
        std::memcpy(data + position, bytes, size_t(length));
        position = int32_t(end);
        RaiseUsedSize(end);
        return int32_t(length);
    }
    case buffer_wrap: {
        if (size <= 0) return 0;
        if (position < 0) position = int32_t(Modulo(position, size));
        WrapPosition();
        int32_t used = usedSize;
        for (int64_t done = 0; done < length;) {
            if (position >= size) WrapPosition();
            int64_t n = Min(length - done, size - position);
            std::memcpy(data + position, bytes + done, size_t(n));
            position += int32_t(n);
            done += n;
            if (position > used) used = position;
        }
        usedSize = used;
        WrapPosition();
        return int32_t(Min(length, INT32_MAX));
    }
    default: {
        if (position < 0 || position >= size) return 0;
        int64_t n = Min(length, size - position);
        std::memcpy(data + position, bytes, size_t(n));
        position += int32_t(n);
        RaiseUsedSize(position);
        return int32_t(n);
    }
    }
}

int32_t IBuffer::ReadBlock(void* memory, int32_t elementSize, int32_t count) {
    int64_t length = int64_t(elementSize) * count;
    if (length <= 0 || !memory) return 0;
    auto* bytes = static_cast<uint8_t*>(memory);
    if (kind == buffer_wrap) {
        if (size <= 0) return 0;
        if (position < 0) position = int32_t(Modulo(position, size));
        for (int64_t done = 0; done < length;) {
            WrapPosition();
            int64_t n = Min(length - done, size - position);
            std::memcpy(bytes + done, data + position, size_t(n));
            position += int32_t(n);
            done += n;
        }
        WrapPosition();
        return int32_t(Min(length, INT32_MAX));
    }
    if (position < 0 || position >= size) return 0;
    int64_t n = Min(length, size - position);
    std::memcpy(bytes, data + position, size_t(n));
    position += int32_t(n);
    return int32_t(n);
}

void IBuffer::CopyRange(uint8_t** outMemory, int32_t* outLength, int32_t offset, int32_t rangeSize) const {
    *outMemory = nullptr;
    *outLength = 0;
    if (size <= 0 || !data) return;
    if (offset < 0) offset = 0;
    if (offset > size - 1) offset = size - 1;
    int64_t length = rangeSize < 0 ? size - offset : Min(rangeSize, int64_t(size) - offset);
    if (length <= 0) return;
    *outMemory = static_cast<uint8_t*>(MemoryManager_Alloc(size_t(length), BUFFER_MEMORY_TAG, __LINE__, false));
    std::memcpy(*outMemory, data + offset, size_t(length));
    *outLength = int32_t(length);
}

bool IBuffer::WriteBytes(const void* memory, int32_t length, int32_t sourceOffset, int32_t count,
                         int32_t destinationOffset) {
    if (!memory) return false;
    Buffer_CopyData(this, memory, length, sourceOffset, count, destinationOffset, kind == buffer_grow || size == 0,
                    kind == buffer_wrap, false);
    return true;
}

int32_t Buffer_CopyData(IBuffer* destination, const void* source, int32_t sourceLength, int32_t sourceOffset,
                        int32_t count, int32_t destinationOffset, bool grow, bool destinationWraps,
                        bool sourceWraps) {
    if (!destination || !source || sourceLength <= 0) return -1;
    int64_t from = sourceOffset, n = count, to = destinationOffset;
    PrepareSource(sourceLength, &from, &n, &sourceWraps);
    if (grow) {
        if (to < 0) to = 0;
        if (to + n > destination->size) {
            if (to + n > BUFFER_MAX_SIZE) return -1;
            destination->Resize(int32_t(to + n));
        }
        destinationWraps = false;
    } else if (!PrepareFixedDestination(destination->size, &to, &n, destinationWraps)) {
        return -1;
    }
    int32_t used = destination->usedSize;
    int32_t end = CopyPieces(destination->data, destination->size, to, static_cast<const uint8_t*>(source),
                             sourceLength, from, n, destinationWraps, sourceWraps, &used);
    destination->usedSize = used < destination->size ? used : destination->size;
    return end;
}

int32_t Buffer_CopyOut(void* destination, int32_t destinationLength, const void* source, int32_t sourceLength,
                       int32_t sourceOffset, int32_t count, int32_t destinationOffset, bool destinationWraps,
                       bool sourceWraps) {
    if (!destination || !source || sourceLength <= 0) return -1;
    int64_t from = sourceOffset, n = count, to = destinationOffset;
    PrepareSource(sourceLength, &from, &n, &sourceWraps);
    if (!PrepareFixedDestination(destinationLength, &to, &n, destinationWraps)) return -1;
    return CopyPieces(static_cast<uint8_t*>(destination), destinationLength, to,
                      static_cast<const uint8_t*>(source), sourceLength, from, n, destinationWraps, sourceWraps,
                      nullptr);
}

void IBuffer::CopyTo(int32_t offset, int32_t rangeSize, IBuffer* destination, int32_t destinationOffset) {
    // Growing the destination would move the very bytes being copied.
    if (!destination || destination == this) return;
    Buffer_CopyData(destination, data, size, offset, rangeSize, destinationOffset,
                    destination->kind == buffer_grow || destination->size == 0, destination->kind == buffer_wrap,
                    kind == buffer_wrap);
}

void IBuffer::Fill(int32_t offset, int32_t rangeSize, int32_t type, const DynValue* value, int32_t stride,
                   bool zeroGaps) {
    if (size <= 0) return;
    BufferEncoded encoded;
    if (!Buffer_EncodeValue(type, value, &encoded) || encoded.length == 0) return;

    int64_t count = rangeSize < 0 ? size : rangeSize;
    int64_t start = offset;
    bool wraps = kind == buffer_wrap;
    if (wraps) {
        start = Modulo(offset, size);
    } else {
        if (offset < 0 || offset >= size) return;
        count = Min(count, size - start);
    }
    if (count <= 0) return;
    int64_t end = start + count;
    int64_t width = encoded.length;
    if (stride > 0 && width > stride) width = stride;

    // Logical positions run from start to end; a wrap buffer folds them.
    auto put = [&](int64_t at, const uint8_t* bytes, int64_t n) {
        for (int64_t i = 0; i < n; ++i) data[wraps ? (at + i) % size : at + i] = bytes[i];
    };
    auto zero = [&](int64_t at, int64_t n) {
        if (!zeroGaps) return;
        if (!wraps) {
            std::memset(data + at, 0, size_t(n));
            return;
        }
        for (int64_t i = 0; i < n; ++i) data[(at + i) % size] = 0;
    };
    auto alignUp = [&](int64_t at) { return (at + alignment - 1) & ~int64_t(alignment - 1); };

    int64_t next = stride > 0 ? start : alignUp(start);
    for (int64_t at = start; at < end;) {
        if (at == next) {
            if (at + width > end) {
                // A tail too short for a whole element is a gap.
                zero(at, end - at);
                break;
            }
            put(at, encoded.at, width);
            at += width;
            next = stride > 0 ? next + stride : alignUp(at);
        } else {
            int64_t gapEnd = Min(next, end);
            zero(at, gapEnd - at);
            at = gapEnd;
        }
    }
    if (wraps && end > size)
        usedSize = size;
    else
        RaiseUsedSize(end);
}
