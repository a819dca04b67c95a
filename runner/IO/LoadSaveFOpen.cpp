#include "IO/LoadSaveFOpen.h"

#include <cstring>

#include "Buffer/IBuffer.h"
#include "Code/Code_NumberParse.h"
#include "IO/LoadSave.h"

namespace {

constexpr const char* TAG_FOPEN = "Files/IO/LoadSaveFOpen";
// A number in a text file is never longer than this; a longer run of
// number characters is parsed from its first bytes.
constexpr int32_t NUMBER_TEXT_LIMIT = 512;

bool IsSpace(uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsNumberChar(uint8_t c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// The whole file, from the save folder when it is there, else from the game's folder.
uint8_t* ReadWhole(const char* name, size_t* size) {
    if (LoadSave_SaveFileExists(name)) return LoadSave_ReadSaveFile(name, size);
    return LoadSave_ReadBundleFile(name, size);
}

}  // namespace

LoadSaveFile* LoadSave_fopen(const char* name, const char* mode) {
    if (!name || !mode) return nullptr;
    bool text = std::strchr(mode, 't') != nullptr;
    bool append = std::strchr(mode, 'a') != nullptr;
    bool read = append || std::strchr(mode, 'r') != nullptr;
    bool write = append || std::strchr(mode, 'w') != nullptr || std::strchr(mode, '+') != nullptr;

    IBuffer* buffer = nullptr;
    if (read) {
        size_t size = 0;
        uint8_t* bytes = ReadWhole(name, &size);
        if (bytes && size <= size_t(BUFFER_MAX_SIZE)) {
            buffer = new Buffer_Standard(int32_t(size), buffer_grow, 1);
            if (size > 0) std::memcpy(buffer->data, bytes, size);
            if (text && size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) buffer->position = 3;
        }
        MemoryManager_Free(bytes);
        // A file that is there but cannot be held must not be replaced by
        // an empty one when it is closed.
        if (!buffer && (LoadSave_SaveFileExists(name) || LoadSave_BundleFileExists(name))) return nullptr;
    }
    if (!buffer && !write) return nullptr;
    if (!buffer) buffer = new Buffer_Standard(0, buffer_grow, 1);

    auto* file = static_cast<LoadSaveFile*>(MemoryManager_Alloc(sizeof(LoadSaveFile), TAG_FOPEN, __LINE__, true));
    file->buffer = buffer;
    file->textMode = text;
    if (write) {
        if (append) buffer->Seek(2, 0);
        file->name = String_Duplicate(name);
        file->writeBack = true;
    }
    return file;
}

void LoadSave_fclose(LoadSaveFile* file) {
    if (!file) return;
    if (file->writeBack && file->name) file->buffer->Save(file->name, 0, file->buffer->usedSize);
    MemoryManager_Free(file->name);
    delete file->buffer;
    MemoryManager_Free(file);
}

int32_t LoadSave_ftell(LoadSaveFile* file) { return file->buffer->position; }

int32_t LoadSave_fseek(LoadSaveFile* file, int32_t offset, int32_t origin) {
    if (origin < 0 || origin > 2) return file->buffer->position;
    return file->buffer->Seek(origin, offset);
}

bool LoadSave_feof(LoadSaveFile* file) { return file->buffer->position >= file->buffer->size; }

bool LoadSave_feoln(LoadSaveFile* file) {
    if (LoadSave_feof(file)) return true;
    uint8_t c = file->buffer->data[file->buffer->position];
    return c == '\r' || c == '\n';
}

int LoadSave_fgetc(LoadSaveFile* file) {
    IBuffer* b = file->buffer;
    bool inside = b->position >= 0 && b->position < b->size;
    int c = inside ? b->data[b->position] : 0xFF;
    if (b->position < INT32_MAX) ++b->position;
    return c;
}

int32_t LoadSave_freadreal(LoadSaveFile* file, double* out) {
    IBuffer* b = file->buffer;
    *out = 0.0;
    if (b->position < 0) return 0;
    while (b->position < b->size && IsSpace(b->data[b->position])) ++b->position;
    int32_t run = 0;
    while (b->position + run < b->size && run < NUMBER_TEXT_LIMIT && IsNumberChar(b->data[b->position + run])) ++run;
    if (run == 0) return 0;
    char textCopy[NUMBER_TEXT_LIMIT + 1];
    std::memcpy(textCopy, b->data + b->position, size_t(run));
    textCopy[run] = '\0';
    const char* end = textCopy;
    *out = Number_ParseReal(textCopy, &end);
    int32_t used = int32_t(end - textCopy);
    b->position += used;
    return used;
}

int32_t LoadSave_fread(void* memory, int32_t elementSize, int32_t count, LoadSaveFile* file) {
    return file->buffer->ReadBlock(memory, elementSize, count);
}

int32_t LoadSave_fwrite(const void* memory, int32_t elementSize, int32_t count, LoadSaveFile* file) {
    return file->buffer->WriteBlock(memory, elementSize, count);
}

int32_t LoadSave_fputs(LoadSaveFile* file, const char* text) {
    if (!text || !*text) return 0;
    static const char CRLF[2] = {'\r', '\n'};
    int32_t written = 0;
    const char* run = text;
    for (const char* p = text; *p; ++p) {
        if (*p != '\n' || (p > text && p[-1] == '\r')) continue;
        written += file->buffer->WriteBlock(run, 1, int32_t(p - run));
        written += file->buffer->WriteBlock(CRLF, 1, 2);
        run = p + 1;
    }
    written += file->buffer->WriteBlock(run, 1, int32_t(std::strlen(run)));
    return written;
}
