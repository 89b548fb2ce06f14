#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/tween/TweenHandle.h"
#include "player/DecorationItem.h"
#include "ui/AnimationParent.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace Nilo {

class Decoration;
class DecorationController;

// One row of the decoration shop: a slot (a set) or one of its variations.
class ShopItem : public engine::Component {
public:
    engine::Ref<engine::Slider> _ProgressSlider;
    engine::Ref<engine::Image> _Icon;
    engine::Ref<engine::Text> _Price, _Name, _ItemCounter;
    engine::Ref<engine::Button> _Buy;
    engine::Ref<engine::GameObject> _DailyGiftIcon, _CloverIcon, _AdIcon, _SelectRoot, _ItemComplete;
    engine::Ref<engine::Toggle> _Select;
    engine::Ref<engine::GameObject> _Badge, _PriceParent;

    void SetName(const std::string& key);
    static engine::GameObject* Build(engine::GameObject* parent);
};

// The shop panel's slide in and out over the place; every close stores the shown options.
class DecorationShopAnimation : public AnimationParent {
public:
    engine::Ref<engine::RectTransform> _Banner;
    bool isOpening = false, isClosing = false;

    void Open() override;
    void Close() override;
    void QuickClose();

protected:
    void OnDisable() override;
};

// The shop's contents: the place's sets, then a set's variations to preview, buy and choose.
class SetupDecoration : public engine::Component {
public:
    engine::Ref<engine::Text> _TitleText;
    engine::Ref<engine::GameObject> _SetHolder, _ItemHolder, _Back;
    engine::Ref<engine::Button> _BigBuy;
    engine::Ref<engine::GameObject> _Sets, _Items;
    engine::Prefab _SetItem, _DecorationItem;
    std::vector<engine::Ref<engine::GameObject>> items, options;
    std::vector<engine::Ref<Decoration>> allDecorations;
    engine::Ref<DecorationController> decorationController;
    engine::Ref<engine::ToggleGroup> _ToggleGroup;
    engine::Ref<Decoration> previewingDecoration;
    std::string guidPrePreview;
    engine::Ref<ShopItem> previewingShopItem;
    engine::TweenHandle scale, jump;

    void CreateOptions(ShopItem& set);
    void PreviewItem(ShopItem& row, Decoration& slot, const DecorationItem::VariationInfo& variation,
                     ShopItem& set, bool force);
    void BuyItem(ShopItem& row, Decoration& slot, const DecorationItem::VariationInfo& variation,
                 ShopItem& set, bool force);
    void SwapButton(ShopItem& row, Decoration& slot, const DecorationItem::VariationInfo& variation,
                    bool select);
    void ItemAppearEffect(Decoration& slot, const DecorationItem::VariationInfo& variation);
    void ClearPreview();
    void CloseOptions();
    void CloseAll();
    void UpdateShopItemOwnedCount(Decoration& slot, ShopItem& set);
    void CheckForBadges();

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Setup();
    void LogChange(const Decoration& slot, const DecorationItem::VariationInfo& variation, bool bought);
    bool setUp_ = false;
};

// On the decorate button: its badge says a clover variation is within reach.
class DecorationButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> _Badge;

    void UpdateStatus(bool shouldUpdateUI);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription currency_;
};

// A strip of a slot's options as pictures.
class DecorationSelector : public AnimationParent {
public:
    engine::Prefab _Option;
    engine::Ref<engine::RectTransform> _Container;
    engine::Ref<engine::GameObject> _Picker;

    void Open() override;
    void Close() override;
    void Setup(Decoration& slot);
    void CloseEdit(bool save);

protected:
    void OnDisable() override;
};

// The decoration scene: the chosen place, its way back to the map and its decorate button.
class BackgroundHolder : public engine::Component {
public:
    static constexpr int CloversToDecorate = 50;

    std::map<Enums::WorldScene, engine::Prefab> _DecorationBackgrounds;
    engine::Ref<engine::Button> _MapBtn;
    engine::Ref<engine::Button> _DecorateBtn;
    engine::Ref<DecorationShopAnimation> _DecorationUI;
    engine::Ref<engine::GameObject> _CloverTutorial;
    engine::Ref<engine::GameObject> _DecorationBackground;
    engine::Prefab _GardenDecorationBackground, _GreenhouseDecorationBackground,
        _TreehouseDecorationBackground;
    // The marker that draws the eye to the decorate button until the first decoration is bought.
    engine::Ref<engine::GameObject> _DecorateMarker;

    const engine::Prefab& GetDecorationBackground() const;
    void SetupDecorationButton();

protected:
    void Awake() override;
};

// The scene ("Decoration") loaded over the hub for the place the registry names.
class DecorationScene {
public:
    static void Build(engine::Scene scene);
};

}  // namespace Nilo
