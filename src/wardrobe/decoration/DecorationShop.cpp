/*
 * Runs the decoration shop: a sliding panel with a list of slots, each of which opens a list of
 * variations to preview, buy or choose. SetupDecoration builds the slot rows once, but creates and
 * destroys the variation rows each time a slot is opened and left. Previewing shows an unowned
 * variation in the place and remembers the option it replaced; BuyItem makes it permanent, while
 * ClearPreview puts the old one back before the choices are saved. The panel, the decorate
 * button's badge and the option strip all work on the place through the shared
 * DecorationController.
 */
#include "wardrobe/decoration/DecorationShop.h"

#include <algorithm>
#include <cctype>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "hub/map/MapController.h"
#include "hub/map/MapDragCamera.h"
#include "hub/music/MusicController.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/system/Assets.h"
#include "platform/system/Json.h"
#include "player/ContentCatalogue.h"
#include "player/CurrencyUpdate.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "services/AdRewardButton.h"
#include "services/Analytics.h"
#include "services/HapticController.h"
#include "services/PushTagEvents.h"
#include "ui/ButtonClickSound.h"
#include "ui/GenericPopup.h"
#include "ui/UiBuild.h"
#include "wardrobe/decoration/DecorationController.h"
#include "wardrobe/decoration/DecorationPlace.h"

namespace Nilo {

using namespace engine;
using Services::Analytics::Analytics;
using Type = Enums::ItemPurchaseType;

namespace {

// kClosedX equals the x at which BuildShop places the banner, so the first opening covers the same
// distance as one that follows a Close.
constexpr float kOpenX = 0, kClosedX = -1200;
constexpr float kBackdrop = 0.8f;
// Here the 54 wide mark spans -77 to -23, between the icon, which ends at -110, and the price,
// which starts at 5. At its built x of 190 it would lie on the buy button.
constexpr Vec2 kPreviewMarkAt{-50, -30};

void PlayClick() {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
}

// Heavy is for a purchase, soft for a preview or a choice.
void Haptic(bool heavy) {
    if (!HapticController::inst) return;
    if (heavy)
        HapticController::inst->HeavyImpact();
    else
        HapticController::inst->SoftImpact();
}

std::string Localized(std::string_view key) {
    return LocalizationExtensions::GetLocalizedText(key);
}

// "Garden Bench" -> "garden_bench".
std::string Underscored(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes outside ASCII are where char is signed.
    for (char& c : text) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Ignores a null object, so callers can pass parts that a row or panel may lack.
void SetShown(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// Searches the profile's list of bought guids. Without a profile nothing counts as owned.
bool Owned(const std::string& id) {
    const auto& profile = App::m_PlayerProfile;
    return profile && std::ranges::find(profile->_ItemsOwned, id) != profile->_ItemsOwned.end();
}

// Moves x alone: y is read back at each step, so the banner keeps its height. The handle is
// returned so that a caller can attach what happens at the end.
TweenHandle SlideX(const Ref<RectTransform>& banner, float x, float seconds) {
    return Tween::To(
               banner, [](RectTransform& r) { return r.anchoredPosition().x; },
               [](RectTransform& r, const float& value) {
                   r.SetAnchoredPosition({value, r.anchoredPosition().y});
               },
               x, seconds)
        .SetEase(Ease::OutQuad);
}

}  // namespace

// ---- a row ----

void ShopItem::SetName(const std::string& key) {
    if (!_Name) return;
    _Name->SetText(Localized(key));
    _Name->gameObject()->SetActive(true);
}

// Makes a row with the parts of both uses. Those of a set start visible and those of a variation
// hidden, and CreateOptions switches them over for its rows.
GameObject* ShopItem::Build(GameObject* parent) {
    using namespace UiBuild;
    // A set row is tapped as a whole.
    GameObject* root = PushButton(parent, "Row", "decoration/shop_row", {}, {500, 140})->gameObject();
    auto* row = root->AddComponent<ShopItem>();
    row->_Icon = Picture(root, "Icon", "ui/item_placeholder", {-170, 0}, {120, 110});
    // Taps on the icon should reach the row's button behind it.
    row->_Icon->SetRaycastTarget(false);
    Text* name = Label(root, "Name", "", 34, {50, 28}, {300, 50});
    name->SetAutoSize(true);
    name->SetAutoSizeRange(18, 34);
    row->_Name = name;
    // A set: how many of its options are owned.
    GameObject* bar = Picture(root, "Progress", "ui/slider_track", {20, -30}, {220, 30})->gameObject();
    RectTransform* fill =
        Picture(Fill(bar, "FillArea")->gameObject(), "Fill", "ui/slider_fill", {}, {0, 0})->rectTransform();
    // Anchors at both corners with no extra size make the fill as large as its parent; with the 0
    // by 0 given above alone, nothing would be seen.
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetSizeDelta({0, 0});
    auto* slider = bar->AddComponent<Slider>();
    slider->SetFillRect(fill);
    // The bar only displays progress, so the player must not be able to drag it.
    slider->SetInteractable(false);
    row->_ProgressSlider = slider;
    row->_ItemCounter = Label(root, "Counter", "", 30, {190, -30}, {110, 40});
    // Shares the counter's position, so UpdateShopItemOwnedCount shows one or the other.
    row->_ItemComplete = Picture(root, "Complete", "ui/check", {190, -30}, {54, 54})->gameObject();
    row->_ItemComplete->SetActive(false);
    row->_Badge = Picture(root, "Badge", "decoration/badge", {225, 50}, {44, 44})->gameObject();
    row->_Badge->SetActive(false);
    // A variation: its price and buy button, or the toggle that shows it once owned.
    GameObject* price = Rect(root, "PriceParent", {120, -30}, {230, 60})->gameObject();
    Button* buy = PushButton(price, "Buy", "ui/button_green", {0, 0}, {230, 64}, " ");
    buy->gameObject()->AddComponent<ButtonClickSound>();
    row->_Buy = buy;
    row->_Price = buy->GetComponentInChildren<Text>(true);
    row->_Price->SetAutoSize(true);
    row->_Price->SetAutoSizeRange(16, 30);
    // Nine entries make 8 a valid index for the gift tag that CreateOptions writes into the price
    // text.
    std::vector<SpriteHandle> sprites(9);
    sprites[8] = Sprite::Load("ui/gift_tag");
    row->_Price->SetSprites(std::move(sprites));
    // The three icons share one spot; CreateOptions shows at most one of them, by purchase type.
    row->_CloverIcon = Picture(price, "Clover", "icons/clover", {-92, 0}, {50, 50})->gameObject();
    row->_AdIcon = Picture(price, "Ad", "ui/ad_badge", {-92, 0}, {50, 50})->gameObject();
    row->_DailyGiftIcon = Picture(price, "Gift", "ui/gift_tag", {-92, 0}, {50, 50})->gameObject();
    for (const auto& icon : {row->_CloverIcon, row->_AdIcon, row->_DailyGiftIcon}) {
        icon->GetComponent<Image>()->SetRaycastTarget(false);
        icon->SetActive(false);
    }
    row->_PriceParent = price;
    // The price group and the button inside it are hidden separately, so both have to be shown
    // before a price appears.
    price->SetActive(false);
    buy->gameObject()->SetActive(false);
    // Covers the whole row and is created last, so on an owned variation a tap meets the toggle
    // and not the button underneath.
    GameObject* select = Rect(root, "SelectRoot", {}, {500, 140})->gameObject();
    Image* frame = Picture(select, "Select", "decoration/row_selected", {}, {500, 140});
    auto* toggle = frame->gameObject()->AddComponent<Toggle>();
    toggle->SetTargetGraphic(frame);
    Image* tick = Picture(select, "Tick", "ui/check", {200, -30}, {54, 54});
    tick->SetRaycastTarget(false);
    toggle->SetGraphic(tick);
    row->_Select = toggle;
    row->_SelectRoot = select;
    select->SetActive(false);
    return root;
}

// ---- the panel ----

void DecorationShopAnimation::Open() {
    // A call during either slide is dropped, not queued. The flags are cleared when the slide ends
    // or when the panel is disabled.
    if (isOpening || isClosing) return;
    AnimationParent::Open();
    isOpening = true;
    SetShown(_ObjToDeactivate, true);
    // Without a banner there is no slide to clear isOpening at its end, and both Open and Close
    // would refuse from then on.
    if (!_Banner) {
        isOpening = false;
        return;
    }
    // An unfinished earlier slide would otherwise compete with the new one for x.
    Tween::KillAll(_Banner);
    SlideX(_Banner, kOpenX, 0.5f).OnComplete([self = Ref<DecorationShopAnimation>(this)] {
        if (self) self->isOpening = false;
    });
}

// The panel stays active until the slide is over, so the saving in OnDisable happens a quarter of
// a second after this call and not during it.
void DecorationShopAnimation::Close() {
    if (isOpening || isClosing || !gameObject()->activeInHierarchy()) return;
    AnimationParent::Close();
    if (auto camera = MapDragCamera::Instance()) camera->DisableObjLook();
    isClosing = true;
    if (auto controller = DecorationController::inst) controller->ResetMaterials();
    // One ending for both cases below. It holds a Ref because the panel may be destroyed while the
    // slide is running.
    auto closed = [self = Ref<DecorationShopAnimation>(this)] {
        if (!self) return;
        self->isClosing = false;
        SetShown(self->_ObjToDeactivate, false);
    };
    if (_Banner)
        SlideX(_Banner, kClosedX, 0.25f).OnComplete(closed);
    else
        closed();
}

// Closes without a slide, to make way for a popup. At -1000 the 600 wide banner is out of view,
// and the next Open slides in from there. Hiding the root at once runs OnDisable, so the preview
// is still put back and the choices saved.
void DecorationShopAnimation::QuickClose() {
    if (isOpening || isClosing || !gameObject()->activeInHierarchy()) return;
    if (auto camera = MapDragCamera::Instance()) camera->DisableObjLook();
    if (_Banner) _Banner->SetAnchoredPosition({-1000, 0});
    SetShown(_ObjToDeactivate, false);
}

// Runs however the panel is hidden. The flags are cleared here too, because a slide that is cut
// short may not report its end, and a flag left set would block Open and Close.
void DecorationShopAnimation::OnDisable() {
    isOpening = false;
    isClosing = false;
    // The contents put back a preview first: only what is owned or chosen is stored.
    if (auto* contents = GetComponentInChildren<SetupDecoration>(true)) contents->ClearPreview();
    if (auto controller = DecorationController::inst) controller->SaveAll();
}

// ---- the contents ----

void SetupDecoration::Start() {
    Setup();
}

// Builds the set rows once; setUp_ makes a second call return before it could add duplicates. The
// place's controller has to exist by the time this runs.
void SetupDecoration::Setup() {
    if (setUp_) return;
    setUp_ = true;
    decorationController = DecorationController::inst;
    if (!decorationController) {
        Log::Warning("Decoration shop: no place to decorate");
        return;
    }
    allDecorations = decorationController->GetAllDecorationParents();
    if (_TitleText)
        if (auto registry = ReferenceHolder::Instance())
            _TitleText->SetText(Localized(registry->GetNameWorldScene()));
    // The icon, the name and the variations all come from the slot's record, so a slot without one
    // gets no row.
    for (const auto& slot : allDecorations) {
        if (!slot || !slot->decorationItem) continue;
        GameObject* object = Instantiate(_SetItem, _SetHolder.get());
        auto* row = object ? object->GetComponent<ShopItem>() : nullptr;
        if (!row) continue;
        object->name = slot->persistentID;
        if (row->_Icon) row->_Icon->SetSprite(Sprite::Load(slot->decorationItem->setIcon));
        row->SetName(slot->decorationItem->setName);
        UpdateShopItemOwnedCount(*slot, *row);
        // The listener outlives this loop, so it keeps Refs and checks them on each tap.
        Ref<Decoration> target = slot;
        Ref<ShopItem> self(row);
        if (auto* button = object->GetComponent<Button>())
            button->onClick.AddListener(*this, [this, target, self] {
                if (!target || !self || !decorationController) return;
                PlayClick();
                // CreateOptions takes its slot from GetActiveDecoration, so the controller has to
                // be given this slot before that call.
                decorationController->SetupDecoration(*target);
                SetShown(_Back, true);
                // Keeps a second tap from opening the same set again; CloseOptions makes all rows
                // tappable once more.
                if (auto* button = self->GetComponent<Button>()) button->SetInteractable(false);
                CloseAll();
                CreateOptions(*self);
            });
        items.emplace_back(object);
    }
    SetShown(_Sets, true);
    SetShown(_Items, false);
    CheckForBadges();
}

// With 2 of 5 options owned the row reads 2/5 and the slider stands at 0.4; at 5 of 5 the check
// mark replaces the counter. A slot with no options counts as complete, and its slider is set to 1
// without dividing by zero.
void SetupDecoration::UpdateShopItemOwnedCount(Decoration& slot, ShopItem& set) {
    const int owned = slot.CountOwnedItems();
    const int all = static_cast<int>(slot.options.size());
    const bool complete = owned >= all;
    SetShown(set._ItemComplete, complete);
    if (set._ItemCounter) {
        set._ItemCounter->gameObject()->SetActive(!complete);
        set._ItemCounter->SetText(std::to_string(owned) + "/" + std::to_string(all));
    }
    if (set._ProgressSlider) set._ProgressSlider->SetValue(all > 0 ? static_cast<float>(owned) / all : 1);
}

// Hides the set rows but keeps them. CloseOptions brings the rows back without their badges, so
// CheckForBadges has to follow when the list is shown again.
void SetupDecoration::CloseAll() {
    for (const auto& item : items) {
        if (!item) continue;
        if (auto* row = item->GetComponent<ShopItem>()) SetShown(row->_Badge, false);
        item->SetActive(false);
    }
}

// Puts a badge on each set that still has something to own and pops them in one after the other.
void SetupDecoration::CheckForBadges() {
    int started = 0;
    std::size_t i = 0;
    for (const auto& slot : allDecorations) {
        // Must stay the same test as in Setup: items has rows only for slots that pass it, so the
        // index moves on just for those and keeps each row paired with its slot.
        if (!slot || !slot->decorationItem) continue;
        if (i >= items.size()) break;
        auto* row = items[i++]->GetComponent<ShopItem>();
        if (!row) continue;
        row->SetName(slot->decorationItem->setName);
        SetShown(row->_Badge, false);
        if (slot->AllOwned() || !row->_Badge) continue;
        row->_Badge->SetActive(true);
        // Starts at zero size so that the badge grows in. The delay counts badges, not slots: if
        // only the first and fourth sets are incomplete, theirs are 0 and 0.1 seconds.
        row->_Badge->transform.localScale = {0, 0, 0};
        DOScale(row->_Badge->transform, 1, 0.5f)
            .SetEase(Ease::OutBack)
            .SetDelay(0.1f * static_cast<float>(started++));
    }
}

// Fills the item list for the controller's active slot. The first variation and owned ones get a
// toggle, the others a price that leads to a preview. The set row is only passed along, so that a
// purchase can refresh its count.
void SetupDecoration::CreateOptions(ShopItem& set) {
    Decoration* slot = decorationController ? decorationController->GetActiveDecoration() : nullptr;
    if (!slot || !slot->decorationItem || !_ItemHolder) return;
    auto* group = _ItemHolder->GetComponent<ToggleGroup>();
    // CloseOptions destroys the group, so it is normally added anew for each opened set.
    if (!group) group = _ItemHolder->AddComponent<ToggleGroup>();
    _ToggleGroup = group;
    options.clear();
    JsonValue properties = JsonValue::object();
    properties["slot"] = Underscored(slot->decorationItem->setName);
    Analytics::LogEventWithParams("select_garden_slot", std::move(properties));

    Ref<Decoration> target(slot);
    Ref<ShopItem> setRef(&set);
    Toggle* chosen = nullptr;
    const auto& variations = slot->decorationItem->variations;
    for (std::size_t i = 0; i < variations.size(); ++i) {
        const DecorationItem::VariationInfo variation = variations[i];
        GameObject* object = Instantiate(_DecorationItem, _ItemHolder.get());
        auto* row = object ? object->GetComponent<ShopItem>() : nullptr;
        if (!row) continue;
        object->name = variation.guid;
        SetShown(row->_ProgressSlider ? Ref<GameObject>(row->_ProgressSlider->gameObject()) : nullptr, false);
        SetShown(row->_ItemCounter ? Ref<GameObject>(row->_ItemCounter->gameObject()) : nullptr, false);
        if (row->_Icon) row->_Icon->SetSprite(Sprite::Load(variation.variationIcon));
        row->SetName(variation.variationName);
        // The first variation counts as owned without being in the profile's list, so a slot has
        // something to choose before anything is bought.
        if (i == 0 || Owned(variation.guid)) {
            // Passing false only hooks up the toggle: nothing was bought, so there is no effect to
            // play and no purchase to log.
            SwapButton(*row, *slot, variation, false);
            if (slot->activeOption)
                if (auto* shown = slot->activeOption->GetComponent<DecorationGuid>();
                    shown && shown->guid == variation.guid)
                    chosen = row->_Select.get();
        } else {
            // The mark of the row being previewed stands beside the price, where a set row counts.
            if (auto* mark = row->_ItemComplete ? RectTransform::Of(row->_ItemComplete.get()) : nullptr)
                mark->SetAnchoredPosition(kPreviewMarkAt);
            SetShown(row->_PriceParent, true);
            SetShown(row->_Buy ? Ref<GameObject>(row->_Buy->gameObject()) : nullptr, true);
            Ref<ShopItem> self(row);
            // This tap only previews. Buying takes a second tap, on the big button that
            // PreviewItem prepares.
            row->_Buy->onClick.AddListener(*this, [this, self, target, setRef, variation] {
                if (self && target && setRef) PreviewItem(*self, *target, variation, *setRef, false);
            });
            // A clover price and an ad show an icon beside the text, the daily gift has its tag in
            // the text as well, and other types keep the label as built.
            switch (variation.purchaseType) {
                case Type::BuyClover:
                    SetShown(row->_CloverIcon, true);
                    row->_Price->SetText(EconomyFunctionsLocal::Amount(variation.price));
                    break;
                case Type::RV:
                    row->_Price->SetText(Localized("generic_free"));
                    SetShown(row->_AdIcon, true);
                    break;
                case Type::DailyGift:
                    row->_Price->SetText("<sprite=8> " + Localized("daily_gift_title"));
                    SetShown(row->_DailyGiftIcon, true);
                    break;
                default:
                    break;
            }
        }
        options.emplace_back(object);
    }
    // Switched on after the loop, when the toggles of all owned rows have joined the group and it
    // can keep the choice single.
    if (chosen) chosen->SetIsOn(true);
    SetShown(_Sets, false);
    SetShown(_Items, true);
}

// Covers both buying and choosing: an item won by an ad logs new_unlock and rv as true, while
// choosing it again later logs both as false.
void SetupDecoration::LogChange(const Decoration& slot, const DecorationItem::VariationInfo& variation,
                                bool bought) {
    JsonValue properties = JsonValue::object();
    properties["parent"] = Underscored(slot.decorationItem ? slot.decorationItem->setName : std::string());
    properties["item"] = Underscored(variation.variationName);
    properties["new_unlock"] = bought;
    properties["rv"] = bought && variation.purchaseType == Type::RV;
    Analytics::LogEventWithParams("change_garden_item", std::move(properties));
}

// Turns a row into its owned form, with the toggle in place of the price. A true select marks a
// fresh purchase: the item is then also shown with its effect, logged as bought and switched on.
void SetupDecoration::SwapButton(ShopItem& row, Decoration& slot,
                                 const DecorationItem::VariationInfo& variation, bool select) {
    if (select) {
        ItemAppearEffect(slot, variation);
        LogChange(slot, variation, true);
    }
    Toggle* toggle = row._Select.get();
    if (toggle && _ToggleGroup) {
        toggle->SetGroup(_ToggleGroup.get());
        _ToggleGroup->RegisterToggle(*toggle);
    }
    SetShown(row._PriceParent, false);
    SetShown(row._Price ? Ref<GameObject>(row._Price->gameObject()) : nullptr, false);
    SetShown(row._Buy ? Ref<GameObject>(row._Buy->gameObject()) : nullptr, false);
    SetShown(row._SelectRoot, true);
    if (!toggle) return;
    Ref<Decoration> target(&slot);
    toggle->onValueChanged.AddListener(*this, [this, target, variation](bool on) {
        // The listener also hears a toggle going off, as when another row takes over; only the row
        // that was switched on may change the place.
        if (!on || !target) return;
        // Has to come before the new option is set. In the other order it would put the option
        // from before the preview back over the player's choice.
        ClearPreview();
        Haptic(false);
        ItemAppearEffect(*target, variation);
        LogChange(*target, variation, false);
        if (decorationController) decorationController->SetAllMaterialsToSelectable();
    });
    if (select) toggle->SetIsOn(true);
}

void SetupDecoration::ItemAppearEffect(Decoration& slot, const DecorationItem::VariationInfo& variation) {
    // Comes first because the effects below act on activeOption, which has to be the new one by
    // then.
    slot.SetOption(variation.guid);
    switch (slot.appearEffect) {
        case Enums::DecorationAppearEffect::Custom:
            // Runs the custom effects found in the whole scene, not just those of this slot.
            for (auto* effect : FindObjectsOfType<CustomDecorationEffect>()) effect->Run();
            break;
        case Enums::DecorationAppearEffect::PunchScale:
            if (slot.activeOption) {
                // Finishing the running tweens brings their object to rest. Otherwise a quick
                // second tap would start the punch from a stretched scale, and the jump would take
                // a point in mid-air as its landing place.
                scale.Complete();
                jump.Complete();
                Transform& shown = slot.activeOption->transform;
                scale = DOPunchScale(shown, {0.15f, 0, 0}, 0.5f, 3, 1);
                // The target is the present position, so the picture hops on the spot.
                jump = DOLocalJump(shown, shown.localPosition, 0.5f, 1, 0.5f);
            }
            break;
        default:
            break;
    }
}

// Shows an unowned variation in the place and prepares the big button for it. That one button
// serves all rows, so each purchase type below removes the previous listener before adding its
// own.
void SetupDecoration::PreviewItem(ShopItem& row, Decoration& slot,
                                  const DecorationItem::VariationInfo& variation, ShopItem& set, bool force) {
    // Ends an earlier preview first, so that guidPrePreview records the real choice. With A chosen
    // and B in preview, a tap on C first restores A and then records A; without this, B would be
    // recorded and later restored unbought.
    ClearPreview();
    JsonValue properties = JsonValue::object();
    properties["type"] = "decoration";
    properties["item_name"] = variation.variationName;
    properties["item_type"] = slot.decorationItem ? slot.decorationItem->setName : std::string();
    Analytics::LogEventWithParams("preview_item", std::move(properties));
    SetShown(row._ItemComplete, true);
    previewingShopItem = &row;
    previewingDecoration = &slot;
    guidPrePreview = slot.GetActiveOptionGuid();
    Haptic(false);
    ItemAppearEffect(slot, variation);
    if (decorationController) decorationController->SetAllMaterialsToSelectable();
    if (!_BigBuy) return;
    Text* label = _BigBuy->GetComponentInChildren<Text>(true);
    // Option rows are destroyed when the set is left, while this listener stays on the shared
    // button. With Refs it then finds nothing and buys nothing.
    Ref<ShopItem> rowRef(&row), setRef(&set);
    Ref<Decoration> target(&slot);
    switch (variation.purchaseType) {
        case Type::DailyGift:
            if (label) label->SetText("<sprite=8> " + Localized("daily_gift_title"));
            _BigBuy->onClick.RemoveAllListeners();
            _BigBuy->onClick.AddListener(*this, [this] {
                PlayClick();
                if (auto registry = ReferenceHolder::Instance())
                    registry->OpenPopupByPrefab(registry->_DailyGiftAnimation, true, kBackdrop, -1);
                // The calendar's last day is waiting: the panel makes way for it.
                const auto& profile = App::m_PlayerProfile;
                if (profile && profile->_DailyGiftIndex == 6 && profile->_DailyGiftClaimed <= 5)
                    if (auto* panel = GetComponentInParent<DecorationShopAnimation>()) panel->QuickClose();
            });
            break;
        case Type::RV:
            if (label) label->SetText("<sprite=9> " + Localized("generic_free"));
            _BigBuy->onClick.RemoveAllListeners();
            _BigBuy->onClick.AddListener(*this, [this, rowRef, target, variation, setRef] {
                PlayClick();
                if (!_BigBuy) return;
                // Reused if one is still attached from an earlier tap. Both callbacks below
                // destroy it, so it lasts for one ad, watched or not.
                auto* ad = _BigBuy->GetComponent<AdRewardButton>();
                if (!ad) ad = _BigBuy->gameObject()->AddComponent<AdRewardButton>();
                Ref<AdRewardButton> adRef(ad);
                ad->HandleRewardAd(
                    "REWARDED_GARDEN_DECORATION",
                    [this, adRef, rowRef, target, variation, setRef](const auto&) {
                        if (adRef) Destroy(adRef.get());
                        // The ad is the payment, so force is true: BuyItem skips the balance check
                        // and takes no clovers.
                        if (rowRef && target && setRef) BuyItem(*rowRef, *target, variation, *setRef, true);
                    },
                    [adRef](const auto&) {
                        if (adRef) Destroy(adRef.get());
                    });
            });
            break;
        case Type::BuyClover:
            if (label)
                label->SetText(Localized("buy") + " <sprite=2> " +
                               EconomyFunctionsLocal::Amount(variation.price));
            _BigBuy->onClick.RemoveAllListeners();
            _BigBuy->onClick.AddListener(*this, [this, rowRef, target, variation, setRef, force] {
                PlayClick();
                // With force false, as CreateOptions passes it, BuyItem checks the balance and
                // deducts the price.
                if (rowRef && target && setRef) BuyItem(*rowRef, *target, variation, *setRef, force);
            });
            break;
        default:
            break;
    }
    _BigBuy->gameObject()->SetActive(true);
}

// Puts back the option from before the preview and hides the row's mark. Without a running preview
// it does nothing, and clearing previewingDecoration makes a repeated call do nothing either. An
// empty guid means there is no option to go back to, so the slot is left as it is.
void SetupDecoration::ClearPreview() {
    if (previewingDecoration && !guidPrePreview.empty()) {
        previewingDecoration->SetOption(guidPrePreview);
        if (previewingShopItem) SetShown(previewingShopItem->_ItemComplete, false);
    }
    previewingDecoration = nullptr;
}

// Grants the variation, shows it, charges for it and saves. A true force skips both the balance
// check and the payment.
void SetupDecoration::BuyItem(ShopItem& row, Decoration& slot, const DecorationItem::VariationInfo& variation,
                              ShopItem& set, bool force) {
    // A balance equal to the price is enough. Ad and daily gift variations do not pass this test,
    // so they can be granted only with force.
    const bool affordable = variation.purchaseType == Type::Free ||
                            (variation.purchaseType == Type::BuyClover &&
                             EconomyFunctionsLocal::GetCurrency(Enums::Currency::CLOVER) >= variation.price);
    // Returns before anything has changed, so the preview stays in the place while the popup is
    // open.
    if (!force && !affordable) {
        if (decorationController) decorationController->ResetMaterials();
        auto registry = ReferenceHolder::Instance();
        if (registry && slot.decorationItem) registry->OpenNeedCloversMenu(*slot.decorationItem, variation);
        return;
    }
    // Undone even though the same option is set again just below: this ends the preview, so that
    // the ClearPreview in CloseOptions or OnDisable cannot take the bought item back.
    ClearPreview();
    previewingDecoration = nullptr;
    guidPrePreview.clear();
    SetShown(_BigBuy ? Ref<GameObject>(_BigBuy->gameObject()) : nullptr, false);
    Haptic(true);
    const auto& profile = App::m_PlayerProfile;
    if (profile) {
        // Owned looks in this list the next time the set is opened, and then gives the variation a
        // toggle instead of a price.
        profile->_ItemsOwned.push_back(variation.guid);
        ++profile->_TotalDecorationsUnlocked;
        Services::Analytics::PushTagEvents::LogEvent("total_decorations_owned",
                                                     profile->_TotalDecorationsUnlocked);
    }
    SwapButton(row, slot, variation, true);
    if (auto music = MusicController::Instance())
        music->PlaySoundEffect(Enums::SoundEffects::UnlockDecoration);
    // SwapButton has already set the bought option, so activeOption is the new picture here.
    if (auto registry = ReferenceHolder::Instance(); registry && slot.activeOption)
        registry->ShowNewDecoration(slot.activeOption->transform);
    // An unforced clover purchase gets this far only if the balance covered the price, so the
    // deduction cannot exceed what the player has.
    if (variation.purchaseType == Type::BuyClover && !force)
        EconomyFunctionsLocal::DecrementPlayersBalance(Enums::Currency::CLOVER, variation.price, true);
    UpdateShopItemOwnedCount(slot, set);
    // Whatever the road, a bought decoration is on disk at once, and shown as chosen.
    if (decorationController) decorationController->SaveAll();
    App::SaveAllData(true, false);
}

// Returns to the list of sets. It also runs when the shop is disabled with no set open; the option
// list is then empty and the rest just restores the starting state.
void SetupDecoration::CloseOptions() {
    SetShown(_BigBuy ? Ref<GameObject>(_BigBuy->gameObject()) : nullptr, false);
    // Done before the option rows are destroyed, since it also hides the mark on the row in
    // preview.
    ClearPreview();
    if (_ToggleGroup) Destroy(_ToggleGroup.get());
    // Cleared at once, so that no toggle can join a group that is about to go.
    _ToggleGroup = nullptr;
    if (decorationController) decorationController->ResetMaterials();
    for (const auto& option : options)
        if (option) Destroy(option.get());
    options.clear();
    for (const auto& item : items) {
        if (!item) continue;
        item->SetActive(true);
        if (auto* button = item->GetComponent<Button>()) button->SetInteractable(true);
    }
    SetShown(_Items, false);
    SetShown(_Sets, true);
    SetShown(_Back, false);
}

// The panel's OnDisable clears the preview as well. Whichever of the two runs second finds none
// left, so their order does not matter.
void SetupDecoration::OnDisable() {
    CloseOptions();
    if (auto camera = MapDragCamera::Instance()) camera->DisableObjLook();
}

// ---- the decorate button's badge ----

void DecorationButton::OnEnable() {
    // The handle is kept so that OnDisable can end the subscription; the lambda holds a bare this
    // and must not be called after the button is gone.
    currency_ =
        EconomyFunctionsLocal::CurrencyChanged.Subscribe([this](bool update) { UpdateStatus(update); });
    // The balance may have changed while the button was disabled, so the badge is brought up to
    // date right away.
    UpdateStatus(true);
}

void DecorationButton::OnDisable() {
    currency_.Reset();
}

void DecorationButton::UpdateStatus(bool) {
    auto controller = DecorationController::inst;
    if (!controller) return;
    const DecorationItem::VariationInfo cheapest = controller->GetLowestCostNotUnlocked();
    // A price of 0 keeps the badge off, since any balance would cover it. With 40 clovers, a
    // cheapest price of 40 shows the badge and one of 41 does not.
    SetShown(_Badge, cheapest.price > 0 &&
                         EconomyFunctionsLocal::GetCurrency(Enums::Currency::CLOVER) >= cheapest.price);
}

// ---- the option picker ----

void DecorationSelector::Open() {
    // Only starts the base opening, and only while the strip is hidden; Setup is what fills and
    // shows it.
    if (_ObjToDeactivate && !_ObjToDeactivate->activeSelf()) AnimationParent::Open();
}

void DecorationSelector::Close() {
    AnimationParent::Close();
    SetShown(_ObjToDeactivate, false);
}

void DecorationSelector::Setup(Decoration& slot) {
    // Counts down so that removing a child cannot shift the ones still to be visited.
    if (_Container)
        for (int i = _Container->gameObject()->childCount() - 1; i >= 0; --i)
            Destroy(_Container->gameObject()->GetChild(i));
    SetShown(_Picker, true);
    if (!_Container) return;
    for (const auto& option : slot.options) {
        if (!option) continue;
        GameObject* copy = Instantiate(_Option, _Container->gameObject());
        if (!copy) continue;
        // The copy takes its picture from the option standing in the place. An option without a
        // SpriteRenderer keeps the placeholder.
        auto* sprite = option->GetComponent<SpriteRenderer>();
        if (auto* image = copy->GetComponent<Image>(); image && sprite) image->SetSprite(sprite->sprite);
    }
}

// Hides the strip either way. A true save leaves the slot as it stands and writes nothing here;
// false calls Reset on the active slot, if there is one.
void DecorationSelector::CloseEdit(bool save) {
    SetShown(_Picker, false);
    if (!save)
        if (auto controller = DecorationController::inst; controller && controller->GetActiveDecoration())
            controller->GetActiveDecoration()->Reset();
}

// Hides the strip here too, so that it does not come back with old options until Setup has filled
// it again.
void DecorationSelector::OnDisable() {
    SetShown(_Picker, false);
}

}  // namespace Nilo
