// The table of the ten best scores with a player name each, kept in
// "hiscore.dat" in the save folder: loaded at start-up, written back at game
// end when it changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int32_t HIGHSCORE_PLACES = 10;
constexpr const char* HIGHSCORE_FILE = "hiscore.dat";

// Every place a copy of the default name and score 0; the changed flag is
// left as it was.
void HighScore_Init();
void HighScore_Clear();
// Reads the file from the save folder; clears the changed flag whatever happened.
void HighScore_Load();
// Writes the file when the table changed, then clears the flag.
void HighScore_Save();

void HighScore_Set(int32_t place, const char* name, int32_t score);
// Inserts below every score not lower than this one; nothing changes when
// the score is not above place 10.
void HighScore_Add(const char* name, int32_t score);
// Places 1 to 10; outside them, 0 and the empty text.
int32_t HighScore_GetScore(int32_t place);
const char* HighScore_GetName(int32_t place);
bool HighScore_Changed();

// The file's bytes for the table as it stands, and the table read from
// bytes (stopping at the first bad record, the places from it on kept).
std::vector<uint8_t> HighScore_Serialise();
void HighScore_Parse(const uint8_t* data, size_t size);

// The table window's texts and settings: accepted, never shown.
void HighScore_SetStrings(const char* caption, const char* defaultName, const char* closeHint);
void HighScore_SetFont(const char* name, int32_t size);
void HighScore_SetBackground(int32_t background);
void HighScore_SetBorder(bool border);
void HighScore_SetColors(int32_t back, int32_t newEntry, int32_t other);
void HighScore_SetEntryColors(int32_t newEntry, int32_t other);
const char* HighScore_DefaultName();

// The start-up step that would create the table window; there is none here.
void ScoreForm_Create();
// Frees the table's texts (shutdown).
void HighScore_Free();
