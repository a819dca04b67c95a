// Atlas text: blocks separated by blank lines; a block starts with its page
// image's name and the page's "key: value" lines, followed by regions, each
// a name line and indented "key: value" lines (xy, size, orig, offset,
// rotate, index).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/spine/Skeleton_Runtime.h"

namespace skel {

namespace {

std::string Trim(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return std::string();
    size_t end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// Up to four comma-separated integers; false when a value is not a number
// or out of a sane range.
bool ReadInts(const std::string& text, int32_t* out, int count) {
    std::string rest = text;
    for (int i = 0; i < count; ++i) {
        size_t comma = rest.find(',');
        std::string field = Trim(i + 1 < count ? rest.substr(0, comma) : rest);
        if (i + 1 < count && comma == std::string::npos) return false;
        if (field.empty()) return false;
        char* end = nullptr;
        long value = std::strtol(field.c_str(), &end, 10);
        if (*end != '\0' || value < -1000000 || value > 1000000) return false;
        out[i] = int32_t(value);
        if (i + 1 < count) rest = rest.substr(comma + 1);
    }
    return true;
}

bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

Atlas::~Atlas() {
    if (m_callbacks.disposePage)
        for (auto& page : pages) m_callbacks.disposePage(page.get());
}

Atlas* Atlas::CreateEmpty(const AtlasCallbacks& callbacks) {
    Atlas* atlas = new Atlas();
    atlas->m_callbacks = callbacks;
    return atlas;
}

AtlasRegion* Atlas::FindRegion(const char* name) {
    for (auto& region : regions)
        if (region->name == name) return region.get();
    return nullptr;
}

Atlas* Atlas::CreateFromText(const char* text, size_t length, const char* folder, const AtlasCallbacks& callbacks,
                             std::string* error) {
    std::unique_ptr<Atlas> atlas(CreateEmpty(callbacks));
    // Pages get their callback only once the whole text has been read, so a
    // malformed text makes no textures.
    atlas->m_callbacks.disposePage = nullptr;
    std::istringstream in(std::string(text ? text : "", text ? length : 0));
    std::string raw;
    AtlasPage* page = nullptr;
    AtlasRegion* region = nullptr;
    int lineNumber = 0;
    auto bad = [&](const char* what) {
        Fail(error, "Error reading atlas line " + std::to_string(lineNumber) + ": " + what);
        return nullptr;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string line = Trim(raw);
        if (line.empty()) {
            page = nullptr;
            region = nullptr;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            if (!page) {
                atlas->pages.push_back(std::make_unique<AtlasPage>());
                page = atlas->pages.back().get();
                page->name = line;
            } else {
                atlas->regions.push_back(std::make_unique<AtlasRegion>());
                region = atlas->regions.back().get();
                region->name = line;
                region->page = page;
            }
            continue;
        }
        if (!page) return bad("a value before any page");
        std::string key = Trim(line.substr(0, colon));
        std::string value = Trim(line.substr(colon + 1));
        int32_t v[4] = {0, 0, 0, 0};
        if (!region) {
            if (key == "size") {
                if (!ReadInts(value, v, 2) || v[0] < 0 || v[1] < 0) return bad("bad page size");
                page->width = v[0];
                page->height = v[1];
            }
            // format, filter and repeat do not change how pages are drawn here.
            continue;
        }
        if (key == "rotate") {
            region->rotate = value == "true";
        } else if (key == "xy") {
            if (!ReadInts(value, v, 2)) return bad("bad region position");
            region->x = v[0];
            region->y = v[1];
        } else if (key == "size") {
            if (!ReadInts(value, v, 2) || v[0] < 0 || v[1] < 0) return bad("bad region size");
            region->width = v[0];
            region->height = v[1];
            region->originalWidth = v[0];
            region->originalHeight = v[1];
        } else if (key == "orig") {
            if (!ReadInts(value, v, 2) || v[0] < 0 || v[1] < 0) return bad("bad region original size");
            region->originalWidth = v[0];
            region->originalHeight = v[1];
        } else if (key == "offset") {
            if (!ReadInts(value, v, 2)) return bad("bad region offset");
            region->offsetX = v[0];
            region->offsetY = v[1];
        }
        // split, pad and index are not used.
    }
    if (atlas->pages.empty()) {
        Fail(error, "Atlas has no pages");
        return nullptr;
    }
    atlas->m_callbacks = callbacks;
    std::string prefix = folder ? folder : "";
    for (auto& p : atlas->pages)
        if (callbacks.createPage) callbacks.createPage(p.get(), (prefix + p->name).c_str());
    for (auto& r : atlas->regions) {
        const float w = r->page->width > 0 ? float(r->page->width) : 1.0f;
        const float h = r->page->height > 0 ? float(r->page->height) : 1.0f;
        r->u = float(r->x) / w;
        r->v = float(r->y) / h;
        if (r->rotate) {
            r->u2 = float(r->x + r->height) / w;
            r->v2 = float(r->y + r->width) / h;
        } else {
            r->u2 = float(r->x + r->width) / w;
            r->v2 = float(r->y + r->height) / h;
        }
    }
    return atlas.release();
}

Atlas* Atlas::CreateFromFile(const char* path, const AtlasCallbacks& callbacks, std::string* error) {
    std::ifstream file(path ? path : "", std::ios::binary);
    if (!file) {
        Fail(error, std::string("Unable to read atlas file: ") + (path ? path : ""));
        return nullptr;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    std::string text = buffer.str();
    std::string folder = path;
    size_t slash = folder.find_last_of("/\\");
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    return CreateFromText(text.data(), text.size(), folder.c_str(), callbacks, error);
}

}  // namespace skel
