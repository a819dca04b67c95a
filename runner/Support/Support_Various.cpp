#include "Support/Support_Various.h"

#include <cstring>

#include "Function/UTF8.h"
#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Support/Support_DS_Runner.h"
#include "Support/Support_Data_Structures.h"

namespace {

constexpr const char* TAG_VARIOUS = "Files/Support/Support_Various";

// A double quote that opens a quoted part: at the line's start or right
// after a comma that separates cells.
bool OpensQuote(const char* line, const char* at, bool separatorBefore) { return at == line || separatorBefore; }

// A double quote inside a quoted part that closes it: followed by a comma
// or by the end of the line.
bool ClosesQuote(const char* at) { return at[1] == ',' || at[1] == '\0'; }

void StoreCell(CDS_Grid* grid, int32_t x, int32_t y, const char* text) {
    if (!grid->Contains(x, y)) return;
    DynValue value = Value_Undefined();
    Value_SetString(&value, text);
    grid->SetCell(x, y, &value);
    Value_Release(&value);
}

}  // namespace

int32_t Text_CountLines(const char* text) {
    if (!text) return 0;
    int32_t lines = 0;
    for (const char* p = text; *p; ++p)
        if (*p == '\r' || (*p == '\n' && (p == text || p[-1] != '\r'))) ++lines;
    return lines;
}

char** CSV_SplitLines(char* text, int32_t count) {
    if (count <= 0) return nullptr;
    auto** lines = static_cast<char**>(MemoryManager_Alloc(sizeof(char*) * size_t(count), TAG_VARIOUS, __LINE__, true));
    int32_t n = 0;
    char* start = text;
    bool afterReturn = false;
    for (char* p = text;; ++p) {
        char c = *p;
        if (c == '\0') {
            if (*start && n < count) lines[n++] = start;
            break;
        }
        bool lineEnd = c == '\r' || (c == '\n' && !afterReturn);
        if (lineEnd && n < count) lines[n++] = start;
        if (c == '\r' || c == '\n') {
            *p = '\0';
            start = p + 1;
        }
        afterReturn = c == '\r';
    }
    return lines;
}

int32_t CSV_CountColumns(const char* line) {
    if (!line) return 0;
    int32_t columns = 1;
    bool quoted = false;
    bool separatorBefore = false;
    for (const char* p = line; *p; ++p) {
        if (*p == '"') {
            if (!quoted && OpensQuote(line, p, separatorBefore))
                quoted = true;
            else if (quoted && ClosesQuote(p))
                quoted = false;
        } else if (*p == ',' && !quoted) {
            ++columns;
            separatorBefore = true;
            continue;
        }
        separatorBefore = false;
    }
    return columns;
}

bool CSV_FillGrid(char** lines, int32_t lineCount, int32_t columnCount, int32_t gridId) {
    CDS_Grid* grid = g_DsGridTable.Find(gridId);
    if (!grid) return false;
    for (int32_t row = 0; row < lineCount; ++row) {
        const char* line = lines[row];
        if (!line) continue;
        char* cell = static_cast<char*>(MemoryManager_Alloc(std::strlen(line) + 1, TAG_VARIOUS, __LINE__, false));
        size_t length = 0;
        int32_t column = 0;
        bool quoted = false, separatorBefore = false, heldQuote = false;
        for (const char* p = line; *p; ++p) {
            bool separator = false;
            if (*p == ',' && !quoted) {
                cell[length] = '\0';
                if (column < columnCount) StoreCell(grid, column, row, cell);
                ++column;
                length = 0;
                heldQuote = false;
                separator = true;
            } else if (*p == '"') {
                if (!quoted && OpensQuote(line, p, separatorBefore)) {
                    quoted = true;
                } else if (quoted && ClosesQuote(p)) {
                    quoted = false;
                } else if (heldQuote) {
                    // The second of a pair: one quote character in the cell.
                    cell[length++] = '"';
                    heldQuote = false;
                } else {
                    heldQuote = true;
                }
            } else {
                cell[length++] = *p;
            }
            separatorBefore = separator;
        }
        cell[length] = '\0';
        if (column < columnCount) StoreCell(grid, column, row, cell);
        MemoryManager_Free(cell);
    }
    return true;
}

int32_t DsGrid_LoadCSV(const char* name) {
    if (!name) return -1;
    size_t size = 0;
    uint8_t* bytes = LoadSave_SaveFileExists(name) ? LoadSave_ReadSaveFile(name, &size)
                                                   : LoadSave_ReadBundleFile(name, &size);
    if (!bytes) return -1;
    char* text = static_cast<char*>(MemoryManager_Alloc(size + 1, TAG_VARIOUS, __LINE__, false));
    std::memcpy(text, bytes, size);
    text[size] = '\0';
    MemoryManager_Free(bytes);

    int32_t id = -1;
    int32_t rows = Text_CountLines(text);
    if (rows > 0) {
        // The counter leaves out a last line that has no line end of its own;
        // it is still a row of the table.
        size_t n = std::strlen(text);
        if (n > 0 && text[n - 1] != '\r' && text[n - 1] != '\n') ++rows;
        char** lines = CSV_SplitLines(text, rows);
        int32_t columns = CSV_CountColumns(lines[0]);
        id = DsGrid_CreateNew(columns, rows);
        if (!CSV_FillGrid(lines, rows, columns, id)) {
            g_DsGridTable.Destroy(id);
            id = -1;
        }
        MemoryManager_Free(lines);
    }
    MemoryManager_Free(text);
    return id;
}

int32_t String_HashToNewline(char* text) {
    if (!text) return 0;
    const char* read = text;
    char* write = text;
    char* lastBackslash = nullptr;  // where the character just written was a backslash
    int32_t characters = 0;
    while (*read) {
        const char* from = read;
        uint32_t c = UTF8_DecodeChar(&read);
        if (c == '#') {
            if (lastBackslash) {
                *lastBackslash = '#';
                lastBackslash = nullptr;
                continue;
            }
            *write++ = '\r';
        } else if (UTF8_CharBytes(c) <= read - from) {
            lastBackslash = c == '\\' ? write : nullptr;
            UTF8_EncodeChar(&write, c);
        } else {
            // A sequence cut short decodes to more bytes than it took: it
            // stays as it was, so the text never grows under the reader.
            std::memmove(write, from, size_t(read - from));
            write += read - from;
            lastBackslash = nullptr;
        }
        ++characters;
    }
    *write = '\0';
    return characters;
}
