/*
 * Builds the whole closet screen in code: the preview of Nilo, five tabs with their scrolling
 * lists, the popup for a set, the confirmation for one piece, and the manager that runs them. The
 * manager is added after the parts and handed its references; the lists are still empty at that
 * point. The index of a tab ties together its name, button and panel, while the list holders have
 * an order of their own. The screen comes back switched off, and the close button switches it off
 * again rather than destroying it.
 */
#include "app/UIActivator.h"
#include "hub/character/NiloCharacter.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "rewards/RewardCounters.h"
#include "ui/ButtonClickSound.h"
#include "ui/FullscreenActivator.h"
#include "ui/PopupAnimation.h"
#include "ui/TabController.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"
#include "wardrobe/closet/GoldNotesTutorial.h"
#include "wardrobe/closet/OutfitShopManager.h"

namespace Nilo {

using namespace engine;
using namespace UiBuild;
using Category = Enums::OutfitCategory;

namespace {

constexpr Color kPaper = Color::FromBytes(250, 236, 214);
// Each name serves as the button's name, the panel's name and the end of the text key: hair gives
// closet_tab_hair. The order is that of the panels filled in Build.
constexpr const char* kTabs[] = {"outfit", "hair", "accessories", "shoes", "set"};

// Children keep their own sizes and the row grows to fit them: three cells of 270 with a spacing
// of 24 make it 3 * 270 + 2 * 24 = 858 wide.
void Row(GameObject* object, float spacing) {
    auto* row = object->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(spacing);
    row->SetChildAlignment(TextAnchor::MiddleLeft);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    object->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
}

// A list holder of one category inside a tab's content.
RectTransform* Holder(GameObject* content, Category category, const char* name) {
    RectTransform* holder = RectTransform::Create(name, content);
    // The width starts at 0 and comes from the row's fitter; the height of 400 leaves room for a
    // cell of 380.
    holder->SetSizeDelta({0, 400});
    Row(holder->gameObject(), 24);
    holder->gameObject()->AddComponent<OutfitShopHolder>()->_Category = category;
    return holder;
}

Button* GreenButton(GameObject* parent, std::string name, std::string key, Vec2 at, Vec2 size) {
    Button* button = PushButton(parent, std::move(name), "ui/button_green", at, size, " ");
    Text* label = button->gameObject()->Find("Text")->GetComponent<Text>();
    label->SetRichText(true);
    label->SetSprites({Sprite::Load("icons/clover"), Sprite::Load("icons/gold_note"),
                       Sprite::Load("icons/clover"), Sprite::Load("ui/ad_badge")});
    // Without a key the label stays blank, to be set by whoever owns the button.
    if (!key.empty()) Localize(label, std::move(key));
    button->gameObject()->AddComponent<ButtonClickSound>();
    return button;
}

PopupAnimation* Popup(GameObject* parent, std::string name, Vec2 size) {
    GameObject* root = Fill(parent, std::move(name))->gameObject();
    Cover(root, "Fade", Color::FromBytes(46, 32, 64, 150));
    Picture(root, "Frame", "ui/popup_frame", {0, 30.68f}, size);
    auto* animation = root->AddComponent<PopupAnimation>();
    animation->_ObjToDeactivate = root;
    // The frame must exist by now, as it is looked up by name; Build reaches it through _Banner to
    // add each popup's own contents.
    animation->_Banner = Bind<RectTransform>(*root, "Frame");
    // Near the top right corner: in a frame of 1300 by 860 it sits at (600, 390) from the middle.
    Button* close = PushButton(root->Find("Frame"), "Close", "ui/button_close",
                               {size.x / 2 - 50, size.y / 2 - 40}, {110, 110});
    close->gameObject()->AddComponent<ButtonClickSound>();
    // The listener holds a Ref, which tests as empty once the popup is gone, where a plain pointer
    // would dangle.
    close->onClick.AddListener(*animation, [animation = Ref<PopupAnimation>(animation)] {
        if (animation) animation->Close();
    });
    root->SetActive(false);
    return animation;
}

}  // namespace

GameObject* OutfitShopManager::Build(GameObject* parent) {
    GameObject* root = Cover(parent, "Closet", kPaper)->gameObject();
    Picture(root, "Ribbon", "ui/title_ribbon", {300, 460}, {560, 110});
    Text* title = Label(root, "Title", "", 64, {300, 464}, {440, 100});
    Localize(title, "closet_title");
    ShrinkToFit(title, 20);
    Button* close = PushButton(root, "Close", "ui/button_close", {860, 460}, {120, 120});
    close->gameObject()->AddComponent<ButtonClickSound>();
    // May be null; the gold text and the tutorial's counter below are then left empty.
    UIAttractor* gold =
        RewardCounters::FlyInCounter(root, "GoldNotes", "icons/gold_note", {-760, 460}, {300, 90});

    // Nilo on her stage, with what she tries on and the button that buys it.
    GameObject* preview = Rect(root, "Preview", {-600, -20}, {640, 1000})->gameObject();
    Picture(preview, "Stage", "wardrobe/closet_stage", {0, -60}, {600, 820})->SetRaycastTarget(false);
    // She stands a little short of the stage's top, so two lines of "Trying on …" clear her head.
    NiloCharacter* nilo = NiloCharacter::BuildUi(preview, "Nilo", {0, -440}, 580);
    Text* previewing = Label(preview, "Previewing", "", 36, {0, 228}, {580, 100});
    previewing->SetColor(RewardCounters::kInk);
    previewing->SetRichText(true);
    previewing->SetWrapping(true);
    RectTransform::Of(previewing->gameObject())->SetAnchoredPosition({0, 400});
    previewing->gameObject()->SetActive(false);
    Button* buyOutfit = GreenButton(preview, "BuyOutfit", "", {0, -470}, {380, 110});
    buyOutfit->gameObject()->SetActive(false);

    // The tabs and their lists.
    GameObject* bar = Rect(root, "Tabs", {300, 320}, {1300, 110})->gameObject();
    // Five tabs of 240 with four gaps of 16 take 1264 of the bar's 1300 units.
    Row(bar, 16);
    std::vector<Ref<Button>> tabs;
    for (int tab = 0; tab < 5; ++tab) {
        // The first tab starts with the selected picture, matching the one panel left active below
        // and the scroll view's first content.
        Button* button = PushButton(bar, kTabs[tab], tab == 0 ? "ui/shop_tab_selected" : "ui/shop_tab", {},
                                    {240, 100}, " ");
        // Long names shrink to fit their tab, clear of its round ends.
        Text* label = button->gameObject()->Find("Text")->GetComponent<Text>();
        ShrinkToFit(label, 30, 24);
        Localize(label, std::string("closet_tab_") + kTabs[tab]);
        tabs.emplace_back(button);
    }
    GameObject* view = Rect(root, "Lists", {300, -110}, {1260, 700})->gameObject();
    // Cuts off the part of a list that runs past the view's 1260 units.
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetVertical(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    std::vector<Ref<GameObject>> panels;
    // All eight slots are filled below, and their numbers do not follow the panels: slot 3 is
    // Shoes in the fourth panel, while slots 4 to 6 share the third panel with slot 2.
    std::vector<Ref<RectTransform>> holders(8);
    for (int tab = 0; tab < 5; ++tab) {
        RectTransform* content = RectTransform::Create(kTabs[tab], view);
        // Pinned to the left edge and as tall as the view; with the pivot at the left, the row
        // grows to the right from there.
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({0, 0});
        Row(content->gameObject(), 40);
        content->gameObject()->SetActive(tab == 0);
        panels.emplace_back(content->gameObject());
    }
    holders[0] = Holder(panels[0].get(), Category::Outfit, "Outfit");
    holders[1] = Holder(panels[1].get(), Category::Hair, "Hair");
    // Four holders share this panel, and the order in which they are made is their order from left
    // to right.
    holders[2] = Holder(panels[2].get(), Category::Accessories, "Accessories");
    holders[4] = Holder(panels[2].get(), Category::Head, "Head");
    holders[5] = Holder(panels[2].get(), Category::Hand, "Hand");
    holders[6] = Holder(panels[2].get(), Category::Bag, "Bag");
    holders[3] = Holder(panels[3].get(), Category::Shoes, "Shoes");
    holders[7] = Holder(panels[4].get(), Category::None, "Sets");
    scroll->SetContent(RectTransform::Of(panels[0].get()));
    auto* navigation = view->AddComponent<TabController>();
    navigation->_Scroll = scroll;
    navigation->_Panels = panels;
    navigation->_Tabs = tabs;
    navigation->_Selected = Sprite::Load("ui/shop_tab_selected");
    navigation->_NonSelected = Sprite::Load("ui/shop_tab");

    // The set popup and the one-piece confirmation.
    PopupAnimation* setPopup = Popup(root, "SetPopup", {1300, 860});
    GameObject* setFrame = setPopup->_Banner->gameObject();
    Text* setTitle = Label(setFrame, "Title", "", 60, {0, 327}, {800, 90});
    setTitle->SetBold(true);
    Image* setIcon = Picture(setFrame, "Icon", "", {-500, 180}, {150, 150});
    setIcon->SetPreserveAspect(true);
    RectTransform* setGrid = Rect(setFrame, "Pieces", {0, -20}, {1100, 400});
    Row(setGrid->gameObject(), 24);
    // With the pivot in the middle the row widens to both sides and stays centred whatever the
    // number of pieces.
    RectTransform::Of(setGrid->gameObject())->SetPivot({0.5f, 0.5f});
    Text* setDiscount = Label(setFrame, "Discount", "", 34, {480, 180}, {200, 110});
    setDiscount->SetRichText(true);
    Button* purchaseSet = GreenButton(setFrame, "PurchaseSet", "", {0, -320}, {520, 120});
    Text* setText = purchaseSet->gameObject()->Find("Text")->GetComponent<Text>();
    GameObject* purchaseBadge =
        Picture(purchaseSet->gameObject(), "Badge", "ui/gift_tag", {240, 50}, {70, 70})->gameObject();
    PopupAnimation* confirm = Popup(root, "ItemPurchase", {1000, 640});
    GameObject* confirmFrame = confirm->_Banner->gameObject();
    Text* purchaseText = Label(confirmFrame, "Text", "", 48, {0, 40}, {860, 260});
    purchaseText->SetWrapping(true);
    purchaseText->SetRichText(true);
    Button* yes = GreenButton(confirmFrame, "Yes", "generic_yes", {0, -200}, {380, 120});

    auto* manager = root->AddComponent<OutfitShopManager>();
    // Each call builds a new cell in the holder it is given; there is no template object to clone.
    manager->_ItemTemplate = [](GameObject* holder) { return OutfitItem::Build(holder)->gameObject(); };
    manager->_ItemContent = holders;
    manager->_SetPopup = setPopup;
    manager->_ItemPurchase = confirm;
    manager->_SetGrid = setGrid;
    manager->_PurchaseButton = yes;
    manager->_PurchaseSet = purchaseSet;
    manager->_PurchaseBadge = purchaseBadge;
    manager->_PurchaseText = purchaseText;
    manager->_SetText = setText;
    manager->_SetTitle = setTitle;
    manager->_SetDiscount = setDiscount;
    manager->_PreviewingOutfit = previewing;
    manager->_SetIcon = setIcon;
    manager->_SetButtonImage = purchaseSet->GetComponent<Image>();
    manager->_ScrollRect = scroll;
    manager->_TabController = navigation;
    manager->_BuyOutfit = buyOutfit->gameObject();
    manager->_Nilo = nilo;
    manager->_GoldText = gold ? gold->_CoinText : Ref<Text>();
    // The tutorial is built only when this is called, so it captures Refs, which can be tested
    // then. The references are set in time: the tutorial waits for the end of the frame before it
    // reads _Shop, and would end itself if that were empty.
    manager->_GoldNotesTutorial =
        [shop = tabs[0], navigation = Ref<TabController>(navigation),
         counter = Ref<GameObject>(gold ? gold->gameObject() : nullptr)](GameObject* closet) -> GameObject* {
        auto* tutorial = ShopTutorial::Build<GoldNotesTutorial>(closet, "GoldNotesTutorial");
        tutorial->_Shop = shop;
        tutorial->_ShopTabs = navigation;
        tutorial->_GoldNotes = counter;
        return tutorial->gameObject();
    };
    // The root is only switched off, so everything built here is kept for the next opening.
    close->onClick.AddListener(*root, [screen = Ref<GameObject>(root)] {
        if (screen) screen->SetActive(false);
    });
    root->AddComponent<UIActivator>();
    root->AddComponent<FullscreenActivator>();
    root->SetActive(false);
    return root;
}

}  // namespace Nilo
