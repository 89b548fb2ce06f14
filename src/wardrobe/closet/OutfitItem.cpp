/*
 * Builds the closet's list cell and switches its parts on and off. Build lays out the picture,
 * texts and buttons once and hands them to the component; later calls fill them in through the
 * setters. The discount and info parts show only when the cell is visible and their init flag is
 * set, so hiding a cell and showing it again brings back just what it had. The item is told it was
 * seen as soon as its cell is shown.
 */
#include "wardrobe/closet/OutfitItem.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "ui/ButtonClickSound.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
constexpr Color kInk = Color::FromBytes(74, 53, 72);
constexpr Vec2 kCell{270, 380};

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void OutfitItem::OnEnable() {
    // Runs each time the cell is enabled; a cell just built has no callback yet, and calling an
    // empty one would throw.
    if (OnUpdate) OnUpdate();
}

void OutfitItem::SetBuyText(const std::string& text) {
    if (!_Buy) return;
    if (auto* label = _Buy->GetComponentInChildren<Text>(true)) label->SetText(text);
}

void OutfitItem::ShowToggle() {
    if (_Buy) _Buy->gameObject()->SetActive(false);
    if (_Select) _Select->gameObject()->SetActive(true);
}

void OutfitItem::SetDiscount(const std::string& text) {
    // Remembered so that Visible(true) brings the tag back after the cell was hidden.
    initDiscount = true;
    if (_DiscountText) _DiscountText->SetText(text);
    Show(_Discount, true);
}

void OutfitItem::HideDiscount() {
    initDiscount = false;
    Show(_Discount, false);
}

// The cell object itself stays active and keeps its place in the list; the price, the buy button
// and the toggle are left as they are.
void OutfitItem::Visible(bool shown) {
    if (_Title) _Title->gameObject()->SetActive(shown);
    if (_Icon) _Icon->gameObject()->SetActive(shown);
    if (_Img) _Img->SetEnabled(shown);
    Show(_Discount, shown && initDiscount);
    if (_Info) _Info->gameObject()->SetActive(shown && initInfo);
    if (shown && _Item) _Item->SetSeen();
}

void OutfitItem::SetBuyAction(std::function<void()> action) {
    if (!_Buy) return;
    // Without this, a cell given a second action would run both on one click. An empty action
    // leaves the button with none.
    _Buy->onClick.RemoveAllListeners();
    if (action) _Buy->onClick.AddListener(*this, std::move(action));
}

OutfitItem* OutfitItem::Build(GameObject* parent) {
    using namespace UiBuild;
    Image* card = Picture(parent, "Item", "wardrobe/closet_cell", {}, kCell);
    GameObject* root = card->gameObject();
    auto* element = root->AddComponent<LayoutElement>();
    element->SetPreferredWidth(kCell.x);
    element->SetPreferredHeight(kCell.y);
    // The outline is 286 by 396, so 8 units stick out on each side of the 270 by 380 cell.
    Image* outline =
        Picture(root, "SelectedOutline", "wardrobe/closet_cell_outline", {}, kCell + Vec2{16, 16});
    outline->SetRaycastTarget(false);
    outline->gameObject()->SetActive(false);
    // The holder rests at the middle once the price is gone; the picture stays above the name.
    GameObject* iconHolder = Rect(root, "IconHolder", {0, 0}, {200, 200})->gameObject();
    Image* icon = Picture(iconHolder, "Icon", "", {0, 40}, {200, 200});
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    Text* title = Label(root, "Title", "", 30, {0, -90}, {250, 60});
    title->SetColor(kInk);
    title->SetWrapping(true);
    title->SetAutoSize(true);
    title->SetAutoSizeRange(20, 30);
    Text* price = Label(root, "Price", "", 32, {0, 140}, {240, 50});
    price->SetColor(kInk);
    price->SetRichText(true);
    // The same four sprites in the same order as GreenButton sets in the closet's builder, so a
    // text with sprites shows alike on both.
    price->SetSprites({Sprite::Load("icons/clover"), Sprite::Load("icons/gold_note"),
                       Sprite::Load("icons/clover"), Sprite::Load("ui/ad_badge")});
    Button* buy = PushButton(root, "Buy", "ui/button_green", {0, -150}, {220, 76}, " ");
    buy->gameObject()->AddComponent<ButtonClickSound>();
    // "Try" and its longer words in other languages keep to one line, clear of the round ends.
    ShrinkToFit(buy->gameObject()->Find("Text")->GetComponent<Text>(), 30, 16);
    // Same place and size as the buy button: ShowToggle swaps one for the other, and both at once
    // would overlap.
    Image* toggleImage = Picture(root, "Select", "wardrobe/closet_toggle", {0, -150}, {220, 76});
    auto* toggle = toggleImage->gameObject()->AddComponent<Toggle>();
    Image* check = Picture(toggleImage->gameObject(), "Checkmark", "ui/check", {-80, 0}, {48, 48});
    check->SetRaycastTarget(false);
    toggle->SetGraphic(check);
    Text* selectText = Label(toggleImage->gameObject(), "Text", "", 30, {20, 0}, {160, 70});
    ShrinkToFit(selectText, 14, 16);
    toggleImage->gameObject()->SetActive(false);
    GameObject* discount = Picture(root, "Discount", "ui/gift_tag", {100, 160}, {110, 110})->gameObject();
    Text* discountText = Label(discount, "Text", "", 24, {}, {100, 90});
    discountText->SetRichText(true);
    discount->SetActive(false);
    Button* info = PushButton(root, "Info", "wardrobe/info", {-105, 160}, {64, 64});
    info->gameObject()->SetActive(false);
    // An empty object of no size; nothing is drawn for it here.
    GameObject* badge = Rect(root, "Badge", {}, {0, 0})->gameObject();
    GameObject* fresh = Picture(root, "New", "ui/sparkles", {105, 60}, {60, 60})->gameObject();
    fresh->GetComponent<Image>()->SetRaycastTarget(false);
    fresh->SetActive(false);

    auto* cell = root->AddComponent<OutfitItem>();
    cell->_Img = card;
    cell->_Title = title;
    cell->_DiscountText = discountText;
    cell->_PriceText = price;
    cell->_Info = info;
    cell->_Icon = icon;
    cell->_Select = toggle;
    cell->_SelectText = selectText;
    cell->_Buy = buy;
    cell->_Discount = discount;
    cell->_Badge = badge;
    cell->_New = fresh;
    cell->_SelectedOutline = outline->gameObject();
    return cell;
}

}  // namespace Nilo
