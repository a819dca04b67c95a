// Reading an asset table from its chunk when the table itself reads no more
// of a record than its first word, the offset of the asset's name.
#pragma once

#include "Runner/Container_Format.h"
#include "Runner/Runner_Chunks.h"
#include "Runner/Runner_LoadReader.h"
#include "Script/AssetTable.h"

// `list` is the chunk's count and record offsets. Each record makes a new
// asset named by the string its first word names (an offset of 0: an empty
// name); a record offset of 0 leaves its slot empty. False, with a "Bad
// <tag> chunk" line and an empty table, when the count or a record lies.
template <class T>
bool AssetTable_LoadNamed(AssetTable<T>& table, const IFF_ChunkContext& chunk, const IFF_Reader& list,
                          const char* what) {
    table.Clear();
    IFF_Reader form = chunk.Form();
    uint32_t count = 0;
    if (!list.Count(IFF_List::COUNT, 4, &count))
        return IFF_Fail(chunk.tag, "the %s count runs past the end of the chunk", what);
    table.Reset(int32_t(count));
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t record = 0;
        list.U32(IFF_List::OFFSETS + 4 * size_t(i), &record);
        if (record == 0) continue;
        uint32_t nameOffset = 0;
        const char* name = nullptr;
        if (!form.U32(record, &nameOffset) || !form.String(nameOffset, &name)) {
            table.Clear();
            return IFF_Fail(chunk.tag, "%s %u has no name in the game data", what, i);
        }
        table.Fill(int32_t(i), new T(), name);
    }
    return true;
}
