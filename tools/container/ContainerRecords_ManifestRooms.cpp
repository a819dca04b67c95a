// The rooms of the manifest: each room line, then the lines that belong to
// it (background slots, views, tiles, placed instances, tile layers).
#include <algorithm>
#include <set>

#include "ContainerRecords_ManifestAssets.h"
#include "ContainerRecords_ManifestValues.h"

namespace container {

namespace {

size_t RoomOf(const ManifestIndices& indices, const ManifestPart& part, const ManifestValues& p) {
    auto found = indices.rooms.find(part.owner);
    if (found == indices.rooms.end()) p.Fail(part.owner + " is no room of the manifest");
    return size_t(found->second);
}

int32_t Named(const std::map<std::string, int32_t>& names, const ManifestPart& part, const char* kind,
              const ManifestValues& p) {
    auto found = names.find(part.named);
    if (found == names.end()) p.Fail(part.named + " is no " + kind + " of the manifest");
    return found->second;
}

void AddBackground(RoomDesc& room, int32_t background, const ManifestPart& part, const ManifestValues& p) {
    RoomBackgroundDesc& slot = room.backgrounds[size_t(part.number)];
    slot.index = background;
    slot.visible = p.Flag("visible").value_or(true);
    slot.foreground = p.Flag("foreground").value_or(false);
    const auto at = p.Pair("at").value_or(std::make_pair(0, 0));
    slot.x = at.first;
    slot.y = at.second;
    const int32_t tiling = p.Word("tile", {"xy", "x", "y", "no"}).value_or(0);
    slot.htiled = tiling == 0 || tiling == 1;
    slot.vtiled = tiling == 0 || tiling == 2;
    const auto speed = p.Pair("speed").value_or(std::make_pair(0, 0));
    slot.hspeed = speed.first;
    slot.vspeed = speed.second;
    slot.stretch = p.Flag("stretch").value_or(false);
}

void AddView(RoomDesc& room, const HeaderDesc& header, const ManifestIndices& indices, const ManifestPart& part,
             const ManifestValues& p) {
    RoomViewDesc& view = room.views[size_t(part.number)];
    view.visible = p.Flag("visible").value_or(false);
    const std::array<int32_t, 4> window{0, 0, header.windowWidth, header.windowHeight};
    const auto area = p.Rect("view").value_or(window);
    view.x = area[0];
    view.y = area[1];
    view.width = area[2];
    view.height = area[3];
    const auto port = p.Rect("port").value_or(window);
    view.portX = port[0];
    view.portY = port[1];
    view.portWidth = port[2];
    view.portHeight = port[3];
    const auto border = p.Pair("border").value_or(std::make_pair(32, 32));
    if (border.first < 0 || border.second < 0) p.Fail("border=" + *p.Get("border") + " is negative");
    view.hborder = border.first;
    view.vborder = border.second;
    const auto speed = p.Pair("speed").value_or(std::make_pair(-1, -1));
    view.hspeed = speed.first;
    view.vspeed = speed.second;
    view.object = p.Index("follow", "object", indices.objects);
}

RoomTileDesc Tile(int32_t background, const std::pair<int32_t, int32_t>& size, const ManifestPart& part,
                  const ManifestValues& p) {
    RoomTileDesc tile;
    tile.id = part.number;
    tile.background = background;
    const auto at = p.Pair("at").value_or(std::make_pair(0, 0));
    tile.x = at.first;
    tile.y = at.second;
    const auto source = p.Rect("src").value_or(std::array<int32_t, 4>{0, 0, size.first, size.second});
    if (source[0] < 0 || source[1] < 0 || int64_t(source[0]) + source[2] > size.first ||
        int64_t(source[1]) + source[3] > size.second)
        p.Fail("src=" + std::to_string(source[0]) + "," + std::to_string(source[1]) + "," + std::to_string(source[2]) +
               "," + std::to_string(source[3]) + " lies outside its background " + part.named + " of " +
               std::to_string(size.first) + "x" + std::to_string(size.second));
    tile.left = source[0];
    tile.top = source[1];
    tile.width = source[2];
    tile.height = source[3];
    tile.depth = p.Number("depth").value_or(1000000);
    return tile;
}

RoomLayerDesc TileLayer(int32_t tileSet, const BackgroundDesc& set, const ManifestPart& part,
                        const ManifestValues& p) {
    RoomLayerDesc layer;
    layer.id = part.number;
    // The tile map element is found by its layer's name.
    layer.name = p.Get("name") ? *p.Get("name") : "tiles_" + std::to_string(part.number);
    layer.kind = int32_t(RoomLayerKind::Tilemap);
    layer.tileset = tileSet;
    layer.depth = p.Number("depth").value_or(0);
    const auto at = p.Pair("at").value_or(std::make_pair(0, 0));
    layer.x = float(at.first);
    layer.y = float(at.second);
    const auto speed = p.Pair("speed").value_or(std::make_pair(0, 0));
    layer.hspeed = float(speed.first);
    layer.vspeed = float(speed.second);
    layer.visible = p.Flag("visible").value_or(true);
    const auto size = p.Size("size").value_or(std::make_pair(1, 1));
    if (int64_t(size.first) * size.second > (int64_t(1) << 24)) p.Fail("size=" + *p.Get("size") + " is too large");
    layer.width = size.first;
    layer.height = size.second;
    const std::string* cells = p.Get("cells");
    for (size_t at = 0; cells && at < cells->size();) {
        size_t end = std::min(cells->find(',', at), cells->size());
        const auto n = ManifestValues(p.What(), {{"cell", cells->substr(at, end - at)}}).Number("cell");
        if (!n || *n < 0 || *n >= set.tileSet->tileCount)
            p.Fail("cells: " + cells->substr(at, end - at) + " is no tile of " + part.named);
        layer.cells.push_back(uint32_t(*n));
        at = end + 1;
    }
    if (layer.cells.size() > size_t(layer.width) * size_t(layer.height))
        p.Fail("cells has more cells than its size holds");
    return layer;
}

}  // namespace

RoomDesc BuildRoom(const ManifestAsset& asset, const HeaderDesc& header) {
    const ManifestValues p(asset.kind + " " + asset.name, asset.properties);
    RoomDesc r;
    r.name = asset.name;
    const auto size = p.Size("size").value_or(std::make_pair(header.windowWidth, header.windowHeight));
    r.width = size.first;
    r.height = size.second;
    r.speed = p.Number("speed").value_or(60);
    if (r.speed < 1) p.Fail("speed=" + *p.Get("speed") + " is below 1");
    r.persistent = p.Flag("persistent").value_or(false);
    r.colour = p.Colour("colour").value_or(0xC0C0C0);
    r.showColour = p.Flag("showcolour").value_or(true);
    if (p.Flag("views").value_or(false)) r.flags |= IFF_Room::FLAG_VIEWS_ENABLED;
    return r;
}

PlacedIds AddRoomParts(const Manifest& manifest, const ManifestIndices& indices, const HeaderDesc& header,
                       const std::vector<std::optional<BackgroundDesc>>& backgrounds,
                       const std::vector<std::pair<int32_t, int32_t>>& backgroundSizes,
                       std::vector<std::optional<RoomDesc>>& rooms) {
    const bool newFormat = header.major >= IFF_Header::FIRST_NEW_FORMAT_MAJOR;
    PlacedIds last;
    std::set<std::pair<std::string, int32_t>> seen;
    for (const ManifestPart& part : manifest.parts) {
        if (part.kind == "audiogroup") continue;
        const ManifestValues p(part.kind + " " + part.owner + " " + std::to_string(part.number), part.properties);
        RoomDesc& room = *rooms[RoomOf(indices, part, p)];
        const bool slot = part.kind == "roombg" || part.kind == "roomview";
        if (slot && (part.number < 0 || part.number >= int32_t(IFF_Room::SLOT_LISTS)))
            p.Fail("slot " + std::to_string(part.number) + " lies outside 0 … " + std::to_string(IFF_Room::SLOT_LISTS - 1));
        if (!slot && part.number < 0) p.Fail("id " + std::to_string(part.number) + " is negative");
        // Slots are the room's own; tile, instance and layer ids the game's.
        if (!seen.emplace(slot ? part.kind + " " + part.owner : part.kind, part.number).second)
            p.Fail("it is listed twice");
        if (part.kind == "roombg") {
            AddBackground(room, Named(indices.backgrounds, part, "background", p), part, p);
        } else if (part.kind == "roomview") {
            AddView(room, header, indices, part, p);
        } else if (part.kind == "tile") {
            const int32_t background = Named(indices.backgrounds, part, "background", p);
            room.tiles.push_back(Tile(background, backgroundSizes[size_t(background)], part, p));
            last.tile = std::max(last.tile, part.number);
        } else if (part.kind == "place") {
            RoomInstanceDesc instance;
            instance.object = Named(indices.objects, part, "object", p);
            instance.id = part.number;
            const auto at = p.Pair("at").value_or(std::make_pair(0, 0));
            instance.x = at.first;
            instance.y = at.second;
            const std::string* code = p.Get("code");
            instance.code = !code || *code == "none" ? -1 : p.Number("code").value();
            room.instances.push_back(instance);
            last.instance = std::max(last.instance, part.number);
        } else if (part.kind == "tilelayer") {
            if (!newFormat) p.Fail("tile layers need the newer container format");
            const int32_t set = Named(indices.backgrounds, part, "background", p);
            if (!backgrounds[size_t(set)]->tileSet) p.Fail(part.named + " is no tile set (it has no tile=)");
            room.layers.push_back(TileLayer(set, *backgrounds[size_t(set)], part, p));
            room.recordFormat = IFF_Room::FIRST_LAYER_FORMAT;
        } else {
            p.Fail("\"" + part.kind + "\" is no line the writer knows");
        }
    }
    return last;
}

}  // namespace container
