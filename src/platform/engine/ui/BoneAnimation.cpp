/*
 * Reads keyframe animations from JSON and plays them on child objects. SetAnimation puts an
 * animation on a track and poses it at time 0; Update then advances each playing track, poses its
 * bones and raises Complete at an end or a turn. Pose blends the two keys around a time and fills
 * absent channels from the bone's rest pose, which is recorded before the first write to that
 * bone. Tracks refer to animations by name and look them up again at each update.
 */
#include "platform/engine/ui/BoneAnimation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"

namespace engine {

namespace {

// A channel a key leaves out stands at the bone's rest value there.
float Lerp(const std::optional<float>& a, const std::optional<float>& b, float rest, float t) {
    // With a rest of 4, no value in the first key and 10 in the second, halfway gives 7.
    const float from = a.value_or(rest), to = b.value_or(rest);
    return from + (to - from) * t;
}

std::optional<float> Number(const JsonValue& key, const char* name) {
    // An absent channel is allowed and stays empty; one of the wrong type throws, which drops the
    // whole animation in ReadAnimations.
    if (!key.contains(name)) return std::nullopt;
    if (!key[name].is_number()) throw std::runtime_error(std::string("\"") + name + "\" is not a number");
    return key[name].get<float>();
}

}  // namespace

std::vector<BoneAnimationData> BoneAnimation::ReadAnimations(std::string_view json, std::string_view source) {
    std::vector<BoneAnimationData> read;
    const JsonParseResult parsed = Json::Parse(json);
    if (!parsed.ok() || !parsed.value.is_object()) {
        Log::Error("Bone animation: " + std::string(source) + " is not a JSON object; no animations");
        return read;
    }
    for (const auto& [name, record] : parsed.value.items()) {
        // The try is inside the loop so that one bad record does not cost the others.
        try {
            BoneAnimationData animation;
            animation.name = name;
            animation.duration = record.at("duration").get<float>();
            // Update wraps looping time with fmod, which has no usable result for a duration of 0.
            if (!(animation.duration > 0)) throw std::runtime_error("the duration is not above 0");
            for (const auto& [bone, keys] : record.at("bones").items()) {
                BoneTrack track{bone, {}};
                for (const auto& key : keys) {
                    BoneKey pose;
                    pose.time = Number(key, "t").value_or(0);
                    pose.x = Number(key, "x");
                    pose.y = Number(key, "y");
                    pose.rotation = Number(key, "r");
                    pose.scale = Number(key, "s");
                    track.keys.push_back(pose);
                }
                // Pose searches the keys by time and needs them in order. Keys with equal times
                // keep their order in the data, which makes a jump: the bone moves towards the
                // first and goes on from the last.
                std::ranges::stable_sort(track.keys, {}, &BoneKey::time);
                animation.bones.push_back(std::move(track));
            }
            // Added only when complete, so a record that fails halfway leaves nothing behind.
            read.push_back(std::move(animation));
        } catch (const std::exception& e) {
            Log::Error("Bone animation: the animation \"" + name + "\" of " + std::string(source) +
                       " cannot be read (" + e.what() + "); left out");
        }
    }
    return read;
}

const BoneAnimationData* BoneAnimation::Find(std::string_view name) const {
    // The first of several equal names wins. The pointer is into `animations` and does not outlive
    // a change to that vector.
    auto it = std::ranges::find(animations, name, &BoneAnimationData::name);
    return it == animations.end() ? nullptr : &*it;
}

bool BoneAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    const BoneAnimationData* animation = Find(name);
    if (!animation) {
        Log::Error("Bone animation: no animation \"" + std::string(name) + "\" on " + gameObject()->name);
        return false;
    }
    // The track restarts from 0 even if it was already playing this animation.
    tracks_[track] = Track{animation->name, loop, 0};
    // Posed at once instead of at the next Update. Bones this animation does not mention stay as
    // they were.
    Pose(*animation, 0);
    return true;
}

std::string BoneAnimation::CurrentAnimation(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? std::string() : it->second.animation;
}

float BoneAnimation::TrackTime(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0 : it->second.time;
}

BoneAnimation::Rest& BoneAnimation::RestOf(const std::string& path, GameObject& bone) {
    // Only the first call for a path records the pose; later ones return it unchanged, although
    // the bone has moved since.
    auto [it, added] = rests_.try_emplace(path);
    if (added) {
        const RectTransform* rect = RectTransform::Of(&bone);
        it->second.position = rect ? rect->anchoredPosition()
                                   : Vec2{bone.transform.localPosition.x, bone.transform.localPosition.y};
        it->second.rotation = bone.transform.localEulerZ;
        it->second.scale = bone.transform.localScale.x;
    }
    return it->second;
}

void BoneAnimation::Pose(const BoneAnimationData& animation, float time) {
    // Each pose writes position, rotation and scale together, so when two tracks share a bone, the
    // one posed later in Update, with the higher index, wins.
    for (const BoneTrack& track : animation.bones) {
        GameObject* bone = gameObject()->Find(track.bone);
        if (!bone || track.keys.empty()) continue;
        const Rest& rest = RestOf(track.bone, *bone);
        // The keys either side of the time; before the first or after the last, that key holds.
        auto next = std::ranges::upper_bound(track.keys, time, {}, &BoneKey::time);
        // With keys at 0, 1 and 3, time 2 gives a = 1 and b = 3. Outside the keys both are the
        // same end key.
        const BoneKey& b = next == track.keys.end() ? track.keys.back() : *next;
        const BoneKey& a = next == track.keys.begin() ? track.keys.front() : *(next - 1);
        const float span = b.time - a.time;
        // A span of 0 means a single key holds; t = 1 takes it and avoids dividing by 0.
        const float t = span > 0 ? std::clamp((time - a.time) / span, 0.0f, 1.0f) : 1.0f;
        const Vec2 position{Lerp(a.x, b.x, rest.position.x, t), Lerp(a.y, b.y, rest.position.y, t)};
        // Angles blend as plain numbers, not the short way round: 350 to 10 turns back through
        // 180.
        const float rotation = Lerp(a.rotation, b.rotation, rest.rotation, t);
        const float scale = Lerp(a.scale, b.scale, rest.scale, t);
        if (RectTransform* rect = RectTransform::Of(bone))
            rect->SetAnchoredPosition(position);
        else
            bone->transform.localPosition = {position.x, position.y, bone->transform.localPosition.z};
        bone->transform.localEulerZ = rotation;
        bone->transform.localScale = {scale, scale, bone->transform.localScale.z};
    }
}

void BoneAnimation::Update() {
    // A listener may start another animation: the tracks are walked by index.
    std::vector<int> indices;
    for (const auto& [index, track] : tracks_) indices.push_back(index);
    for (int index : indices) {
        auto it = tracks_.find(index);
        // A finished track stays in the map with an empty name.
        if (it == tracks_.end() || it->second.animation.empty()) continue;
        const BoneAnimationData* animation = Find(it->second.animation);
        // `animations` is public and may have changed since the track was set; without its
        // animation the track stands still.
        if (!animation) continue;
        Track& track = it->second;
        track.time += Time::deltaTime();
        if (track.time < animation->duration) {
            Pose(*animation, track.time);
            continue;
        }
        // Copied because the track's name is cleared below and a listener may replace the
        // animations.
        const std::string name = animation->name;
        if (track.loop) {
            // The overshoot is kept so that loops do not drift: 2.3 in a duration of 2 goes on
            // from 0.3.
            track.time = std::fmod(track.time, animation->duration);
            Pose(*animation, track.time);
        } else {
            Pose(*animation, animation->duration);
            // Cleared before Complete is raised, so an animation that a listener starts on this
            // track is not wiped.
            track.animation.clear();
        }
        Complete.Raise(name);
    }
}

}  // namespace engine
