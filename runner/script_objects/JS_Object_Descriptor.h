// The list of pending (name, descriptor) pairs that Object.defineProperties
// fills before it defines any of them.
#pragma once

#include <cstdint>

#include "Code/Value.h"

struct DescriptorListNode {
    DynValue name;
    DynValue descriptor;
    DescriptorListNode* next;

    // Releases both values (strings and arrays by count, owned pointers
    // deleted) and leaves them undefined.
    void Release();
};

struct DescriptorList {
    // How Clear treats the nodes.
    static constexpr int32_t MODE_KEEP = 0;             // the nodes are left alone
    static constexpr int32_t MODE_RELEASE_DELETE = 1;   // values released, node deleted
    static constexpr int32_t MODE_FREE = 2;             // node freed, values kept
    static constexpr int32_t MODE_RELEASE_FREE = 3;     // values released, node freed

    DescriptorListNode* head = nullptr;
    DescriptorListNode* tail = nullptr;
    int32_t count = 0;
    int32_t mode = MODE_RELEASE_FREE;

    // A new node at the tail holding counted copies of the two values.
    DescriptorListNode* Append(const DynValue* name, const DynValue* descriptor);
    // Treats the nodes by mode, then empties the list.
    void Clear(int32_t clearMode);
    void ClearOwned() { Clear(mode); }
};
