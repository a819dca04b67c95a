#include "ContainerRecords_VectorSprites.h"

#include <cstring>
#include <stdexcept>

namespace container {

namespace {

class Words {
public:
    void U32(uint32_t value) {
        for (int i = 0; i < 4; ++i) m_bytes.push_back(uint8_t(value >> (8 * i)));
    }
    void I32(int32_t value) { U32(uint32_t(value)); }
    void F32(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    // 0xAARRGGBB as the bytes red, green, blue, alpha.
    void Colour(uint32_t argb) {
        m_bytes.push_back(uint8_t(argb >> 16));
        m_bytes.push_back(uint8_t(argb >> 8));
        m_bytes.push_back(uint8_t(argb));
        m_bytes.push_back(uint8_t(argb >> 24));
    }
    void Raw(const std::vector<uint8_t>& bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void Pad() {
        while (m_bytes.size() % 4) m_bytes.push_back(0);
    }
    void Matrix(const VectorMatrixDesc& m) {
        for (float value : m) F32(value);
    }
    void Points(const std::vector<VectorPointDesc>& points) {
        for (const VectorPointDesc& p : points) {
            F32(p.x);
            F32(p.y);
        }
    }
    template <size_t N>
    void Indices(const std::vector<std::array<uint16_t, N>>& list) {
        for (const auto& entry : list)
            for (uint16_t index : entry) U32(index);
    }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

int32_t CountOf(size_t real, const std::optional<int32_t>& override) { return override ? *override : int32_t(real); }

void Fill(Words& out, const VectorFillDesc& fill) {
    out.I32(fill.type);
    switch (fill.type) {
    case VECTOR_FILL_SOLID:
        out.Colour(fill.colour);
        break;
    case VECTOR_FILL_GRADIENT:
        out.I32(fill.kind);
        out.Matrix(fill.matrix);
        for (int i = 0; i < 3; ++i) out.U32(0);
        out.I32(int32_t(fill.stops.size()));
        for (const VectorStopDesc& stop : fill.stops) {
            out.U32(stop.ratio);
            out.Colour(stop.colour);
        }
        break;
    case VECTOR_FILL_BITMAP:
        out.I32(fill.kind);
        out.I32(fill.bitmapId);
        out.Matrix(fill.matrix);
        for (int i = 0; i < 3; ++i) out.U32(0);
        break;
    default:
        break;
    }
}

void Subshape(Words& out, const VectorSubshapeDesc& s, int32_t version) {
    if (version < 5 && (!s.edges.empty() || !s.offsets.empty()))
        throw std::invalid_argument("fill edges and offsets need vector data version 5");
    if (version < 6 && (!s.lineEdges.empty() || !s.lineOffsets.empty()))
        throw std::invalid_argument("line edges and offsets need vector data version 6");
    const auto& o = s.countOverride;
    out.I32(s.kept);
    out.I32(s.fill);
    out.I32(s.line);
    out.I32(CountOf(s.points.size(), o[0]));
    out.I32(CountOf(s.pairs.size(), o[1]));
    out.I32(CountOf(s.triangles.size(), o[2]));
    out.I32(CountOf(s.linePoints.size(), o[3]));
    out.I32(CountOf(s.lineTriangles.size(), o[4]));
    if (version >= 5) {
        out.I32(CountOf(s.edges.size(), o[5]));
        out.I32(CountOf(s.offsets.size(), o[6]));
    }
    if (version >= 6) {
        out.I32(CountOf(s.lineEdges.size(), o[7]));
        out.I32(CountOf(s.lineOffsets.size(), o[8]));
    }
    out.Points(s.points);
    out.Indices(s.pairs);
    out.Indices(s.triangles);
    out.Points(s.linePoints);
    out.Indices(s.lineTriangles);
    out.Indices(s.edges);
    out.Points(s.offsets);
    out.Indices(s.lineEdges);
    out.Points(s.lineOffsets);
}

void Item(Words& out, const VectorItemDesc& item, int32_t version) {
    out.I32(item.type);
    out.I32(item.id);
    if (item.type == VECTOR_ITEM_SHAPE) {
        for (int32_t word : item.kept) out.I32(word);
        out.I32(int32_t(item.groups.size()));
        for (const VectorGroupDesc& group : item.groups) {
            out.I32(int32_t(group.fills.size()));
            out.I32(int32_t(group.lineColours.size()));
            out.I32(int32_t(group.subshapes.size()));
            for (const VectorFillDesc& fill : group.fills) Fill(out, fill);
            for (uint32_t colour : group.lineColours) out.Colour(colour);
            for (const VectorSubshapeDesc& subshape : group.subshapes) Subshape(out, subshape, version);
        }
    } else if (item.type == VECTOR_ITEM_BITMAP) {
        out.I32(item.bitmapKind);
        out.I32(item.width);
        out.I32(item.height);
        out.I32(int32_t(item.data.size()));
        out.I32(int32_t(item.alpha.size()));
        out.I32(int32_t(item.colourTable.size()));
        out.Raw(item.data);
        out.Raw(item.alpha);
        out.Raw(item.colourTable);
        out.Pad();
    }
}

void Object(Words& out, const VectorObjectDesc& object) {
    out.I32(object.draw);
    out.I32(object.item);
    out.I32(object.depth);
    out.I32(object.clipDepth);
    for (int32_t value : object.multiply) out.I32(value);
    for (int32_t value : object.add) out.I32(value);
    for (float value : object.kept) out.F32(value);
    out.Matrix(object.matrix);
    for (int i = 0; i < 3; ++i) out.U32(0);
}

}  // namespace

std::vector<uint8_t> VectorSpriteBytes(const VectorSpriteDesc& sprite) {
    if (sprite.version < 4) throw std::invalid_argument("vector data starts at version 4");
    Words out;
    const uint32_t tables = uint32_t(sprite.jpegTables.size());
    if (sprite.version == 4) {
        out.U32(tables);
    } else {
        out.U32(tables | 0x80000000u);
        out.I32(sprite.version);
    }
    out.Raw(sprite.jpegTables);
    out.Pad();
    out.I32(CountOf(sprite.items.size(), sprite.itemCountOverride));
    for (const VectorItemDesc& item : sprite.items) Item(out, item, sprite.version);

    out.I32(sprite.timelineKept);
    out.I32(CountOf(sprite.frames.size(), sprite.frameCountOverride));
    for (float bound : {sprite.minX, sprite.maxX, sprite.minY, sprite.maxY}) out.F32(bound);
    out.I32(int32_t(sprite.masks.size()));
    out.I32(sprite.width);
    out.I32(sprite.height);
    for (const VectorFrameDesc& frame : sprite.frames) {
        out.I32(int32_t(frame.objects.size()));
        for (float bound : {frame.minX, frame.maxX, frame.minY, frame.maxY}) out.F32(bound);
        for (const VectorObjectDesc& object : frame.objects) Object(out, object);
    }
    for (const std::vector<uint8_t>& runs : sprite.masks) {
        out.I32(int32_t(runs.size()));
        out.Raw(runs);
        out.Pad();
    }
    return out.Take();
}

std::vector<uint8_t> VectorMaskRuns(const std::vector<uint8_t>& mask) {
    std::vector<uint8_t> runs;
    size_t i = 0;
    while (i < mask.size()) {
        const uint8_t value = mask[i] ? 1 : 0;
        size_t length = 1;
        while (length < 128 && i + length < mask.size() && (mask[i + length] ? 1 : 0) == value) ++length;
        runs.push_back(uint8_t(value << 7 | (length - 1)));
        i += length;
    }
    return runs;
}

}  // namespace container
