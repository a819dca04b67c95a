#include "ContainerRecords_ManifestAssets.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ContainerRecords_ManifestValues.h"

namespace container {

namespace {

constexpr int32_t MAX_FRAMES = 65535;
// Masks are one byte per pixel while they are made: a typing slip must not
// ask for gigabytes.
constexpr uint64_t MAX_MASK_BYTES = uint64_t(1) << 26;

ManifestValues ValuesOf(const ManifestAsset& asset) { return ManifestValues(asset.kind + " " + asset.name, asset.properties); }

// Corners of a convex polygon in image pixels ("x,y;x,y;..."), as the
// polygon= key gives them; at least three.
std::vector<std::pair<double, double>> Polygon(const ManifestValues& p) {
    std::vector<std::pair<double, double>> corners;
    const std::string* text = p.Get("polygon");
    if (!text) return corners;
    for (size_t at = 0; at <= text->size();) {
        size_t end = text->find(';', at);
        if (end == std::string::npos) end = text->size();
        const std::string corner = text->substr(at, end - at);
        char* next = nullptr;
        const double x = std::strtod(corner.c_str(), &next);
        const bool comma = next != corner.c_str() && *next == ',';
        const char* second = next + 1;
        const double y = comma ? std::strtod(second, &next) : 0.0;
        if (!comma || next == second || *next != '\0') p.Fail("polygon", *text);
        corners.emplace_back(x, y);
        at = end + 1;
    }
    if (corners.size() < 3) p.Fail("polygon", *text);
    return corners;
}

// Whether the point lies inside the convex polygon or on its edges, whichever
// way its corners wind.
bool InsidePolygon(const std::vector<std::pair<double, double>>& corners, double x, double y) {
    bool left = false, right = false;
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto& [ax, ay] = corners[i];
        const auto& [bx, by] = corners[(i + 1) % corners.size()];
        const double cross = (bx - ax) * (y - ay) - (by - ay) * (x - ax);
        left = left || cross > 0;
        right = right || cross < 0;
    }
    return !(left && right);
}

// The collision shape inside the box: 0 the whole box, 2 ellipse, 3 diamond,
// or, when corners are given, the pixels whose centres the polygon covers.
std::vector<uint8_t> Mask(const SpriteDesc& s, int32_t shape, const std::vector<std::pair<double, double>>& polygon) {
    std::vector<uint8_t> mask(size_t(s.width) * size_t(s.height), 0);
    const double cx = (s.bboxLeft + s.bboxRight) / 2.0, cy = (s.bboxTop + s.bboxBottom) / 2.0;
    const double rx = (s.bboxRight - s.bboxLeft + 1) / 2.0, ry = (s.bboxBottom - s.bboxTop + 1) / 2.0;
    for (int32_t y = std::max(0, s.bboxTop); y <= std::min(s.height - 1, s.bboxBottom); ++y)
        for (int32_t x = std::max(0, s.bboxLeft); x <= std::min(s.width - 1, s.bboxRight); ++x) {
            const double dx = std::abs(x - cx) / rx, dy = std::abs(y - cy) / ry;
            bool inside = shape == 2 ? dx * dx + dy * dy <= 1.0 : shape == 3 ? dx + dy <= 1.0 : true;
            if (!polygon.empty()) inside = InsidePolygon(polygon, x + 0.5, y + 0.5);
            mask[size_t(y) * size_t(s.width) + size_t(x)] = inside ? 1 : 0;
        }
    return mask;
}

// A short silent WAV image: 16-bit mono samples at 22,050 Hz.
std::vector<uint8_t> SilentWave() {
    constexpr uint32_t RATE = 22050, SAMPLES = RATE / 10;
    std::vector<uint8_t> image;
    auto text = [&](const char* four) { image.insert(image.end(), four, four + 4); };
    auto word = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) image.push_back(uint8_t(value >> (8 * i)));
    };
    text("RIFF");
    word(36 + SAMPLES * 2, 4);
    text("WAVE");
    text("fmt ");
    word(16, 4);
    word(1, 2);  // PCM
    word(1, 2);  // mono
    word(RATE, 4);
    word(RATE * 2, 4);
    word(2, 2);
    word(16, 2);
    text("data");
    word(SAMPLES * 2, 4);
    image.resize(image.size() + SAMPLES * 2, 0);
    return image;
}

}  // namespace

SpriteDesc BuildSprite(const ManifestAsset& asset, bool newFormat, PlaceholderPages& pages) {
    const ManifestValues p = ValuesOf(asset);
    SpriteDesc s;
    s.name = asset.name;
    const auto size = p.Size("size").value_or(std::make_pair(16, 16));
    s.width = size.first;
    s.height = size.second;
    const auto origin = p.Pair("origin").value_or(std::make_pair(0, 0));
    s.originX = origin.first;
    s.originY = origin.second;
    const auto box = p.Box("bbox").value_or(std::array<int32_t, 4>{0, 0, s.width - 1, s.height - 1});
    s.bboxLeft = box[0];
    s.bboxTop = box[1];
    s.bboxRight = box[2];
    s.bboxBottom = box[3];
    // A box of its own is kept as given; without one the runner may fit it.
    s.bboxMode = p.Get("bbox") ? 2 : 0;
    const int32_t frames = p.Number("frames").value_or(1);
    if (frames < 1 || frames > MAX_FRAMES)
        p.Fail("frames=" + std::to_string(frames) + " lies outside 1 … " + std::to_string(MAX_FRAMES));
    if (const auto speed = p.Real("speed")) {
        if (!newFormat) p.Fail("speed= needs the newer container format, which has a playback speed");
        s.form = SpriteForm::Extended;
        s.playbackSpeed = *speed;
    }
    if (const std::vector<Picture>* art = pages.Art(asset.name)) {
        if (int32_t(art->size()) != frames) p.Fail("frames=" + std::to_string(frames) + " but it has " +
                                                   std::to_string(art->size()) + " pictures of its own");
        for (const Picture& picture : *art) {
            if (picture.width != s.width || picture.height != s.height)
                p.Fail("a picture of its own is not of its size " + std::to_string(s.width) + "x" + std::to_string(s.height));
            s.frames.push_back(pages.AddPicture(picture.width, picture.height, picture.pixels));
        }
    } else {
        for (int32_t frame = 0; frame < frames; ++frame)
            s.frames.push_back(pages.AddFill(PlaceholderColour(frame), s.width, s.height));
    }

    const int32_t shape = p.Word("mask", {"precise", "rect", "ellipse", "diamond"}).value_or(0);
    s.precise = shape != 1;
    const std::vector<std::pair<double, double>> polygon = Polygon(p);
    if (!polygon.empty() && shape != 0) p.Fail("polygon= shapes a precise mask, not mask=" + *p.Get("mask"));
    if (s.precise) {
        const bool separate = p.Flag("separate").value_or(false);
        const uint64_t bytes = uint64_t(s.width) * uint64_t(s.height) * uint64_t(separate ? frames : 1);
        if (bytes > MAX_MASK_BYTES) p.Fail("its masks would take " + std::to_string(bytes) + " bytes");
        s.masks.assign(separate ? size_t(frames) : 1, Mask(s, shape, polygon));
    }
    return s;
}

BackgroundDesc BuildBackground(const ManifestAsset& asset, bool newFormat, PlaceholderPages& pages) {
    const ManifestValues p = ValuesOf(asset);
    BackgroundDesc b;
    b.name = asset.name;
    b.transparent = true;
    const auto size = p.Size("size").value_or(std::make_pair(16, 16));
    const std::vector<Picture>* art = pages.Art(asset.name);
    if (art && (art->size() != 1 || (*art)[0].width != size.first || (*art)[0].height != size.second))
        p.Fail("its picture of its own is not one picture of its size " + std::to_string(size.first) + "x" +
               std::to_string(size.second));
    const auto tile = p.Size("tile");
    if (!tile) {
        for (const char* key : {"border", "count", "columns", "frames", "frametime"})
            if (p.Get(key)) p.Fail(std::string(key) + "= belongs to a tile set, which needs tile=");
        b.pageEntry = art ? pages.AddPicture(size.first, size.second, (*art)[0].pixels)
                          : pages.AddFill(PlaceholderColour(0), size.first, size.second);
        return b;
    }
    if (!newFormat) p.Fail("tile sets need the newer container format");
    BackgroundTileSetDesc set;
    set.tileWidth = tile->first;
    set.tileHeight = tile->second;
    const auto border = p.Pair("border").value_or(std::make_pair(0, 0));
    if (border.first < 0 || border.second < 0) p.Fail("border=" + *p.Get("border") + " is negative");
    set.borderX = border.first;
    set.borderY = border.second;
    const int32_t cellWidth = set.tileWidth + 2 * set.borderX, cellHeight = set.tileHeight + 2 * set.borderY;
    set.columns = p.Number("columns").value_or(size.first / cellWidth);
    const int32_t rows = size.second / cellHeight;
    set.tileCount = p.Number("count").value_or(set.columns * rows);
    set.framesPerTile = p.Number("frames").value_or(1);
    const int32_t frameTime = p.Number("frametime").value_or(0);
    if (set.columns < 1 || set.tileCount < 1 || set.framesPerTile < 1 || frameTime < 0)
        p.Fail("columns, count and frames are at least 1, frametime not negative");
    if (set.framesPerTile > MAX_FRAMES)
        p.Fail("frames=" + std::to_string(set.framesPerTile) + " lies outside 1 … " + std::to_string(MAX_FRAMES));
    const int32_t usedRows = (set.tileCount + set.columns - 1) / set.columns;
    if (int64_t(set.columns) * cellWidth > size.first || int64_t(usedRows) * cellHeight > size.second)
        p.Fail(std::to_string(set.tileCount) + " tiles in " + std::to_string(set.columns) +
               " columns do not fit in its size " + std::to_string(size.first) + "x" + std::to_string(size.second));
    set.extra[0] = frameTime;
    set.extra[1] = 0;
    // Tile n's frame f shows tile (n + f) % count.
    for (int32_t n = 0; n < set.tileCount; ++n)
        for (int32_t f = 0; f < set.framesPerTile; ++f) set.tileIds.push_back((n + f) % set.tileCount);
    b.pageEntry = pages.AddPicture(size.first, size.second,
                                   art ? (*art)[0].pixels
                                       : TileSetPicture(size.first, size.second, set.tileWidth, set.tileHeight,
                                                        set.borderX, set.borderY, set.columns, set.tileCount));
    b.tileSet = std::move(set);
    return b;
}

SoundDesc BuildSound(const ManifestAsset& asset, const std::map<std::string, int32_t>& audioGroups,
                     std::vector<std::optional<std::vector<uint8_t>>>& audio) {
    const ManifestValues p = ValuesOf(asset);
    SoundDesc s;
    s.name = asset.name;
    s.volume = p.Real("volume").value_or(1.0f);
    s.pitch = p.Real("pitch").value_or(1.0f);
    if (s.volume < 0.0f || s.pitch <= 0.0f) p.Fail("its volume is negative or its pitch not above 0");
    const int32_t group = p.Index("group", "audio group", audioGroups);
    s.group = group < 0 ? 0 : group;
    if (p.Word("kind", {"stream", "plain"}).value_or(0) == 0) {
        // A streamed sound names its file and needs no image in the
        // container; nothing opens it until it plays.
        s.kind = 100;
        s.type = ".ogg";
        s.fileName = p.Get("file") ? *p.Get("file") : asset.name + ".ogg";
        return s;
    }
    if (p.Get("file")) p.Fail("file= belongs to a streamed sound");
    if (s.group != 0) p.Fail("a plain sound's data lies in its group's file, which the writer makes for group 0 only");
    s.kind = 101;
    s.type = ".wav";
    s.fileName = asset.name + ".wav";
    s.audioIndex = int32_t(audio.size());
    audio.push_back(SilentWave());
    return s;
}

FontDesc BuildFont(const ManifestAsset& asset, PlaceholderPages& pages) {
    const ManifestValues p = ValuesOf(asset);
    FontDesc f;
    f.name = asset.name;
    const std::string face = p.Get("face") ? *p.Get("face") : "DejaVuSans";
    f.displayName = face;
    f.size = p.Number("size").value_or(12);
    f.bold = p.Flag("bold").value_or(false);
    f.italic = p.Flag("italic").value_or(false);
    const int32_t first = p.Number("first").value_or(32);
    f.last = p.Number("last").value_or(127);
    if (f.size < 1 || first < 0 || first > f.last || f.last > 0xFFFF)
        p.Fail("its size is below 1 or its characters do not run first … last within 0 … 65535");
    f.first = uint16_t(first);
    // The face's bold and oblique files where the package has them.
    const char* style = f.bold && f.italic ? "-BoldOblique" : f.bold ? "-Bold" : f.italic ? "-Oblique" : "";
    std::string path = std::string(FONT_FOLDER) + face + style + ".ttf";
    if (!std::filesystem::exists(path)) path = std::string(FONT_FOLDER) + face + ".ttf";
    const FontPicture picture = DrawFont(p.What(), path, f.size, first, f.last);
    f.glyphs = picture.glyphs;
    f.pageEntry = pages.AddPicture(picture.width, picture.height, picture.pixels);
    return f;
}

ShaderDesc BuildShader(const ManifestAsset& asset) {
    const ManifestValues p = ValuesOf(asset);
    const std::string* base = p.Get("source");
    if (!base) {
        ShaderDesc s;
        s.name = asset.name;
        return s;
    }
    auto read = [&](const char* ending) {
        const std::string path = *base + ending;
        std::ifstream in(path, std::ios::binary);
        if (!in) p.Fail(path + " cannot be read");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The runner takes an empty text for a missing one.
        if (text.empty()) p.Fail(path + " is empty");
        return text;
    };
    std::string vertex = read(".vsh");
    return ShaderDesc::Glsl(asset.name, std::move(vertex), read(".fsh"));
}

PathDesc BuildPath(const ManifestAsset& asset) {
    const ManifestValues p = ValuesOf(asset);
    PathDesc path;
    path.name = asset.name;
    path.kind = p.Flag("smooth").value_or(false) ? 1 : 0;
    path.closed = p.Flag("closed").value_or(false);
    path.precision = p.Number("precision").value_or(4);
    if (path.precision < 0) p.Fail("precision=" + *p.Get("precision") + " is negative");
    const std::string* points = p.Get("points");
    for (size_t at = 0; points && at <= points->size();) {
        size_t end = points->find(';', at);
        if (end == std::string::npos) end = points->size();
        const std::string point = points->substr(at, end - at);
        char* next = nullptr;
        PathPointDesc d;
        d.x = std::strtof(point.c_str(), &next);
        const bool x = *next == ',';
        d.y = x ? std::strtof(next + 1, &next) : 0.0f;
        const bool y = x && *next == ',';
        d.speed = y ? std::strtof(next + 1, &next) : 0.0f;
        if (!y || *next != '\0' || point.empty()) p.Fail("points", *points);
        path.points.push_back(d);
        at = end + 1;
    }
    return path;
}

}  // namespace container
