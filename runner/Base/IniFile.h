// INI texts held in memory as lists of sections and keys: the game's own
// settings files (through the ini_* built-ins) and the engine options file.
// The text is parsed once when the file is opened and produced again when it
// is written back, always into the save folder.
#pragma once

#include <cstddef>
#include <cstdint>

struct IniKey {
    IniKey* next;
    char* name;
    char* value;
};

struct IniSection {
    IniSection* next;
    IniKey* firstKey;  // newest first
    char* name;
};

class IniFile {
public:
    // Keeps a copy of the name (none for a file made from a text). With load
    // set the file is read at once (save folder first, then the game's
    // folder), its text logged, and parsed.
    IniFile(const char* name, bool load);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    static void* operator new(size_t size);
    static void operator delete(void* p);

    // Parses a copy of the text (an unnamed file); none leaves the file empty.
    bool ParseText(const char* text);
    // Reads the text when none is held; false when there is none. Otherwise
    // parses it into the lists and lets the text go.
    bool Parse();

    // Lookups walk the lists from the front, so of a name that occurs more
    // than once the last occurrence in the text is found. Names compare byte
    // for byte, case included.
    IniSection* GetSection(const char* name) const;
    IniKey* GetKey(const char* section, const char* key) const;
    const char* ReadString(const char* section, const char* key, const char* defaultValue) const;
    // The value's leading decimal integer (0 when it has none).
    int32_t ReadInt(const char* section, const char* key, int32_t defaultValue) const;

    // False when the section or key name is missing. Section "SYSTEM_COMMAND"
    // stores nothing: key "INI_FILE_FLUSH" with value "NOW" writes the file now.
    bool WriteString(const char* section, const char* key, const char* value);
    bool DeleteKey(const char* section, const char* key);
    bool DeleteSection(const char* section);

    // The text of the lists (a new memory-manager block the caller frees).
    // A changed file with a name is written to the save folder first.
    char* GetText();

    bool IsChanged() const { return m_changed; }

private:
    bool LoadText();
    void SkipBlanksAndComments();
    void SkipLineEnd();
    IniSection* ReadSection();
    IniKey* ReadKey();

    char* m_fileName;
    size_t m_textSize;
    IniSection* m_firstSection;
    size_t m_position;
    char* m_text;
    int32_t m_lineCount;
    bool m_changed;
};
