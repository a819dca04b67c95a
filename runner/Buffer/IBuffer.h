// The binary buffer family: a block of bytes with a read/write position
// through which typed values are written and read. The buffer kinds derive
// from this class; saving and loading of values only talk to this interface.
#pragma once

#include <cstdint>
#include <cstring>

#include "Buffer/Buffer_Types.h"
#include "Buffer/Buffer_Value.h"
#include "Code/Value.h"
#include "Platform/MemoryManager.h"

class IBuffer {
public:
    // No block yet: kind grow, alignment 1, owning whatever block it is given.
    IBuffer() { Value_SetUndefined(&scratch); }
    // A zero-filled block of `size` bytes whose data starts at a multiple of
    // the alignment the request rounds to.
    IBuffer(int32_t size, int32_t kind, int32_t requestedAlignment);
    // Existing memory, used where it lies; the buffer frees it on deletion
    // only when `owns` is set.
    IBuffer(void* memory, int32_t size, int32_t kind, int32_t requestedAlignment, bool owns);
    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    virtual ~IBuffer() {
        Value_Release(&scratch);
        if (ownsBlock && rawBlock) MemoryManager_Free(rawBlock);
    }

    static void* operator new(size_t size) { return MemoryManager_Alloc(size, BUFFER_MEMORY_TAG, __LINE__, true); }
    static void operator delete(void* block) { MemoryManager_Free(block); }

    // Writes one typed value at the aligned position and advances past it:
    // BUFFER_OK, BUFFER_BAD_TYPE, BUFFER_NO_ROOM (nothing written), or
    // BUFFER_TYPE_REFUSED.
    // The common case is inline so that loops over a buffer of known kind
    // keep it in the loop; anything else takes the general road.
    // The byte store may alias this object's own fields as far as the
    // compiler knows, so the state it needs afterwards is taken into locals
    // first; otherwise position and used size are reloaded for every value.
    virtual int Write(int32_t type, const DynValue* value) {
        const uint32_t room = InlineRoom();
        if (room > 0) {
            const int32_t at = position;
            const int32_t used = usedSize;
            uint8_t* const out = data;
            int64_t width = 0;
            if (value->kind == VALUE_REAL) {
                const double real = value->real;
                // Bytes and 32-bit floats, the usual streams, skip the
                // general conversion's dispatch.
                if (type == buffer_u8) {
                    int32_t i;
                    if (Within(at, 1, room) && buffer_value::PlainInt32(real, &i)) {
                        out[at] = uint8_t(i);
                        width = 1;
                    }
                } else if (type == buffer_f32) {
                    if (Within(at, 4, room)) {
                        const float f = buffer_value::RealToFloat(real);
                        uint32_t bits;
                        std::memcpy(&bits, &f, 4);
                        buffer_value::StoreLE(out + at, bits);
                        width = 4;
                    }
                } else {
                    const int32_t direct = DirectWidth(type);
                    if (direct > 0 && Within(at, direct, room) && Buffer_StoreReal(type, real, out + at))
                        width = direct;
                }
            } else if (type == buffer_string && value->kind == VALUE_STRING && value->str && value->str->text) {
                const char* text = value->str->text;
                const size_t bytes = std::strlen(text) + 1;  // with its terminator
                if (Within(at, bytes, room)) {
                    std::memcpy(out + at, text, bytes);
                    width = int64_t(bytes);
                }
            }
            if (width > 0) {
                const int32_t end = at + int32_t(width);
                position = end;
                if (end > used) usedSize = end;  // end never passes the size here
                return BUFFER_OK;
            }
        }
        return WriteAtEdge(type, value);
    }
    // Reads one typed value at the aligned position and advances past it:
    // BUFFER_OK, or a negative result when nothing could be read (a standard
    // buffer then leaves the real -3 in `out`).
    virtual int Read(int32_t type, DynValue* out) {
        const uint32_t room = InlineRoom();
        // The common case replaces a value that holds nothing to release;
        // bytes and 32-bit floats again skip the general dispatch.
        if (room > 0 && !Value_NeedsRelease(out)) {
            const int32_t at = position;
            const uint8_t* const in = data;
            if (type == buffer_u8) {
                if (Within(at, 1, room)) {
                    position = at + 1;
                    *out = Value_Real(in[at]);
                    return BUFFER_OK;
                }
            } else if (type == buffer_f32) {
                if (Within(at, 4, room)) {
                    float f;
                    std::memcpy(&f, in + at, 4);
                    position = at + 4;
                    *out = Value_Real(f);
                    return BUFFER_OK;
                }
            } else {
                const int32_t width = DirectWidth(type);
                if (width > 0 && Within(at, width, room)) {
                    position = at + width;
                    Buffer_DecodeValue(type, in + at, out);
                    return BUFFER_OK;
                }
            }
        }
        return ReadAtEdge(type, out);
    }
    // Mode 0 from the start, 1 relative, 2 back from the end; the new position.
    virtual int32_t Seek(int32_t mode, int32_t offset);
    // The value at an offset, without moving; the real 0 when it does not fit.
    virtual void Peek(int32_t offset, int32_t type, DynValue* out);
    // Stores a value at an offset, without moving; nothing when it does not fit.
    virtual void Poke(int32_t offset, int32_t type, const DynValue* value);
    // Writes a byte range as a whole file in the save folder (a negative
    // size runs to the end); whether the file was written.
    virtual bool Save(const char* name, int32_t offset, int32_t size);
    // Reads a file (save folder first, then the game's folder) and copies
    // `sourceSize` of its bytes from `sourceOffset` (all for a negative
    // size) to `destinationOffset`. False when the file was not read.
    virtual bool Load(const char* name, int32_t sourceOffset, int32_t sourceSize, int32_t destinationOffset);
    // `out` becomes the base64 text of a byte range.
    virtual void Base64Encode(DynValue* out, int32_t offset, int32_t size);
    // Decodes the text and writes its bytes (at most `count` when count is 0
    // or more) at the offset. False for a null text.
    virtual bool Base64Decode(const char* text, int32_t offset, int32_t count);
    // `out` becomes the lower-case hexadecimal digest of a byte range.
    virtual void MD5(DynValue* out, int32_t offset, int32_t size);
    virtual void SHA1(DynValue* out, int32_t offset, int32_t size);
    // A new block of the size, the contents kept up to the smaller size; the
    // used size afterwards. A negative size changes nothing.
    virtual int32_t Resize(int32_t newSize);
    // Copies a byte range into another buffer (never this one).
    virtual void CopyTo(int32_t offset, int32_t size, IBuffer* destination, int32_t destinationOffset);
    // Repeats a value over a byte range: elements start every `stride` bytes,
    // or (for a stride of 0 or less) at multiples of the alignment; the bytes
    // between elements are zeroed when `zeroGaps` is set.
    virtual void Fill(int32_t offset, int32_t size, int32_t type, const DynValue* value, int32_t stride,
                      bool zeroGaps);
    // Copies a surface's pixels (B, G, R, A bytes, top row first) into the
    // buffer from the offset, leaving `rowGap` bytes untouched after each
    // row but the last. Nothing happens for a missing surface, a negative
    // offset or gap, or a copy the buffer cannot hold. The mode is not used.
    virtual void GetSurface(int32_t surface, int32_t mode, int32_t offset, int32_t rowGap);
    // The reverse: the surface's pixels from the buffer, rows laid out as
    // GetSurface lays them, under the same conditions.
    virtual void SetSurface(int32_t surface, int32_t offset, int32_t rowGap);

    int32_t GetPosition() const { return position; }

    // Raw bytes at the position, without alignment; the bytes written or read.
    int32_t WriteBlock(const void* memory, int32_t elementSize, int32_t count);
    int32_t ReadBlock(void* memory, int32_t elementSize, int32_t count);
    // A new memory-manager copy of a byte range (offset kept inside the
    // buffer, a negative size running to the end); null for an empty range.
    void CopyRange(uint8_t** outMemory, int32_t* outLength, int32_t offset, int32_t size) const;
    // Copies `count` bytes (all for a negative count) of the memory from
    // `sourceOffset` to `destinationOffset`: a grow buffer or one of size 0
    // grows, a wrap buffer wraps. Whether memory was given.
    bool WriteBytes(const void* memory, int32_t length, int32_t sourceOffset, int32_t count,
                    int32_t destinationOffset);

    // Writes a NUL-terminated text as a string value; a null text travels as
    // the one-character text of code 4.
    int WriteString(const char* text) {
        Value_SetString(&scratch, text ? text : BUFFER_NULL_TEXT);
        int result = Write(buffer_string, &scratch);
        Value_Release(&scratch);
        return result;
    }

    // Writes high × 2^32 + low as an unsigned 64-bit value.
    int WriteInt64(uint32_t low, uint32_t high) {
        Value_SetInt64(&scratch, static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low));
        int result = Write(buffer_u64, &scratch);
        Value_Release(&scratch);
        return result;
    }

    // A new memory-manager copy of the next string value, or null when the
    // read did not give one. The caller frees it with MemoryManager_Free.
    char* ReadString() {
        char* copy = nullptr;
        if (Read(buffer_string, &scratch) == BUFFER_OK) {
            const char* text = Value_GetStringText(&scratch);
            if (text) {
                size_t length = std::strlen(text) + 1;
                copy = static_cast<char*>(MemoryManager_Alloc(length, BUFFER_MEMORY_TAG, __LINE__, false));
                std::memcpy(copy, text, length);
            }
        }
        Value_Release(&scratch);
        return copy;
    }

    // Single-field accessors of the audio engine's buffer sounds.
    uint8_t* GetData() const { return data; }
    int32_t GetUsedSize() const { return usedSize; }
    // A sound made from the buffer holds it: while the count is above 0 the
    // buffer cannot be deleted.
    void IncInUse() { ++inUseCount; }
    void DecInUse() { --inUseCount; }

    void* rawBlock = nullptr;   // the memory-manager block holding the data
    int32_t blockSize = 0;      // bytes allocated: size plus alignment
    uint8_t* data = nullptr;    // first data byte, aligned inside the raw block
    int32_t size = 0;           // usable bytes
    int32_t alignment = 1;      // a power of two, 1 to 1024
    int32_t kind = buffer_grow;
    int32_t position = 0;
    int32_t usedSize = 0;       // highest position written, never above size
    int32_t wrapOffset = 0;     // alignment phase carried across a wrap
    int32_t inUseCount = 0;     // sounds playing from this buffer
    DynValue scratch;           // temporary of the string helpers; undefined between uses
    bool ownsBlock = true;

protected:
    // The size of a buffer whose values need neither aligning nor wrapping,
    // 0 for the others: the inline paths test this one field instead of
    // three. Kept by SetLayout wherever the size changes.
    uint32_t streamRoom = 0;
    void SetLayout() { streamRoom = alignment == 1 && kind != buffer_wrap ? uint32_t(size) : 0; }
    // Aligns the position and gives the bytes the inline paths may use: the
    // size, or 0 for a wrap buffer, which they leave to the general road.
    uint32_t InlineRoom() {
        if (streamRoom > 0) return streamRoom;
        AlignPosition();
        return kind != buffer_wrap ? uint32_t(size) : 0;
    }
    // The widths the common case stores directly: the fixed-width types but
    // the 16-bit float, which is not supported.
    static int32_t DirectWidth(int32_t type) {
        static constexpr int8_t WIDTHS[14] = {0, 1, 1, 2, 2, 4, 4, 0, 4, 8, 1, 0, 8, 0};
        return uint32_t(type) < 14 ? WIDTHS[type] : 0;
    }
    // Whether `width` bytes at `at` lie inside a block of `room` bytes; a
    // negative position reads as a huge one and does not fit.
    static bool Within(int32_t at, uint64_t width, uint32_t room) {
        return uint64_t(uint32_t(at)) + width <= room;
    }
    // The typed write and read away from the common case (wrapping, growing,
    // texts, values that are not plain reals, the end of the block); the
    // position is already aligned.
    [[gnu::noinline]] int WriteAtEdge(int32_t type, const DynValue* value);
    [[gnu::noinline]] int ReadAtEdge(int32_t type, DynValue* out);
    // Moves the position to the next multiple of the alignment, counted on
    // the logical stream (the wrap offset carries the phase across a wrap).
    void AlignPosition() {
        if (alignment == 1) return;
        int64_t logical = int64_t(wrapOffset) + position + alignment - 1;
        position = int32_t((logical & ~int64_t(alignment - 1)) - wrapOffset);
    }
    // Brings a wrap buffer's position back below its size.
    void WrapPosition();
    // Grows the block by doubling until `needed` bytes fit; false when they
    // cannot (the size would leave 32 bits).
    bool GrowToFit(int64_t needed);
    void RaiseUsedSize(int64_t end) {
        if (end > usedSize) usedSize = int32_t(end < size ? end : size);
    }
};

// The standard buffer: fixed, grow, wrap and vertex-buffer kinds.
class Buffer_Standard final : public IBuffer {
public:
    Buffer_Standard() = default;
    Buffer_Standard(int32_t size, int32_t kind, int32_t requestedAlignment)
        : IBuffer(size, kind, requestedAlignment) {}
    Buffer_Standard(void* memory, int32_t size, int32_t kind, int32_t requestedAlignment, bool owns)
        : IBuffer(memory, size, kind, requestedAlignment, owns) {}
};

// The byte buffer: only unsigned bytes go in and out, with no alignment,
// growth, wrapping or used-size upkeep, so byte streams run straight.
class Buffer_Fast final : public IBuffer {
public:
    Buffer_Fast(int32_t size, int32_t requestedAlignment) : IBuffer(size, buffer_fast, requestedAlignment) {}

    int Write(int32_t type, const DynValue* value) override {
        if (type != buffer_u8) return BUFFER_TYPE_REFUSED;
        const int32_t at = position;
        if (!Within(at, 1, uint32_t(size))) return BUFFER_NO_ROOM;
        uint8_t* const out = data;
        const uint8_t byte = uint8_t(buffer_value::ToInt32(value));
        position = at + 1;
        out[at] = byte;
        return BUFFER_OK;
    }
    int Read(int32_t type, DynValue* out) override {
        Value_SetReal(out, 0.0);
        if (type != buffer_u8) return BUFFER_TYPE_REFUSED;
        const int32_t at = position;
        if (!Within(at, 1, uint32_t(size))) return BUFFER_NO_ROOM;
        position = at + 1;
        out->real = data[at];
        return BUFFER_OK;
    }
    void Peek(int32_t offset, int32_t type, DynValue* out) override;
    void Poke(int32_t offset, int32_t type, const DynValue* value) override;
};

// Copies `count` bytes (all for a negative count) from memory of
// `sourceLength` bytes into a buffer; see the routine for the rules of
// growing and wrapping. The destination offset after the last byte, or -1
// when nothing could be copied.
int32_t Buffer_CopyData(IBuffer* destination, const void* source, int32_t sourceLength, int32_t sourceOffset,
                        int32_t count, int32_t destinationOffset, bool grow, bool destinationWraps,
                        bool sourceWraps);
// The same between two plain blocks (no growing).
int32_t Buffer_CopyOut(void* destination, int32_t destinationLength, const void* source, int32_t sourceLength,
                       int32_t sourceOffset, int32_t count, int32_t destinationOffset, bool destinationWraps,
                       bool sourceWraps);
