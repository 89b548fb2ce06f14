#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/UiMaterial.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/system/StaticResets.h"
#include "player/DecorationItem.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Nilo {

// On an option object of a slot: the id its variation carries.
class DecorationGuid : public engine::Component {
public:
    std::string guid;
};

// On a slot object: the slot's key in the saved choices.
class PersistentObject : public engine::Component {
public:
    std::string guid;
    const std::string& GetGuid() const { return guid; }
};

// One spot of a place that can change: alternative option objects, exactly one shown. Option 0 is
// the default and needs no purchase; the others are owned once their id is among the owned items.
class Decoration : public engine::Component {
public:
    std::optional<DecorationItem> decorationItem;  // none: never offered, never saved
    std::vector<engine::Ref<DecorationGuid>> options;
    engine::Ref<engine::GameObject> activeOption;
    float zoom = -1;
    engine::Vec3 offset;
    Enums::DecorationAppearEffect appearEffect = Enums::DecorationAppearEffect::None;
    std::string persistentID;

    // The first shown option (remembered as active); without one, option 0 (not remembered).
    engine::Transform* GetActiveOption();
    void EnabledOption();
    std::string GetActiveOptionGuid() const;
    // Shows exactly the option with the id; an id no option has shows option 0.
    void SetOption(const std::string& id);
    void Reset();
    std::pair<std::string, std::string> Save();
    bool AllOwned() const;
    bool AllOwnedWithLogging() const;
    int CountOwnedItems() const;
    std::vector<engine::SpriteRenderer*> GetSelectedSprites();

protected:
    void Awake() override;
};

// A scene object's own way of coming in when its option is chosen.
class CustomDecorationEffect : public engine::Component {
public:
    virtual void Run() {}
};

// Grows the object from nothing back to its size.
class CustomDecorationScale : public CustomDecorationEffect {
public:
    void Run() override;

private:
    std::optional<engine::Vec3> rest_;  // the size it comes back to, taken once
    engine::TweenHandle grow_;
};

// The slots of one decorated place, the saved choice of each, the slot the shop works on and its
// highlight.
class DecorationController : public engine::Component {
public:
    static inline engine::Ref<DecorationController> inst;

    std::vector<engine::Ref<Decoration>> _Decorations;
    engine::Ref<Decoration> _ActiveDecoration;
    bool inEditMode = false;
    std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, engine::UiMaterial>> spriteRendererMaterials;

    void SetupInitial();
    void SetupDecoration(Decoration& slot);
    void SetAllMaterialsToSelectable();
    void ResetMaterials();
    void SaveAll();
    DecorationItem::VariationInfo GetLowestCostNotUnlocked() const;
    Decoration* GetLowestCostEdit() const;
    void DecorationMode() { inEditMode = !inEditMode; }
    void BackToEdit(bool save);
    const std::vector<engine::Ref<Decoration>>& GetAllDecorationParents() const { return _Decorations; }
    Decoration* GetActiveDecoration() const { return _ActiveDecoration.get(); }

    // The calendar's last day brings a decoration: the first variation of the records to be had
    // that way and not owned yet becomes owned (and counted). None when there is none to give.
    static std::optional<DecorationItem::VariationInfo> GrantDailyGiftVariation(
        const std::vector<DecorationItem>& records);

    static void ResetStatics() { inst.Reset(); }
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription reloaded_;
};

}  // namespace Nilo
