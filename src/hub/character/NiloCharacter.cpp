/*
 * Composes the figure's skin from named parts and puts it on the rig. Both the worn outfit and a
 * try-on begin with the same base skin, eyes and mouth, add their own parts, and end in the same
 * step that sets the combined skin. Enabling a figure subscribes it to the shared update event and
 * then raises that event, so its first outfit arrives the same way as later changes. Worn names
 * that are no known skin are corrected in the profile on the way.
 */
#include "hub/character/NiloCharacter.h"

#include "app/App.h"
#include "hub/character/NiloCompanions.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/SkeletonGraphic.h"
#include "platform/system/Log.h"
#include "player/AccountConflictManager.h"
#include "player/PlayerProfile.h"
#include "ui/UiBuild.h"
#include "wardrobe/OutfitSkins.h"

namespace Nilo {

using namespace engine;
using OutfitSkins::NiloSkins;

namespace {

// A slot the figure must wear, with what it draws and stores when the worn name cannot be drawn.
struct Required {
    // The field holds the worn name, while the getter gives the path under which the rig is
    // searched. The fallback likewise comes twice: as a path to draw and as a name to store.
    std::string NiloSkins::*field;
    std::string (NiloSkins::*path)() const;
    std::string (*fallbackPath)();
    const char* fallback;
    const char* what;
};

// A slot that may stay empty.
struct Optional {
    std::string NiloSkins::*field;
    std::string (NiloSkins::*path)() const;
    const char* what;
};

}  // namespace

// The skeleton is looked up on first use and kept. A figure from BuildUi has it assigned directly.
SkeletonComponent* NiloCharacter::Skeleton() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonComponent>();
    return skeletonAnimation.get();
}

void NiloCharacter::Awake() {
    Skeleton();
    // The flips work from this scale, so it has to be taken before either of them changes the sign
    // of x.
    initScale = {gameObject()->transform.localScale.x, gameObject()->transform.localScale.y};
}

void NiloCharacter::OnEnable() {
    reload_ = AccountConflictManager::reloadAllItems.Subscribe([this] { UpdateCharacter(); });
    skinUpdate_ = NiloSkinUpdate.Subscribe([this] { UpdateCharacter(); });
    // This must follow the subscriptions, or the figure would miss its own first update. The event
    // is shared, so every other enabled figure rebuilds as well.
    UpdateSkin();
}

void NiloCharacter::OnDisable() {
    reload_.Reset();
    skinUpdate_.Reset();
}

void NiloCharacter::UpdateSkin() {
    NiloSkinUpdate.Raise();
}

// Reads the cached skeleton without looking it up, so callers go through Skeleton() first. A part
// the rig lacks is left out without a message.
SkeletonSkin NiloCharacter::StartSkin() const {
    SkeletonSkin composed("character-base");
    auto* skeleton = skeletonAnimation.get();
    for (const std::string& part : {baseSkin, std::string("eyes/e_open"), std::string("mouth/m_smile 2")})
        if (const SkeletonSkin* skin = skeleton ? skeleton->FindSkin(part) : nullptr) composed.AddSkin(*skin);
    return composed;
}

// Keeps the composed skin for later reading and gives the rig a copy under the combined name. The
// slots are reset after the new skin is set, so that they take their pictures from it and not from
// the outfit drawn before.
void NiloCharacter::Apply(const SkeletonSkin& composed) {
    characterSkin = composed;
    SkeletonSkin combined(CombinedSkin);
    combined.AddSkin(composed);
    if (auto* skeleton = Skeleton()) {
        skeleton->SetSkin(combined);
        skeleton->SetSlotsToSetupPose();
    }
}

void NiloCharacter::UpdateCharacter() {
    auto* skeleton = Skeleton();
    auto profile = App::m_PlayerProfile;
    if (!skeleton || !profile) return;
    // This is a reference into the profile, so the corrections below change what the player is
    // recorded as wearing.
    NiloSkins& worn = profile->_NiloSkins;
    SkeletonSkin composed = StartSkin();
    static const Required required[] = {
        {&NiloSkins::Outfit, &NiloSkins::GetOutfit, &NiloSkins::GetDefaultOutfit, "o_nilos_outfit", "outfit"},
        {&NiloSkins::Hair, &NiloSkins::GetHair, &NiloSkins::GetDefaultHair, "h_pigtails", "hair"},
        {&NiloSkins::Shoe, &NiloSkins::GetShoes, &NiloSkins::GetDefaultShoes, "s_nilos_boots", "shoes"},
    };
    static const Optional optional[] = {
        {&NiloSkins::Head, &NiloSkins::GetHead, "head"},
        {&NiloSkins::Hand, &NiloSkins::GetHand, "hand"},
        {&NiloSkins::Bag, &NiloSkins::GetBag, "bag"},
    };
    for (const auto& slot : required) {
        const std::string path = (worn.*slot.path)();
        const SkeletonSkin* skin = skeleton->FindSkin(path);
        // Drawing and storing are decided apart. For an outfit that IsSkin knows but this rig
        // lacks, the default outfit is drawn and the profile keeps its name; for an unknown name,
        // "o_nilos_outfit" is stored too. If the default is also absent from the rig, the slot
        // adds nothing.
        if (!skin) {
            Log::Error("Couldn't find " + std::string(slot.what) + ": " + path);
            // A name this game knows stays: the rig of this build lacks it, another may not. Only a
            // name that is no skin at all is mended in the profile.
            if (!OutfitSkins::IsSkin(worn.*slot.field)) worn.*slot.field = slot.fallback;
            skin = skeleton->FindSkin(slot.fallbackPath());
        }
        if (skin) composed.AddSkin(*skin);
    }
    for (const auto& slot : optional) {
        // "none" means the slot is deliberately empty, so it is neither searched for nor logged as
        // an error.
        if (worn.*slot.field == "none") continue;
        const std::string path = (worn.*slot.path)();
        if (const SkeletonSkin* skin = skeleton->FindSkin(path)) {
            composed.AddSkin(*skin);
            continue;
        }
        Log::Error("Couldn't find " + std::string(slot.what) + ": " + path);
        if (!OutfitSkins::IsSkin(worn.*slot.field)) worn.*slot.field = "none";
    }
    Apply(composed);
}

void NiloCharacter::TestSkin(const std::map<Enums::OutfitCategory, std::string>& skins) {
    auto* skeleton = Skeleton();
    if (!skeleton) return;
    SkeletonSkin composed = StartSkin();
    // The category serves only as the map's key, so parts are added in the order of the enum's
    // values.
    for (const auto& [category, path] : skins) {
        const auto slash = path.find('/');
        // The name is what follows the first slash, so both "none" and a path such as "hair/none"
        // mean that nothing is added.
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (name == "none") continue;
        if (const SkeletonSkin* skin = skeleton->FindSkin(path))
            composed.AddSkin(*skin);
        else
            Log::Warning("Nilo: no skin " + path + " to try on");
    }
    Apply(composed);
}

// Facing right is the mirrored state. Starting from the initial scale makes repeated calls
// harmless: with an initial x of 0.5 this always gives -0.5, and FlipLeft always 0.5.
void NiloCharacter::FlipRight() {
    gameObject()->transform.localScale = {-initScale.x, initScale.y, gameObject()->transform.localScale.z};
}

void NiloCharacter::FlipLeft() {
    gameObject()->transform.localScale = {initScale.x, initScale.y, gameObject()->transform.localScale.z};
}

void NiloCharacter::SetAnimation(int index) {
    auto* scene = dynamic_cast<SkeletonAnimation*>(Skeleton());
    // Nothing happens for a skeleton of another kind or an index outside the list. By default 0 is
    // "idle" and 1 is "walk".
    if (!scene || index < 0 || index >= static_cast<int>(_Animations.size())) return;
    scene->SetAnimation(_Animations[index]);
}

void NiloCharacter::SetSortingOrder(int order) {
    if (auto* scene = dynamic_cast<SkeletonAnimation*>(Skeleton())) scene->SetSortingOrder(order);
}

NiloCharacter* NiloCharacter::BuildUi(GameObject* parent, std::string name, Vec2 feet, float height) {
    const auto data = SkeletonData::Load(RigFile);
    // The width keeps the rig's proportions: a 200 by 400 rig at height 600 becomes 300 wide. A
    // rig without a height gets half the requested height, which avoids dividing by zero.
    const float width = data->size.y > 0 ? height * data->size.x / data->size.y : height / 2;
    RectTransform* rect = UiBuild::Rect(parent, std::move(name), feet, {width, height});
    // With the pivot at the bottom centre, `feet` is the point she stands on; the position is set
    // again for the new pivot.
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition(feet);
    // For a 300 by 600 figure the shadow is 240 by 60 and its centre lies at y = -300 + 18 = -282,
    // just above the bottom edge.
    Image* shadow = UiBuild::Picture(rect->gameObject(), "Shadow", "art/nilo/shadow",
                                     {0, -height / 2 + width * 0.06f}, {width * 0.8f, width * 0.2f});
    shadow->SetRaycastTarget(false);
    auto* skeleton = rect->gameObject()->AddComponent<SkeletonGraphic>();
    skeleton->skeletonData = data;
    skeleton->SetAnimation("idle");
    // Her eyes blink now and then, on their own while she breathes.
    if (GameObject* eyes = skeleton->Picture("eyes")) eyes->AddComponent<NiloBlink>();
    // The skeleton is already on the object at this point, so the lookup in Awake can find it.
    auto* character = rect->gameObject()->AddComponent<NiloCharacter>();
    character->skeletonAnimation = skeleton;
    character->_Shadow = shadow;
    return character;
}

}  // namespace Nilo
