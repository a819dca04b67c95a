// Sprites loaded from containers the writer builds: texture-page entries
// first (frames name them by position), then the SPRT records.
#pragma once

#include <cstring>
#include <optional>
#include <vector>

#include "../Runner/LoadTestFixture.h"
#include "Code/Code_Function.h"
#include "ContainerRecords_Sprites.h"
#include "Sprite/Sprite_Class.h"
#include "Sprite/Sprite_Main.h"

class SpriteTest : public LoadTest {
protected:
    void TearDown() override {
        Sprite_Free();
        // Every load registers the built-in functions again.
        Code_Function_Free();
        LoadTest::TearDown();
    }

    static constexpr int ENTRY_COUNT = 4;
    // Where entry i lands in the TPAG chunk: after the count and the offsets.
    static size_t EntryPosition(int i) { return 4 + 4 * ENTRY_COUNT + IFF_TexturePage::ENTRY_SIZE * size_t(i); }

    // Four texture-page entries, told apart by their source x (10, 20, ...).
    static void WriteEntries(container::ContainerWriter& writer) {
        std::vector<container::TexturePageEntryDesc> entries;
        for (int i = 0; i < ENTRY_COUNT; ++i) entries.push_back({int16_t(10 * (i + 1)), 0, 4, 4, 0, 0, 4, 4, 4, 4, 0});
        std::vector<size_t> positions = container::WriteTexturePageEntries(writer, entries);
        for (int i = 0; i < ENTRY_COUNT; ++i) EXPECT_EQ(positions[size_t(i)], EntryPosition(i));
    }

    // A container of the sprites; `major` 2 or more is the new asset format.
    std::vector<uint8_t> Game(const std::vector<std::optional<container::SpriteDesc>>& sprites, int32_t major = 1) {
        container::ContainerWriter writer;
        container::HeaderDesc header;
        header.major = major;
        WriteGame(writer, header);
        WriteEntries(writer);
        container::WriteSprites(writer, sprites, major >= IFF_Header::FIRST_NEW_FORMAT_MAJOR);
        return writer.Build();
    }

    // A sprite whose frames are the first `frames` entries and whose masks
    // are given as rows of '#' (solid) and '.'.
    container::SpriteDesc Sprite(const char* name, int frames, const std::vector<std::vector<const char*>>& masks,
                                 int32_t originX = 0, int32_t originY = 0) const {
        container::SpriteDesc sprite;
        sprite.name = name;
        sprite.height = masks.empty() ? 4 : int32_t(masks[0].size());
        sprite.width = masks.empty() ? 4 : int32_t(std::strlen(masks[0][0]));
        sprite.originX = originX;
        sprite.originY = originY;
        for (int i = 0; i < frames; ++i) sprite.frames.push_back(EntryPosition(i % ENTRY_COUNT));
        for (const auto& rows : masks) {
            std::vector<uint8_t> mask;
            for (const char* row : rows)
                for (const char* c = row; *c; ++c) mask.push_back(*c == '#');
            sprite.masks.push_back(mask);
        }
        return sprite;
    }
};
