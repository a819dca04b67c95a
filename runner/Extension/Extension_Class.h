// The extension packages as the EXTN chunk describes them: a package holds
// files, a file holds functions and constants. Every text is the record's
// own copy; a setter frees the text it replaces, and null clears it.
#pragma once

#include <cstdint>

class CExtensionPackage;

constexpr int EXTENSION_MAX_ARG_TYPES = 16;

class CExtensionFunction {
public:
    CExtensionFunction() = default;
    virtual ~CExtensionFunction();
    CExtensionFunction(const CExtensionFunction&) = delete;
    CExtensionFunction& operator=(const CExtensionFunction&) = delete;

    const char* GetName() const { return m_name; }
    void SetName(const char* name);
    const char* GetExternalName() const { return m_externalName; }
    void SetExternalName(const char* name);
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    int32_t GetArgCount() const { return m_argCount; }
    void SetArgCount(int32_t count) { m_argCount = count; }
    // 2 (real) for an index outside 0..15; a set outside it is ignored.
    int32_t GetArgType(int32_t index) const;
    void SetArgType(int32_t index, int32_t type);
    int32_t GetReturnType() const { return m_returnType; }
    void SetReturnType(int32_t type) { m_returnType = type; }
    const char* GetScriptName() const { return m_scriptName; }
    void SetScriptName(const char* name);
    CExtensionPackage* GetPackage() const { return m_package; }
    void SetPackage(CExtensionPackage* package) { m_package = package; }

private:
    char* m_name = nullptr;
    char* m_externalName = nullptr;
    int32_t m_kind = 0;
    int32_t m_id = -1;
    int32_t m_argCount = -1;
    int32_t m_argTypes[EXTENSION_MAX_ARG_TYPES] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    int32_t m_returnType = 2;
    char* m_scriptName = nullptr;
    CExtensionPackage* m_package = nullptr;
};

class CExtensionConstant {
public:
    CExtensionConstant() = default;
    virtual ~CExtensionConstant();
    CExtensionConstant(const CExtensionConstant&) = delete;
    CExtensionConstant& operator=(const CExtensionConstant&) = delete;

    const char* GetName() const { return m_name; }
    void SetName(const char* name);
    const char* GetValue() const { return m_value; }
    void SetValue(const char* value);

private:
    char* m_name = nullptr;
    char* m_value = nullptr;
};

class CExtensionFile {
public:
    CExtensionFile() = default;
    virtual ~CExtensionFile();
    CExtensionFile(const CExtensionFile&) = delete;
    CExtensionFile& operator=(const CExtensionFile&) = delete;

    const char* GetFileName() const { return m_fileName; }
    void SetFileName(const char* name);
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    const char* GetInitFunction() const { return m_init; }
    void SetInitFunction(const char* name);
    const char* GetFinalFunction() const { return m_final; }
    void SetFinalFunction(const char* name);

    int32_t GetFunctionCount() const { return m_functionCount; }
    CExtensionFunction* GetFunction(int32_t index) const;
    // Deletes the functions from n on and makes new ones up to n (a negative
    // n counts as 0).
    void SetFunctionCount(int32_t n);
    int32_t GetConstantCount() const { return m_constantCount; }
    CExtensionConstant* GetConstant(int32_t index) const;
    void SetConstantCount(int32_t n);
    // The first function of that name (letter case counts); null when none.
    CExtensionFunction* FindFunction(const char* name) const;

private:
    char* m_fileName = nullptr;
    int32_t m_kind = 0;
    char* m_init = nullptr;
    char* m_final = nullptr;
    CExtensionFunction** m_functions = nullptr;
    int32_t m_functionCount = 0;
    CExtensionConstant** m_constants = nullptr;
    int32_t m_constantCount = 0;
};

class CExtensionPackage {
public:
    // Named "temp<n>" with n drawn from the runner's generator (0..998)
    // until the reader names it.
    CExtensionPackage();
    virtual ~CExtensionPackage();
    CExtensionPackage(const CExtensionPackage&) = delete;
    CExtensionPackage& operator=(const CExtensionPackage&) = delete;

    const char* GetName() const { return m_name; }
    void SetName(const char* name);
    const char* GetText1() const { return m_text1; }
    void SetText1(const char* text);
    const char* GetText2() const { return m_text2; }
    void SetText2(const char* text);

    int32_t GetFileCount() const { return m_fileCount; }
    // Null outside 0 .. count - 1.
    CExtensionFile* GetFile(int32_t index) const;
    void SetFileCount(int32_t n);
    // The first function of that name over the files in order.
    CExtensionFunction* FindFunction(const char* name) const;

private:
    void Reset();

    char* m_name = nullptr;
    char* m_text1 = nullptr;
    char* m_text2 = nullptr;
    CExtensionFile** m_files = nullptr;
    int32_t m_fileCount = 0;
};
