// The item-number table: every collectable item's number and the pickup
// object that stands for it. Numbers 0 to 14 are the upgrades; the 74
// expansion numbers, in six blocks, each have a fixed kind and a numbered
// object of that kind (oItemM_52 for 52). The spheres' map and the
// expansions' events are made from this one table.
#pragma once

#include <cstdint>

namespace items {

enum class Kind { M, SM, ETank, PB };

// Each expansion as X(kind, number), in number order.
#define ITEM_EXPANSIONS(X) \
    X(ETank, 50) X(SM, 51) X(M, 52) X(M, 53) X(M, 54) X(M, 55) \
    X(M, 56) X(M, 57) X(PB, 58) X(PB, 59) X(M, 60) X(M, 100) \
    X(M, 101) X(M, 102) X(ETank, 103) X(M, 104) X(M, 105) X(M, 106) \
    X(M, 107) X(ETank, 108) X(M, 109) X(SM, 110) X(M, 111) X(PB, 112) \
    X(M, 150) X(M, 151) X(M, 152) X(M, 153) X(M, 154) X(M, 155) \
    X(M, 156) X(ETank, 157) X(ETank, 158) X(M, 159) X(PB, 160) X(M, 161) \
    X(SM, 162) X(M, 163) X(ETank, 200) X(ETank, 201) X(M, 202) X(M, 203) \
    X(M, 204) X(M, 205) X(SM, 206) X(SM, 207) X(M, 208) X(SM, 209) \
    X(M, 210) X(M, 211) X(PB, 212) X(PB, 213) X(M, 214) X(SM, 215) \
    X(M, 250) X(ETank, 251) X(M, 252) X(PB, 253) X(ETank, 254) X(M, 255) \
    X(SM, 256) X(M, 257) X(PB, 258) X(M, 259) X(SM, 300) X(PB, 301) \
    X(PB, 302) X(M, 303) X(M, 304) X(SM, 305) X(ETank, 306) X(M, 307) \
    X(M, 308) X(M, 309)

// The pickup object of item number n as an opened sphere makes it: the
// upgrades but the power grip (1) and every expansion; null for any other
// number.
const rt::Asset* PickupOf(const rt::Val& n);

}  // namespace items
