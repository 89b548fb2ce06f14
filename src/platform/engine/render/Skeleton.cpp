/*
 * Reads JSON rigs into shared data and shows a figure by switching and moving whole picture
 * layers. A rig comes through Load and Parse, then the component turns its slots into layers the
 * first time they are needed, so `skeletonData` has to be set before that. SetSkin copies a skin
 * and pushes its pictures to the layers; SetAnimation picks a cycle, and Update turns elapsed time
 * into an offset and a scale that the variant's Pose applies. `layers_` and `shown_` run in
 * parallel: index i means the same slot in both.
 */
#include "platform/engine/render/Skeleton.h"

#include <cmath>
#include <numbers>
#include <unordered_map>

#include "platform/engine/Time.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"

namespace engine {

namespace {
// Attachment returns a reference, so a slot without a picture needs an empty string that outlives
// the call.
const std::string kNone;

// How far the stand-in's animations move the figure, as shares of its height.
constexpr float kIdleBreath = 0.012f;
constexpr float kWalkBob = 0.02f;
}  // namespace

// ---- skins ----

void SkeletonSkin::AddSkin(const SkeletonSkin& other) {
    // Assignment overwrites a slot both skins fill and keeps those the other skin lacks: {hair: a,
    // eyes: b} plus {hair: c} gives {hair: c, eyes: b}.
    for (const auto& [slot, picture] : other.attachments_) attachments_[slot] = picture;
    composedOf_.push_back(other.name_);
}

const std::string& SkeletonSkin::Attachment(std::string_view slot) const {
    auto it = attachments_.find(slot);
    return it == attachments_.end() ? kNone : it->second;
}

// ---- data ----

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view assetPath) {
    static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> loaded;
    // A reference into the map, so assigning `data` below fills the cache. The empty rig of a
    // missing file is stored too, which keeps later calls from reading and logging again.
    auto& data = loaded[std::string(assetPath)];
    if (data) return data;
    const auto text = Files::ReadAll(Assets::Path(assetPath));
    if (!text) {
        Log::Error("Skeleton: there is no rig at " + std::string(assetPath));
        data = std::make_shared<SkeletonData>();
        return data;
    }
    data = Parse(*text, assetPath);
    return data;
}

// Never returns null: each part of the wrong shape is skipped and leaves its default, so one bad
// entry does not cost the rest of the rig.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view json, std::string_view what) {
    auto data = std::make_shared<SkeletonData>();
    const auto parsed = Json::Parse(json);
    if (!parsed.ok() || !parsed.value.is_object()) {
        Log::Error("Skeleton: " + std::string(what) + " is no rig");
        return data;
    }
    const JsonValue& root = parsed.value;
    if (auto size = root.find("size"); size != root.end() && size->is_array() && size->size() == 2 &&
                                       (*size)[0].is_number() && (*size)[1].is_number())
        data->size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    // The order in the file is kept, because layers are later made in this order and drawn in it.
    if (auto slots = root.find("slots"); slots != root.end() && slots->is_array())
        for (const auto& slot : *slots)
            if (slot.is_string()) data->slots.push_back(slot.get<std::string>());
    if (auto pivots = root.find("pivots"); pivots != root.end() && pivots->is_object())
        for (const auto& [slot, at] : pivots->items())
            if (at.is_array() && at.size() == 2 && at[0].is_number() && at[1].is_number())
                data->pivots[slot] = {at[0].get<float>(), at[1].get<float>()};
    if (auto animations = root.find("animations"); animations != root.end() && animations->is_array())
        for (const auto& entry : *animations) {
            Animation animation;
            animation.name = Json::GetString(entry, "name", "");
            animation.seconds = static_cast<float>(Json::GetDouble(entry, "seconds", 1));
            // Update divides by the length, so an animation of zero or negative length must not
            // get into the rig. A nameless one could not be told from "no animation", which is an
            // empty name.
            if (!animation.name.empty() && animation.seconds > 0)
                data->animations.push_back(std::move(animation));
        }
    if (auto skins = root.find("skins"); skins != root.end() && skins->is_object())
        for (const auto& [name, attachments] : skins->items()) {
            // A skin whose value is not an object is still added, without attachments, so it can
            // be found by name.
            SkeletonSkin skin(name);
            if (attachments.is_object())
                for (const auto& [slot, picture] : attachments.items())
                    if (picture.is_string()) skin.SetAttachment(slot, picture.get<std::string>());
            data->skins.emplace(name, std::move(skin));
        }
    return data;
}

// The pointer leads into this rig and is good only while the rig is held.
const SkeletonSkin* SkeletonData::FindSkin(std::string_view name) const {
    auto it = skins.find(name);
    return it == skins.end() ? nullptr : &it->second;
}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& animation : animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

// ---- the component ----

const SkeletonSkin* SkeletonComponent::FindSkin(std::string_view name) const {
    return skeletonData ? skeletonData->FindSkin(name) : nullptr;
}

void SkeletonComponent::Awake() {
    BuildLayers();
}

void SkeletonComponent::BuildLayers() {
    // Layers are made once. Without a rig nothing happens, and a later call tries again, which is
    // why the methods that need layers call this first.
    if (!layers_.empty() || !skeletonData) return;
    for (const auto& slot : skeletonData->slots) layers_.emplace_back(slot, Ref<GameObject>(MakeLayer(slot)));
    // Sized together with the layers, since SetSlotsToSetupPose writes to it by layer index.
    shown_.assign(layers_.size(), std::string());
}

void SkeletonComponent::SetSkin(const SkeletonSkin& skin) {
    // A copy: later changes to the caller's skin do not show until it is set again.
    skin_ = skin;
    SetSlotsToSetupPose();
}

void SkeletonComponent::SetSlotsToSetupPose() {
    BuildLayers();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // A slot the skin does not fill yields empty text, and passing that on is what hides the
        // picture of the skin worn before.
        const std::string& picture = skin_.Attachment(layers_[i].first);
        shown_[i] = picture;
        if (layers_[i].second) ShowLayer(*layers_[i].second, picture);
    }
}

GameObject* SkeletonComponent::Picture(std::string_view slot) {
    BuildLayers();
    for (auto& [name, layer] : layers_)
        if (name == slot && layer) return PictureOf(*layer);
    return nullptr;
}

// Unlike Picture, this does not build the layers; before they exist the answer is empty text.
std::string SkeletonComponent::Shown(std::string_view slot) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].first == slot) return shown_[i];
    return {};
}

// The check comes before any change, so a refused name leaves the current animation running.
// Naming the one already playing restarts it from zero.
bool SkeletonComponent::SetAnimation(std::string_view name, bool loop) {
    if (!skeletonData || !skeletonData->FindAnimation(name)) {
        Log::Warning("Skeleton: the rig has no animation " + std::string(name));
        return false;
    }
    animation_ = std::string(name);
    loop_ = loop;
    time_ = 0;
    return true;
}

void SkeletonComponent::Update() {
    // After an animation that does not loop has ended, the layers simply keep their last pose.
    if (animation_.empty() || !skeletonData) return;
    const auto* animation = skeletonData->FindAnimation(animation_);
    if (!animation) return;
    time_ += Time::deltaTime();
    // The share of the cycle done, from 0 up to but not including 1. With a 2 second cycle at 0.5
    // seconds, phase is 0.25 and the wave is at its peak of 1.
    const float phase = std::fmod(time_, animation->seconds) / animation->seconds;
    const float wave = std::sin(2 * std::numbers::pi_v<float> * phase);
    const float height = skeletonData->size.y;
    // The stand-in's two kinds of motion: standing breathes, anything else bobs.
    const bool standing = animation_ == "idle";
    // The absolute value gives two hops per cycle and never sinks the figure below its rest
    // height. At a height of 900 the peak is 0.02 * 900 = 18 pixels.
    const Vec2 offset = standing ? Vec2{0, 0} : Vec2{0, kWalkBob * height * std::abs(wave)};
    // Breathing stretches only the height, between 0.988 and 1.012 of normal.
    const Vec2 scale = standing ? Vec2{1, 1 + kIdleBreath * wave} : Vec2{1, 1};
    for (auto& [slot, layer] : layers_)
        if (layer) Pose(*layer, offset, scale);
    // One completion is reported per update, even when a long frame spans several cycles. A loop
    // keeps the remainder: 1.02 seconds into a 1 second cycle goes on from 0.02, so no time is
    // lost.
    if (time_ >= animation->seconds) {
        // Copied because `animation_` may be cleared just below and a handler may set another.
        const std::string name = animation_;
        if (loop_)
            time_ = std::fmod(time_, animation->seconds);
        else
            animation_.clear();
        // Raised last, once time and name are settled, so an animation that a handler starts here
        // is not overwritten.
        onComplete.Raise(name);
    }
}

// ---- scene variant ----

GameObject* SkeletonAnimation::MakeLayer(const std::string& slot) {
    GameObject* layer = GameObject::Create(slot, gameObject());
    auto* renderer = layer->AddComponent<SpriteRenderer>();
    renderer->sortingOrder = sortingOrder_;
    // Hidden until ShowLayer has a picture for it.
    layer->SetActive(false);
    return layer;
}

// With empty text the renderer keeps its old sprite and the layer is just switched off.
void SkeletonAnimation::ShowLayer(GameObject& layer, const std::string& picture) {
    if (auto* renderer = layer.GetComponent<SpriteRenderer>(); renderer && !picture.empty())
        renderer->SetSprite(picture);
    layer.SetActive(!picture.empty());
}

void SkeletonAnimation::Pose(GameObject& layer, Vec2 offset, Vec2 scale) {
    // The rig's pixels at the sprites' 100 per unit.
    layer.transform.localPosition = {offset.x / 100, offset.y / 100, 0};
    layer.transform.localScale = {scale.x, scale.y, 1};
}

// The order is stored for layers still to be made and also written to those that exist; `layers()`
// does not build them.
void SkeletonAnimation::SetSortingOrder(int order) {
    sortingOrder_ = order;
    for (const auto& [slot, layer] : layers())
        if (auto* renderer = layer ? layer->GetComponent<SpriteRenderer>() : nullptr)
            renderer->sortingOrder = order;
}

}  // namespace engine
