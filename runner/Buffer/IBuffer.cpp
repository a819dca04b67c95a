#include "Buffer/IBuffer.h"

#include "Buffer/Buffer_Value.h"

namespace {

uint8_t* AlignUp(void* block, int32_t alignment) {
    uintptr_t at = reinterpret_cast<uintptr_t>(block);
    at = (at + uintptr_t(alignment) - 1) & ~(uintptr_t(alignment) - 1);
    return reinterpret_cast<uint8_t*>(at);
}

// The value text of a string read: up to the first zero byte before `end`,
// or all of it. Returns the bytes the text covers.
int32_t ReadText(const uint8_t* at, int32_t available, DynValue* out) {
    const void* zero = std::memchr(at, 0, size_t(available));
    if (zero) {
        Value_SetString(out, reinterpret_cast<const char*>(at));
        return int32_t(static_cast<const uint8_t*>(zero) - at);
    }
    // No terminator before the end: the text needs one of its own.
    char* text = static_cast<char*>(MemoryManager_Alloc(size_t(available) + 1, BUFFER_MEMORY_TAG, __LINE__, false));
    std::memcpy(text, at, size_t(available));
    text[available] = '\0';
    Value_SetString(out, text);
    MemoryManager_Free(text);
    return available;
}

}  // namespace

IBuffer::IBuffer(int32_t newSize, int32_t newKind, int32_t requestedAlignment) {
    Value_SetUndefined(&scratch);
    if (newSize < 0) newSize = 0;
    if (newSize > BUFFER_MAX_SIZE) newSize = BUFFER_MAX_SIZE;
    alignment = Buffer_RoundAlignment(requestedAlignment);
    kind = newKind;
    blockSize = newSize + alignment;
    rawBlock = MemoryManager_Alloc(size_t(blockSize), BUFFER_MEMORY_TAG, __LINE__, true);
    data = AlignUp(rawBlock, alignment);
    size = newSize;
    usedSize = newSize;
    SetLayout();
}

IBuffer::IBuffer(void* memory, int32_t newSize, int32_t newKind, int32_t requestedAlignment, bool owns) {
    Value_SetUndefined(&scratch);
    alignment = Buffer_RoundAlignment(requestedAlignment);
    kind = newKind;
    rawBlock = memory;
    data = static_cast<uint8_t*>(memory);
    size = memory && newSize > 0 ? newSize : 0;
    blockSize = size;
    usedSize = size;
    ownsBlock = owns;
    SetLayout();
}

void IBuffer::WrapPosition() {
    if (size <= 0) {
        position = 0;
        return;
    }
    if (position < size) return;
    int64_t turns = position / size;
    position = int32_t(position % size);
    wrapOffset = int32_t((wrapOffset + (turns % alignment) * (size % alignment)) % alignment);
}

bool IBuffer::GrowToFit(int64_t needed) {
    if (needed > BUFFER_MAX_SIZE) return false;
    // A block of size 0 has nothing to double: it starts from one byte.
    int64_t grown = size > 0 ? size : 1;
    while (grown < needed) grown *= 2;
    if (grown > BUFFER_MAX_SIZE) grown = BUFFER_MAX_SIZE;
    Resize(int32_t(grown));
    return size >= needed;
}

int IBuffer::WriteAtEdge(int32_t type, const DynValue* value) {
    if (position >= size) {
        if (kind == buffer_wrap) {
            if (size <= 0) return BUFFER_NO_ROOM;
            WrapPosition();
        } else if (kind != buffer_grow) {
            return BUFFER_NO_ROOM;
        }
    }
    BufferEncoded encoded;
    if (!Buffer_EncodeValue(type, value, &encoded)) return BUFFER_BAD_TYPE;

    int64_t end = int64_t(position) + encoded.length;
    if (end > size) {
        if (kind == buffer_grow) {
            if (!GrowToFit(end)) return BUFFER_NO_ROOM;
        } else if (kind != buffer_wrap) {
            return BUFFER_NO_ROOM;
        }
    }
    if (kind == buffer_wrap) {
        for (int32_t i = 0; i < encoded.length; ++i) {
            if (position >= size) WrapPosition();
            data[position++] = encoded.at[i];
        }
    } else {
        std::memcpy(data + position, encoded.at, size_t(encoded.length));
        position = int32_t(end);
    }
    RaiseUsedSize(position);
    return BUFFER_OK;
}

int IBuffer::ReadAtEdge(int32_t type, DynValue* out) {
    Value_SetReal(out, 0.0);
    int32_t width = Buffer_TypeSize(type);
    if (position >= size) {
        if (kind != buffer_wrap || size <= 0) {
            Value_SetReal(out, BUFFER_READ_FAILED_VALUE);
            return BUFFER_PAST_END;
        }
        WrapPosition();
    }

    if (type == buffer_string || type == buffer_text) {
        // Nothing was ever written at or beyond the used size.
        if (position >= usedSize) {
            Value_SetReal(out, BUFFER_READ_FAILED_VALUE);
            return BUFFER_PAST_END;
        }
        int32_t length = ReadText(data + position, usedSize - position, out);
        position += length + 1;
        return BUFFER_OK;
    }

    if (width == 0) return BUFFER_BAD_TYPE;
    uint8_t bytes[8];
    if (kind == buffer_wrap) {
        for (int32_t i = 0; i < width; ++i) {
            if (position >= size) WrapPosition();
            bytes[i] = data[position++];
        }
    } else {
        if (int64_t(position) + width > size) {
            Value_SetReal(out, BUFFER_READ_FAILED_VALUE);
            return BUFFER_PAST_END;
        }
        std::memcpy(bytes, data + position, size_t(width));
        position += width;
    }
    if (type == buffer_f16) return BUFFER_BAD_TYPE;
    Buffer_DecodeValue(type, bytes, out);
    return BUFFER_OK;
}

int32_t IBuffer::Seek(int32_t mode, int32_t offset) {
    switch (mode) {
    case 0:
        position = offset < 0 ? 0 : offset;
        wrapOffset = 0;
        break;
    case 1: {
        int64_t moved = int64_t(position) + offset;
        if (kind == buffer_wrap && size > 0) {
            if (moved < 0) {
                int64_t turns = (-moved + size - 1) / size;
                moved += turns * size;
                int64_t step = (alignment - size % alignment) % alignment;
                wrapOffset = int32_t((wrapOffset + (turns % alignment) * step) % alignment);
            }
            position = int32_t(moved < INT32_MAX ? moved : INT32_MAX);
            WrapPosition();
        } else {
            position = int32_t(moved < 0 ? 0 : (moved > INT32_MAX ? INT32_MAX : moved));
        }
        break;
    }
    case 2:
        position = size - (offset < 0 ? 0 : (offset > size ? size : offset));
        wrapOffset = 0;
        break;
    default:
        break;
    }
    return position;
}

void IBuffer::Peek(int32_t offset, int32_t type, DynValue* out) {
    Value_SetReal(out, 0.0);
    if (offset < 0 || size <= 0) return;
    if (type == buffer_string || type == buffer_text) {
        if (kind == buffer_wrap) offset %= size;
        if (offset < usedSize) ReadText(data + offset, usedSize - offset, out);
        return;
    }
    int32_t width = Buffer_TypeSize(type);
    if (width == 0 || type == buffer_f16) return;
    uint8_t bytes[8];
    if (kind == buffer_wrap) {
        offset %= size;
        for (int32_t i = 0; i < width; ++i) bytes[i] = data[(int64_t(offset) + i) % size];
    } else {
        if (offset > size - width) return;
        std::memcpy(bytes, data + offset, size_t(width));
    }
    Buffer_DecodeValue(type, bytes, out);
}

void IBuffer::Poke(int32_t offset, int32_t type, const DynValue* value) {
    if (offset < 0 || size <= 0) return;
    BufferEncoded encoded;
    if (!Buffer_EncodeValue(type, value, &encoded)) return;
    if (kind == buffer_wrap) {
        offset %= size;
        for (int32_t i = 0; i < encoded.length; ++i) data[(int64_t(offset) + i) % size] = encoded.at[i];
    } else {
        if (int64_t(offset) + encoded.length > size) return;
        std::memcpy(data + offset, encoded.at, size_t(encoded.length));
    }
    RaiseUsedSize(int64_t(offset) + encoded.length);
}

// ---- Buffer_Fast ---------------------------------------------------------------

void Buffer_Fast::Peek(int32_t offset, int32_t type, DynValue* out) {
    Value_SetReal(out, 0.0);
    if (type == buffer_u8 && offset >= 0 && offset < size) out->real = data[offset];
}

void Buffer_Fast::Poke(int32_t offset, int32_t type, const DynValue* value) {
    if (type == buffer_u8 && offset >= 0 && offset < size) data[offset] = uint8_t(buffer_value::ToInt32(value));
}
