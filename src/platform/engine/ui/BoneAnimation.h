#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace engine {

// One pose of a bone at a time of its animation; a channel left out keeps the bone's rest value.
struct BoneKey {
    float time = 0;
    std::optional<float> x, y;      // anchored position (a plain object: local position)
    std::optional<float> rotation;  // degrees about z
    std::optional<float> scale;     // uniform
};

// The moves of one bone, keys in time order.
struct BoneTrack {
    std::string bone;  // a path below the graphic's object
    std::vector<BoneKey> keys;
};

struct BoneAnimationData {
    std::string name;
    float duration = 0;  // seconds
    std::vector<BoneTrack> bones;
};

// Named animations of a rig of child objects (its bones), read as data and eased linearly between
// keys in game time: machines and props that move by keyframes (a figure with skins is the
// skeleton stand-in's). Each track plays one animation; an animation that ends raises Complete with
// its name (a looping one at every turn).
class BoneAnimation : public Component {
public:
    std::vector<BoneAnimationData> animations;
    Event<std::string> Complete;

    // The animations of a JSON object: name -> {"duration", "bones": {path: [{"t", "x", "y",
    // "r", "s"}]}}. A record that cannot be read is logged and left out.
    static std::vector<BoneAnimationData> ReadAnimations(std::string_view json, std::string_view source);

    // False (logged) for a name no animation has; the track then keeps what it played.
    bool SetAnimation(int track, std::string_view name, bool loop);
    // The animation on the track, empty when none.
    std::string CurrentAnimation(int track) const;
    float TrackTime(int track) const;

protected:
    void Update() override;

private:
    struct Rest {
        Vec2 position;
        float rotation = 0;
        float scale = 1;
    };
    struct Track {
        std::string animation;
        bool loop = false;
        float time = 0;
    };
    const BoneAnimationData* Find(std::string_view name) const;
    void Pose(const BoneAnimationData& animation, float time);
    // The bone's pose before any animation moved it, taken the first time one does.
    Rest& RestOf(const std::string& path, GameObject& bone);

    std::map<int, Track> tracks_;
    std::map<std::string, Rest> rests_;
};

}  // namespace engine
