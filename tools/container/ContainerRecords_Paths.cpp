#include "ContainerRecords_Paths.h"

#include "ContainerRecords.h"

namespace container {

std::vector<size_t> WritePaths(ContainerWriter& writer, const std::vector<std::optional<PathDesc>>& paths) {
    ChunkWriter& chunk = writer.Chunk(IFF_TAG_PATH);
    std::vector<size_t> slots = BeginList(chunk, paths.size());
    std::vector<size_t> records(paths.size(), 0);
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!paths[i]) continue;
        const PathDesc& path = *paths[i];
        records[i] = chunk.String(path.name);
        chunk.I32(path.kind);
        chunk.U32(path.closed ? 1 : 0);
        chunk.I32(path.precision);
        chunk.U32(uint32_t(path.points.size()));
        for (const PathPointDesc& point : path.points) {
            chunk.F32(point.x);
            chunk.F32(point.y);
            chunk.F32(point.speed);
        }
        chunk.SetRef(slots[i], IFF_TAG_PATH, records[i]);
    }
    return records;
}

}  // namespace container
