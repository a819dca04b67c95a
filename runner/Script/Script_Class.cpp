#include "Script/Script_Class.h"

#include <cstring>

#include "Code/Code_Function.h"
#include "Code/Code_Link.h"
#include "Code/Code_Link_Resolve.h"
#include "Code/Code_Object.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG_SCRIPT_CLASS = "Files/Script/Script_Class";

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The NUL-terminated text at `offset` of the container; null when it does
// not end inside it.
const char* ContainerText(const uint8_t* form, size_t formSize, uint32_t offset) {
    if (offset >= formSize) return nullptr;
    if (!std::memchr(form + offset, 0, formSize - offset)) return nullptr;
    return reinterpret_cast<const char*>(form + offset);
}

}  // namespace

bool Script_CodeMode() { return g_GameIsCompiled || g_GameHasByteCode; }

CScript::CScript(const char* scriptName) : m_name(scriptName) {}

CScript::~CScript() { Clear(); }

void CScript::Clear() {
    delete m_code;
    m_code = nullptr;
    MemoryManager_Free(m_text);
    m_text = nullptr;
    m_codeIndex = -1;
}

bool CScript::LoadFromChunk(const uint8_t* form, size_t formSize, size_t recordOffset) {
    Clear();
    m_name = nullptr;
    m_compiledEntry = nullptr;
    if (recordOffset > formSize || formSize - recordOffset < SCRIPT_RECORD_SIZE) return false;
    const uint8_t* record = form + recordOffset;
    uint32_t nameOffset = ReadU32(record);
    uint32_t code = ReadU32(record + 4);
    if (nameOffset != 0) {
        m_name = ContainerText(form, formSize, nameOffset);
        if (!m_name) return false;
    }
    if (Script_CodeMode()) {
        // Code indices are signed 32-bit everywhere else; a larger word names no entry.
        m_codeIndex = code > uint32_t(INT32_MAX) ? -1 : int32_t(code);
        return true;
    }
    const char* text = ContainerText(form, formSize, code);
    if (!text) return false;
    size_t length = std::strlen(text) + 1;
    m_text = static_cast<char*>(MemoryManager_Alloc(length, TAG_SCRIPT_CLASS, __LINE__, false));
    std::memcpy(m_text, text, length);
    return true;
}

bool CScript::Prepare() {
    if (g_GameIsCompiled) {
        // An index outside the code table would bind the script to memory
        // past the table's end: such a script cannot run.
        m_compiledEntry = Code_Link_GetEntry(m_codeIndex);
        return m_compiledEntry != nullptr;
    }
    if (!g_GameHasByteCode) return false;
    delete m_code;
    m_code = new CCode(m_codeIndex, false);
    return true;
}

const char* CScript::GetText() const { return m_text ? m_text : ""; }
