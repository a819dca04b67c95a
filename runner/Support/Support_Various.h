// Small text helpers of the support module: comma-separated text into a
// grid, line counting and splitting, and the legacy "#" line break.
#pragma once

#include <cstdint>

// Reads a comma-separated text file (save folder first, then the game's
// folder) into a new grid of one row per line and one column per cell of
// the first line; every cell holds its text. The grid's id, or -1 when the
// file is missing or holds no line.
int32_t DsGrid_LoadCSV(const char* name);

// Line ends in the text: each carriage return, and each line feed that does
// not directly follow one. 0 for a null or empty text.
int32_t Text_CountLines(const char* text);
// Cuts the text in place into lines (every carriage return and line feed
// becomes a terminator) and returns a new memory-manager array of `count`
// line starts; a carriage return and line feed pair ends one line, and an
// empty line starts at its terminator. Slots past the text's lines are null.
char** CSV_SplitLines(char* text, int32_t count);
// 1 + the commas of the line outside quoted parts.
int32_t CSV_CountColumns(const char* line);
// Stores the cells of each line as strings in the grid's row of that line;
// cells outside the grid are dropped. False when the id names no grid.
bool CSV_FillGrid(char** lines, int32_t lineCount, int32_t columnCount, int32_t gridId);

// Converts legacy text in place: every "#" becomes a carriage return, and
// "\#" becomes "#". The characters written, a "#" that replaced a backslash
// not counted; 0 for a null text.
int32_t String_HashToNewline(char* text);
