// The JSON skeleton description:
//   "bones":  [{"name", "parent", "length", "x", "y", "rotation", "scaleX", "scaleY",
//               "inheritScale", "inheritRotation"}]   parents before children
//   "slots":  [{"name", "bone", "color" ("rrggbbaa"), "attachment"}]
//   "skins":  {skin: {slot: {attachment: {"type" (region, mesh, skinnedmesh,
//               boundingbox), "name"/"path", placement, "vertices", "uvs", "triangles"}}}}
//   "events": {name: {"int", "float", "string"}}
//   "animations": {name: {"bones": {bone: {"rotate"|"translate"|"scale": [keys]}},
//                         "slots": {slot: {"attachment"|"color": [keys]}},
//                         "events": [{"time", "name", "int", "float", "string"}]}}
// Keys carry "time" and their values, and "curve": "stepped" to hold them.
// Every reference is checked: a name that points nowhere, an index out of
// range or a count that does not match its array fails the whole read.
#include <json-c/json.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/spine/Skeleton_Animation.h"

namespace skel {

namespace {

struct Reader {
    std::string* error;
    float scale;
    SkeletonData* data;
    AtlasAttachmentLoader* loader;

    bool Fail(const std::string& text) {
        *error = text;
        return false;
    }
};

json_object* Get(json_object* object, const char* key) {
    json_object* value = nullptr;
    if (object && json_object_is_type(object, json_type_object) && json_object_object_get_ex(object, key, &value))
        return value;
    return nullptr;
}

bool IsNumber(json_object* value) {
    return value && (json_object_is_type(value, json_type_double) || json_object_is_type(value, json_type_int));
}

float Float(json_object* object, const char* key, float fallback) {
    json_object* value = Get(object, key);
    if (!IsNumber(value)) return fallback;
    double d = json_object_get_double(value);
    return std::isfinite(d) ? float(d) : fallback;
}

int32_t Int(json_object* object, const char* key, int32_t fallback) {
    json_object* value = Get(object, key);
    return IsNumber(value) ? int32_t(json_object_get_int(value)) : fallback;
}

bool Bool(json_object* object, const char* key, bool fallback) {
    json_object* value = Get(object, key);
    return value && json_object_is_type(value, json_type_boolean) ? json_object_get_boolean(value) : fallback;
}

// Null when absent or not a string.
const char* String(json_object* object, const char* key) {
    json_object* value = Get(object, key);
    return value && json_object_is_type(value, json_type_string) ? json_object_get_string(value) : nullptr;
}

bool IsArray(json_object* value) { return value && json_object_is_type(value, json_type_array); }
bool IsObject(json_object* value) { return value && json_object_is_type(value, json_type_object); }

// "rrggbbaa" → 0..1 channels; false for anything else.
bool Colour(const char* text, float* rgba) {
    if (!text || std::strlen(text) != 8) return false;
    for (int i = 0; i < 4; ++i) {
        unsigned value = 0;
        char pair[3] = {text[2 * i], text[2 * i + 1], 0};
        char* end = nullptr;
        value = unsigned(std::strtoul(pair, &end, 16));
        if (*end != '\0') return false;
        rgba[i] = float(value) / 255.0f;
    }
    return true;
}

// A numeric array of any length into `out`.
bool Floats(json_object* array, std::vector<float>* out) {
    if (!IsArray(array)) return false;
    const size_t n = json_object_array_length(array);
    out->resize(n);
    for (size_t i = 0; i < n; ++i) {
        json_object* item = json_object_array_get_idx(array, i);
        if (!IsNumber(item)) return false;
        double d = json_object_get_double(item);
        if (!std::isfinite(d)) return false;
        (*out)[i] = float(d);
    }
    return true;
}

bool ReadBones(Reader& r, json_object* root) {
    json_object* bones = Get(root, "bones");
    if (!IsArray(bones) || json_object_array_length(bones) == 0) return r.Fail("Skeleton has no bones");
    for (size_t i = 0; i < json_object_array_length(bones); ++i) {
        json_object* map = json_object_array_get_idx(bones, i);
        const char* name = String(map, "name");
        if (!name) return r.Fail("Bone without a name");
        if (r.data->FindBone(name)) return r.Fail(std::string("Duplicate bone: ") + name);
        BoneData* parent = nullptr;
        if (const char* parentName = String(map, "parent")) {
            parent = r.data->FindBone(parentName);
            if (!parent) return r.Fail(std::string("Parent bone not found: ") + parentName);
        } else if (i > 0) {
            return r.Fail(std::string("Only the first bone may have no parent: ") + name);
        }
        auto bone = std::make_unique<BoneData>();
        bone->name = name;
        bone->parent = parent;
        bone->index = int32_t(i);
        bone->length = Float(map, "length", 0) * r.scale;
        bone->x = Float(map, "x", 0) * r.scale;
        bone->y = Float(map, "y", 0) * r.scale;
        bone->rotation = Float(map, "rotation", 0);
        bone->scaleX = Float(map, "scaleX", 1);
        bone->scaleY = Float(map, "scaleY", 1);
        bone->inheritScale = Bool(map, "inheritScale", true);
        bone->inheritRotation = Bool(map, "inheritRotation", true);
        r.data->bones.push_back(std::move(bone));
    }
    return true;
}

bool ReadSlots(Reader& r, json_object* root) {
    json_object* slots = Get(root, "slots");
    if (!slots) return true;
    if (!IsArray(slots)) return r.Fail("Slots are not a list");
    for (size_t i = 0; i < json_object_array_length(slots); ++i) {
        json_object* map = json_object_array_get_idx(slots, i);
        const char* name = String(map, "name");
        const char* boneName = String(map, "bone");
        if (!name) return r.Fail("Slot without a name");
        BoneData* bone = boneName ? r.data->FindBone(boneName) : nullptr;
        if (!bone) return r.Fail(std::string("Slot bone not found: ") + (boneName ? boneName : ""));
        auto slot = std::make_unique<SlotData>();
        slot->name = name;
        slot->bone = bone;
        slot->index = int32_t(i);
        if (const char* colour = String(map, "color")) {
            float rgba[4];
            if (!Colour(colour, rgba)) return r.Fail(std::string("Bad slot colour: ") + colour);
            slot->r = rgba[0], slot->g = rgba[1], slot->b = rgba[2], slot->a = rgba[3];
        }
        if (const char* attachment = String(map, "attachment")) slot->attachmentName = attachment;
        r.data->slots.push_back(std::move(slot));
    }
    return true;
}

bool Triangles(Reader& r, json_object* map, size_t vertexCount, std::vector<uint16_t>* out, const char* name) {
    std::vector<float> values;
    if (!Floats(Get(map, "triangles"), &values) || values.size() % 3 != 0)
        return r.Fail(std::string("Mesh triangles are malformed: ") + name);
    for (float v : values) {
        if (v < 0 || v != std::floor(v) || size_t(v) >= vertexCount)
            return r.Fail(std::string("Mesh triangle names a missing vertex: ") + name);
        out->push_back(uint16_t(v));
    }
    return true;
}

Attachment* ReadAttachment(Reader& r, json_object* map, const char* key) {
    if (!IsObject(map)) {
        r.Fail(std::string("Attachment is not an object: ") + key);
        return nullptr;
    }
    const char* name = String(map, "name");
    if (!name) name = key;
    const char* pathText = String(map, "path");
    std::string path = pathText ? pathText : name;
    const char* typeName = String(map, "type");
    std::string type = typeName ? typeName : "region";
    AttachmentType kind;
    if (type == "region")
        kind = AttachmentType::Region;
    else if (type == "mesh")
        kind = AttachmentType::Mesh;
    else if (type == "skinnedmesh")
        kind = AttachmentType::SkinnedMesh;
    else if (type == "boundingbox")
        kind = AttachmentType::BoundingBox;
    else {
        r.Fail("Unknown attachment type: " + type);
        return nullptr;
    }
    std::unique_ptr<Attachment> attachment(r.loader->NewAttachment(kind, name, path, r.error));
    if (!attachment) return nullptr;
    float rgba[4] = {1, 1, 1, 1};
    if (const char* colour = String(map, "color"))
        if (!Colour(colour, rgba)) {
            r.Fail(std::string("Bad attachment colour: ") + colour);
            return nullptr;
        }
    switch (kind) {
    case AttachmentType::Region: {
        auto* region = static_cast<RegionAttachment*>(attachment.get());
        region->x = Float(map, "x", 0) * r.scale;
        region->y = Float(map, "y", 0) * r.scale;
        region->scaleX = Float(map, "scaleX", 1);
        region->scaleY = Float(map, "scaleY", 1);
        region->rotation = Float(map, "rotation", 0);
        region->width = Float(map, "width", 32) * r.scale;
        region->height = Float(map, "height", 32) * r.scale;
        region->r = rgba[0], region->g = rgba[1], region->b = rgba[2], region->a = rgba[3];
        region->UpdateOffset();
        break;
    }
    case AttachmentType::BoundingBox: {
        auto* box = static_cast<BoundingBoxAttachment*>(attachment.get());
        if (!Floats(Get(map, "vertices"), &box->vertices) || box->vertices.size() % 2 != 0 ||
            box->vertices.size() < 6) {
            r.Fail(std::string("Bounding box vertices are malformed: ") + name);
            return nullptr;
        }
        for (float& v : box->vertices) v *= r.scale;
        break;
    }
    case AttachmentType::Mesh: {
        auto* mesh = static_cast<MeshAttachment*>(attachment.get());
        if (!Floats(Get(map, "vertices"), &mesh->vertices) || !Floats(Get(map, "uvs"), &mesh->regionUVs) ||
            mesh->vertices.size() % 2 != 0 || mesh->vertices.size() != mesh->regionUVs.size() ||
            mesh->vertices.size() / 2 > 65535) {
            r.Fail(std::string("Mesh vertices and uvs do not match: ") + name);
            return nullptr;
        }
        for (float& v : mesh->vertices) v *= r.scale;
        if (!Triangles(r, map, mesh->vertices.size() / 2, &mesh->triangles, name)) return nullptr;
        mesh->r = rgba[0], mesh->g = rgba[1], mesh->b = rgba[2], mesh->a = rgba[3];
        mesh->UpdateUVs();
        break;
    }
    case AttachmentType::SkinnedMesh: {
        auto* mesh = static_cast<SkinnedMeshAttachment*>(attachment.get());
        std::vector<float> values;
        if (!Floats(Get(map, "vertices"), &values) || !Floats(Get(map, "uvs"), &mesh->regionUVs) ||
            mesh->regionUVs.size() % 2 != 0 || mesh->regionUVs.size() / 2 > 65535) {
            r.Fail(std::string("Skinned mesh is malformed: ") + name);
            return nullptr;
        }
        mesh->vertexCount = int32_t(mesh->regionUVs.size() / 2);
        // Per vertex: a bone count, then (bone, x, y, weight) that many times.
        size_t at = 0;
        const size_t boneCount = r.data->bones.size();
        for (int32_t v = 0; v < mesh->vertexCount; ++v) {
            if (at >= values.size()) {
                r.Fail(std::string("Skinned mesh has fewer weights than vertices: ") + name);
                return nullptr;
            }
            const float count = values[at++];
            if (count < 0 || count != std::floor(count) || count > float(boneCount) ||
                size_t(count) * 4 > values.size() - at) {
                r.Fail(std::string("Skinned mesh weight count is wrong: ") + name);
                return nullptr;
            }
            mesh->bones.push_back(int32_t(count));
            for (int32_t k = 0; k < int32_t(count); ++k) {
                const float bone = values[at];
                if (bone < 0 || bone != std::floor(bone) || size_t(bone) >= boneCount) {
                    r.Fail(std::string("Skinned mesh names a missing bone: ") + name);
                    return nullptr;
                }
                mesh->bones.push_back(int32_t(bone));
                mesh->weights.push_back(values[at + 1] * r.scale);
                mesh->weights.push_back(values[at + 2] * r.scale);
                mesh->weights.push_back(values[at + 3]);
                at += 4;
            }
        }
        if (at != values.size()) {
            r.Fail(std::string("Skinned mesh has more weights than vertices: ") + name);
            return nullptr;
        }
        if (!Triangles(r, map, size_t(mesh->vertexCount), &mesh->triangles, name)) return nullptr;
        mesh->r = rgba[0], mesh->g = rgba[1], mesh->b = rgba[2], mesh->a = rgba[3];
        mesh->UpdateUVs();
        break;
    }
    }
    return attachment.release();
}

bool ReadSkins(Reader& r, json_object* root) {
    json_object* skins = Get(root, "skins");
    if (!skins) return true;
    if (!IsObject(skins)) return r.Fail("Skins are not an object");
    json_object_object_foreach(skins, skinName, skinMap) {
        if (!IsObject(skinMap)) return r.Fail(std::string("Skin is not an object: ") + skinName);
        auto skin = std::make_unique<Skin>(skinName);
        json_object_object_foreach(skinMap, slotName, slotMap) {
            const int32_t slotIndex = r.data->FindSlotIndex(slotName);
            if (slotIndex < 0) return r.Fail(std::string("Skin slot not found: ") + slotName);
            if (!IsObject(slotMap)) return r.Fail(std::string("Skin slot is not an object: ") + slotName);
            json_object_object_foreach(slotMap, attachmentName, attachmentMap) {
                Attachment* attachment = ReadAttachment(r, attachmentMap, attachmentName);
                if (!attachment) return false;
                skin->AddAttachment(slotIndex, attachmentName, attachment);
            }
        }
        if (skin->name == "default") r.data->defaultSkin = skin.get();
        r.data->skins.push_back(std::move(skin));
    }
    return true;
}

bool ReadEvents(Reader& r, json_object* root) {
    json_object* events = Get(root, "events");
    if (!events) return true;
    if (!IsObject(events)) return r.Fail("Events are not an object");
    json_object_object_foreach(events, name, map) {
        auto event = std::make_unique<EventData>();
        event->name = name;
        event->intValue = Int(map, "int", 0);
        event->floatValue = Float(map, "float", 0);
        if (const char* text = String(map, "string")) event->stringValue = text;
        r.data->events.push_back(std::move(event));
    }
    return true;
}

// The keys of one timeline, sorted by time; false for a key without a
// usable time.
bool Keys(Reader& r, json_object* array, const char* what, std::vector<json_object*>* keys) {
    if (!IsArray(array)) return r.Fail(std::string("Timeline is not a list: ") + what);
    for (size_t i = 0; i < json_object_array_length(array); ++i) {
        json_object* key = json_object_array_get_idx(array, i);
        if (!IsNumber(Get(key, "time")) || Float(key, "time", -1) < 0)
            return r.Fail(std::string("Timeline key without a time: ") + what);
        keys->push_back(key);
    }
    std::stable_sort(keys->begin(), keys->end(),
                     [](json_object* a, json_object* b) { return Float(a, "time", 0) < Float(b, "time", 0); });
    return true;
}

bool Stepped(json_object* key) {
    const char* curve = String(key, "curve");
    return curve && std::strcmp(curve, "stepped") == 0;
}

bool ReadAnimation(Reader& r, const char* name, json_object* map) {
    if (!IsObject(map)) return r.Fail(std::string("Animation is not an object: ") + name);
    auto animation = std::make_unique<Animation>();
    animation->name = name;
    float duration = 0;
    if (json_object* bones = Get(map, "bones")) {
        if (!IsObject(bones)) return r.Fail(std::string("Animation bones are not an object: ") + name);
        json_object_object_foreach(bones, boneName, boneMap) {
            const int32_t boneIndex = r.data->FindBoneIndex(boneName);
            if (boneIndex < 0) return r.Fail(std::string("Animation bone not found: ") + boneName);
            if (!IsObject(boneMap)) return r.Fail(std::string("Animation bone is not an object: ") + boneName);
            json_object_object_foreach(boneMap, timelineName, timelineMap) {
                KeyedTimeline::Kind kind;
                if (std::strcmp(timelineName, "rotate") == 0)
                    kind = KeyedTimeline::Kind::Rotate;
                else if (std::strcmp(timelineName, "translate") == 0)
                    kind = KeyedTimeline::Kind::Translate;
                else if (std::strcmp(timelineName, "scale") == 0)
                    kind = KeyedTimeline::Kind::Scale;
                else
                    return r.Fail(std::string("Invalid timeline type for a bone: ") + timelineName);
                std::vector<json_object*> keys;
                if (!Keys(r, timelineMap, timelineName, &keys)) return false;
                auto timeline = std::make_unique<KeyedTimeline>(kind, boneIndex);
                const float positionScale = kind == KeyedTimeline::Kind::Translate ? r.scale : 1.0f;
                const float fallback = kind == KeyedTimeline::Kind::Scale ? 1.0f : 0.0f;
                for (json_object* key : keys) {
                    timeline->frames.push_back(Float(key, "time", 0));
                    if (kind == KeyedTimeline::Kind::Rotate) {
                        timeline->frames.push_back(Float(key, "angle", 0));
                    } else {
                        timeline->frames.push_back(Float(key, "x", fallback) * positionScale);
                        timeline->frames.push_back(Float(key, "y", fallback) * positionScale);
                    }
                    timeline->stepped.push_back(Stepped(key));
                    duration = std::max(duration, Float(key, "time", 0));
                }
                animation->timelines.push_back(std::move(timeline));
            }
        }
    }
    if (json_object* slots = Get(map, "slots")) {
        if (!IsObject(slots)) return r.Fail(std::string("Animation slots are not an object: ") + name);
        json_object_object_foreach(slots, slotName, slotMap) {
            const int32_t slotIndex = r.data->FindSlotIndex(slotName);
            if (slotIndex < 0) return r.Fail(std::string("Animation slot not found: ") + slotName);
            if (!IsObject(slotMap)) return r.Fail(std::string("Animation slot is not an object: ") + slotName);
            json_object_object_foreach(slotMap, timelineName, timelineMap) {
                std::vector<json_object*> keys;
                if (!Keys(r, timelineMap, timelineName, &keys)) return false;
                if (std::strcmp(timelineName, "attachment") == 0) {
                    auto timeline = std::make_unique<AttachmentTimeline>();
                    timeline->slotIndex = slotIndex;
                    for (json_object* key : keys) {
                        timeline->times.push_back(Float(key, "time", 0));
                        const char* attachment = String(key, "name");
                        timeline->names.push_back(attachment ? attachment : "");
                        duration = std::max(duration, Float(key, "time", 0));
                    }
                    animation->timelines.push_back(std::move(timeline));
                } else if (std::strcmp(timelineName, "color") == 0) {
                    auto timeline = std::make_unique<KeyedTimeline>(KeyedTimeline::Kind::Color, slotIndex);
                    for (json_object* key : keys) {
                        float rgba[4];
                        if (!Colour(String(key, "color"), rgba))
                            return r.Fail(std::string("Bad colour key in slot: ") + slotName);
                        timeline->frames.push_back(Float(key, "time", 0));
                        timeline->frames.insert(timeline->frames.end(), rgba, rgba + 4);
                        timeline->stepped.push_back(Stepped(key));
                        duration = std::max(duration, Float(key, "time", 0));
                    }
                    animation->timelines.push_back(std::move(timeline));
                } else {
                    return r.Fail(std::string("Invalid timeline type for a slot: ") + timelineName);
                }
            }
        }
    }
    if (json_object* events = Get(map, "events")) {
        std::vector<json_object*> keys;
        if (!Keys(r, events, "events", &keys)) return false;
        auto timeline = std::make_unique<EventTimeline>();
        for (json_object* key : keys) {
            const char* eventName = String(key, "name");
            EventData* data = eventName ? r.data->FindEvent(eventName) : nullptr;
            if (!data) return r.Fail(std::string("Event not found: ") + (eventName ? eventName : ""));
            Event event;
            event.data = data;
            event.time = Float(key, "time", 0);
            event.intValue = Int(key, "int", data->intValue);
            event.floatValue = Float(key, "float", data->floatValue);
            const char* text = String(key, "string");
            event.stringValue = text ? text : data->stringValue;
            timeline->events.push_back(event);
            duration = std::max(duration, event.time);
        }
        animation->timelines.push_back(std::move(timeline));
    }
    animation->duration = duration;
    r.data->animations.push_back(std::move(animation));
    return true;
}

bool ReadAnimations(Reader& r, json_object* root) {
    json_object* animations = Get(root, "animations");
    if (!animations) return true;
    if (!IsObject(animations)) return r.Fail("Animations are not an object");
    json_object_object_foreach(animations, name, map) {
        if (!ReadAnimation(r, name, map)) return false;
    }
    return true;
}

}  // namespace

SkeletonData* SkeletonJson::ReadSkeletonData(const char* text, size_t length) {
    m_error.clear();
    if (!text || length == 0 || length > size_t(INT32_MAX)) {
        m_error = "Invalid skeleton JSON: empty";
        return nullptr;
    }
    json_tokener* tokener = json_tokener_new();
    if (!tokener) {
        m_error = "Out of memory";
        return nullptr;
    }
    json_object* root = json_tokener_parse_ex(tokener, text, int(length));
    const json_tokener_error status = json_tokener_get_error(tokener);
    json_tokener_free(tokener);
    if (!root || status != json_tokener_success) {
        if (root) json_object_put(root);
        m_error = std::string("Invalid skeleton JSON: ") + json_tokener_error_desc(status);
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    Reader reader{&m_error, scale, data.get(), &m_loader};
    bool ok = IsObject(root) ? (ReadBones(reader, root) && ReadSlots(reader, root) && ReadSkins(reader, root) &&
                                ReadEvents(reader, root) && ReadAnimations(reader, root))
                             : reader.Fail("Invalid skeleton JSON: not an object");
    json_object_put(root);
    return ok ? data.release() : nullptr;
}

SkeletonData* SkeletonJson::ReadSkeletonDataFile(const char* path) {
    std::ifstream file(path ? path : "", std::ios::binary);
    if (!file) {
        m_error = std::string("Unable to read skeleton file: ") + (path ? path : "");
        return nullptr;
    }
    std::stringstream buffer;
    buffer << file.rdbuf();
    std::string text = buffer.str();
    return ReadSkeletonData(text.data(), text.size());
}

}  // namespace skel
