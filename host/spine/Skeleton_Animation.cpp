// Animations (keyed timelines), the mix table and the animation state with
// its tracks and cross-fades.
#include <algorithm>
#include <cmath>

#include "host/spine/Skeleton_Animation.h"

namespace skel {

namespace {

float WrapAngle(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

}  // namespace

// ---- keyed timelines ------------------------------------------------------------------

size_t KeyedTimeline::FrameCount() const { return stride ? frames.size() / stride : 0; }

bool KeyedTimeline::ValuesAt(float time, float* values) const {
    const size_t count = FrameCount();
    if (count == 0 || time < frames[0]) return false;
    const size_t valueCount = stride - 1;
    if (time >= frames[(count - 1) * stride]) {
        for (size_t v = 0; v < valueCount; ++v) values[v] = frames[(count - 1) * stride + 1 + v];
        return true;
    }
    size_t key = 0;
    while (key + 1 < count && frames[(key + 1) * stride] <= time) ++key;
    const float* from = &frames[key * stride];
    const float* to = &frames[(key + 1) * stride];
    float percent = to[0] > from[0] ? (time - from[0]) / (to[0] - from[0]) : 0.0f;
    if (key < stepped.size() && stepped[key]) percent = 0.0f;
    for (size_t v = 0; v < valueCount; ++v) {
        float delta = to[1 + v] - from[1 + v];
        if (kind == Kind::Rotate) delta = WrapAngle(delta);
        values[v] = from[1 + v] + delta * percent;
    }
    return true;
}

void KeyedTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float alpha) const {
    float values[4] = {0, 0, 0, 0};
    if (!ValuesAt(time, values)) return;
    if (kind == Kind::Color) {
        if (index < 0 || size_t(index) >= skeleton.slots.size()) return;
        Slot* slot = skeleton.slots[size_t(index)];
        slot->r += (values[0] - slot->r) * alpha;
        slot->g += (values[1] - slot->g) * alpha;
        slot->b += (values[2] - slot->b) * alpha;
        slot->a += (values[3] - slot->a) * alpha;
        return;
    }
    if (index < 0 || size_t(index) >= skeleton.bones.size()) return;
    Bone* bone = skeleton.bones[size_t(index)];
    switch (kind) {
    case Kind::Rotate:
        bone->rotation += WrapAngle(bone->data->rotation + values[0] - bone->rotation) * alpha;
        break;
    case Kind::Translate:
        bone->x += (bone->data->x + values[0] - bone->x) * alpha;
        bone->y += (bone->data->y + values[1] - bone->y) * alpha;
        break;
    case Kind::Scale:
        bone->scaleX += (bone->data->scaleX * values[0] - bone->scaleX) * alpha;
        bone->scaleY += (bone->data->scaleY * values[1] - bone->scaleY) * alpha;
        break;
    case Kind::Color:
        break;
    }
}

void AttachmentTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float) const {
    if (times.empty() || time < times[0] || slotIndex < 0 || size_t(slotIndex) >= skeleton.slots.size()) return;
    size_t key = 0;
    while (key + 1 < times.size() && times[key + 1] <= time) ++key;
    const std::string& name = names[key];
    skeleton.slots[size_t(slotIndex)]->attachment =
        name.empty() ? nullptr : skeleton.GetAttachment(slotIndex, name);
}

void EventTimeline::Apply(Skeleton&, float lastTime, float time, std::vector<Event>* fired, float) const {
    if (!fired) return;
    auto fire = [&](float after, float upTo) {
        for (const Event& event : events)
            if (event.time > after && event.time <= upTo) fired->push_back(event);
    };
    if (lastTime > time) {
        // Wrapped around the end of a looping animation.
        fire(lastTime, INFINITY);
        fire(-INFINITY, time);
    } else {
        fire(lastTime, time);
    }
}

void Animation::Apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<Event>* events,
                      float alpha) const {
    if (loop && duration > 0) {
        time = std::fmod(time, duration);
        if (lastTime >= 0) lastTime = std::fmod(lastTime, duration);
    }
    for (const auto& timeline : timelines) timeline->Apply(skeleton, lastTime, time, events, alpha);
}

// ---- mix table ------------------------------------------------------------------------

bool AnimationStateData::SetMixByName(const char* from, const char* to, float duration) {
    const Animation* a = skeletonData->FindAnimation(from);
    const Animation* b = skeletonData->FindAnimation(to);
    if (!a || !b) return false;
    SetMix(a, b, duration);
    return true;
}

void AnimationStateData::SetMix(const Animation* from, const Animation* to, float duration) {
    mixes[{from, to}] = duration;
}

float AnimationStateData::GetMix(const Animation* from, const Animation* to) const {
    auto found = mixes.find({from, to});
    return found == mixes.end() ? defaultMix : found->second;
}

// ---- animation state ------------------------------------------------------------------

TrackEntry* AnimationState::GetCurrent(int32_t trackIndex) const {
    if (trackIndex < 0 || size_t(trackIndex) >= tracks.size()) return nullptr;
    return tracks[size_t(trackIndex)].get();
}

TrackEntry* AnimationState::SetAnimation(int32_t trackIndex, const Animation* animation, bool loop) {
    if (trackIndex < 0 || !animation) return nullptr;
    if (size_t(trackIndex) >= tracks.size()) tracks.resize(size_t(trackIndex) + 1);
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    std::unique_ptr<TrackEntry>& slot = tracks[size_t(trackIndex)];
    if (slot) {
        if (listener) listener(this, trackIndex, EventType::End, nullptr, 0);
        const float mix = data ? data->GetMix(slot->animation, animation) : 0.0f;
        if (mix > 0) {
            entry->mixDuration = mix;
            // Only the latest fade is kept: an entry still fading hands on its target.
            slot->previous.reset();
            entry->previous = std::move(slot);
        }
    }
    slot = std::move(entry);
    if (listener) listener(this, trackIndex, EventType::Start, nullptr, 0);
    return slot.get();
}

TrackEntry* AnimationState::SetAnimationByName(int32_t trackIndex, const char* name, bool loop) {
    const Animation* animation = data ? data->skeletonData->FindAnimation(name) : nullptr;
    return animation ? SetAnimation(trackIndex, animation, loop) : nullptr;
}

void AnimationState::ClearTrack(int32_t trackIndex) {
    if (trackIndex < 0 || size_t(trackIndex) >= tracks.size() || !tracks[size_t(trackIndex)]) return;
    if (listener) listener(this, trackIndex, EventType::End, nullptr, 0);
    tracks[size_t(trackIndex)].reset();
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks.size(); ++i) ClearTrack(int32_t(i));
    tracks.clear();
}

void AnimationState::Update(float delta) {
    delta *= timeScale;
    for (auto& entry : tracks) {
        if (!entry) continue;
        const float step = delta * entry->timeScale;
        entry->time += step;
        if (entry->previous) {
            entry->previous->time += step;
            entry->mixTime += step;
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    std::vector<Event> events;
    for (size_t i = 0; i < tracks.size(); ++i) {
        TrackEntry* entry = tracks[i].get();
        if (!entry) continue;
        events.clear();
        if (entry->previous && entry->mixTime < entry->mixDuration) {
            TrackEntry* previous = entry->previous.get();
            previous->animation->Apply(skeleton, previous->lastTime, previous->time, previous->loop, nullptr, 1.0f);
            previous->lastTime = previous->time;
            const float alpha = entry->mixDuration > 0 ? entry->mixTime / entry->mixDuration : 1.0f;
            entry->animation->Apply(skeleton, entry->lastTime, entry->time, entry->loop, &events, alpha);
        } else {
            entry->previous.reset();
            entry->animation->Apply(skeleton, entry->lastTime, entry->time, entry->loop, &events, 1.0f);
        }
        if (listener) {
            for (const Event& event : events) listener(this, int32_t(i), EventType::Event, &event, 0);
            const float duration = entry->animation->duration;
            if (duration > 0 && entry->lastTime >= 0) {
                const int32_t before = int32_t(entry->lastTime / duration);
                const int32_t after = int32_t(entry->time / duration);
                if (after > before) listener(this, int32_t(i), EventType::Complete, nullptr, after);
            }
        }
        entry->lastTime = entry->time;
    }
}

}  // namespace skel
