#include "Code/Code_Variable.h"

#include <cstring>

#include "Object/ZqObjectBase.h"
#include "Platform/MemoryManager.h"
#include "Variable/Variable_BuiltIn.h"

int32_t g_BytecodeVersion = 0;

namespace {

constexpr const char* TAG = "Files/Code/Code_Variable";
constexpr const char* UNKNOWN_VARIABLE = "<unknown variable>";

struct NameArray {
    char** names;
    int32_t count;
    int32_t capacity;
};

struct LocalNameEntry {
    char* codeName;
    int32_t count;
    char** names;
};

struct LocalNameTable {
    LocalNameEntry* entries;
    int32_t count;
};

NameArray g_singleList{};
NameArray g_globalNames{};
NameArray g_instanceNames{};
LocalNameTable g_localNames{};

char* CopyName(const char* name) {
    size_t length = std::strlen(name) + 1;
    auto* copy = static_cast<char*>(MemoryManager_Alloc(length, TAG, __LINE__, false));
    std::memcpy(copy, name, length);
    return copy;
}

int32_t IndexOf(const NameArray& array, const char* name) {
    if (!name) return -1;
    for (int32_t i = 0; i < array.count; ++i) {
        if (array.names[i] && std::strcmp(array.names[i], name) == 0) return i;
    }
    return -1;
}

// Shrinking frees the names that fall off; growing leaves the new entries
// empty. The capacity at least doubles, so the single list, which grows one
// name at a time, is not copied for every name.
void Resize(NameArray& array, int32_t count) {
    for (int32_t i = count; i < array.count; ++i) {
        MemoryManager_Free(array.names[i]);
        array.names[i] = nullptr;
    }
    if (count > array.capacity) {
        int32_t capacity = array.capacity * 2 > count ? array.capacity * 2 : count;
        MemoryManager_ReallocPtr(array.names, size_t(capacity) * sizeof(char*), TAG, __LINE__);
        std::memset(array.names + array.capacity, 0, size_t(capacity - array.capacity) * sizeof(char*));
        array.capacity = capacity;
    }
    array.count = count;
}

bool Store(NameArray& array, int32_t index, const char* name) {
    if (index < 0 || index >= array.count) return false;
    MemoryManager_Free(array.names[index]);
    array.names[index] = name ? CopyName(name) : nullptr;
    return true;
}

const char* NameAt(const NameArray& array, int32_t n) {
    if (n < 0 || n >= array.count || !array.names[n]) return UNKNOWN_VARIABLE;
    return array.names[n];
}

const char* LocalName(const char* codeName, int32_t n) {
    if (!codeName) return UNKNOWN_VARIABLE;
    for (int32_t i = 0; i < g_localNames.count; ++i) {
        const LocalNameEntry& entry = g_localNames.entries[i];
        if (!entry.codeName || std::strcmp(entry.codeName, codeName) != 0) continue;
        if (n >= 0 && n < entry.count && entry.names[n]) return entry.names[n];
        return UNKNOWN_VARIABLE;
    }
    return UNKNOWN_VARIABLE;
}

void FreeLocalNames(LocalNameTable& table) {
    for (int32_t i = 0; i < table.count; ++i) {
        LocalNameEntry& entry = table.entries[i];
        for (int32_t k = 0; k < entry.count; ++k) MemoryManager_Free(entry.names[k]);
        MemoryManager_Free(entry.names);
        MemoryManager_Free(entry.codeName);
    }
    MemoryManager_Free(table.entries);
    table = LocalNameTable{};
}

// ---- the local-names block -------------------------------------------------

class BlockReader {
public:
    BlockReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool ReadU32(uint32_t* out) {
        if (m_size - m_position < 4) return false;
        const uint8_t* p = m_data + m_position;
        *out = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        m_position += 4;
        return true;
    }
    size_t Remaining() const { return m_size - m_position; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

// A copy of the NUL-terminated text at a FORM offset; null for offset 0.
bool CopyFormName(const uint8_t* form, size_t formSize, uint32_t offset, char** out) {
    *out = nullptr;
    if (offset == 0) return true;
    if (offset >= formSize) return false;
    const void* end = std::memchr(form + offset, 0, formSize - offset);
    if (!end) return false;
    *out = CopyName(reinterpret_cast<const char*>(form + offset));
    return true;
}

bool ReadLocalEntry(BlockReader& reader, const uint8_t* form, size_t formSize, LocalNameEntry* entry) {
    uint32_t localCount = 0;
    uint32_t nameOffset = 0;
    if (!reader.ReadU32(&localCount) || !reader.ReadU32(&nameOffset)) return false;
    // Every local record lies inside the block, so the reads below cannot fail.
    if (localCount > reader.Remaining() / 8) return false;
    if (!CopyFormName(form, formSize, nameOffset, &entry->codeName)) return false;
    if (localCount == 0) return true;
    entry->names = static_cast<char**>(MemoryManager_Alloc(localCount * sizeof(char*), TAG, __LINE__, true));
    for (uint32_t k = 0; k < localCount; ++k) {
        uint32_t unused = 0;
        uint32_t localOffset = 0;
        reader.ReadU32(&unused);
        reader.ReadU32(&localOffset);
        if (!CopyFormName(form, formSize, localOffset, &entry->names[k])) return false;
        // Counted as the names arrive, so a failure frees exactly what was made.
        entry->count = int32_t(k + 1);
    }
    return true;
}

}  // namespace

// ---- the single list -------------------------------------------------------

int32_t Code_Variable_AddName(const char* name) {
    if (!name) return -1;
    int32_t index = IndexOf(g_singleList, name);
    if (index >= 0) return VARIABLE_ID_USER_BASE + index;
    int32_t count = g_singleList.count;
    Resize(g_singleList, count + 1);
    g_singleList.names[count] = CopyName(name);
    return VARIABLE_ID_USER_BASE + count;
}

int32_t Code_Variable_FindName(const char* name) {
    int32_t index = IndexOf(g_singleList, name);
    return index >= 0 ? VARIABLE_ID_USER_BASE + index : -1;
}

int32_t Code_Variable_Find(const char* name) {
    int32_t id = Variable_BuiltIn_Find(name);
    return id >= 0 ? id : Code_Variable_AddName(name);
}

// ---- the VARI arrays -------------------------------------------------------

bool Code_Variable_Init(int32_t globalCount, int32_t instanceCount, int32_t localCount) {
    if (globalCount < 0 || globalCount >= CODE_VARIABLE_NAME_LIMIT || instanceCount < 0 ||
        instanceCount >= CODE_VARIABLE_NAME_LIMIT)
        return false;
    Resize(g_globalNames, globalCount);
    Resize(g_instanceNames, instanceCount);
    return true;
}

int32_t Code_Variable_SetName(const char* name, int32_t kind, int32_t index) {
    switch (kind) {
    case VARIABLE_KIND_BUILTIN:
        return Variable_BuiltIn_Find(name);
    case VARIABLE_KIND_GLOBAL:
        if (!Store(g_globalNames, index, name)) return -1;
        break;
    case VARIABLE_KIND_INSTANCE:
        if (!Store(g_instanceNames, index, name)) return -1;
        break;
    default:
        break;
    }
    return VARIABLE_ID_USER_BASE + index;
}

int32_t Code_Variable_FindInstanceName(const char* name) { return IndexOf(g_instanceNames, name); }

int32_t Code_Variable_FindGlobalName(const char* name) { return IndexOf(g_globalNames, name); }

int32_t Code_Variable_FindSlotByName(ZqObjectBase* object, const char* name) {
    if (object && object == GlobalInstance && !g_ObjectLayerEnabled) return Code_Variable_FindGlobalName(name);
    return Code_Variable_FindInstanceName(name);
}

// ---- names by id -----------------------------------------------------------

const char* Code_Variable_GetName(const char* codeName, int32_t kind, int32_t id) {
    if (id < VARIABLE_ID_USER_BASE) return Variable_BuiltIn_Name(id);
    int32_t n = id - VARIABLE_ID_USER_BASE;
    if (g_BytecodeVersion < BYTECODE_VERSION_VARI_NAMES) return NameAt(g_singleList, n);
    switch (kind) {
    case VARIABLE_KIND_GLOBAL:
        return NameAt(g_globalNames, n);
    case VARIABLE_KIND_LOCAL:
    case -12:
        return LocalName(codeName, n);
    case VARIABLE_KIND_INSTANCE:
    case -9:
    case -11:
        return NameAt(g_instanceNames, n);
    default:
        return kind > VARIABLE_ID_USER_BASE ? NameAt(g_instanceNames, n) : UNKNOWN_VARIABLE;
    }
}

// ---- local names -----------------------------------------------------------

void Code_ClearLocalNames() { FreeLocalNames(g_localNames); }

int32_t Code_LocalNameEntries() { return g_localNames.count; }

const char* Code_LocalNameCode(int32_t entry) {
    return entry >= 0 && entry < g_localNames.count ? g_localNames.entries[entry].codeName : nullptr;
}

int32_t Code_LocalNameCount(int32_t entry) {
    return entry >= 0 && entry < g_localNames.count ? g_localNames.entries[entry].count : 0;
}

const char* Code_LocalName(int32_t entry, int32_t local) {
    if (local < 0 || local >= Code_LocalNameCount(entry)) return nullptr;
    return g_localNames.entries[entry].names[local];
}

bool Code_LoadLocalNames(const uint8_t* block, size_t blockSize, const uint8_t* form, size_t formSize) {
    if (!block || !form) return false;
    BlockReader reader(block, blockSize);
    uint32_t entryCount = 0;
    if (!reader.ReadU32(&entryCount) || entryCount > reader.Remaining() / 8) return false;

    LocalNameTable table{};
    if (entryCount > 0)
        table.entries =
            static_cast<LocalNameEntry*>(MemoryManager_Alloc(entryCount * sizeof(LocalNameEntry), TAG, __LINE__, true));
    for (uint32_t i = 0; i < entryCount; ++i) {
        table.count = int32_t(i + 1);
        if (!ReadLocalEntry(reader, form, formSize, &table.entries[i])) {
            FreeLocalNames(table);
            return false;
        }
    }
    FreeLocalNames(g_localNames);
    g_localNames = table;
    return true;
}

void Code_Variable_Shutdown() {}
