#include "Base/IniFile.h"

#include <cstring>

#include "Code/Code_NumberParse.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Runner/Runner_Console.h"

namespace {

constexpr const char* TAG_INI = "Files/Base/IniFile";
constexpr size_t NOT_FOUND = SIZE_MAX;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// A terminated copy of n bytes, with `spare` zero bytes after the terminator.
char* CopyBytes(const char* bytes, size_t n, size_t spare = 0) {
    auto* copy = static_cast<char*>(MemoryManager_Alloc(n + 1 + spare, TAG_INI, __LINE__, false));
    if (n > 0) std::memcpy(copy, bytes, n);
    std::memset(copy + n, 0, 1 + spare);
    return copy;
}

char* CopyText(const char* text) { return CopyBytes(text, std::strlen(text)); }
// Values keep two spare bytes after their terminator.
char* CopyValue(const char* bytes, size_t n) { return CopyBytes(bytes, n, 2); }

IniKey* NewKey(char* name) {
    auto* key = static_cast<IniKey*>(MemoryManager_Alloc(sizeof(IniKey), TAG_INI, __LINE__, true));
    key->name = name;
    return key;
}

IniSection* NewSection(char* name) {
    auto* section = static_cast<IniSection*>(MemoryManager_Alloc(sizeof(IniSection), TAG_INI, __LINE__, true));
    section->name = name;
    return section;
}

void FreeKey(IniKey* key) {
    MemoryManager_Free(key->name);
    MemoryManager_Free(key->value);
    MemoryManager_Free(key);
}

void FreeSection(IniSection* section) {
    while (IniKey* key = section->firstKey) {
        section->firstKey = key->next;
        FreeKey(key);
    }
    MemoryManager_Free(section->name);
    MemoryManager_Free(section);
}

char* Put(char* out, const char* text) {
    size_t n = std::strlen(text);
    std::memcpy(out, text, n);
    return out + n;
}

}  // namespace

void* IniFile::operator new(size_t size) { return MemoryManager_Alloc(size, TAG_INI, __LINE__, true); }

void IniFile::operator delete(void* p) { MemoryManager_Free(p); }

IniFile::IniFile(const char* name, bool load)
    : m_fileName(name ? CopyText(name) : nullptr),
      m_textSize(0),
      m_firstSection(nullptr),
      m_position(0),
      m_text(nullptr),
      m_lineCount(0),
      m_changed(false) {
    if (!load || !LoadText()) return;
    g_RunnerConsole->Output("%s file contents: %s\n", m_fileName, m_text);
    Parse();
}

IniFile::~IniFile() {
    while (IniSection* section = m_firstSection) {
        m_firstSection = section->next;
        FreeSection(section);
    }
    MemoryManager_Free(m_fileName);
    MemoryManager_Free(m_text);
}

bool IniFile::LoadText() {
    if (!m_fileName) return false;
    size_t size = 0;
    uint8_t* data = nullptr;
    if (LoadSave_SaveFileExists(m_fileName))
        data = LoadSave_ReadSaveFile(m_fileName, &size);
    else if (LoadSave_BundleFileExists(m_fileName))
        data = LoadSave_ReadBundleFile(m_fileName, &size);
    if (!data) return false;
    // Terminated, so the text can be logged whole.
    MemoryManager_Free(m_text);
    m_text = static_cast<char*>(MemoryManager_Realloc(data, size + 1, TAG_INI, __LINE__));
    m_text[size] = '\0';
    m_textSize = size;
    return true;
}

bool IniFile::ParseText(const char* text) {
    if (!text) return false;
    MemoryManager_Free(m_text);
    m_textSize = std::strlen(text);
    m_text = CopyBytes(text, m_textSize);
    return Parse();
}

bool IniFile::Parse() {
    if (!m_text && !LoadText()) return false;
    m_position = 0;
    m_lineCount = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_text);
    if (m_textSize > 2 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) m_position = 3;

    IniSection* current = ReadSection();
    if (current) {
        current->next = m_firstSection;
        m_firstSection = current;
    }
    while (current && m_position < m_textSize) {
        if (IniKey* key = ReadKey()) {
            key->next = current->firstKey;
            current->firstKey = key;
        } else if (m_position < m_textSize && m_text[m_position] == '[') {
            current = ReadSection();
            if (!current) break;
            current->next = m_firstSection;
            m_firstSection = current;
        }
    }

    MemoryManager_Free(m_text);
    m_text = nullptr;
    m_textSize = 0;
    return true;
}

// A comment's line end belongs to it; every line end passed is counted, so
// a key whose value would come from a later line can be told apart.
void IniFile::SkipLineEnd() {
    if (m_position >= m_textSize) return;
    if (m_text[m_position] == '\r') {
        ++m_position;
        if (m_position < m_textSize && m_text[m_position] == '\n') ++m_position;
        ++m_lineCount;
    } else if (m_text[m_position] == '\n') {
        ++m_position;
        ++m_lineCount;
    }
}

void IniFile::SkipBlanksAndComments() {
    while (m_position < m_textSize) {
        char c = m_text[m_position];
        if (c == '#' || c == ';') {
            while (m_position < m_textSize && !IsLineEnd(m_text[m_position])) ++m_position;
            SkipLineEnd();
        } else if (IsLineEnd(c)) {
            SkipLineEnd();
        } else if (c == ' ' || c == '\t') {
            ++m_position;
        } else {
            break;
        }
    }
}

IniSection* IniFile::ReadSection() {
    SkipBlanksAndComments();
    const char* open = static_cast<const char*>(std::memchr(m_text + m_position, '[', m_textSize - m_position));
    if (!open) {
        m_position = m_textSize;
        return nullptr;
    }
    size_t start = size_t(open - m_text) + 1;
    const char* close = static_cast<const char*>(std::memchr(m_text + start, ']', m_textSize - start));
    size_t end;
    if (close) {
        end = size_t(close - m_text);
        m_position = end + 1;
    } else {
        // A header that is never closed ends at its line, so the keys after
        // it are kept and written back rather than lost.
        end = start;
        while (end < m_textSize && !IsLineEnd(m_text[end])) ++end;
        m_position = end;
    }
    return NewSection(CopyBytes(m_text + start, end - start));
}

IniKey* IniFile::ReadKey() {
    SkipBlanksAndComments();
    if (m_position >= m_textSize || m_text[m_position] == '[') return nullptr;

    // The name runs to the next "=", across line ends and headers, without
    // the blanks, "#" and ";" just before the "=".
    size_t start = m_position;
    size_t runStart = NOT_FOUND;
    while (m_position < m_textSize && m_text[m_position] != '=') {
        char c = m_text[m_position];
        if (IsBlank(c) || c == '#' || c == ';') {
            if (runStart == NOT_FOUND) runStart = m_position;
        } else {
            runStart = NOT_FOUND;
        }
        ++m_position;
    }
    if (m_position >= m_textSize) return nullptr;
    size_t nameEnd = runStart != NOT_FOUND ? runStart : m_position;

    // The value must stand on the line of its "=".
    int32_t linesBefore = m_lineCount;
    ++m_position;
    SkipBlanksAndComments();
    if (m_lineCount != linesBefore) return nullptr;

    char quote = 0;
    if (m_position < m_textSize && (m_text[m_position] == '"' || m_text[m_position] == '\'')) quote = m_text[m_position++];
    size_t valueStart = m_position;
    while (m_position < m_textSize) {
        char c = m_text[m_position];
        if (IsLineEnd(c) || (quote ? c == quote : (c == '#' || c == ';'))) break;
        ++m_position;
    }
    size_t valueEnd = m_position;
    while (valueEnd > valueStart && (m_text[valueEnd - 1] == ' ' || m_text[valueEnd - 1] == '\t')) --valueEnd;
    if (quote && m_position < m_textSize && m_text[m_position] == quote)
        while (m_position < m_textSize && !IsLineEnd(m_text[m_position])) ++m_position;

    IniKey* key = NewKey(CopyBytes(m_text + start, nameEnd - start));
    key->value = CopyValue(m_text + valueStart, valueEnd - valueStart);
    return key;
}

IniSection* IniFile::GetSection(const char* name) const {
    if (!name) return nullptr;
    for (IniSection* s = m_firstSection; s; s = s->next)
        if (std::strcmp(s->name, name) == 0) return s;
    return nullptr;
}

IniKey* IniFile::GetKey(const char* section, const char* key) const {
    IniSection* s = GetSection(section);
    if (!s || !key) return nullptr;
    for (IniKey* k = s->firstKey; k; k = k->next)
        if (std::strcmp(k->name, key) == 0) return k;
    return nullptr;
}

const char* IniFile::ReadString(const char* section, const char* key, const char* defaultValue) const {
    IniKey* k = GetKey(section, key);
    return k ? k->value : defaultValue;
}

int32_t IniFile::ReadInt(const char* section, const char* key, int32_t defaultValue) const {
    IniKey* k = GetKey(section, key);
    return k ? Number_ParseInt32(k->value) : defaultValue;
}

bool IniFile::WriteString(const char* section, const char* key, const char* value) {
    m_changed = true;
    if (section && std::strcmp(section, "SYSTEM_COMMAND") == 0) {
        if (key && value && std::strcmp(key, "INI_FILE_FLUSH") == 0 && std::strcmp(value, "NOW") == 0)
            MemoryManager_Free(GetText());
        return true;
    }
    if (!section || !key) return false;

    IniKey* k = GetKey(section, key);
    if (!k) {
        IniSection* s = GetSection(section);
        if (!s) {
            s = NewSection(CopyText(section));
            s->next = m_firstSection;
            m_firstSection = s;
        }
        k = NewKey(CopyText(key));
        k->next = s->firstKey;
        s->firstKey = k;
    }
    if (!value) value = "";
    char* copy = CopyValue(value, std::strlen(value));
    MemoryManager_Free(k->value);
    k->value = copy;
    return true;
}

bool IniFile::DeleteKey(const char* section, const char* key) {
    IniSection* s = GetSection(section);
    if (!s || !key) return false;
    for (IniKey** link = &s->firstKey; *link; link = &(*link)->next) {
        if (std::strcmp((*link)->name, key) != 0) continue;
        IniKey* found = *link;
        *link = found->next;
        FreeKey(found);
        m_changed = true;
        return true;
    }
    return false;
}

bool IniFile::DeleteSection(const char* section) {
    if (!section) return false;
    for (IniSection** link = &m_firstSection; *link; link = &(*link)->next) {
        if (std::strcmp((*link)->name, section) != 0) continue;
        IniSection* found = *link;
        *link = found->next;
        FreeSection(found);
        m_changed = true;
        return true;
    }
    return false;
}

char* IniFile::GetText() {
    size_t length = 0;
    for (const IniSection* s = m_firstSection; s; s = s->next) {
        length += std::strlen(s->name) + 4;
        for (const IniKey* k = s->firstKey; k; k = k->next) length += std::strlen(k->name) + std::strlen(k->value) + 5;
    }

    auto* text = static_cast<char*>(MemoryManager_Alloc(length + 1, TAG_INI, __LINE__, false));
    char* out = text;
    for (const IniSection* s = m_firstSection; s; s = s->next) {
        out = Put(out, "[");
        out = Put(out, s->name);
        out = Put(out, "]\r\n");
        for (const IniKey* k = s->firstKey; k; k = k->next) {
            out = Put(out, k->name);
            out = Put(out, "=\"");
            out = Put(out, k->value);
            out = Put(out, "\"\r\n");
        }
    }
    *out = '\0';

    if (m_changed && m_fileName) LoadSave_WriteSaveFile(m_fileName, text, length);
    m_changed = false;
    return text;
}
