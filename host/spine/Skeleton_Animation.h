// The timeline kinds animations are made of (shared by the JSON reader and
// the animation code).
#pragma once

#include <string>
#include <vector>

#include "host/spine/Skeleton_Runtime.h"

namespace skel {

// Keys of (time, values...): bone rotation (angle), translation (x, y) and
// scale (x, y) relative to the setup pose, or slot colour (r, g, b, a).
class KeyedTimeline : public Timeline {
public:
    enum class Kind { Rotate, Translate, Scale, Color };
    KeyedTimeline(Kind k, int32_t target) : kind(k), index(target), stride(k == Kind::Rotate ? 2 : k == Kind::Color ? 5 : 3) {}
    Kind kind;
    int32_t index;  // bone, or slot for colours
    size_t stride;
    std::vector<float> frames;
    std::vector<bool> stepped;  // per key: hold its values until the next key
    size_t FrameCount() const;
    // False before the first key.
    bool ValuesAt(float time, float* values) const;
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               float alpha) const override;
};

class AttachmentTimeline : public Timeline {
public:
    int32_t slotIndex = 0;
    std::vector<float> times;
    std::vector<std::string> names;  // empty: no attachment
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               float alpha) const override;
};

class EventTimeline : public Timeline {
public:
    std::vector<Event> events;  // by time
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               float alpha) const override;
};

}  // namespace skel
