#include "IO/HighScore.h"

#include <optional>
#include <string>

#include "IO/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

struct Place {
    std::optional<std::string> name;  // none for a place read without one
    int32_t score = 0;
};

struct Table {
    Place places[HIGHSCORE_PLACES];
    bool changed = false;
    std::string caption = "Top Ten Players";
    std::string defaultName = "<nobody>";
    std::string closeHint = "press <Escape> to close";
    std::string fontName = "Times New Roman";
    int32_t fontSize = 12;
    int32_t background = 0;
    bool border = false;
    int32_t colorBack = 0;
    int32_t colorNew = 0;
    int32_t colorOther = 0;

    // The start-up state even before the start-up reset runs.
    Table() {
        for (Place& p : places) p.name = defaultName;
    }
};

Table g_table;

constexpr uint8_t PAD_BYTE = 0xF0;
constexpr int32_t NAME_LIMIT = 256;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool InRange(int32_t place) { return place >= 1 && place <= HIGHSCORE_PLACES; }

}  // namespace

void HighScore_Init() { HighScore_Clear(); }

void HighScore_Clear() {
    for (Place& p : g_table.places) {
        p.name = g_table.defaultName;
        p.score = 0;
    }
}

std::vector<uint8_t> HighScore_Serialise() {
    std::vector<uint8_t> out = {'H', 'I', 'S', 'C'};
    PutU32(out, 0);
    for (const Place& p : g_table.places) {
        const size_t n = p.name ? p.name->size() : 0;
        PutU32(out, uint32_t(n));
        if (n) out.insert(out.end(), p.name->begin(), p.name->end());
        out.insert(out.end(), (4 - n % 4) % 4, PAD_BYTE);
        PutU32(out, p.name ? uint32_t(p.score) : 0u);
    }
    const uint32_t total = uint32_t(out.size());
    for (int i = 0; i < 4; ++i) out[4 + i] = uint8_t(total >> (8 * i));
    return out;
}

void HighScore_Parse(const uint8_t* data, size_t size) {
    if (!data || size < 8 || data[0] != 'H' || data[1] != 'I' || data[2] != 'S' || data[3] != 'C') return;
    if (GetU32(data + 4) > size) return;
    size_t at = 8;
    for (Place& p : g_table.places) {
        if (size - at < 4) return;
        const int32_t n = int32_t(GetU32(data + at));
        if (n < 0 || n > NAME_LIMIT) return;
        const size_t padded = size_t(n) + (4 - size_t(n) % 4) % 4;
        if (size - at - 4 < padded + 4) return;
        const uint8_t* name = data + at + 4;
        p.name = n ? std::optional<std::string>(std::string(reinterpret_cast<const char*>(name), size_t(n)))
                   : std::nullopt;
        p.score = int32_t(GetU32(name + padded));
        at += 4 + padded + 4;
    }
}

void HighScore_Load() {
    size_t size = 0;
    uint8_t* data = LoadSave_SaveFileExists(HIGHSCORE_FILE) ? LoadSave_ReadSaveFile(HIGHSCORE_FILE, &size) : nullptr;
    if (data) HighScore_Parse(data, size);
    MemoryManager_Free(data);
    g_table.changed = false;
}

// Written whole through the save layer, so a failed write keeps the old file.
void HighScore_Save() {
    if (!g_table.changed) return;
    std::vector<uint8_t> bytes = HighScore_Serialise();
    LoadSave_WriteSaveFile(HIGHSCORE_FILE, bytes.data(), bytes.size());
    g_table.changed = false;
}

void HighScore_Set(int32_t place, const char* name, int32_t score) {
    if (!InRange(place)) return;
    g_table.places[place - 1].name = std::string(name ? name : "");
    g_table.places[place - 1].score = score;
}

void HighScore_Add(const char* name, int32_t score) {
    int32_t at = 0;
    while (at < HIGHSCORE_PLACES && g_table.places[at].score >= score) ++at;
    if (at == HIGHSCORE_PLACES) return;
    for (int32_t i = HIGHSCORE_PLACES - 1; i > at; --i) g_table.places[i] = std::move(g_table.places[i - 1]);
    g_table.places[at].name = std::string(name ? name : "");
    g_table.places[at].score = score;
    g_table.changed = true;
}

int32_t HighScore_GetScore(int32_t place) { return InRange(place) ? g_table.places[place - 1].score : 0; }

const char* HighScore_GetName(int32_t place) {
    if (!InRange(place) || !g_table.places[place - 1].name) return "";
    return g_table.places[place - 1].name->c_str();
}

bool HighScore_Changed() { return g_table.changed; }

void HighScore_SetStrings(const char* caption, const char* defaultName, const char* closeHint) {
    if (caption) g_table.caption = caption;
    if (defaultName) g_table.defaultName = defaultName;
    if (closeHint) g_table.closeHint = closeHint;
}

void HighScore_SetFont(const char* name, int32_t size) {
    if (!name) return;
    g_table.fontName = name;
    g_table.fontSize = size;
}

void HighScore_SetBackground(int32_t background) { g_table.background = background; }
void HighScore_SetBorder(bool border) { g_table.border = border; }
void HighScore_SetColors(int32_t back, int32_t newEntry, int32_t other) {
    g_table.colorBack = back;
    g_table.colorNew = newEntry;
    g_table.colorOther = other;
}
void HighScore_SetEntryColors(int32_t newEntry, int32_t other) {
    g_table.colorNew = newEntry;
    g_table.colorOther = other;
}
const char* HighScore_DefaultName() { return g_table.defaultName.c_str(); }

void ScoreForm_Create() {}

void HighScore_Free() {
    for (Place& p : g_table.places) p.name.reset();
}
