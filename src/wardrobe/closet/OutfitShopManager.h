#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "wardrobe/OutfitPiece.h"
#include "wardrobe/OutfitSet.h"
#include "wardrobe/closet/OutfitItem.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class ToggleGroup;
}  // namespace engine

class TabController;

namespace Nilo {

class NiloCharacter;
class PopupAnimation;

// The closet: Nilo's pieces and sets by tab, tried on a preview of her, bought with gold notes,
// and worn or taken off once owned.
class OutfitShopManager : public engine::Component {
public:
    static constexpr int SetsHolder = 7;  // the last list holder: the sets
    static constexpr float PreviewScale = 1.14f;

    engine::Prefab _ItemTemplate;
    std::vector<engine::Ref<engine::RectTransform>> _ItemContent;  // by category value, then the sets
    engine::Ref<PopupAnimation> _SetPopup, _ItemPurchase;
    engine::Ref<engine::RectTransform> _SetGrid;
    engine::Ref<engine::Button> _PurchaseButton, _PurchaseSet;
    engine::Ref<engine::GameObject> _PurchaseBadge;
    engine::Ref<engine::Text> _PurchaseText, _SetText, _SetTitle, _SetDiscount, _PreviewingOutfit;
    engine::Ref<engine::Image> _SetIcon, _SetButtonImage;
    engine::Ref<engine::ScrollRect> _ScrollRect;
    engine::Ref<::TabController> _TabController;
    engine::Ref<engine::GameObject> _BuyOutfit;
    engine::Ref<NiloCharacter> _Nilo;
    // The gold-note balance shown on the screen.
    engine::Ref<engine::Text> _GoldText;
    // The lesson in gold notes, made at each showing until the player has finished it.
    engine::Prefab _GoldNotesTutorial;

    std::vector<engine::Ref<engine::ToggleGroup>> _ToggleGroup;
    bool _Setup = false;
    std::vector<engine::Ref<OutfitItem>> _AllOutfitItems;
    engine::Ref<OutfitItem> prevOutfitItem;
    std::shared_ptr<Item> prevItem;

    static void SetNiloSkin(const OutfitPiece& piece, bool turnOff);
    static std::string* GetSavedItem(Enums::OutfitCategory category);
    static bool IsItemCurrentlyEquipped(const Item& item);
    void SetToggleGroup(OutfitItem& cell);
    OutfitItem* FindOutfitItemWithSpecificItem(const Item& item) const;
    void FindOutfitItemWithSpecificItemAndBuy(const Item& item);

    void TabChanged(int tab);
    void SetTry(OutfitItem& cell);
    void SetPreview(OutfitItem& cell);
    void RemovePreviousTry();
    void BuyItem(OutfitItem* cell, const std::shared_ptr<OutfitPiece>& piece, const std::string& source);
    void BuySet(OutfitItem& cell, const std::shared_ptr<OutfitSet>& set, const std::string& source);
    void UpdateSet(const std::shared_ptr<Item>& item);
    void OpenSetPopup(OutfitItem& cell);
    // Marks the cells of the shown list seen.
    void VisibilityPass();
    // Every text of the lists in the language just chosen.
    void UpdateLocalizedText();

    // The closet screen under `parent`, hidden.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BuildLists();
    void AttachEquipHandler(OutfitItem& cell, const std::shared_ptr<OutfitPiece>& piece);
    void OnEquip(OutfitItem& cell, const std::shared_ptr<OutfitPiece>& piece, bool on);
    void UpdateItem(const OutfitPiece& piece);
    void ItemBought(OutfitItem* cell, const std::shared_ptr<OutfitPiece>& piece);
    void RestoreCell(OutfitItem& cell, const std::shared_ptr<Item>& item);
    void RefreshSetCell(OutfitItem& cell, const std::shared_ptr<OutfitSet>& set);
    // The try-on both a piece and a set make: the preview, the cell's remove button, remembered.
    void TryOn(OutfitItem& cell, const Item& item, const std::vector<const OutfitPiece*>& pieces,
               const std::string& itemType, bool forgetOnRemove);
    void ShowBuyOutfit(const Item& item, std::function<void()> buy, int goldPrice);
    // The label of the button that buys what is tried on.
    static std::string BuyOutfitLabel(const Item& item, int goldPrice);
    void ConfirmPiece(OutfitItem& setCell, const std::shared_ptr<OutfitSet>& set,
                      const std::shared_ptr<OutfitPiece>& piece);
    std::string DiscountText() const;
    engine::Ref<engine::ToggleGroup> GroupOf(Enums::OutfitCategory category) const;

    void ShowGold();
    void Relayout();
    void SyncToggles();

    std::function<void(int)> tabHandler_;
    engine::Subscription currencyChanged_;
    engine::Subscription languageChanged_;
    bool built_ = false;
    engine::Ref<engine::GameObject> goldNotesTutorial_;
};

}  // namespace Nilo
