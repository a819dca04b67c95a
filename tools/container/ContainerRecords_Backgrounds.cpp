#include "ContainerRecords_Backgrounds.h"

#include "ContainerRecords.h"

namespace container {

namespace {

void WriteTileSet(ChunkWriter& chunk, const std::optional<BackgroundTileSetDesc>& tileSet) {
    if (!tileSet) {
        chunk.I32(0);
        return;
    }
    chunk.I32(2);
    for (int32_t value : {tileSet->tileWidth, tileSet->tileHeight, tileSet->borderX, tileSet->borderY,
                          tileSet->columns, tileSet->framesPerTile, tileSet->tileCount})
        chunk.I32(value);
    chunk.U32(0);
    chunk.I32(tileSet->extra[0]);
    chunk.I32(tileSet->extra[1]);
    for (int32_t id : tileSet->tileIds) chunk.I32(id);
}

}  // namespace

std::vector<size_t> WriteBackgrounds(ContainerWriter& writer, const std::vector<std::optional<BackgroundDesc>>& backgrounds,
                                     bool newFormat) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_BGND);
    std::vector<size_t> slots = BeginList(chunk, backgrounds.size());
    std::vector<size_t> records(backgrounds.size(), 0);
    for (size_t i = 0; i < backgrounds.size(); ++i) {
        if (!backgrounds[i]) continue;
        const BackgroundDesc& background = *backgrounds[i];
        records[i] = chunk.String(background.name);
        chunk.U32(background.transparent ? 1 : 0);
        chunk.U32(background.smooth ? 1 : 0);
        chunk.U32(background.preload ? 1 : 0);
        if (background.pageEntry)
            chunk.Ref(IFF_TAG_TPAG, *background.pageEntry);
        else
            chunk.U32(0);
        if (newFormat) WriteTileSet(chunk, background.tileSet);
        chunk.SetRef(slots[i], IFF_TAG_BGND, records[i]);
    }
    return records;
}

}  // namespace container
