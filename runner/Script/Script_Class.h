// One script of the game: its name, its code index (or, for games that carry
// source text, its text) and the code it runs: the compiled function of its
// code-table entry, or a code object over its byte code.
#pragma once

#include <cstddef>
#include <cstdint>

class CCode;
struct CompiledCodeEntry;

// A script record of the SCPT chunk: two little-endian 32-bit words, the
// offset of the name text and the code index (or the offset of the source
// text), offsets counted from the start of the FORM container.
constexpr size_t SCRIPT_RECORD_SIZE = 8;

class CScript {
public:
    explicit CScript(const char* scriptName);
    virtual ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Reads the record at `recordOffset` of the container `form`. False, with
    // the script left empty, when the record or a text it names does not lie
    // wholly inside the container.
    bool LoadFromChunk(const uint8_t* form, size_t formSize, size_t recordOffset);
    // Links the script to its code. False when it cannot run: no code table
    // entry for its index, or neither compiled code nor byte code.
    bool Prepare();
    CCode* GetCode() const { return m_code; }
    CompiledCodeEntry* GetCompiledEntry() const { return m_compiledEntry; }
    // The script's source text, owned by the script; empty when the game
    // data carries code instead of text.
    const char* GetText() const;
    const char* GetName() const { return m_name; }
    // The code index; -1 for a script read from text.
    int32_t GetCodeIndex() const { return m_codeIndex; }

private:
    void Clear();

    CCode* m_code = nullptr;
    CompiledCodeEntry* m_compiledEntry = nullptr;
    char* m_text = nullptr;
    int32_t m_codeIndex = -1;
    const char* m_name;  // inside the container; not owned
};

// Whether scripts hold code indices (the game is compiled or carries byte
// code) rather than source texts.
bool Script_CodeMode();
