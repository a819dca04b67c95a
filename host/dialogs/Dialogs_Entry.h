// The entry window of the windowed back-end, drawn by us into the window's
// own surface: the prompt, the field or the user name and password fields,
// and the OK and Cancel buttons, at the places and sizes of the desktop's
// dialogs of the same kind. The title bar shows the caption only.
#pragma once

#include <cstdint>
#include <string>

#include "host/dialogs/Dialogs.h"

struct SDL_Surface;

namespace dialogs::entry {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Where everything lies, in window pixels; a rectangle of width 0 is not
// shown. Login dialogs label and show both fields, the others one field
// under their prompt.
struct Layout {
    int width = 0, height = 0;
    Rect prompt;
    Rect labels[2];
    Rect fields[2];
    Rect ok, cancel;
};
Layout LayoutFor(Kind kind);

// What a click at a window position presses.
enum class Hit { None, FirstField, SecondField, Ok, Cancel };
Hit HitTest(const Layout& layout, int x, int y);

// The prompt of an entry dialog: its text, or for the file choosers what is
// being chosen and the filter's masks.
std::string PromptOf(const Request& request);

// The system's plain sans-serif face at the dialogs' size; Ready is false
// when the face cannot be read, and then no text is drawn.
class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    bool Ready() const { return m_face != nullptr; }
    // The advance of the UTF-8 text in pixels.
    int Width(const std::string& text);
    // The text from (x, top), clipped to the rectangle.
    void Draw(SDL_Surface* surface, int x, int top, const std::string& text, uint32_t rgb, const Rect& clip);

private:
    void* m_library = nullptr;
    void* m_face = nullptr;
};

// Draws the whole dialog into a 32-bit surface: background, prompt, labels,
// fields (the password as stars, a caret in the focused field, a field too
// narrow for its text showing the end of it) and buttons.
void Draw(SDL_Surface* surface, Font& font, const Layout& layout, const Request& request, const std::string fields[2],
          int focus);

}  // namespace dialogs::entry
