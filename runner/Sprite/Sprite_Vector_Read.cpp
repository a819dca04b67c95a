// Reading vector data. Every count, length and index is checked against
// the bytes that are left before anything is sized from it, so data that
// lies fails the load with the reason instead of reaching past its end.
#include <algorithm>
#include <cstring>

#include "Graphics/Graphics_Texture.h"
#include "Platform/MemoryManager.h"
#include "Sprite/Sprite_Vector.h"

namespace {

class VectorReader {
public:
    VectorReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    size_t Position() const { return m_at; }
    size_t Left() const { return m_size - m_at; }
    const uint8_t* Here() const { return m_data + m_at; }
    bool Failed() const { return m_fault != nullptr; }
    const char* Fault() const { return m_fault; }

    bool Fail(const char* why) {
        if (!m_fault) m_fault = why;
        return false;
    }
    uint32_t U32(const char* why) {
        if (Failed() || Left() < 4) {
            Fail(why);
            return 0;
        }
        const uint8_t* p = Here();
        m_at += 4;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    int32_t I32(const char* why) { return int32_t(U32(why)); }
    float F32(const char* why) {
        uint32_t bits = U32(why);
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    }
    // Bytes red, green, blue, alpha as 0xAARRGGBB.
    uint32_t Colour(const char* why) {
        uint32_t w = U32(why);
        return (w & 0xFF) << 16 | (w >> 8 & 0xFF) << 8 | (w >> 16 & 0xFF) | (w & 0xFF000000u);
    }
    // A count of entries of at least `entryBytes` each that the rest of the
    // data can hold.
    int32_t Count(size_t entryBytes, const char* why) {
        int32_t count = I32(why);
        if (Failed()) return 0;
        if (count < 0 || size_t(count) > Left() / entryBytes) {
            Fail(why);
            return 0;
        }
        return count;
    }
    bool Skip(size_t bytes, const char* why) {
        if (Failed() || bytes > Left()) return Fail(why);
        m_at += bytes;
        return true;
    }
    // A matrix stored a, c, tx, b, d, ty.
    Matrix Matrix6(const char* why) {
        float a = F32(why), c = F32(why), tx = F32(why), b = F32(why), d = F32(why), ty = F32(why);
        Matrix m = Matrix_Identity();
        m.At(0, 0) = a;
        m.At(0, 1) = b;
        m.At(1, 0) = c;
        m.At(1, 1) = d;
        m.At(3, 0) = tx;
        m.At(3, 1) = ty;
        return m;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
    const char* m_fault = nullptr;
};

size_t Padded(size_t bytes) { return (bytes + 3) & ~size_t(3); }

void ReadPoints(VectorReader& in, int32_t count, std::vector<VectorPoint>* out) {
    out->resize(size_t(count));
    for (VectorPoint& p : *out) {
        p.x = in.F32("has its points cut off");
        p.y = in.F32("has its points cut off");
    }
}

// `count` entries of `per` 16-bit values, each in a word of its own; every
// value must be below `limit`.
void ReadIndices(VectorReader& in, int32_t count, int32_t per, size_t limit, std::vector<uint16_t>* out,
                 const char* badIndex) {
    out->resize(size_t(count) * size_t(per));
    for (uint16_t& index : *out) {
        index = uint16_t(in.U32("has its indices cut off") & 0xFFFF);
        if (index >= limit) in.Fail(badIndex);
    }
}

// `before` items of `library` were read ahead of the fill's shape.
void ReadFill(VectorReader& in, VectorFill& fill, const std::vector<VectorItem>& library, size_t before) {
    fill.type = in.I32("has a fill cut off");
    switch (fill.type) {
    case VECTORFILL_SOLID:
        fill.colour = in.Colour("has a fill cut off");
        break;
    case VECTORFILL_GRADIENT: {
        fill.kind = in.I32("has a gradient cut off");
        fill.matrix = in.Matrix6("has a gradient cut off");
        in.Skip(12, "has a gradient cut off");
        int32_t stops = in.Count(8, "has more gradient stops than the data holds");
        fill.stops.resize(size_t(stops));
        for (VectorStop& stop : fill.stops) {
            uint32_t ratio = in.U32("has a gradient cut off");
            stop.ratio = ratio > 255 ? 255 : int32_t(ratio);
            stop.colour = in.Colour("has a gradient cut off");
        }
        if (!in.Failed()) fill.texture = VectorSprite_CreateGradientTexture(fill);
        break;
    }
    case VECTORFILL_BITMAP: {
        fill.kind = in.I32("has a bitmap fill cut off");
        int32_t id = in.I32("has a bitmap fill cut off");
        fill.matrix = in.Matrix6("has a bitmap fill cut off");
        in.Skip(12, "has a bitmap fill cut off");
        for (size_t i = 0; i < before; ++i)
            if (library[i].type == VECTORITEM_BITMAP && library[i].id == id) {
                fill.bitmap = int32_t(i);
                break;
            }
        break;
    }
    default:
        break;
    }
}

void ReadSubshape(VectorReader& in, VectorSubshape& s, int32_t version) {
    s.kept = in.I32("has a subshape cut off");
    s.fill = in.I32("has a subshape cut off");
    s.line = in.I32("has a subshape cut off");
    int32_t counts[9] = {};
    const int32_t present = version >= 6 ? 9 : version >= 5 ? 7 : 5;
    for (int32_t i = 0; i < present; ++i) counts[i] = in.I32("has a subshape cut off");
    if (in.Failed()) return;
    // Every array entry takes two or three words.
    const size_t entryBytes[9] = {8, 8, 12, 8, 12, 8, 8, 8, 8};
    uint64_t total = 0;
    for (int32_t i = 0; i < 9; ++i) {
        if (counts[i] < 0) {
            in.Fail("has a negative array count");
            return;
        }
        total += uint64_t(counts[i]) * entryBytes[i];
    }
    if (total > in.Left()) {
        in.Fail("has subshape arrays that run past the end of the data");
        return;
    }
    const size_t points = size_t(counts[0]), linePoints = size_t(counts[3]);
    ReadPoints(in, counts[0], &s.points);
    ReadIndices(in, counts[1], 2, 65536, &s.pairs, "");
    ReadIndices(in, counts[2], 3, points, &s.triangles, "has a triangle naming a point it does not have");
    ReadPoints(in, counts[3], &s.linePoints);
    ReadIndices(in, counts[4], 3, linePoints, &s.lineTriangles,
                "has a line triangle naming a point it does not have");
    // The fringe needs an offset for each end of every edge.
    ReadIndices(in, counts[5], 2, std::min(points, size_t(counts[6])), &s.edges,
                "has a fill edge naming a point or offset it does not have");
    ReadPoints(in, counts[6], &s.offsets);
    ReadIndices(in, counts[7], 2, std::min(linePoints, size_t(counts[8])), &s.lineEdges,
                "has a line edge naming a point or offset it does not have");
    ReadPoints(in, counts[8], &s.lineOffsets);
}

void ReadShape(VectorReader& in, VectorItem& item, int32_t version, const std::vector<VectorItem>& library,
               size_t before) {
    for (int32_t& word : item.kept) word = in.I32("has a shape cut off");
    int32_t groups = in.Count(12, "has more shape groups than the data holds");
    item.groups.resize(size_t(groups));
    for (VectorGroup& group : item.groups) {
        int32_t fills = in.I32("has a shape group cut off");
        int32_t lines = in.I32("has a shape group cut off");
        int32_t subshapes = in.I32("has a shape group cut off");
        if (in.Failed()) return;
        const size_t subshapeBytes = version >= 6 ? 48 : version >= 5 ? 40 : 32;
        if (fills < 0 || lines < 0 || subshapes < 0 ||
            uint64_t(fills) * 4 + uint64_t(lines) * 4 + uint64_t(subshapes) * subshapeBytes > in.Left()) {
            in.Fail("has more fills, lines or subshapes than the data holds");
            return;
        }
        group.fills.resize(size_t(fills));
        for (VectorFill& fill : group.fills) {
            if (in.Failed()) return;
            ReadFill(in, fill, library, before);
        }
        group.lineColours.resize(size_t(lines));
        for (uint32_t& colour : group.lineColours) colour = in.Colour("has its line colours cut off");
        if (in.Failed()) return;
        group.subshapes.resize(size_t(subshapes));
        for (VectorSubshape& subshape : group.subshapes) {
            if (in.Failed()) return;
            ReadSubshape(in, subshape, version);
        }
    }
}

void ReadBitmap(VectorReader& in, VectorItem& item, const uint8_t* tables, size_t tablesLength) {
    int32_t kind = in.I32("has a bitmap cut off");
    int32_t width = in.I32("has a bitmap cut off");
    int32_t height = in.I32("has a bitmap cut off");
    int32_t lengths[3];
    for (int32_t& length : lengths) length = in.I32("has a bitmap cut off");
    if (in.Failed()) return;
    if (lengths[0] < 0 || lengths[1] < 0 || lengths[2] < 0) {
        in.Fail("has a bitmap with a negative length");
        return;
    }
    const size_t total = size_t(lengths[0]) + size_t(lengths[1]) + size_t(lengths[2]);
    const uint8_t* data = in.Here();
    if (!in.Skip(Padded(total), "has a bitmap that runs past the end of the data")) return;
    int32_t decodedWidth = 0, decodedHeight = 0;
    uint32_t* pixels = VectorSprite_DecodeBitmap(kind, width, height, data, size_t(lengths[0]), data + lengths[0],
                                                 size_t(lengths[1]), data + lengths[0] + lengths[1],
                                                 size_t(lengths[2]), tables, tablesLength, &decodedWidth,
                                                 &decodedHeight);
    if (!pixels) return;
    item.width = decodedWidth;
    item.height = decodedHeight;
    item.texture = GR_Texture_CreateFromPixels(decodedWidth, decodedHeight, reinterpret_cast<const uint8_t*>(pixels),
                                               size_t(decodedWidth) * size_t(decodedHeight) * 4);
    MemoryManager_Free(pixels);
}

void ReadObject(VectorReader& in, VectorObject& object) {
    const char* why = "has a frame object cut off";
    object.draw = in.I32(why);
    object.item = in.I32(why);
    object.depth = in.I32(why);
    object.clipDepth = in.I32(why);
    int32_t multiply[4], add[4];  // red, green, blue, alpha as stored
    for (int32_t& value : multiply) value = in.I32(why);
    for (int32_t& value : add) value = in.I32(why);
    const int order[4] = {2, 1, 0, 3};  // blue, green, red, alpha
    for (int i = 0; i < 4; ++i) {
        object.multiply[i] = multiply[order[i]];
        object.add[i] = add[order[i]];
    }
    for (float& value : object.kept) value = in.F32(why) * VECTOR_SCALE;
    object.matrix = in.Matrix6(why);
    in.Skip(12, why);
}

void ReadTimeline(VectorReader& in, VectorSpriteData& out) {
    VectorTimeline& t = out.timeline;
    t.kept = in.I32("has its timeline cut off");
    int32_t frames = in.Count(20, "has more frames than the data holds");
    t.minX = in.F32("has its timeline cut off") * VECTOR_SCALE;
    t.maxX = in.F32("has its timeline cut off") * VECTOR_SCALE;
    t.minY = in.F32("has its timeline cut off") * VECTOR_SCALE;
    t.maxY = in.F32("has its timeline cut off") * VECTOR_SCALE;
    int32_t masks = in.Count(4, "has more masks than the data holds");
    t.width = in.I32("has its timeline cut off");
    t.height = in.I32("has its timeline cut off");
    if (in.Failed()) return;
    t.frames.resize(size_t(frames));
    for (VectorFrame& frame : t.frames) {
        int32_t objects = in.Count(100, "has more frame objects than the data holds");
        frame.minX = in.F32("has a frame cut off") * VECTOR_SCALE;
        frame.maxX = in.F32("has a frame cut off") * VECTOR_SCALE;
        frame.minY = in.F32("has a frame cut off") * VECTOR_SCALE;
        frame.maxY = in.F32("has a frame cut off") * VECTOR_SCALE;
        if (in.Failed()) return;
        frame.objects.resize(size_t(objects));
        int32_t maskObjects = 0;
        for (VectorObject& object : frame.objects) {
            ReadObject(in, object);
            if (object.clipDepth >= 1) ++maskObjects;
        }
        out.maskObjects = std::max(out.maskObjects, maskObjects);
        if (in.Failed()) return;
    }
    if (masks == 0) return;
    if (t.width < 0 || t.height < 0) {
        in.Fail("has masks of a negative size");
        return;
    }
    const uint64_t pixels = uint64_t(t.width) * uint64_t(t.height);
    for (int32_t m = 0; m < masks; ++m) {
        int32_t length = in.I32("has a mask cut off");
        if (in.Failed()) return;
        // A run byte stands for at most 128 pixels: runs that could not
        // cover the mask mean the size or the length lies.
        if (length < 0 || pixels > uint64_t(length) * 128 || pixels > uint64_t(INT32_MAX)) {
            in.Fail("has a mask whose runs cannot cover its size");
            return;
        }
        t.maskRuns.push_back(in.Here());
        t.maskRunLengths.push_back(length);
        if (!in.Skip(Padded(size_t(length)), "has a mask that runs past the end of the data")) return;
    }
}

}  // namespace

VectorSpriteData::~VectorSpriteData() {
    for (VectorItem& item : library) {
        if (item.texture >= 0) GR_Texture_Free(item.texture);
        for (VectorGroup& group : item.groups)
            for (VectorFill& fill : group.fills)
                if (fill.texture >= 0) GR_Texture_Free(fill.texture);
    }
}

VectorSpriteData* VectorSprite_Read(const uint8_t* data, size_t size, const char** fault) {
    static const char* unused;
    if (!fault) fault = &unused;
    if (!data || size == 0) {
        *fault = "has no vector data";
        return nullptr;
    }
    VectorReader in(data, size);
    auto* out = new VectorSpriteData();
    uint32_t tables = in.U32("has its header cut off");
    if (tables & 0x80000000u) {
        tables &= 0x7FFFFFFFu;
        out->version = in.I32("has its header cut off");
    }
    const uint8_t* jpegTables = in.Here();
    in.Skip(Padded(tables), "has JPEG tables that run past the end of the data");
    int32_t items = in.Count(8, "has more library items than the data holds");
    out->library.resize(size_t(items));
    for (VectorItem& item : out->library) {
        if (in.Failed()) break;
        item.type = in.I32("has a library item cut off");
        item.id = in.I32("has a library item cut off");
        if (item.type == VECTORITEM_SHAPE)
            ReadShape(in, item, out->version, out->library, size_t(&item - out->library.data()));
        else if (item.type == VECTORITEM_BITMAP) {
            ReadBitmap(in, item, tables ? jpegTables : nullptr, tables);
        }
    }
    if (!in.Failed()) ReadTimeline(in, *out);
    out->maskStack.resize(size_t(out->maskObjects));
    if (in.Failed()) {
        *fault = in.Fault();
        delete out;
        return nullptr;
    }
    return out;
}
