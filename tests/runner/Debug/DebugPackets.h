// Debugger packets the way a client writes requests and reads replies.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Code/Value.h"
#include "Debug/Debug_Link.h"

// A request built field by field; Done writes its size into the header.
struct DebugRequest {
    std::vector<uint8_t> bytes;
    explicit DebugRequest(uint32_t command) {
        U32(DEBUG_PACKET_MAGIC).U32(DEBUG_PACKET_HEADER_WORD).U32(0).U32(command);
    }
    DebugRequest& U32(uint32_t v) { return Raw(&v, 4); }
    DebugRequest& U64(uint64_t v) { return Raw(&v, 8); }
    DebugRequest& F64(double v) { return Raw(&v, 8); }
    DebugRequest& Text(const std::string& text) {
        U32(uint32_t(text.size() + 1));
        return Raw(text.c_str(), text.size() + 1);
    }
    DebugRequest& Bytes(const std::vector<uint8_t>& b) {
        U32(uint32_t(b.size()));
        return Raw(b.data(), b.size());
    }
    std::vector<uint8_t> Done() {
        const uint32_t size = uint32_t(bytes.size());
        std::memcpy(bytes.data() + 8, &size, 4);
        return bytes;
    }

private:
    DebugRequest& Raw(const void* at, size_t n) {
        const auto* b = static_cast<const uint8_t*>(at);
        bytes.insert(bytes.end(), b, b + n);
        return *this;
    }
};

// A request whose parameters are all words.
inline std::vector<uint8_t> Packet(uint32_t command, const std::vector<uint32_t>& params = {}) {
    DebugRequest request(command);
    for (uint32_t word : params) request.U32(word);
    return request.Done();
}

// Reads a reply in order. Reading past its end fails the test and clears
// `ok`; the value read is then 0 or an empty text.
struct DebugReply {
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    bool ok = true;

    uint32_t U32() { return Read<uint32_t>(); }
    uint64_t U64() { return Read<uint64_t>(); }
    double F64() { return Read<double>(); }
    std::string Text() {
        const uint32_t n = U32();
        if (n == 0 || at + n > bytes.size() || bytes[at + n - 1] != 0) {
            ADD_FAILURE() << "no terminated text of " << n << " bytes at " << at;
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(bytes.data() + at), n - 1);
        at += n;
        return s;
    }
    // A block of bytes padded to whole words.
    void SkipBytes() {
        const uint32_t n = U32();
        at += (size_t(n) + 3) / 4 * 4;
    }
    // The value's payload as a real, for values of kind real.
    double RealValue() {
        EXPECT_EQ(U32(), uint32_t(VALUE_REAL));
        return F64();
    }

private:
    template <typename T>
    T Read() {
        T v{};
        if (at + sizeof v <= bytes.size()) {
            std::memcpy(&v, bytes.data() + at, sizeof v);
        } else {
            ADD_FAILURE() << "read past the reply's end at " << at;
            ok = false;
        }
        at += sizeof v;
        return v;
    }
};
