/*
 * Assembles the decoration scene in code: the canvas with its buttons, option strip and shop
 * panel, the holder that spawns the place's background, and Nilo as an object of her own.
 * DecorationScene::Build creates the widgets and hands them to components through their fields;
 * BackgroundHolder::Awake then instantiates the background of the current world and sets up the
 * decorate button. Place content is not read while the scene is built, since PlaceTemplate stores
 * a function that reads the files when it is instantiated. The decorate button is either locked or
 * open, decided each time SetupDecorationButton runs.
 */
#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "hub/character/NiloCharacter.h"
#include "hub/map/MapController.h"
#include "hub/map/MapDragCamera.h"
#include "hub/music/MusicController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Skeleton.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/system/Assets.h"
#include "platform/system/Log.h"
#include "player/ContentCatalogue.h"
#include "player/CurrencyUpdate.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "rewards/RewardCounters.h"
#include "ui/ButtonClickSound.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"
#include "wardrobe/decoration/CloverTutorial.h"
#include "wardrobe/decoration/DecorationController.h"
#include "wardrobe/decoration/DecorationPlace.h"
#include "wardrobe/decoration/DecorationShop.h"
#include "wardrobe/decoration/DecorationWalk.h"

namespace Nilo {

using namespace engine;

namespace {

// Nilo's rig is drawn at 100 pixels per unit; in a place she stands about as tall as a bench.
constexpr float kNiloScale = 0.3f;

// Silent when there is no music controller, so the buttons still work without one.
void PlayClick() {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
}

// A column of rows under `parent` that lays out its children top down.
GameObject* Column(GameObject* parent, const char* name, Vec2 at, Vec2 size) {
    using namespace UiBuild;
    GameObject* column = Rect(parent, name, at, size)->gameObject();
    auto* layout = column->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(14);
    // With size control and forced expansion off, the layout only positions the rows; each keeps
    // its built size, such as the 500 by 140 of a shop row in a 520 wide column.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    return column;
}

// Builds the shop hidden and hands its parts to two components: DecorationShopAnimation on the
// root moves and hides the panel, SetupDecoration on the banner fills the lists.
GameObject* BuildShop(GameObject* canvas) {
    using namespace UiBuild;
    GameObject* root = Fill(canvas, "DecorationShop")->gameObject();
    // Along the left edge, so the place stays in view beside it; it slides in from off screen.
    RectTransform* bannerRect = Picture(root, "Banner", "ui/popup_frame", {}, {600, 1000})->rectTransform();
    bannerRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    bannerRect->SetPivot({0, 0.5f});
    // Anchor and pivot are both on the left edge, so x is the distance from that edge. At -1200
    // the 600 wide banner spans -1200 to -600 and is out of view; at 0 it is flush with the edge.
    bannerRect->SetAnchoredPosition({-1200, -20});
    GameObject* banner = bannerRect->gameObject();
    Text* title = Label(banner, "Title", "", 56, {0, 400}, {520, 90});
    Button* close = PushButton(banner, "Close", "ui/button_close", {260, 440}, {100, 100});
    close->gameObject()->AddComponent<ButtonClickSound>();
    Button* back = PushButton(banner, "Back", "decoration/button_back", {-240, 440}, {90, 90});
    back->gameObject()->AddComponent<ButtonClickSound>();
    // Back has a meaning only inside a set: tapping a set row shows it and CloseOptions hides it
    // again.
    back->gameObject()->SetActive(false);
    GameObject* sets = Column(banner, "Sets", {0, -20}, {520, 720});
    GameObject* itemsList = Column(banner, "Items", {0, -20}, {520, 720});
    // Both lists fill the same rectangle, so one of them has to be hidden whenever the other is
    // shown.
    itemsList->SetActive(false);
    // The button needs a Text child: the sprites below are set on it, and PreviewItem writes the
    // real caption there.
    Button* big = PushButton(banner, "BigBuy", "ui/button_green", {0, -400}, {420, 120}, " ");
    big->gameObject()->AddComponent<ButtonClickSound>();
    // The index is the number in the caption's sprite tags: PreviewItem writes 2 for a clover
    // price, 8 for the daily gift and 9 for an ad. Ten entries make 9 the last valid index; the
    // others stay empty.
    std::vector<SpriteHandle> sprites(10);
    sprites[2] = Sprite::Load("icons/clover");
    sprites[8] = Sprite::Load("ui/gift_tag");
    sprites[9] = Sprite::Load("ui/ad_badge");
    big->GetComponentInChildren<Text>(true)->SetSprites(std::move(sprites));
    big->gameObject()->SetActive(false);

    auto* panel = root->AddComponent<DecorationShopAnimation>();
    // Hiding the root also disables the panel component, and its OnDisable is where a preview is
    // put back and the choices are saved.
    panel->_ObjToDeactivate = root;
    panel->_Banner = RectTransform::Of(banner);
    auto* contents = banner->AddComponent<SetupDecoration>();
    contents->_TitleText = title;
    contents->_SetHolder = sets;
    contents->_ItemHolder = itemsList;
    contents->_Sets = sets;
    contents->_Items = itemsList;
    contents->_Back = back->gameObject();
    contents->_BigBuy = big;
    // Sets and variations share one row builder; SetupDecoration then shows the parts that each
    // kind needs.
    contents->_SetItem = &ShopItem::Build;
    contents->_DecorationItem = &ShopItem::Build;
    // Goes through the panel instead of hiding the root directly, so that the camera is released
    // and the materials are reset before the slide.
    close->onClick.AddListener(*root, [panel = Ref<DecorationShopAnimation>(panel)] {
        if (panel) panel->Close();
    });
    back->onClick.AddListener(*root, [contents = Ref<SetupDecoration>(contents)] {
        if (!contents) return;
        // The order counts: CloseOptions makes the set rows active again, and the badges are then
        // animated on visible rows.
        contents->CloseOptions();
        contents->CheckForBadges();
    });
    root->SetActive(false);
    return root;
}

}  // namespace

// The prefab fields are copied into the map here, so they must be assigned before this runs; a
// later change to them has no effect on the lookup.
void BackgroundHolder::Awake() {
    _DecorationBackgrounds = {{Enums::WorldScene::Garden, _GardenDecorationBackground},
                              {Enums::WorldScene::Greenhouse, _GreenhouseDecorationBackground},
                              {Enums::WorldScene::Treehouse, _TreehouseDecorationBackground}};
    // An empty prefab tests false, which covers both an unassigned field and a world that is not
    // in the map. The buttons are still set up in that case.
    if (const Prefab& background = GetDecorationBackground())
        _DecorationBackground = Instantiate(background);
    else
        Log::Error("Decoration: no background for this place; nothing to show");
    if (_DecorationBackground) _DecorationBackground->SetActive(true);
    if (_MapBtn)
        _MapBtn->onClick.AddListener(*this, [] {
            if (auto controller = UIController::Instance()) controller->LoadMap();
        });
    if (auto camera = MapDragCamera::Instance()) camera->IgnoreStartedOverUI(true);
    SetupDecorationButton();
}

// The result is a reference, so the not-found case needs an object that outlives the call: the
// static empty prefab. Without a ReferenceHolder the world is taken to be the Garden.
const Prefab& BackgroundHolder::GetDecorationBackground() const {
    static const Prefab none;
    auto registry = ReferenceHolder::Instance();
    const Enums::WorldScene world = registry ? registry->_CurrentWorldScene : Enums::WorldScene::Garden;
    auto found = _DecorationBackgrounds.find(world);
    return found != _DecorationBackgrounds.end() ? found->second : none;
}

// Works from the balance and profile at the moment of the call. Old listeners are removed before
// one is added, so it can run again after either has changed without a tap firing twice.
void BackgroundHolder::SetupDecorationButton() {
    if (!_DecorateBtn) return;
    const auto& profile = App::m_PlayerProfile;
    // The profile flag opens decorating whatever the balance, so a player who has spent the
    // clovers is not locked out again. Without a profile the balance alone decides.
    const bool allowed = EconomyFunctionsLocal::GetCurrency(Enums::Currency::CLOVER) >= CloversToDecorate ||
                         (profile && profile->_CloverTutorial);
    if (GameObject* lock = _DecorateBtn->gameObject()->GetChild(0)) lock->SetActive(!allowed);
    // The marker is for a first purchase: BuyItem raises the total to 1, and from the next call on
    // the marker stays hidden.
    if (_DecorateMarker)
        _DecorateMarker->SetActive(allowed && profile && profile->_TotalDecorationsUnlocked == 0);
    _DecorateBtn->onClick.RemoveAllListeners();
    auto* image = _DecorateBtn->GetComponent<Image>();
    auto registry = ReferenceHolder::Instance();
    if (!allowed) {
        if (image && registry) image->material() = registry->_DesaturatedMaterial;
        // The locked button still takes taps; it explains where clovers come from instead of
        // opening the shop.
        _DecorateBtn->onClick.AddListener(*this, [] {
            PlayClick();
            auto registry = ReferenceHolder::Instance();
            if (!registry) return;
            registry->OpenGenericPopup(
                "collect_clovers_title", "collect_clovers_desc", "generic_play_games", "decorate_locked",
                [] {
                    if (auto controller = UIController::Instance()) controller->LoadMap();
                    // The popup stays up while the map loads. The delayed call captures nothing
                    // and looks both instances up again, since objects of this scene may be gone
                    // by then.
                    DOVirtual::DelayedCall(
                        0.755f,
                        [] {
                            if (auto registry = ReferenceHolder::Instance()) registry->CloseGenericPopup();
                            if (auto map = MapController::Instance()) map->GotoGameSection(true);
                        },
                        true);
                },
                true);
        });
        return;
    }
    // Clears the desaturated material that an earlier, locked pass may have set.
    if (image) image->material() = UiMaterial{};
    _DecorateBtn->onClick.AddListener(*this, [this] {
        PlayClick();
        if (auto controller = UIController::Instance()) controller->EditMode();
        if (_DecorationUI) _DecorationUI->Open();
    });
    // A missing registry counts as the Garden, as in GetDecorationBackground. This point is
    // reached only when decorating is allowed, so an unset tutorial flag here means that the
    // balance was enough.
    const bool garden = !registry || registry->_CurrentWorldScene == Enums::WorldScene::Garden;
    if (_CloverTutorial && garden && profile && !profile->_CloverTutorial) _CloverTutorial->SetActive(true);
}

namespace {

// A place's background with its controller, slots and walk, as its data file describes it.
Prefab PlaceTemplate(Enums::WorldScene world) {
    // DecorationScene::Build makes three of these, but the files are read only for the one that
    // Awake instantiates. The parent argument is unused because the place creates its own root.
    return [world](GameObject*) {
        const ContentCatalogue catalogue = ContentCatalogue::Load(Assets::Path("content"));
        return DecorationPlace::Load(world).Build(catalogue.decorations);
    };
}

// Nilo in the place, at the size of its furniture, with her shadow; she walks on her own.
void BuildWalker() {
    GameObject* nilo = GameObject::Create("Nilo");
    nilo->transform.localScale = {kNiloScale, kNiloScale, 1};
    GameObject* shadow = GameObject::Create("Shadow", nilo);
    // As a child, the shadow inherits Nilo's scale: the offset of 0.1 becomes 0.03 in the world,
    // and its own 0.8 becomes 0.24.
    shadow->transform.localPosition = {0, 0.1f, 0};
    shadow->transform.localScale = {0.8f, 0.8f, 1};
    shadow->AddComponent<SpriteRenderer>()->SetSprite("art/nilo/shadow");
    auto* skeleton = nilo->AddComponent<SkeletonAnimation>();
    // The rig data has to be in place before an animation can be picked from it by name.
    skeleton->skeletonData = SkeletonData::Load(NiloCharacter::RigFile);
    skeleton->SetAnimation("idle");
    auto* character = nilo->AddComponent<NiloCharacter>();
    character->skeletonAnimation = skeleton;
    nilo->AddComponent<NiloDecorationManager>()->_MainChar = character;
}

// A strip along the bottom for a slot's options, hidden until something opens it.
void BuildSelector(GameObject* canvas) {
    using namespace UiBuild;
    GameObject* picker =
        Picture(canvas, "OptionPicker", "decoration/shop_row", {0, -430}, {900, 170})->gameObject();
    GameObject* container = Rect(picker, "Options", {}, {860, 140})->gameObject();
    auto* layout = container->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(16);
    // Options keep their 120 width. Six of them need 6 x 120 + 5 x 16 = 800 of the 860 units; a
    // seventh would not fit.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    auto* selector = picker->AddComponent<DecorationSelector>();
    // The strip itself is what gets shown and hidden, while the container inside it is what
    // DecorationSelector::Setup empties and refills.
    selector->_ObjToDeactivate = picker;
    selector->_Container = RectTransform::Of(container);
    selector->_Picker = picker;
    // Called for each option of a slot; Setup replaces the placeholder through the Image on the
    // returned object.
    selector->_Option = [](GameObject* parent) {
        return Picture(parent, "Option", "ui/item_placeholder", {}, {120, 120})->gameObject();
    };
    picker->SetActive(false);
}

}  // namespace

void DecorationScene::Build(Scene) {
    using namespace UiBuild;
    // Siblings created later are drawn over earlier ones, so the creation order below puts the
    // option strip and the shop above the buttons.
    Canvas* canvas = RootCanvas("DecorationCanvas", 20);
    GameObject* ui = canvas->gameObject();
    Button* map = PushButton(ui, "MapButton", "decoration/button_map", {-840, 420}, {140, 140});
    map->gameObject()->AddComponent<ButtonClickSound>();
    // Behind the decorate button: a pulse that keeps sending out rings.
    GameObject* marker =
        Picture(ui, "DecorateMarker", "decoration/marker_ring", {800, -380}, {230, 230})->gameObject();
    // The ring is wider than the button, 230 against 200, so with raycasts on its rim would catch
    // taps.
    marker->GetComponent<Image>()->SetRaycastTarget(false);
    auto* pulse = marker->AddComponent<DecorationEditor>();
    pulse->_Outline = [](GameObject* parent) {
        Image* ring = Picture(parent, "Ring", "decoration/marker_ring", {}, {230, 230});
        ring->SetRaycastTarget(false);
        return ring->gameObject();
    };
    marker->SetActive(false);
    Button* decorate = PushButton(ui, "Decorate", "decoration/button_decorate", {800, -380}, {200, 200});
    decorate->gameObject()->AddComponent<ButtonClickSound>();
    Image* lock = Picture(decorate->gameObject(), "Lock", "decoration/lock", {60, 60}, {80, 80});
    lock->SetRaycastTarget(false);
    // Has to be the first child, since SetupDecorationButton finds the lock by position and not by
    // name.
    lock->gameObject()->SetSiblingIndex(0);
    Image* badge = Picture(decorate->gameObject(), "Badge", "decoration/badge", {-70, 70}, {60, 60});
    badge->SetRaycastTarget(false);
    badge->gameObject()->SetActive(false);
    decorate->gameObject()->AddComponent<DecorationButton>()->_Badge = badge->gameObject();
    Localize(Label(decorate->gameObject(), "Label", "", 34, {0, -120}, {260, 50}), "decoration_decorate");
    UIAttractor* clovers = RewardCounters::FlyInCounter(ui, "Clovers", "icons/clover", {760, 440}, {300, 90});
    clovers->_CoinText->gameObject()->AddComponent<CurrencyUpdate>()->_Type = Enums::Currency::CLOVER;
    BuildSelector(ui);
    GameObject* shop = BuildShop(ui);

    auto* holder = GameObject::Create("BackgroundHolder")->AddComponent<BackgroundHolder>();
    holder->_GardenDecorationBackground = PlaceTemplate(Enums::WorldScene::Garden);
    holder->_GreenhouseDecorationBackground = PlaceTemplate(Enums::WorldScene::Greenhouse);
    holder->_TreehouseDecorationBackground = PlaceTemplate(Enums::WorldScene::Treehouse);
    holder->_MapBtn = map;
    holder->_DecorateBtn = decorate;
    holder->_DecorateMarker = marker;
    holder->_DecorationUI = shop->GetComponent<DecorationShopAnimation>();
    // Comes after the rest of the interface because it takes finished parts of it. The set list is
    // found by its path under the shop root, so the names Banner and Sets have to match those in
    // BuildShop.
    holder->_CloverTutorial =
        CloverTutorial::Build(ui, *decorate, *clovers->gameObject(), *shop->Find("Banner/Sets"))
            ->gameObject();
    BuildWalker();
}

}  // namespace Nilo
