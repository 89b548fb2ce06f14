#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {

// The skeletal-animation stand-in: a figure drawn as layers, one per slot in draw order, each
// showing the picture that the worn skin attaches to it.
//
// A skin is a set of attachments, slot to picture, named by a path ("hair/h_bun"); skins are
// found by name in the rig and combined: a later skin's attachments replace an earlier one's.
class SkeletonSkin {
public:
    explicit SkeletonSkin(std::string name = {}) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    void AddSkin(const SkeletonSkin& other);
    void SetAttachment(std::string slot, std::string picture) {
        attachments_[std::move(slot)] = std::move(picture);
    }
    // The picture on the slot, or empty text.
    const std::string& Attachment(std::string_view slot) const;
    const std::map<std::string, std::string, std::less<>>& attachments() const { return attachments_; }
    // The names of the skins added, in order (this skin's own first).
    const std::vector<std::string>& composedOf() const { return composedOf_; }

private:
    std::string name_;
    std::map<std::string, std::string, std::less<>> attachments_;
    std::vector<std::string> composedOf_;
};

// A rig as data: {"size": [w, h], "slots": [...], "animations": [{"name", "seconds"}...],
// "skins": {"<path>": {"<slot>": "<picture>"}}}. Read once per file.
class SkeletonData {
public:
    struct Animation {
        std::string name;
        float seconds = 1;
    };
    Vec2 size{480, 900};
    std::vector<std::string> slots;
    // Where a slot's picture turns and scales, as shares of the rig's size from its bottom left
    // ("pivots": {"eyes": [0.5, 0.71]}); the feet (0.5, 0) unless told.
    std::map<std::string, Vec2, std::less<>> pivots;
    std::vector<Animation> animations;
    std::map<std::string, SkeletonSkin, std::less<>> skins;

    // The rig of the file (an asset path such as "art/nilo/rig.json"); a missing or broken file
    // is logged and gives an empty rig.
    static std::shared_ptr<const SkeletonData> Load(std::string_view assetPath);
    static std::shared_ptr<const SkeletonData> Parse(std::string_view json, std::string_view what);
    const SkeletonSkin* FindSkin(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;
};

// What the two variants share: the rig, the skin in use, and a named animation that loops and
// reports each completed cycle by name.
class SkeletonComponent : public Component {
public:
    std::shared_ptr<const SkeletonData> skeletonData;
    // Raised at the end of each cycle of the animation, with its name.
    Event<std::string> onComplete;

    const SkeletonSkin* FindSkin(std::string_view name) const;
    void SetSkin(const SkeletonSkin& skin);
    const SkeletonSkin& skin() const { return skin_; }
    // Layers show the skin's attachments afresh (the stand-in keeps no other pose).
    void SetSlotsToSetupPose();
    // False (nothing changes) for an animation the rig lacks.
    bool SetAnimation(std::string_view name, bool loop = true);
    const std::string& animation() const { return animation_; }
    // The picture the layer of `slot` shows, or empty text.
    std::string Shown(std::string_view slot) const;
    // The object that draws the slot's picture (made with the layers on first use), or null.
    GameObject* Picture(std::string_view slot);

protected:
    void Awake() override;
    void Update() override;
    // Makes the layer objects, one per slot, under this object.
    virtual GameObject* MakeLayer(const std::string& slot) = 0;
    virtual void ShowLayer(GameObject& layer, const std::string& picture) = 0;
    // The object under the layer that draws its picture; the layer itself unless a variant says.
    virtual GameObject* PictureOf(GameObject& layer) { return &layer; }
    // Where the animation puts a layer: an offset and a scale about the figure's feet.
    virtual void Pose(GameObject& layer, Vec2 offset, Vec2 scale) = 0;
    // The layers in draw order (made on first use).
    const std::vector<std::pair<std::string, Ref<GameObject>>>& layers() const { return layers_; }
    void BuildLayers();

private:
    SkeletonSkin skin_;
    std::vector<std::pair<std::string, Ref<GameObject>>> layers_;
    std::vector<std::string> shown_;
    std::string animation_;
    bool loop_ = true;
    float time_ = 0;
};

// The scene variant: the layers are sprite renderers at the object, all at `sortingOrder`: the
// figure is drawn as one piece among the world's pictures, its layers in slot (hierarchy) order.
class SkeletonAnimation final : public SkeletonComponent {
public:
    void SetSortingOrder(int order);
    int sortingOrder() const { return sortingOrder_; }

protected:
    GameObject* MakeLayer(const std::string& slot) override;
    void ShowLayer(GameObject& layer, const std::string& picture) override;
    void Pose(GameObject& layer, Vec2 offset, Vec2 scale) override;

private:
    int sortingOrder_ = 0;
};

}  // namespace engine
