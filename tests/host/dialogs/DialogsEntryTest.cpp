// The entry window's drawing, into a plain surface: the prompt, the fields
// and the buttons lie inside the window, a password shows as stars, and
// clicks find what they press.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "host/dialogs/Dialogs_Entry.h"

namespace {

using dialogs::Kind;
using dialogs::Request;
namespace entry = dialogs::entry;

class DialogsEntry : public testing::Test {
protected:
    void TearDown() override {
        if (m_surface) SDL_FreeSurface(m_surface);
    }

    SDL_Surface* Drawn(const Request& request, const std::string& first, const std::string& second = "", int focus = 0) {
        m_layout = entry::LayoutFor(request.kind);
        if (m_surface) SDL_FreeSurface(m_surface);
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_layout.width, m_layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
        const std::string fields[2] = {first, second};
        entry::Draw(m_surface, m_font, m_layout, request, fields, focus);
        return m_surface;
    }

    Uint32 Pixel(int x, int y) const {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch)[x] &
               0xFFFFFFu;
    }
    // Pixels of the rectangle dark enough to be ink.
    int Ink(const entry::Rect& r) const {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) n += (Pixel(x, y) >> 16 & 0xFF) < 128 ? 1 : 0;
        return n;
    }
    std::string Region(const entry::Rect& r) const {
        std::string bytes;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) bytes += std::to_string(Pixel(x, y)) + ",";
        return bytes;
    }
    static entry::Rect Inside(const entry::Rect& r) { return {r.x + 2, r.y + 2, r.w - 4, r.h - 4}; }

    entry::Font m_font;
    entry::Layout m_layout;
    SDL_Surface* m_surface = nullptr;
};

TEST_F(DialogsEntry, EverythingLiesInsideTheWindow) {
    for (Kind kind : {Kind::Input, Kind::Login, Kind::OpenFile}) {
        const entry::Layout layout = entry::LayoutFor(kind);
        const entry::Rect window{0, 0, layout.width, layout.height};
        for (const entry::Rect& r : {layout.fields[0], layout.ok, layout.cancel}) {
            EXPECT_GT(r.w, 0);
            EXPECT_TRUE(window.Contains(r.x, r.y) && window.Contains(r.x + r.w - 1, r.y + r.h - 1)) << int(kind);
        }
        EXPECT_LT(layout.ok.x, layout.cancel.x);
        EXPECT_GT(layout.ok.y, layout.fields[0].y);
    }
    EXPECT_GT(entry::LayoutFor(Kind::Login).fields[1].w, 0);
    EXPECT_EQ(entry::LayoutFor(Kind::Input).fields[1].w, 0);
}

TEST_F(DialogsEntry, ThePromptTheTypedTextAndTheButtonsAreDrawn) {
    ASSERT_TRUE(m_font.Ready());
    Request request;
    request.kind = Kind::Input;
    request.caption = "Game";
    request.text = "Your name?";
    Drawn(request, "Ada");
    EXPECT_GT(Ink(m_layout.prompt), 20);
    EXPECT_GT(Ink(Inside(m_layout.fields[0])), 20);
    EXPECT_EQ(Pixel(m_layout.fields[0].x + m_layout.fields[0].w - 4, m_layout.fields[0].y + 3), 0xFFFFFFu)
        << "the field is white where nothing is typed";
    EXPECT_GT(Ink(Inside(m_layout.ok)), 10);
    EXPECT_GT(Ink(Inside(m_layout.cancel)), 10);
    EXPECT_EQ(Pixel(m_layout.ok.x + 2, m_layout.ok.y + 2), 0xE1E1E1u);

    // An empty prompt and field leave only the caret in them.
    request.text.clear();
    Drawn(request, "");
    EXPECT_EQ(Ink(m_layout.prompt), 0);
    EXPECT_LT(Ink(Inside(m_layout.fields[0])), 20);
}

TEST_F(DialogsEntry, APasswordShowsAsStarsAndALongLineShowsItsEnd) {
    ASSERT_TRUE(m_font.Ready());
    Request request;
    request.kind = Kind::Login;
    Drawn(request, "abc", "abc", 1);
    const std::string userAbc = Region(m_layout.fields[0]), passwordAbc = Region(m_layout.fields[1]);
    EXPECT_GT(Ink(m_layout.labels[0]), 10);
    EXPECT_GT(Ink(m_layout.labels[1]), 10);
    Drawn(request, "xyz", "xyz", 1);
    EXPECT_NE(Region(m_layout.fields[0]), userAbc);
    EXPECT_EQ(Region(m_layout.fields[1]), passwordAbc) << "three stars either way";

    // The caret at the end of a line wider than its field stays in view.
    request.kind = Kind::Input;
    Drawn(request, std::string(200, 'W'));
    const entry::Rect field = m_layout.fields[0];
    EXPECT_GT(Ink({field.x + field.w - 12, field.y + 2, 10, field.h - 4}), 20);
}

TEST_F(DialogsEntry, ClicksFindWhatTheyPress) {
    const entry::Layout layout = entry::LayoutFor(Kind::Login);
    const struct {
        entry::Rect at;
        entry::Hit hit;
    } cases[] = {{layout.fields[0], entry::Hit::FirstField},
                 {layout.fields[1], entry::Hit::SecondField},
                 {layout.ok, entry::Hit::Ok},
                 {layout.cancel, entry::Hit::Cancel},
                 {layout.labels[0], entry::Hit::None}};
    for (const auto& c : cases) EXPECT_EQ(entry::HitTest(layout, c.at.x + c.at.w / 2, c.at.y + c.at.h / 2), c.hit);
    EXPECT_EQ(entry::HitTest(layout, layout.ok.x + layout.ok.w, layout.ok.y), entry::Hit::None) << "right edge is out";
}

TEST_F(DialogsEntry, FileChoosersPromptWithWhatAndTheFilter) {
    Request request;
    request.kind = Kind::OpenFile;
    request.filter = "Saves|*.sav";
    EXPECT_EQ(entry::PromptOf(request), "Open [Saves|*.sav]");
    request.kind = Kind::SaveFile;
    request.filter.clear();
    EXPECT_EQ(entry::PromptOf(request), "Save as");
    request.kind = Kind::Input;
    request.text = "Name";
    EXPECT_EQ(entry::PromptOf(request), "Name");
}

}  // namespace
