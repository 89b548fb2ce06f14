/*
 * Runs the closet screen, where the player tries on, buys and wears clothing pieces and whole
 * sets. BuildLists makes the cells once, with a wear toggle for an owned piece and a button for
 * the rest, and later calls change those cells in place. What is worn lives in the profile's
 * _NiloSkins, one string per slot, which SetNiloSkin writes and saves; the toggles mirror it. A
 * try-on leaves that record alone: TryOn dresses the character for show and keeps the cell and
 * item in prevOutfitItem and prevItem until RemovePreviousTry undoes it. BuyItem and BuySet record
 * ownership before they touch the cells, because that undo step looks at ownership.
 */
#include "wardrobe/closet/OutfitShopManager.h"

#include <algorithm>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "hub/character/NiloCharacter.h"
#include "hub/music/MusicController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "platform/system/Strings.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "services/Analytics.h"
#include "services/HapticController.h"
#include "services/RemoteConfigValues.h"
#include "ui/PopupAnimation.h"
#include "ui/TabController.h"
#include "wardrobe/OutfitsManager.h"

namespace Nilo {

using namespace engine;
using Category = Enums::OutfitCategory;
using Services::Analytics::Analytics;

namespace {

// Indexed by the tab number that the tab controller reports and sent to analytics as the tab's
// name, so the order here must follow the order of the tabs.
constexpr const char* kTabNames[] = {"outfit", "hair", "accessories", "shoes", "set"};

std::string Localized(std::string_view key) {
    return LocalizationExtensions::GetLocalizedText(key);
}

// Does nothing when there is no music controller, so callers need no check of their own.
void Play(Enums::SoundEffects effect) {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(effect);
}

void Heavy() {
    if (HapticController::inst) HapticController::inst->HeavyImpact();
}

// False for every item while no profile is loaded, so cells then count as not bought.
bool Owned(const Item& item) {
    return App::m_PlayerProfile && item.ItemIsOwned(*App::m_PlayerProfile);
}

// Adds the id once, so owning the same item again leaves a single entry. The profile must exist,
// which callers check first, and nothing is saved here: that is left to the SaveAllData calls
// further along a purchase.
void Own(const Item& item) {
    auto& owned = App::m_PlayerProfile->_ItemsOwned;
    if (std::ranges::find(owned, item.Id) == owned.end()) owned.push_back(item.Id);
}

// Grouped prices go through EconomyFunctionsLocal::Amount, the others are plain digits: 1500
// ungrouped gives "<sprite=1> 1500".
std::string GoldPrice(int price, bool grouped) {
    return "<sprite=1> " + (grouped ? EconomyFunctionsLocal::Amount(price) : std::to_string(price));
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Moves the parent of the icon, not the icon itself. Callers use it where the price text is
// hidden, so that the picture takes the place meant for a cell without a price.
void IconAtRest(OutfitItem& cell, Vec2 at) {
    if (!cell._Icon) return;
    if (auto* holder = RectTransform::Of(cell._Icon->gameObject()->parent())) holder->SetAnchoredPosition(at);
}

std::string CategoryName(Category category) {
    return EnumNames<Category>::ToName(category);
}

// The wear toggle's label: a worn head, hand or bag piece can be taken off, the others are worn
// until another replaces them.
const char* SelectKey(const OutfitPiece& piece, bool worn) {
    if (!worn) return "closet_wear";
    return static_cast<int>(piece.Category) > 3 ? "closet_remove" : "closet_wearing";
}

}  // namespace

// ---- the worn record ----

std::string* OutfitShopManager::GetSavedItem(Category category) {
    // The result points into the live profile record, so writing through it changes what is worn.
    // It is null without a profile and for a category that has no slot of its own, and callers
    // must test for that.
    auto profile = App::m_PlayerProfile;
    if (!profile) return nullptr;
    auto& worn = profile->_NiloSkins;
    switch (category) {
        case Category::Outfit:
            return &worn.Outfit;
        case Category::Hair:
            return &worn.Hair;
        case Category::Shoes:
            return &worn.Shoe;
        case Category::Head:
            return &worn.Head;
        case Category::Hand:
            return &worn.Hand;
        case Category::Bag:
            return &worn.Bag;
        default:
            return nullptr;
    }
}

void OutfitShopManager::SetNiloSkin(const OutfitPiece& piece, bool turnOff) {
    // Only taking a piece off is logged here. Putting on a single piece logs no equip event, and
    // UpdateSet logs one event for the set as a whole.
    if (turnOff)
        Analytics::LogEventWithParams(
            "toggle_equip_outfit",
            {{"equip", "False"}, {"type", CategoryName(piece.Category)}, {"item_name", piece.ItemName}});
    // A slot taken off holds the word "none", not an empty string. For a category without a slot
    // nothing is written, though the save below still runs.
    if (std::string* slot = GetSavedItem(piece.Category)) *slot = turnOff ? "none" : piece.Skin;
    App::SaveAllData(true, false);
}

bool OutfitShopManager::IsItemCurrentlyEquipped(const Item& item) {
    // A set is not an OutfitPiece, so the cast fails and a set never counts as equipped, even with
    // all its pieces on.
    auto* piece = dynamic_cast<const OutfitPiece*>(&item);
    const std::string* slot = piece ? GetSavedItem(piece->Category) : nullptr;
    return slot && *slot == piece->Skin;
}

Ref<ToggleGroup> OutfitShopManager::GroupOf(Category category) const {
    // The category's number is the index into _ToggleGroup, as filled by BuildLists. A number
    // outside the vector, or a call before the groups exist, gives an empty Ref.
    const int index = static_cast<int>(category);
    return index >= 0 && index < static_cast<int>(_ToggleGroup.size()) ? _ToggleGroup[index]
                                                                       : Ref<ToggleGroup>();
}

// A piece with a ParentCategory joins the parent's group instead of its own, so it excludes the
// pieces of that group. Without a group the toggle still works but switches nothing else off,
// hence the error in the log.
void OutfitShopManager::SetToggleGroup(OutfitItem& cell) {
    auto* piece = dynamic_cast<const OutfitPiece*>(cell._Item.get());
    if (!piece || !cell._Select) return;
    const Category category =
        piece->ParentCategory != Category::None ? piece->ParentCategory : piece->Category;
    if (auto group = GroupOf(category)) {
        cell._Select->SetGroup(group.get());
    } else {
        Log::Error(piece->ItemName + " : toggle group is null");
    }
}

// Compares addresses, not ids: the item must be the very object the cell holds, and a copy with
// the same Id is not found.
OutfitItem* OutfitShopManager::FindOutfitItemWithSpecificItem(const Item& item) const {
    for (const auto& cell : _AllOutfitItems)
        if (cell && cell->_Item.get() == &item) return cell.get();
    return nullptr;
}

// For an owned piece this switches the toggle on, and the toggle's listener, OnEquip, does the
// wearing. TabChanged relies on that branch and calls this for owned pieces alone.
void OutfitShopManager::FindOutfitItemWithSpecificItemAndBuy(const Item& item) {
    OutfitItem* cell = FindOutfitItemWithSpecificItem(item);
    if (!cell) return;
    if (Owned(item)) {
        if (cell->_Select) cell->_Select->SetIsOn(true);
    } else if (auto piece = std::dynamic_pointer_cast<OutfitPiece>(cell->_Item)) {
        ItemBought(cell, piece);
    }
}

// ---- building ----

std::string OutfitShopManager::DiscountText() const {
    return "-" + EconomyFunctionsLocal::Amount(RemoteConfigValues.ClosetSetDiscountPercent) +
           "%\n<size=75%>" + Localized("generic_off") + "</size>";
}

void OutfitShopManager::Start() {
    BuildLists();
}

// Start and OnEnable both call this, and whichever comes first does the work. The flag is set
// before the checks below, so a first attempt that finds no catalogue is not repeated at the next
// showing.
void OutfitShopManager::BuildLists() {
    if (built_) return;
    built_ = true;
    if (auto localization = LocalizationManager::Instance())
        languageChanged_ = localization->OnLanguageChanged.Subscribe([this] { UpdateLocalizedText(); });
    auto outfits = OutfitsManager::Instance();
    auto profile = App::m_PlayerProfile;
    if (!outfits || !profile || !_ItemTemplate) {
        Log::Error("Closet: no catalogue or cell template; the closet stays empty");
        return;
    }
    if (_PreviewingOutfit) {
        if (auto* rect = RectTransform::Of(_PreviewingOutfit->gameObject()))
            rect->SetAnchoredPosition({0, 228});
        // The hint to try something on is shown at once only to a player still in the default
        // look. For others the label is switched on by the first TryOn.
        if (profile->_NiloSkins.IsDefault()) {
            _PreviewingOutfit->SetText(Localized("closet_preview_item"));
            _PreviewingOutfit->gameObject()->SetActive(true);
        }
    }
    if (_SetDiscount) _SetDiscount->SetText(DiscountText());

    std::vector<std::shared_ptr<OutfitPiece>> pieces;
    for (const auto& item : outfits->_AllItems)
        if (auto piece = std::dynamic_pointer_cast<OutfitPiece>(item)) pieces.push_back(piece);
    // Cells are created in this order, by category and then from cheap to dear. The sort is
    // stable, so pieces of equal price keep their order in the catalogue.
    std::ranges::stable_sort(pieces, [](const auto& a, const auto& b) {
        if (a->Category != b->Category) return a->Category < b->Category;
        return a->Price < b->Price;
    });
    // One group for each category value from 0 to 6, pushed in that order because GroupOf indexes
    // by the value. A missing holder falls back to the closet's own object rather than being
    // skipped, which would shift every later index. Several such categories share one group, since
    // the component is looked up before it is added.
    for (int value = 0; value <= 6; ++value) {
        GameObject* holder = value < static_cast<int>(_ItemContent.size()) && _ItemContent[value]
                                 ? _ItemContent[value]->gameObject()
                                 : gameObject();
        auto* group = holder->GetComponent<ToggleGroup>();
        if (!group) group = holder->AddComponent<ToggleGroup>();
        // Until one is on, nothing may be switched on for the player: a slot wearing no piece of
        // the catalogue wears nothing new.
        group->SetAllowSwitchOff(true);
        _ToggleGroup.emplace_back(group);
    }

    // Toggles to switch on are collected first and switched on after all cells exist. Switching
    // one on runs OnEquip, which writes the record and ends any try-on, so it should not happen
    // while cells and groups are half made.
    std::vector<Ref<Toggle>> worn;
    for (const auto& piece : pieces) {
        const int value = static_cast<int>(piece->Category);
        // A category outside the holders, or one whose holder is empty, gets no cell at all.
        if (value < 0 || value >= static_cast<int>(_ItemContent.size()) || !_ItemContent[value]) continue;
        GameObject* made = _ItemTemplate(_ItemContent[value]->gameObject());
        auto* cell = made ? made->GetComponent<OutfitItem>() : nullptr;
        if (!cell) continue;
        cell->_Item = piece;
        made->name = piece->Skin;
        if (cell->_Info) cell->_Info->gameObject()->SetActive(false);
        if (cell->_Title) LocalizationExtensions::SetLocalizedText(*cell->_Title, piece->LocalizationNameKey);
        if (cell->_Icon) cell->_Icon->SetSprite(Sprite::Load(piece->Icon));
        Show(cell->_New, piece->IsNew);
        if (Owned(*piece)) {
            IconAtRest(*cell, {0, 0});
            if (cell->_PriceText) cell->_PriceText->gameObject()->SetActive(false);
            cell->ShowToggle();
            SetToggleGroup(*cell);
            // The slot's skin is looked up in the catalogue and compared by Id. If two pieces
            // carried the same skin string, just the one the manager returns would be marked as
            // worn.
            const std::string* slot = GetSavedItem(piece->Category);
            auto registered = slot ? outfits->GetActiveOutfitPieceBySkin(*slot) : nullptr;
            if (registered && registered->Id == piece->Id && cell->_Select) worn.emplace_back(cell->_Select);
            AttachEquipHandler(*cell, piece);
        } else {
            if (cell->_PriceText) cell->_PriceText->SetText(GoldPrice(piece->Price, true));
            cell->SetBuyText(Localized("generic_try"));
            // The cell is captured as a Ref and tested at the moment of the click, because the
            // button's action may outlive the cell it was made for.
            const Ref<OutfitItem> self(cell);
            cell->SetBuyAction([this, self] {
                if (self) SetTry(*self);
            });
        }
        _AllOutfitItems.emplace_back(cell);
        // Pieces that are not Visible still get a cell and a place in _AllOutfitItems. The player
        // does not see them, but lookups find them and a worn one keeps its toggle.
        made->SetActive(piece->Visible);
    }

    // Sorts the manager's own list in place, not a copy, so the order by cost is what any later
    // reader of _AllSets gets.
    std::ranges::stable_sort(outfits->_AllSets, [](const auto& a, const auto& b) {
        return OutfitsManager::GetSetCost(*a) < OutfitsManager::GetSetCost(*b);
    });
    for (const auto& set : outfits->_AllSets) {
        // All sets share this one holder, so without it there is nothing to do for the remaining
        // sets either.
        if (SetsHolder >= static_cast<int>(_ItemContent.size()) || !_ItemContent[SetsHolder]) break;
        GameObject* made = _ItemTemplate(_ItemContent[SetsHolder]->gameObject());
        auto* cell = made ? made->GetComponent<OutfitItem>() : nullptr;
        if (!cell) continue;
        cell->_Item = set;
        made->name = "set_" + Strings::ToLower(set->ItemName);
        if (cell->_Title) LocalizationExtensions::SetLocalizedText(*cell->_Title, set->LocalizationNameKey);
        if (cell->_Icon) cell->_Icon->SetSprite(Sprite::Load(set->Icon));
        const Ref<OutfitItem> self(cell);
        cell->initInfo = true;
        if (cell->_Info) {
            cell->_Info->gameObject()->SetActive(true);
            cell->_Info->onClick.AddListener(*this, [this, self] {
                if (self) OpenSetPopup(*self);
            });
        }
        // A set owned whole is worn directly from its button. Any other is first tried on through
        // SetPreview, and its price covers what GetSetCost returns at that time.
        if (set->AllItemsOwned(*App::m_PlayerProfile)) {
            cell->SetBuyAction([this, set] { UpdateSet(set); });
            cell->SetBuyText(Localized("closet_wear"));
            if (cell->_PriceText) cell->_PriceText->gameObject()->SetActive(false);
            IconAtRest(*cell, {0, 0});
        } else {
            cell->OnUpdate = [this, self, set] {
                if (self) RefreshSetCell(*self, set);
            };
            cell->SetDiscount(DiscountText());
            cell->SetBuyAction([this, self] {
                if (self) SetPreview(*self);
            });
            // Run once to fill in price and text, and last on purpose: at a cost of 0
            // RefreshSetCell hides the discount and installs the wear action, which the two calls
            // above would undo if they came after it.
            cell->OnUpdate();
        }
        _AllOutfitItems.emplace_back(cell);
        made->SetActive(set->Visible);
    }

    // The groups are complete and the listeners attached, so each of these goes through OnEquip.
    // _Setup is still false, which keeps OnEquip from playing the outfit sound for every worn
    // piece while the closet opens.
    for (auto& toggle : worn)
        if (toggle) toggle->SetIsOn(true);
    // Categories 0 to 3 must keep something on once they have it, so their groups are locked here,
    // after the worn toggles are on. A group with nothing on stays loose, and OnEquip locks it
    // when the first piece is worn.
    for (int value = 0; value <= 3 && value < static_cast<int>(_ToggleGroup.size()); ++value)
        if (_ToggleGroup[value] && _ToggleGroup[value]->AnyTogglesOn())
            _ToggleGroup[value]->SetAllowSwitchOff(false);
    if (_ScrollRect) _ScrollRect->onValueChanged.AddListener(*this, [this](Vec2) { VisibilityPass(); });
    _Setup = true;
}

void OutfitShopManager::Relayout() {
    // The holders first, then the tab contents that hold them.
    for (const auto& holder : _ItemContent)
        if (holder) LayoutRebuilder::ForceRebuildLayoutImmediate(*holder);
    for (const auto& holder : _ItemContent)
        if (auto* content = holder ? RectTransform::Of(holder->gameObject()->parent()) : nullptr)
            LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

// Brings a set's cell up to date after ownership may have changed. While there is a cost it
// rewrites the price: with 400 left to pay the cell shows 400 and offers a try. At 0 it turns into
// a wear button without price or discount. That change goes one way, as nothing here brings the
// discount back.
void OutfitShopManager::RefreshSetCell(OutfitItem& cell, const std::shared_ptr<OutfitSet>& set) {
    const int cost = OutfitsManager::GetSetCost(*set);
    if (cost != 0) {
        if (cell._PriceText) cell._PriceText->SetText(GoldPrice(cost, false));
        cell.SetBuyText(Localized("generic_try"));
        return;
    }
    cell.HideDiscount();
    cell.SetBuyText(Localized("closet_wear"));
    if (cell._PriceText) cell._PriceText->gameObject()->SetActive(false);
    cell.SetBuyAction([this, set] { UpdateSet(set); });
}

// ---- showing ----

void OutfitShopManager::ShowGold() {
    if (_GoldText)
        _GoldText->SetText(
            EconomyFunctionsLocal::Amount(EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES)));
}

void OutfitShopManager::OnEnable() {
    // Needed before TabChanged and VisibilityPass below, which walk the cells. When the lists are
    // already built this returns at once.
    BuildLists();
    ShowGold();
    // Held only while the closet is shown and dropped in OnDisable. The ShowGold call above
    // catches up on changes made in between.
    currencyChanged_ = EconomyFunctionsLocal::CurrencyChanged.Subscribe([this](bool) { ShowGold(); });
    if (App::m_PlayerLocalProfile) App::m_PlayerLocalProfile->_ClosetVersion = 1;
    if (_TabController) {
        // Tab switches by the player are logged. The direct TabChanged call below refreshes the
        // tab already open without reporting a switch. A tab number outside 0 to 4 is logged with
        // an empty name, which keeps the array access in bounds.
        tabHandler_ = [this](int tab) {
            TabChanged(tab);
            Analytics::LogEventWithParams("change_closet_tab",
                                          {{"tab", tab >= 0 && tab < 5 ? kTabNames[tab] : ""}});
        };
        _TabController->TabChanged = tabHandler_;
        TabChanged(_TabController->prevIndex);
    }
    if (_Nilo) _Nilo->gameObject()->transform.localScale = {PreviewScale, PreviewScale, 1};
    VisibilityPass();
    // The lesson is made only while the profile does not have it marked as done and none is on
    // screen already. OnDisable destroys it and clears the reference, which is what lets it be
    // made again.
    if (App::m_PlayerProfile && !App::m_PlayerProfile->_GoldNoteTut && _GoldNotesTutorial &&
        !goldNotesTutorial_)
        goldNotesTutorial_ = _GoldNotesTutorial(gameObject());
}

void OutfitShopManager::OnDestroy() {
    languageChanged_.Reset();
}

// Rewrites the texts of existing cells from ownership and purchase type as they are now, instead
// of building the lists again. It also puts toggles, buttons and prices into the state that
// ownership calls for.
void OutfitShopManager::UpdateLocalizedText() {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return;
    for (const auto& cell : _AllOutfitItems) {
        if (!cell || !cell->_Item) continue;
        const Item& item = *cell->_Item;
        if (cell->_Title) LocalizationExtensions::SetLocalizedText(*cell->_Title, item.LocalizationNameKey);
        auto* piece = dynamic_cast<const OutfitPiece*>(&item);
        if (piece && Owned(item)) {
            cell->ShowToggle();
            if (cell->_PriceText) cell->_PriceText->gameObject()->SetActive(false);
            if (cell->_SelectText)
                cell->_SelectText->SetText(Localized(SelectKey(*piece, IsItemCurrentlyEquipped(item))));
            continue;
        }
        // Puts the cell in its buying form first. The parts below then set the text, and a set
        // owned whole hides its price again.
        if (cell->_Select) cell->_Select->gameObject()->SetActive(false);
        if (cell->_Buy) cell->_Buy->gameObject()->SetActive(true);
        if (cell->_PriceText) cell->_PriceText->gameObject()->SetActive(true);
        switch (item.PurchaseType) {
            case Enums::ItemPurchaseType::BuyGoldNote:
                cell->SetBuyText(Localized("generic_try"));
                if (cell->_PriceText) cell->_PriceText->SetText(GoldPrice(item.Price, true));
                break;
            case Enums::ItemPurchaseType::Free:
                cell->SetBuyText(Localized("generic_free"));
                break;
            case Enums::ItemPurchaseType::RV:
                cell->SetBuyText("<sprite=3> " + Localized("generic_free"));
                break;
            default:
                break;
        }
        // Must follow the switch above: for a set the label depends on whether its pieces are
        // owned and the price is GetSetCost, not Price, so both replace what the purchase type
        // gave.
        if (auto* set = dynamic_cast<const OutfitSet*>(&item)) {
            if (set->AllItemsOwned(*profile)) {
                cell->SetBuyText(Localized("closet_wear"));
                // Owned whole, a set shows no price (as when the lists were built).
                if (cell->_PriceText) cell->_PriceText->gameObject()->SetActive(false);
            } else {
                cell->SetBuyText(Localized("generic_try"));
                if (cell->_PriceText)
                    cell->_PriceText->SetText(GoldPrice(OutfitsManager::GetSetCost(*set), true));
                if (cell->initDiscount) cell->SetDiscount(DiscountText());
            }
        }
        // What is tried on now keeps its button that takes it off.
        if (cell.get() == prevOutfitItem.get()) cell->SetBuyText(Localized("closet_remove"));
    }
    if (_SetDiscount) _SetDiscount->SetText(DiscountText());
    // The shared buy button has its own label, built from the item on trial. A set needs its
    // current cost here, while a single piece has its fixed Price.
    if (prevItem && _BuyOutfit && _BuyOutfit->activeSelf())
        if (auto* label = _BuyOutfit->GetComponentInChildren<Text>(true)) {
            const auto* set = dynamic_cast<const OutfitSet*>(prevItem.get());
            label->SetText(
                BuyOutfitLabel(*prevItem, set ? OutfitsManager::GetSetCost(*set) : prevItem->Price));
        }
    // Only the text changes. Whether the label is showing is left to TryOn and RemovePreviousTry.
    if (_PreviewingOutfit) {
        if (prevItem)
            _PreviewingOutfit->SetText(Localized("closet_previewing") + " <color=#c65732>" +
                                       Localized(prevItem->LocalizationNameKey) + "</color>");
        else
            _PreviewingOutfit->SetText(Localized("closet_preview_item"));
    }
}

// Undoes what OnEnable set up for one showing. The language subscription is kept until OnDestroy,
// so labels follow a language change even while the closet is closed.
void OutfitShopManager::OnDisable() {
    // A lesson left half way starts again at the next showing.
    if (goldNotesTutorial_) Destroy(goldNotesTutorial_.get());
    goldNotesTutorial_.Reset();
    currencyChanged_.Reset();
    if (_TabController) _TabController->TabChanged = nullptr;
    RemovePreviousTry();
}

// The tab number is not used: whatever tab opens, every slot is gone through. First the toggles of
// worn pieces are switched on, then SyncToggles corrects the rest, then any try-on ends, and the
// layout and the visibility pass come last so that they see the final cells.
void OutfitShopManager::TabChanged(int) {
    auto outfits = OutfitsManager::Instance();
    if (outfits)
        for (int value = 0; value <= 6; ++value) {
            const std::string* slot = GetSavedItem(static_cast<Category>(value));
            if (!slot) continue;
            // Only pieces the player owns are worn; a slot naming one not owned keeps its cell.
            if (auto piece = outfits->GetActiveOutfitPieceBySkin(*slot); piece && Owned(*piece))
                FindOutfitItemWithSpecificItemAndBuy(*piece);
        }
    SyncToggles();
    RemovePreviousTry();
    Relayout();
    VisibilityPass();
}

void OutfitShopManager::SyncToggles() {
    // A toggle on a hidden tab is out of its group, so a piece worn meanwhile did not switch it
    // off: every owned cell shows again whether its piece is the one worn.
    for (const auto& cell : _AllOutfitItems) {
        auto* piece = cell ? dynamic_cast<const OutfitPiece*>(cell->_Item.get()) : nullptr;
        if (!piece || !cell->_Select || !Owned(*piece)) continue;
        const bool worn = IsItemCurrentlyEquipped(*piece);
        // Set without notice because the record is already right. A plain SetIsOn would run
        // OnEquip, which could save again or even write "none" into the slot.
        if (cell->_Select->isOn() != worn) cell->_Select->SetIsOnWithoutNotify(worn);
        if (cell->_SelectText) cell->_SelectText->SetText(Localized(SelectKey(*piece, worn)));
    }
}

void OutfitShopManager::VisibilityPass() {
    // Tells each cell whether it is active in the hierarchy. It runs after a tab change, on
    // showing the closet and on each scroll movement, and it covers all cells, not just those of
    // the open tab.
    for (const auto& cell : _AllOutfitItems)
        if (cell) cell->Visible(cell->gameObject()->activeInHierarchy());
}

// ---- wearing ----

void OutfitShopManager::AttachEquipHandler(OutfitItem& cell, const std::shared_ptr<OutfitPiece>& piece) {
    if (!cell._Select) return;
    const Ref<OutfitItem> self(&cell);
    // Clearing first leaves one handler however often this runs for a cell, since two would wear
    // the piece and save twice. It also removes any other listener on the toggle.
    cell._Select->onValueChanged.RemoveAllListeners();
    cell._Select->onValueChanged.AddListener(*this, [this, self, piece](bool on) {
        if (self) OnEquip(*self, piece, on);
    });
}

// Handles both directions of a wear toggle. Swapping pieces can bring two calls, an off for the
// old piece and an on for the new one, so the off branch has to tell a swap from a real removal.
void OutfitShopManager::OnEquip(OutfitItem& cell, const std::shared_ptr<OutfitPiece>& piece, bool on) {
    ToggleGroup* group = cell._Select ? cell._Select->group() : nullptr;
    if (group && group->AnyTogglesOn()) {
        if (cell._SelectText) cell._SelectText->SetText(Localized("closet_wear"));
        RemovePreviousTry();
    }
    if (on) {
        if (_Setup) Play(Enums::SoundEffects::ChangesOutfit);
        // Picks the label and locks the group. For category 2 the group is locked and the label
        // reads closet_wearing; for category 5 in a loose group it stays loose and reads
        // closet_remove.
        const bool canTakeOff = group && group->allowSwitchOff() && static_cast<int>(piece->Category) > 3;
        if (group && static_cast<int>(piece->Category) <= 3) group->SetAllowSwitchOff(false);
        if (cell._SelectText)
            cell._SelectText->SetText(Localized(canTakeOff ? "closet_remove" : "closet_wearing"));
        RemovePreviousTry();
        UpdateItem(*piece);
        return;
    }
    // Something else in this category is on, so this is a swap and the other piece's own call
    // fills the slot. Writing "none" here could wipe out the piece just put on.
    if (auto own = GroupOf(piece->Category); own && own->AnyTogglesOn()) return;
    RemovePreviousTry();
    SetNiloSkin(*piece, true);
    NiloCharacter::UpdateSkin();
    if (cell._SelectText) cell._SelectText->SetText(Localized("closet_wear"));
}

// The try-on ends first, so that the tried look is gone before the real one is drawn. UpdateSkin
// is given no skin, so the slot has to be written before the call.
void OutfitShopManager::UpdateItem(const OutfitPiece& piece) {
    RemovePreviousTry();
    SetNiloSkin(piece, false);
    NiloCharacter::UpdateSkin();
}

// Wears every piece of a set without checking ownership: buttons receive this action once the set
// is owned or its cost is 0. If two pieces shared a category the later one would win. Toggles are
// not touched here; SyncToggles brings them in line at the next tab change.
void OutfitShopManager::UpdateSet(const std::shared_ptr<Item>& item) {
    if (!item) {
        Log::Error("Item was null");
        return;
    }
    RemovePreviousTry();
    auto set = std::dynamic_pointer_cast<OutfitSet>(item);
    if (!set) {
        Log::Error("OutfitSet was null");
        return;
    }
    // Each call saves, so a set of four pieces saves four times, while the character is redrawn
    // once after the loop.
    for (const auto& piece : set->ItemsInSet)
        if (piece) SetNiloSkin(*piece, false);
    Analytics::LogEventWithParams("toggle_equip_outfit",
                                  {{"equip", "True"}, {"type", "set"}, {"item_name", set->ItemName}});
    NiloCharacter::UpdateSkin();
}

// ---- trying on ----

void OutfitShopManager::RestoreCell(OutfitItem& cell, const std::shared_ptr<Item>& item) {
    Show(cell._SelectedOutline, false);
    cell.SetBuyText(Localized("generic_try"));
    const Ref<OutfitItem> self(&cell);
    if (std::dynamic_pointer_cast<OutfitSet>(item))
        cell.SetBuyAction([this, self] {
            if (self) SetPreview(*self);
        });
    else
        cell.SetBuyAction([this, self] {
            if (self) SetTry(*self);
        });
}

// May be called with nothing on trial: it then just redraws the worn look and hides the buy
// button. Many paths call it more than once in a row, which the cleared pair makes harmless.
void OutfitShopManager::RemovePreviousTry() {
    if (prevOutfitItem && prevItem) {
        // A cell bought meanwhile has its toggle now; the others go back to trying.
        if (!Owned(*prevItem)) RestoreCell(*prevOutfitItem, prevItem);
        if (_PreviewingOutfit) _PreviewingOutfit->gameObject()->SetActive(false);
    }
    prevOutfitItem = nullptr;
    prevItem = nullptr;
    if (_Nilo) _Nilo->UpdateCharacter();
    Show(_BuyOutfit, false);
}

void OutfitShopManager::ShowBuyOutfit(const Item& item, std::function<void()> buy, int goldPrice) {
    Show(_BuyOutfit, true);
    auto* button = _BuyOutfit ? _BuyOutfit->GetComponent<Button>() : nullptr;
    if (!button) return;
    // One button serves whatever is on trial. Without this, a click would also buy the items tried
    // before.
    button->onClick.RemoveAllListeners();
    // The price is passed in by the caller because a set costs what GetSetCost says, not its Price
    // field.
    if (auto* label = button->GetComponentInChildren<Text>(true))
        label->SetText(BuyOutfitLabel(item, goldPrice));
    if (item.PurchaseType == Enums::ItemPurchaseType::Free ||
        item.PurchaseType == Enums::ItemPurchaseType::BuyGoldNote)
        button->onClick.AddListener(*this, std::move(buy));
}

std::string OutfitShopManager::BuyOutfitLabel(const Item& item, int goldPrice) {
    // With goldPrice 250 a gold item reads as the word for buying followed by " <sprite=1> 250".
    // The price is ignored for the other types, and an unknown type gives an empty label.
    switch (item.PurchaseType) {
        case Enums::ItemPurchaseType::RV:
            return "<sprite=3> " + Localized("generic_free");
        case Enums::ItemPurchaseType::Free:
            return Localized("generic_free");
        case Enums::ItemPurchaseType::BuyGoldNote:
            return Localized("buy") + " <sprite=1> " + std::to_string(goldPrice);
        default:
            return {};
    }
}

void OutfitShopManager::TryOn(OutfitItem& cell, const Item& item,
                              const std::vector<const OutfitPiece*>& pieces, const std::string& itemType,
                              bool forgetOnRemove) {
    if (_PreviewingOutfit) {
        _PreviewingOutfit->SetText(Localized("closet_previewing") + " <color=#c65732>" +
                                   Localized(item.LocalizationNameKey) + "</color>");
        _PreviewingOutfit->gameObject()->SetActive(true);
    }
    Analytics::LogEventWithParams(
        "preview_item", {{"type", "closet"}, {"item_name", item.ItemName}, {"item_type", itemType}});
    // Just one thing is on trial at a time, so the earlier cell gets its try button back. Trying
    // the same cell again skips this.
    if (prevOutfitItem && prevOutfitItem.get() != &cell && prevItem) RestoreCell(*prevOutfitItem, prevItem);
    // What she wears, with the tried pieces in their slots.
    std::map<Category, std::string> skins = App::m_PlayerProfile->_NiloSkins.Paths();
    for (const OutfitPiece* piece : pieces)
        if (piece) skins[piece->Category] = OutfitSkins::NiloSkins::Map(piece->Category) + piece->Skin;
    if (_Nilo) _Nilo->TestSkin(skins);
    Show(cell._SelectedOutline, true);
    cell.SetBuyText(Localized("closet_remove"));
    const Ref<OutfitItem> self(&cell);
    cell.SetBuyAction([this, self, forgetOnRemove] {
        if (!self) return;
        RestoreCell(*self, self->_Item);
        if (forgetOnRemove) {
            prevOutfitItem = nullptr;
            prevItem = nullptr;
        }
        if (_Nilo) _Nilo->UpdateCharacter();
        Show(_BuyOutfit, false);
        if (_PreviewingOutfit) _PreviewingOutfit->gameObject()->SetActive(false);
    });
    // Stored last, because the restore step above still needs the earlier pair.
    prevOutfitItem = self;
    prevItem = cell._Item;
}

void OutfitShopManager::SetTry(OutfitItem& cell) {
    auto piece = std::dynamic_pointer_cast<OutfitPiece>(cell._Item);
    if (!piece) return;
    TryOn(cell, *piece, {piece.get()}, CategoryName(piece->Category), false);
    const Ref<OutfitItem> self(&cell);
    // The cell may be gone by the time of the click. BuyItem accepts a null cell and leaves
    // ItemBought to look one up, so no test is needed here.
    ShowBuyOutfit(
        *piece, [this, self, piece] { BuyItem(self.get(), piece, "list"); }, piece->Price);
}

void OutfitShopManager::SetPreview(OutfitItem& cell) {
    auto set = std::dynamic_pointer_cast<OutfitSet>(cell._Item);
    if (!set) return;
    std::vector<const OutfitPiece*> pieces;
    // The raw pointers are used only during the TryOn call, while the set keeps the pieces alive.
    for (const auto& piece : set->ItemsInSet) pieces.push_back(piece.get());
    TryOn(cell, *set, pieces, "set", true);
    const Ref<OutfitItem> self(&cell);
    // BuySet takes the cell by reference, so unlike the single piece this handler has to test the
    // Ref first.
    ShowBuyOutfit(
        *set,
        [this, self, set] {
            if (self) BuySet(*self, set, "list");
        },
        OutfitsManager::GetSetCost(*set));
}

// ---- buying ----

void OutfitShopManager::BuyItem(OutfitItem* cell, const std::shared_ptr<OutfitPiece>& piece,
                                const std::string& source) {
    // A purchase that is refused returns before anything has changed. A balance equal to the price
    // is enough: with 300 gold a piece at 300 is sold, with 299 the gold menu opens. A free piece
    // passes without a charge.
    if (!piece || !App::m_PlayerProfile) return;
    const bool gold = piece->PurchaseType == Enums::ItemPurchaseType::BuyGoldNote;
    const bool allowed =
        (gold && EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES) >= piece->Price) ||
        piece->PurchaseType == Enums::ItemPurchaseType::Free;
    if (!allowed) {
        if (auto registry = ReferenceHolder::Instance()) registry->OpenNeedGoldNotesMenu(*piece);
        return;
    }
    // Ownership comes first. UpdateItem below calls RemovePreviousTry, which would otherwise see
    // an unowned item and turn this cell back into a try button.
    Own(*piece);
    if (gold) EconomyFunctionsLocal::DecrementPlayerCurrency(Enums::Currency::GOLD_NOTES, piece->Price, true);
    Analytics::LogEventWithParams(
        "unlock_item_closet",
        {{"item_name", piece->ItemName}, {"type", CategoryName(piece->Category)}, {"source", source}});
    // Wears the piece even if no cell turns up for it. When there is one, ItemBought switches its
    // toggle on and the same record is written again.
    UpdateItem(*piece);
    ItemBought(cell, piece);
    if (auto registry = ReferenceHolder::Instance()) registry->ShowNewItem(*piece);
}

// Shows a purchase on the cell, with sound and vibration. It takes no gold and adds nothing to
// _ItemsOwned; BuyItem and BuySet do that themselves. A null cell is looked up by its piece, and
// if none is found only the effects and the save remain.
void OutfitShopManager::ItemBought(OutfitItem* cell, const std::shared_ptr<OutfitPiece>& piece) {
    Play(Enums::SoundEffects::GetItem);
    Heavy();
    if (!cell) cell = FindOutfitItemWithSpecificItem(*piece);
    if (cell) {
        Show(cell->_Badge, false);
        if (cell->_PriceText) cell->_PriceText->gameObject()->SetActive(false);
        Show(cell->_SelectedOutline, false);
        IconAtRest(*cell, {0, 0});
        cell->ShowToggle();
        // The order matters: group, then listener, then switching on. That way the switch reaches
        // OnEquip and the group can turn off the piece worn before.
        SetToggleGroup(*cell);
        AttachEquipHandler(*cell, piece);
        if (cell->_Select) cell->_Select->SetIsOn(true);
    }
    App::SaveAllData(true, false);
}

void OutfitShopManager::BuySet(OutfitItem& cell, const std::shared_ptr<OutfitSet>& set,
                               const std::string& source) {
    if (!set || !App::m_PlayerProfile) return;
    // Read once, before the loop below marks pieces as owned, so that the sum checked is also the
    // sum taken.
    const int cost = OutfitsManager::GetSetCost(*set);
    const bool gold = set->PurchaseType == Enums::ItemPurchaseType::BuyGoldNote;
    const bool allowed = (gold && EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES) >= cost) ||
                         set->PurchaseType == Enums::ItemPurchaseType::Free;
    if (!allowed) {
        if (auto registry = ReferenceHolder::Instance()) registry->OpenNeedGoldNotesMenu(*set);
        return;
    }
    // Pieces already owned are passed over, so just the missing ones get the purchase effects.
    // Each one is put on in passing, and UpdateSet later wears the whole set, including the pieces
    // owned before.
    for (const auto& piece : set->ItemsInSet) {
        if (!piece) continue;
        if (!Owned(*piece)) {
            Own(*piece);
            if (OutfitItem* pieceCell = FindOutfitItemWithSpecificItem(*piece)) ItemBought(pieceCell, piece);
        }
    }
    // Has to come after the loop. Switching on a bought piece runs RemovePreviousTry, which can
    // give this cell its try button back while the set is still on trial.
    cell.SetBuyAction([this, set] { UpdateSet(set); });
    cell.SetBuyText(Localized("closet_wear"));
    cell.HideDiscount();
    if (cell._PriceText) cell._PriceText->gameObject()->SetActive(false);
    Show(cell._SelectedOutline, false);
    if (gold) EconomyFunctionsLocal::DecrementPlayerCurrency(Enums::Currency::GOLD_NOTES, cost, true);
    Analytics::LogEventWithParams("unlock_item_closet",
                                  {{"item_name", set->ItemName}, {"type", "set"}, {"source", source}});
    // Cleared before UpdateSet, whose call to RemovePreviousTry would otherwise find the set on
    // trial and could replace the wear button just installed.
    prevOutfitItem = nullptr;
    prevItem = nullptr;
    UpdateSet(set);
    Play(Enums::SoundEffects::GetItem);
    Heavy();
    App::SaveAllData(true, false);
    if (auto registry = ReferenceHolder::Instance()) registry->ShowNewItem(*set);
}

// ---- the set popup ----

void OutfitShopManager::OpenSetPopup(OutfitItem& cell) {
    auto set = std::dynamic_pointer_cast<OutfitSet>(cell._Item);
    if (!set || !_SetGrid) return;
    Play(Enums::SoundEffects::ButtonClick);
    // Ends the trial before the popup opens, so the character is back in her worn clothes and the
    // shared buy button is hidden.
    RemovePreviousTry();
    GameObject* grid = _SetGrid->gameObject();
    // Goes from the last child to the first because each is removed at once. Counting upwards, the
    // indices would shift and every second row would stay.
    for (int i = grid->childCount() - 1; i >= 0; --i) DestroyImmediate(grid->GetChild(i));
    const Ref<OutfitItem> setCell(&cell);
    for (const auto& piece : set->ItemsInSet) {
        if (!piece || !_ItemTemplate) continue;
        // Rows are not added to _AllOutfitItems. A purchase from the popup therefore finds the
        // piece's cell in the closet, not the row, which lasts only until the next opening.
        auto* row = _ItemTemplate(grid)->GetComponent<OutfitItem>();
        if (!row) continue;
        row->_Item = piece;
        if (row->_Title) LocalizationExtensions::SetLocalizedText(*row->_Title, piece->LocalizationNameKey);
        if (row->_Icon) row->_Icon->SetSprite(Sprite::Load(piece->Icon));
        if (row->_Info) row->_Info->gameObject()->SetActive(false);
        if (row->_PriceText) row->_PriceText->gameObject()->SetActive(false);
        IconAtRest(*row, {0, 16.63f});
        // An owned piece keeps its button as a plain label, drawn with the desaturated material
        // where one can be had and with no action behind it.
        if (Owned(*piece)) {
            if (auto registry = ReferenceHolder::Instance(); registry && row->_Buy)
                if (auto* image = row->_Buy->GetComponent<Image>())
                    image->material() = registry->_DesaturatedMaterial;
            row->SetBuyText(Localized("closet_owned"));
            row->SetBuyAction(nullptr);
        } else {
            row->SetBuyText(GoldPrice(piece->Price, false));
            // Hands on the set's cell, not the row, because that is the one whose price changes
            // when a piece is bought.
            row->SetBuyAction([this, setCell, set, piece] {
                if (setCell) ConfirmPiece(*setCell, set, piece);
            });
        }
    }
    if (_SetTitle) LocalizationExtensions::SetLocalizedText(*_SetTitle, set->LocalizationNameKey);
    if (_SetIcon) _SetIcon->SetSprite(Sprite::Load(set->Icon));
    // The popup and its button are shared by all sets, so the listeners of the set shown before
    // must go first, whichever branch follows.
    if (_PurchaseSet) _PurchaseSet->onClick.RemoveAllListeners();
    if (set->AllItemsOwned(*App::m_PlayerProfile)) {
        if (_SetText) _SetText->SetText(Localized("closet_wear"));
        Show(_PurchaseBadge, false);
        if (_PurchaseSet)
            _PurchaseSet->onClick.AddListener(*this, [this, set] {
                Play(Enums::SoundEffects::ChangesOutfit);
                UpdateSet(set);
            });
    } else {
        if (_SetText)
            _SetText->SetText(Localized("closet_buy_set") + " <sprite=1> " +
                              std::to_string(OutfitsManager::GetSetCost(*set)));
        if (_SetButtonImage) _SetButtonImage->material() = UiMaterial{};
        Show(_PurchaseBadge, true);
        if (_PurchaseSet)
            _PurchaseSet->onClick.AddListener(*this, [this, setCell, set] {
                Play(Enums::SoundEffects::ButtonClick);
                if (setCell) BuySet(*setCell, set, "set_detail");
                if (_SetPopup) _SetPopup->Close();
            });
    }
    Analytics::LogEventWithParams("more_info_set", {{"set_name", set->ItemName}});
    if (_SetPopup) _SetPopup->Open();
}

void OutfitShopManager::ConfirmPiece(OutfitItem& setCell, const std::shared_ptr<OutfitSet>& set,
                                     const std::shared_ptr<OutfitPiece>& piece) {
    if (!_PurchaseButton) return;
    // The question is shared too. A piece asked about earlier and not confirmed would otherwise be
    // bought together with this one.
    _PurchaseButton->onClick.RemoveAllListeners();
    if (_PurchaseText)
        _PurchaseText->SetText(Localized("generic_do_want_to_purchase") + "\n<color=#963535> " +
                               Localized(piece->LocalizationNameKey) + "</color>?");
    const Ref<OutfitItem> cell(&setCell);
    _PurchaseButton->onClick.AddListener(*this, [this, cell, set, piece] {
        Play(Enums::SoundEffects::ChangesOutfit);
        // Both popups close before the purchase, since BuyItem may open the gold menu or show the
        // new item.
        if (_ItemPurchase) _ItemPurchase->Close();
        if (_SetPopup) _SetPopup->Close();
        BuyItem(nullptr, piece, "set_detail");
        // The piece may have lowered what the set still costs, or completed it, and then the cell
        // turns into a wear button. After a refused purchase this just writes the same price
        // again.
        if (cell) RefreshSetCell(*cell, set);
        if (_SetText && !set->AllItemsOwned(*App::m_PlayerProfile))
            _SetText->SetText(Localized("closet_buy_set") + " <sprite=1> " +
                              std::to_string(OutfitsManager::GetSetCost(*set)));
    });
    if (_ItemPurchase) _ItemPurchase->Open();
}

}  // namespace Nilo
