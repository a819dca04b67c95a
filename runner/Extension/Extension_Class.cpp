#include "Extension/Extension_Class.h"

#include <cstdio>
#include <cstring>

#include "Base/Common_Random.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* TAG = "Files/Extension/Extension_Class";
constexpr int32_t TEMP_NAME_RANGE = 999;

// Replaces *field with a copy of text (null clears it).
void SetText(char** field, const char* text) {
    char* copy = nullptr;
    if (text) {
        const size_t n = std::strlen(text) + 1;
        copy = static_cast<char*>(MM_ALLOC(n, TAG));
        std::memcpy(copy, text, n);
    }
    MemoryManager_Free(*field);
    *field = copy;
}

// Resizes an owned array of elements: deletes those from n on, makes new
// ones up to n.
template <typename T>
void Resize(T*** items, int32_t* count, int32_t n) {
    if (n < 0) n = 0;
    for (int32_t i = n; i < *count; ++i) delete (*items)[i];
    if (n == 0) {
        MemoryManager_Free(*items);
        *items = nullptr;
    } else {
        MemoryManager_ReallocPtr(*items, sizeof(T*) * size_t(n), TAG, __LINE__);
        for (int32_t i = *count; i < n; ++i) (*items)[i] = new T();
    }
    *count = n;
}

template <typename T>
T* At(T* const* items, int32_t count, int32_t index) {
    return index >= 0 && index < count ? items[index] : nullptr;
}

}  // namespace

// ---- CExtensionFunction -----------------------------------------------------------------------

CExtensionFunction::~CExtensionFunction() {
    MemoryManager_Free(m_name);
    MemoryManager_Free(m_externalName);
    MemoryManager_Free(m_scriptName);
}

void CExtensionFunction::SetName(const char* name) { SetText(&m_name, name); }
void CExtensionFunction::SetExternalName(const char* name) { SetText(&m_externalName, name); }
void CExtensionFunction::SetScriptName(const char* name) { SetText(&m_scriptName, name); }

int32_t CExtensionFunction::GetArgType(int32_t index) const {
    return index >= 0 && index < EXTENSION_MAX_ARG_TYPES ? m_argTypes[index] : 2;
}

void CExtensionFunction::SetArgType(int32_t index, int32_t type) {
    if (index >= 0 && index < EXTENSION_MAX_ARG_TYPES) m_argTypes[index] = type;
}

// ---- CExtensionConstant -----------------------------------------------------------------------

CExtensionConstant::~CExtensionConstant() {
    MemoryManager_Free(m_name);
    MemoryManager_Free(m_value);
}

void CExtensionConstant::SetName(const char* name) { SetText(&m_name, name); }
void CExtensionConstant::SetValue(const char* value) { SetText(&m_value, value); }

// ---- CExtensionFile -----------------------------------------------------------------------------

CExtensionFile::~CExtensionFile() {
    SetFunctionCount(0);
    SetConstantCount(0);
    MemoryManager_Free(m_fileName);
    MemoryManager_Free(m_init);
    MemoryManager_Free(m_final);
}

void CExtensionFile::SetFileName(const char* name) { SetText(&m_fileName, name); }
void CExtensionFile::SetInitFunction(const char* name) { SetText(&m_init, name); }
void CExtensionFile::SetFinalFunction(const char* name) { SetText(&m_final, name); }

CExtensionFunction* CExtensionFile::GetFunction(int32_t index) const {
    return At(m_functions, m_functionCount, index);
}

void CExtensionFile::SetFunctionCount(int32_t n) { Resize(&m_functions, &m_functionCount, n); }

CExtensionConstant* CExtensionFile::GetConstant(int32_t index) const {
    return At(m_constants, m_constantCount, index);
}

void CExtensionFile::SetConstantCount(int32_t n) { Resize(&m_constants, &m_constantCount, n); }

CExtensionFunction* CExtensionFile::FindFunction(const char* name) const {
    if (!name) return nullptr;
    for (int32_t i = 0; i < m_functionCount; ++i) {
        const char* own = m_functions[i]->GetName();
        if (own && std::strcmp(own, name) == 0) return m_functions[i];
    }
    return nullptr;
}

// ---- CExtensionPackage ----------------------------------------------------------------------------

CExtensionPackage::CExtensionPackage() { Reset(); }

CExtensionPackage::~CExtensionPackage() {
    SetFileCount(0);
    MemoryManager_Free(m_name);
    MemoryManager_Free(m_text1);
    MemoryManager_Free(m_text2);
}

void CExtensionPackage::Reset() {
    SetText1(nullptr);
    SetText2(nullptr);
    SetFileCount(0);
    char name[16];
    std::snprintf(name, sizeof name, "temp%d", int(Random_Int(TEMP_NAME_RANGE)));
    SetName(name);
}

void CExtensionPackage::SetName(const char* name) { SetText(&m_name, name); }
void CExtensionPackage::SetText1(const char* text) { SetText(&m_text1, text); }
void CExtensionPackage::SetText2(const char* text) { SetText(&m_text2, text); }

CExtensionFile* CExtensionPackage::GetFile(int32_t index) const { return At(m_files, m_fileCount, index); }

void CExtensionPackage::SetFileCount(int32_t n) { Resize(&m_files, &m_fileCount, n); }

CExtensionFunction* CExtensionPackage::FindFunction(const char* name) const {
    for (int32_t i = 0; i < m_fileCount; ++i)
        if (CExtensionFunction* found = m_files[i]->FindFunction(name)) return found;
    return nullptr;
}
