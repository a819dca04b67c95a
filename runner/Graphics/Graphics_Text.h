// Text laid out in lines with the current font: splitting at line breaks
// and by a wrap width, measuring, and drawing with the alignment state.
#pragma once

#include <cstdint>

class CFontLF;

// The lines of a text: its UTF-16 copy, each line ended in place by a 0,
// and the start of every line in order.
struct TStringList {
    char16_t* text = nullptr;
    int32_t length = 0;
    int32_t capacity = 0;
    int32_t* starts = nullptr;
    int32_t count = 0;
    int32_t startCapacity = 0;

    TStringList() = default;
    ~TStringList();
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;
    const char16_t* Line(int32_t index) const { return text + starts[index]; }
};

enum : int32_t { TEXT_ALIGN_LEFT = 0, TEXT_ALIGN_CENTRE = 1, TEXT_ALIGN_RIGHT = 2 };
enum : int32_t { TEXT_ALIGN_TOP = 0, TEXT_ALIGN_MIDDLE = 1, TEXT_ALIGN_BOTTOM = 2 };

// A font index that exists becomes current; anything else selects the
// built-in font (-1).
void GR_Text_SetFont(int32_t font);
int32_t GR_Text_GetFont();
// Values other than 0, 1 and 2 set 0.
void GR_Text_SetHAlign(int32_t align);
void GR_Text_SetVAlign(int32_t align);
int32_t GR_Text_GetHAlign();
int32_t GR_Text_GetVAlign();
// The current font when it exists, else the built-in font (made now when
// missing).
CFontLF* GR_Text_Font();

// A wrap width below 0 means none: lines end at CR, LF, CR LF or LF CR.
// With one, only CR breaks, and lines are wrapped at spaces (a word wider
// than the width is cut).
void GR_Text_SplitLines(const char* text, int32_t wrapWidth, TStringList* lines);
// A separation below 0 means the font's height.
int32_t GR_Text_Width(const char* text, int32_t wrapWidth);
int32_t GR_Text_Height(const char* text, int32_t separation, int32_t wrapWidth);
// Colours 0xBBGGRR, alpha 0..1, angles in degrees.
void GR_Text_Draw(float x, float y, const char* text, int32_t separation, int32_t wrapWidth);
void GR_Text_Draw_Transformed(float x, float y, const char* text, int32_t separation, int32_t wrapWidth,
                              float xscale, float yscale, float angle);
void GR_Text_Draw_Colour(float x, float y, const char* text, int32_t separation, int32_t wrapWidth, uint32_t c1,
                         uint32_t c2, uint32_t c3, uint32_t c4, float alpha);
void GR_Text_Draw_Transformed_Colour(float x, float y, const char* text, int32_t separation, int32_t wrapWidth,
                                     float xscale, float yscale, float angle, uint32_t c1, uint32_t c2,
                                     uint32_t c3, uint32_t c4, float alpha);

// Font -1, alignment left and top, opaque black (game end and restart).
void GR_Text_Reset();
// Deletes the built-in font and its texture, then resets (shutdown).
void GR_Text_Free();
