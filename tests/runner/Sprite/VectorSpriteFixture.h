// Small vector sprites built with the container writer: rectangles made of
// two triangles (with a fringe of outward offsets from version 5 on) under
// solid, gradient and bitmap fills. Sizes are given in pixels and written
// in twentieths.
#pragma once

#include <cstdint>
#include <vector>

#include "ContainerRecords_VectorSprites.h"

namespace vectorfixture {

using namespace container;

constexpr float TWIPS = 20.0f;

// The rectangle [x0, x1] × [y0, y1] (pixels): four points, two triangles,
// and with `fringe` its four edges and diagonal outward offsets.
inline VectorSubshapeDesc Rectangle(float x0, float y0, float x1, float y1, int32_t fill, bool fringe = false) {
    VectorSubshapeDesc s;
    s.fill = fill;
    s.points = {{x0 * TWIPS, y0 * TWIPS}, {x1 * TWIPS, y0 * TWIPS}, {x1 * TWIPS, y1 * TWIPS}, {x0 * TWIPS, y1 * TWIPS}};
    s.triangles = {{0, 1, 2}, {0, 2, 3}};
    if (fringe) {
        s.edges = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
        s.offsets = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    }
    return s;
}

inline VectorFillDesc Solid(uint32_t argb) {
    VectorFillDesc fill;
    fill.type = VECTOR_FILL_SOLID;
    fill.colour = argb;
    return fill;
}

// A linear (kind 0) or radial (kind 1) gradient whose square −16384..16384
// is stretched over the rectangle [x0, x1] × [y0, y1] (pixels).
inline VectorFillDesc Gradient(int32_t kind, std::vector<VectorStopDesc> stops, float x0, float y0, float x1, float y1) {
    VectorFillDesc fill;
    fill.type = VECTOR_FILL_GRADIENT;
    fill.kind = kind;
    fill.stops = std::move(stops);
    const float sx = 32768.0f / ((x1 - x0) * TWIPS), sy = 32768.0f / ((y1 - y0) * TWIPS);
    // gx = x·sx − (x0·20·sx + 16384), likewise y.
    fill.matrix = {sx, 0, -(x0 * TWIPS * sx) - 16384.0f, 0, sy, -(y0 * TWIPS * sy) - 16384.0f};
    return fill;
}

// A fill of bitmap `id` with one bitmap pixel per `pixel` screen pixels.
inline VectorFillDesc BitmapFill(int32_t id, int32_t kind, float pixel) {
    VectorFillDesc fill;
    fill.type = VECTOR_FILL_BITMAP;
    fill.kind = kind;
    fill.bitmapId = id;
    fill.matrix = {1.0f / (TWIPS * pixel), 0, 0, 0, 1.0f / (TWIPS * pixel), 0};
    return fill;
}

// A direct-colour bitmap (kind 6) of 0xAARRGGBB pixels.
inline VectorItemDesc Bitmap(int32_t id, int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    VectorItemDesc item;
    item.type = VECTOR_ITEM_BITMAP;
    item.id = id;
    item.bitmapKind = 6;
    item.width = width;
    item.height = height;
    for (uint32_t p : pixels)
        item.data.insert(item.data.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
    return item;
}

inline VectorItemDesc Shape(int32_t id, std::vector<VectorFillDesc> fills, std::vector<VectorSubshapeDesc> subshapes) {
    VectorItemDesc item;
    item.type = VECTOR_ITEM_SHAPE;
    item.id = id;
    VectorGroupDesc group;
    group.fills = std::move(fills);
    group.subshapes = std::move(subshapes);
    item.groups.push_back(std::move(group));
    return item;
}

inline VectorObjectDesc Place(int32_t item, int32_t depth, int32_t clipDepth = 0) {
    VectorObjectDesc object;
    object.item = item;
    object.depth = depth;
    object.clipDepth = clipDepth;
    return object;
}

// A sprite of one frame per object list with bounds 0..width × 0..height pixels.
inline VectorSpriteDesc Sprite(std::vector<VectorItemDesc> items, std::vector<std::vector<VectorObjectDesc>> frames,
                               float width, float height, int32_t version = 6) {
    VectorSpriteDesc sprite;
    sprite.version = version;
    sprite.items = std::move(items);
    sprite.maxX = width * TWIPS;
    sprite.maxY = height * TWIPS;
    for (auto& objects : frames) {
        VectorFrameDesc frame;
        frame.maxX = width * TWIPS;
        frame.maxY = height * TWIPS;
        frame.objects = std::move(objects);
        sprite.frames.push_back(std::move(frame));
    }
    return sprite;
}

}  // namespace vectorfixture
