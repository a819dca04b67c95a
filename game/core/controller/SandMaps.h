// The five sand-block maps as the texts ds_map_read takes, made from the
// table of sand blocks while the program compiles: the table is the one
// thing to edit, and no text can drift from it.
//
// A text is the hexadecimal form (two upper-case digits a byte) of: the map
// marker 402 and the entry count (32-bit little-endian), then per block the
// key "x,y" (kind 1, byte length, bytes) and its value (kind 0, an 8-byte
// double). Every map has the table's keys in the table's order.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace sand {

struct Block {
    int32_t x, y;
    // The edge column, then inner corners 0 to 3.
    double values[5];
};

constexpr int32_t MAP_MARKER = 402;
constexpr int32_t KIND_REAL = 0;
constexpr int32_t KIND_STRING = 1;
constexpr int MAP_COUNT = 5;

constexpr size_t DecimalLength(int32_t n) {
    size_t length = n < 0 ? 2 : 1;
    for (int64_t rest = n < 0 ? -int64_t(n) : n; rest >= 10; rest /= 10) ++length;
    return length;
}

constexpr size_t KeyLength(const Block& b) { return DecimalLength(b.x) + 1 + DecimalLength(b.y); }

template <size_t N>
constexpr size_t ByteCount(const Block (&table)[N]) {
    size_t bytes = 8;
    for (const Block& b : table) bytes += 4 + 4 + KeyLength(b) + 4 + 8;
    return bytes;
}

// Writes bytes as hexadecimal digits into a text.
class HexWriter {
public:
    constexpr explicit HexWriter(char* out) : m_out(out) {}
    constexpr void Byte(uint8_t b) {
        constexpr char digits[] = "0123456789ABCDEF";
        *m_out++ = digits[b >> 4];
        *m_out++ = digits[b & 15];
    }
    constexpr void Word(uint32_t w) {
        for (int i = 0; i < 4; ++i) Byte(uint8_t(w >> (8 * i)));
    }
    constexpr void Real(double d) {
        const uint64_t bits = std::bit_cast<uint64_t>(d);
        for (int i = 0; i < 8; ++i) Byte(uint8_t(bits >> (8 * i)));
    }
    constexpr void Decimal(int32_t n) {
        if (n < 0) Byte('-');
        const int64_t magnitude = n < 0 ? -int64_t(n) : n;
        int64_t scale = 1;
        while (magnitude / scale >= 10) scale *= 10;
        for (; scale > 0; scale /= 10) Byte(uint8_t('0' + magnitude / scale % 10));
    }

private:
    char* m_out;
};

// The text of map `column` (0 the edge map, 1 to 4 the corner maps).
template <const auto& Table, int Column>
constexpr auto MapText() {
    std::array<char, 2 * ByteCount(Table) + 1> text{};
    HexWriter out(text.data());
    out.Word(uint32_t(MAP_MARKER));
    out.Word(uint32_t(std::size(Table)));
    for (const Block& b : Table) {
        out.Word(uint32_t(KIND_STRING));
        out.Word(uint32_t(KeyLength(b)));
        out.Decimal(b.x);
        out.Byte(',');
        out.Decimal(b.y);
        out.Word(uint32_t(KIND_REAL));
        out.Real(b.values[Column]);
    }
    return text;
}

// The five texts of a table, in the order sand_map, sandcrn0_map … sandcrn3_map.
template <const auto& Table>
struct MapTexts {
    static constexpr auto edge = MapText<Table, 0>();
    static constexpr auto corner0 = MapText<Table, 1>();
    static constexpr auto corner1 = MapText<Table, 2>();
    static constexpr auto corner2 = MapText<Table, 3>();
    static constexpr auto corner3 = MapText<Table, 4>();
    static constexpr const char* texts[MAP_COUNT] = {edge.data(), corner0.data(), corner1.data(), corner2.data(),
                                                     corner3.data()};
};

inline constexpr Block BLOCKS[] = {
#include "core/controller/SandBlocks.table"
};

using Maps = MapTexts<BLOCKS>;

}  // namespace sand
