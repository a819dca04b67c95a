// make_seeds OUTPUT: writes the fuzzer's seed of the records the description
// language has no words for: rooms with instances, tiles and views, a font
// with its glyphs, and straight, smooth and closed paths.
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "ContainerRecords.h"
#include "ContainerRecords_Fonts.h"
#include "ContainerRecords_Objects.h"
#include "ContainerRecords_Paths.h"
#include "ContainerRecords_Rooms.h"
#include "ContainerWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds OUTPUT\n");
        return 2;
    }
    using namespace container;
    ContainerWriter writer;
    HeaderDesc header;
    header.roomOrder = {0, 1};
    WriteHeader(writer, header);
    WriteOptions(writer, OptionsDesc{});

    ObjectDesc thing;
    thing.name = "oThing";
    WriteObjects(writer, {thing}, header.bytecodeVersion);

    RoomDesc first;
    first.name = "rm_first";
    first.instances = {{16, 32, 0, 100001}, {48, 64, 0, 100002, -1, 2.0f, 0.5f, 0xFF00FF00, 45.0f}};
    first.views[0].visible = true;
    RoomDesc second;
    second.name = "rm_second";
    second.persistent = true;
    second.tiles.push_back({});
    WriteRooms(writer, {first, second}, header.bytecodeVersion);

    FontDesc font;
    font.name = "fntSeed";
    font.displayName = "Seed Sans";
    font.first = 32;
    font.last = 90;
    font.glyphs = {{'A', 0, 0, 8, 12, 9, 0}, {'B', 8, 0, 8, 12, 9, 1}, {' ', 16, 0, 4, 12, 4, 0}};
    WriteFonts(writer, {font});

    WritePaths(writer, {PathDesc{"pLine", 0, false, 4, {{0, 0, 100}, {30, 40, 50}}},
                        PathDesc{"pLoop", 1, true, 3, {{0, 0, 100}, {64, 0, 100}, {64, 64, 100}}},
                        PathDesc{"pCurve", 1, false, 8, {{0, 0, 100}, {200, 0, 100}, {200, 200, 25}}}});

    const std::vector<uint8_t> bytes = writer.Build();
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return out ? 0 : 1;
}
