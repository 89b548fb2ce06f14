/*
 * Builds the whole tea shop screen as one tree of objects and wires its parts together in code.
 * Build puts the controllers on the root, then makes the seats, the upgrade manager, the counter
 * with its equipment, the hud, the panels and the lessons, handing them to the fields of
 * LevelController and CustomerManager. Order matters: upgrade rows exist before the containers
 * that fill in their targets, the heart bar before the effect that flies to it, and later siblings
 * are drawn over earlier ones. The main controls are connected last, once the panels they reach
 * exist.
 */
#include "teashop/TeaShopScreen.h"

#include <string>

#include "app/UIActivator.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiParticleBurst.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "services/AdRewardButton.h"
#include "teashop/BinDroppable.h"
#include "teashop/ContainerSpriteUpdater.h"
#include "teashop/CookingGameStateController.h"
#include "teashop/CookingMachine.h"
#include "teashop/CookingSprites.h"
#include "teashop/CookingTutorial.h"
#include "teashop/Cup.h"
#include "teashop/CustomAnimations.h"
#include "teashop/Customer.h"
#include "teashop/CustomerDetails.h"
#include "teashop/CustomerManager.h"
#include "teashop/DraggableItem.h"
#include "teashop/FoodCounter.h"
#include "teashop/HeartEffect.h"
#include "teashop/ItemUnlocked.h"
#include "teashop/KitchenContent.h"
#include "teashop/KitchenLose.h"
#include "teashop/LevelController.h"
#include "teashop/OrderCup.h"
#include "teashop/SpawnPositions.h"
#include "teashop/TeaCounter.h"
#include "teashop/TrayDroppable.h"
#include "teashop/UIDragger.h"
#include "teashop/UpgradeManager.h"
#include "ui/ButtonClickSound.h"
#include "ui/ButtonSpam.h"
#include "ui/TutorialCutout.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;
using namespace UiBuild;

namespace {

// Positions are measured from the middle of the screen, not of the counter; Build converts them
// before calling Container.
struct Place {
    ContainerType type;
    Vec2 position;
};
// Teas, cups, tray, milk, ice and the bin along the back of the counter; toppings and foods in front.
constexpr Place kPlaces[] = {
    {ContainerType::Tea_Matcha, {-850, -185}},
    {ContainerType::Tea_Thai, {-680, -185}},
    {ContainerType::Tea_Oolong, {-510, -185}},
    {ContainerType::Cups, {-320, -185}},
    {ContainerType::Milk, {300, -185}},
    {ContainerType::IceBox, {480, -185}},
    {ContainerType::ToppingBox_Apple, {-850, -410}},
    {ContainerType::ToppingBox_Lychee, {-690, -410}},
    {ContainerType::ToppingBox_Strawberry, {-530, -410}},
    {ContainerType::ToppingBox_Tapioca, {-370, -410}},
    {ContainerType::Taiyaki, {10, -410}},
    {ContainerType::Waffle, {170, -410}},
    {ContainerType::Mochi_Mizuyokan, {330, -410}},
    {ContainerType::Mochi_Wagashi, {490, -410}},
    {ContainerType::Mochi_Bunny, {650, -410}},
    {ContainerType::Mochi_Sakura, {810, -410}},
};
// At 150 wide, with neighbours in a front group 160 apart, such as -850 and -690, a gap of 10
// remains between containers.
constexpr Vec2 kContainerSize{150, 150};
constexpr Vec2 kTrayPosition{0, -230};
constexpr Vec2 kBinPosition{800, -170};

// The single space is only a starting text that Localize replaces. The label is looked up by name,
// so PushButton has to give the button a child called Text. The size handed to ShrinkToFit follows
// the height: 110 gives 33, 100 gives 30.
Button* SmallButton(GameObject* parent, std::string name, std::string_view key, Vec2 at,
                    Vec2 size = {340, 110}) {
    Button* button = PushButton(parent, std::move(name), "ui/button_green", at, size, " ");
    Text* label = button->gameObject()->Find("Text")->GetComponent<Text>();
    Localize(label, std::string(key));
    ShrinkToFit(label, size.y * 0.3f);
    button->gameObject()->AddComponent<ButtonClickSound>();
    button->gameObject()->AddComponent<ButtonSpam>();
    return button;
}

// Returns the frame, so that callers lay out their contents on it, while the object to show or
// hide is its parent, the full-screen root with the dim, which starts inactive. The title sits 112
// below the top edge: a height of 640 puts it at 640 / 2 - 112 = 208. An empty key leaves the
// title blank.
GameObject* Panel(GameObject* parent, std::string name, Vec2 size, std::string_view titleKey) {
    GameObject* root = Fill(parent, std::move(name))->gameObject();
    Cover(root, "Dim", Color::black().WithAlpha(0.5f));
    GameObject* frame = Picture(root, "Frame", "ui/popup_frame", {0, 0}, size)->gameObject();
    Text* title = Label(frame, "Title", "", 54, {0, size.y / 2 - 112}, {size.x - 200, 80});
    if (!titleKey.empty()) Localize(title, std::string(titleKey));
    root->SetActive(false);
    return frame;
}

// The countdown dial of a counter, hidden until it runs.
Image* Dial(GameObject& parent, Vec2 at, float size, GameObject*& root) {
    // The caller gets the root through the reference to switch the dial on and off, and the fill
    // as the result to animate. Neither picture takes raycasts, or the dial would swallow taps
    // meant for the counter beneath it.
    root = Picture(&parent, "Timer", "teashop/dial_track", at, {size, size})->gameObject();
    root->GetComponent<Image>()->SetRaycastTarget(false);
    Image* fill = Picture(root, "Fill", "teashop/dial_fill", {0, 0}, {size, size});
    fill->SetRaycastTarget(false);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    root->SetActive(false);
    return fill;
}

GameObject* ReloadHint(GameObject& parent) {
    Image* reload = Picture(&parent, "Reload", "teashop/reload", {0, 10}, {80, 80});
    reload->SetRaycastTarget(false);
    reload->gameObject()->SetActive(false);
    return reload->gameObject();
}

// The milk jug: a tap takes the jug itself over the cup to pour, and it comes back.
void MilkJug(GameObject& go, Image& container, ContainerSpriteUpdater& view, UIDragger& dragger) {
    Image* jug =
        Picture(&go, "Jug", container.sprite() ? container.sprite()->name : "teashop/equipment/milk_0",
                {0, 0}, kContainerSize);
    jug->SetPreserveAspect(true);
    jug->SetRaycastTarget(false);
    // The lock and the upgrade button were added to the container earlier, so the jug goes to the
    // back to be drawn beneath them.
    jug->gameObject()->SetSiblingIndex(0);
    // The container keeps its place and its taps; the jug is what the player sees.
    container.SetColor(Color::white().WithAlpha(0));
    // Points the updater at the jug, since a new sprite on the transparent container image would
    // not be seen.
    view.containerImage = jug;
    // The flag and existingObject go together: one asks for an object that is already there, the
    // other names it. As no item is built for the milk, the jug gets its DraggableItem, with type
    // and owner, here.
    dragger.dragExistingObject = true;
    dragger.hasOwnAnimation = true;
    dragger.existingObject = RectTransform::Of(jug->gameObject());
    auto* item = jug->gameObject()->AddComponent<DraggableItem>();
    item->type = ContainerType::Milk;
    item->owner = Ref<UIDragger>(&dragger);
    jug->gameObject()->AddComponent<MilkAnimation>();
}

// A tea pot: servings by level on its gauge, a refill on a tap when empty.
void TeaPot(GameObject& go, const UpgradeData& data) {
    auto* counter = go.AddComponent<TeaCounter>();
    counter->containerType = data.type;
    counter->_Data = KitchenContent::EquipmentFor(data.type);
    Image* track = Picture(&go, "Gauge", "teashop/gauge_track", {72, -5}, {24, 120});
    track->SetRaycastTarget(false);
    Image* liquid = Picture(track->gameObject(), "Liquid", "teashop/gauge_fill", {0, 5}, {14, 110});
    liquid->SetRaycastTarget(false);
    liquid->SetType(Image::Type::Sliced);
    // Anchor and pivot both go to the bottom centre, so a change of height moves only the top
    // edge, as a liquid rises. The position is set again because it now counts from the bottom of
    // the track: 5 units up, which with a height of 110 leaves 5 units free at the top of the 120
    // track.
    auto* rect = RectTransform::Of(liquid->gameObject());
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, 5});
    // One height for each number of servings, starting with the empty pot; TeaCounter finds this
    // component among its children and reads the list by servings left.
    liquid->gameObject()->AddComponent<TeaLiquid>()->teaScales = data.teaScales;
    GameObject* timer = nullptr;
    counter->timerFill = Dial(go, {0, 0}, 90, timer);
    counter->timerRoot = timer;
    counter->_Reload = ReloadHint(go);
}

// A box of three pieces, handed straight to the customer who waits for them.
void FoodBox(GameObject& go, const UpgradeData& data, const std::vector<std::string>& pieces) {
    auto* counter = go.AddComponent<FoodCounter>();
    counter->containerType = data.type;
    counter->cookingTime = data.refillSeconds;
    GameObject* group = Rect(&go, "Pieces", {0, -18}, {150, 60})->gameObject();
    // The group, not the single pieces, is what moves with the level, so the three keep their
    // spacing.
    if (!data.spawnPositions.empty()) {
        auto* spawn = group->AddComponent<Games::Cooking::SpawnPositions>();
        spawn->_Type = data.type;
        for (const auto& [x, y] : data.spawnPositions) spawn->_SpawnPositions.push_back({x, y});
    }
    // The box shows the first of the pictures its dragger was given; the sakura picture stands in
    // when that list is empty.
    const std::string picture = pieces.empty() ? "teashop/food/mochi_sakura" : pieces.front();
    for (int i = 0; i < 3; ++i) {
        // i = 0, 1, 2 gives x = -40, 0, 40, so the row is centred on the group; at 58 wide,
        // neighbouring frames overlap by 18.
        Image* piece =
            Picture(group, "Piece" + std::to_string(i), picture, {-40.0f + 40.0f * i, 0}, {58, 58});
        piece->SetRaycastTarget(false);
        piece->SetPreserveAspect(true);
        counter->_Foods.emplace_back(piece->gameObject());
    }
    counter->foodParent = RectTransform::Of(group);
    counter->foodTemplate = &UIDragger::BuildItem;
    GameObject* timer = nullptr;
    counter->timerFill = Dial(go, {0, 0}, 90, timer);
    counter->timerRoot = timer;
    counter->_Reload = ReloadHint(go);
}

// The waffle iron: its door, dial, fire, smoke and check, and the waffle it makes.
void WaffleIron(GameObject& go, const UpgradeData& data) {
    auto* iron = go.AddComponent<CookingMachine>();
    iron->_Data = KitchenContent::EquipmentFor(data.type);
    // Made before the door, so the door is drawn over the waffle in the iron.
    iron->waffleParent = Rect(&go, "WaffleParent", {0, 8}, {96, 96});
    // The fallback guarantees at least one picture, which front() in the template needs.
    std::vector<std::string> cooked =
        data.orderSprites.empty() ? std::vector<std::string>{"teashop/food/waffle"} : data.orderSprites;
    // The list is captured by value because the iron may call this after the function has
    // returned. The waffle starts on the first cooked picture and carries the whole list, plus the
    // single burned one, for its later states.
    iron->waffleTemplate = [cooked](GameObject* parent) {
        Image* image = Picture(parent, "Waffle", cooked.front(), {0, 0}, {96, 96});
        image->SetPreserveAspect(true);
        auto* waffle = image->gameObject()->AddComponent<Waffle>();
        waffle->cookedState = cooked;
        waffle->burnedState = {"teashop/food/waffle_burned"};
        return image->gameObject();
    };
    // The door and the effects below start hidden and without raycasts: CookingMachine gets each
    // through a field, and taps must reach the iron itself.
    Image* door = Picture(&go, "Door", "teashop/waffle_door", {0, 0}, kContainerSize);
    door->SetRaycastTarget(false);
    door->gameObject()->SetActive(false);
    iron->doorObj = door->gameObject();
    Image* fire = Picture(&go, "Fire", "teashop/fire", {-40, -40}, {60, 60});
    fire->SetRaycastTarget(false);
    fire->gameObject()->SetActive(false);
    iron->fireImage = fire->gameObject();
    Image* sparks = Picture(&go, "Sparks", "ui/sparkles", {0, 30}, {150, 110});
    sparks->SetRaycastTarget(false);
    sparks->gameObject()->SetActive(false);
    iron->_BurningParticles = sparks->gameObject();
    Image* smoke = Picture(&go, "Smoke", "teashop/smoke", {0, 60}, {130, 110});
    smoke->SetRaycastTarget(false);
    smoke->gameObject()->SetActive(false);
    iron->_BigSmoke = smoke->gameObject();
    Image* check = Picture(&go, "Check", "ui/check", {52, 52}, {56, 56});
    check->SetRaycastTarget(false);
    check->gameObject()->SetActive(false);
    iron->_Check = check->gameObject();
    GameObject* timer = nullptr;
    iron->timerFill = Dial(go, {-55, 55}, 60, timer);
    iron->timerRoot = timer;
    iron->cookingSprite = "teashop/dial_fill";
    iron->burningSprite = "teashop/dial_burn";
}

// A container: its picture by level, its press, its lock and its upgrade button.
void Container(GameObject* counter, const UpgradeData& data, Vec2 at, RectTransform* tray,
               UpgradeManager& upgrades) {
    // The object carries the name of its type, which is how Build finds it again when a lesson is
    // attached.
    const std::string name = EnumNames<ContainerType>::ToName(data.type);
    Image* image = Picture(counter, name, data.upgradeSprites.front(), at, kContainerSize);
    image->SetPreserveAspect(true);
    GameObject* go = image->gameObject();
    GameObject* lock = Rect(go, "Lock", {0, 0}, kContainerSize)->gameObject();
    Picture(lock, "Icon", "teashop/lock", {0, 10}, {70, 80})->SetRaycastTarget(false);
    Text* unlock = Label(lock, "UnlockDay", "", 26, {0, -55}, {200, 40});
    Button* upgrade = PushButton(go, "Upgrade", "teashop/upgrade_button", {58, 58}, {64, 64});
    upgrade->gameObject()->AddComponent<ButtonClickSound>();

    auto* view = go->AddComponent<ContainerSpriteUpdater>();
    view->upgradeData = KitchenContent::EquipmentFor(data.type);
    view->upgradeButton = upgrade;
    view->unlockText = unlock;
    view->lockObject = lock;
    view->containerImage = image;

    // The dragger has to exist before the special parts below: MilkJug changes its settings, and
    // the tea pot's taps go through it.
    auto* dragger = go->AddComponent<UIDragger>();
    dragger->containerType = data.type;
    dragger->draggableObjectTemplate = &UIDragger::BuildItem;
    dragger->targetPositionTransform = tray;
    // Food looks for a customer who ordered it. Its pictures are the order sprites, or the upgrade
    // sprites when there are none.
    dragger->findMatchingCustomer = CookingSprites::ContainerTypeIsFoodItem(data.type);
    if (dragger->findMatchingCustomer) {
        dragger->upgradeSprites = data.orderSprites.empty() ? data.upgradeSprites : data.orderSprites;
    } else {
        // Values 0 to 3 are taken as toppings, and the cast works only while those four mean the
        // same in ContainerType and Topping: 2 in one must be 2 in the other. Ice and milk have
        // pictures of their own, and what is left gets the tea drop.
        const int value = static_cast<int>(data.type);
        if (value >= 0 && value <= 3)
            dragger->upgradeSprites = {OrderCup::ToppingSprite(static_cast<Topping>(value))};
        else if (data.type == ContainerType::IceBox)
            dragger->upgradeSprites = {"teashop/ice"};
        else if (data.type == ContainerType::Milk)
            dragger->upgradeSprites = {"teashop/milk_drop"};
        else
            dragger->upgradeSprites = {"teashop/tea_drop"};
    }
    if (data.type == ContainerType::Cups) dragger->draggableObjectTemplate = &Cup::BuildTemplate;
    if (data.type == ContainerType::Milk) MilkJug(*go, *image, *view, *dragger);
    if (data.kind == UpgradeData::Kind::Tea) TeaPot(*go, data);
    if (data.type == ContainerType::Waffle) WaffleIron(*go, data);
    // The range takes in the types numbered from Mizuyokan to Sakura, so a new type placed between
    // those two in the enum gets a food box as well.
    if (data.type == ContainerType::Taiyaki ||
        (data.type >= ContainerType::Mochi_Mizuyokan && data.type <= ContainerType::Mochi_Sakura))
        FoodBox(*go, data, dragger->upgradeSprites);
    // Iterates by reference so that the target lands in the manager's own row, which must already
    // be in the list; a type without a row is left alone.
    for (auto& settings : upgrades.allUpgradeSettings)
        if (settings.type == data.type) settings.target = RectTransform::Of(go);
}

void Bar(GameObject* hud, LevelController& level) {
    GameObject* frame = Picture(hud, "HeartBar", "teashop/heart_bar", {-520, 470}, {720, 70})->gameObject();
    GameObject* sliderObject = Rect(frame, "Slider", {0, 0}, {660, 40})->gameObject();
    Image* fill = Picture(sliderObject, "Fill", "teashop/heart_bar_fill", {0, 0}, {660, 40});
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->SetFillRect(RectTransform::Of(fill->gameObject()));
    // The slider sizes its fill through the anchors, and any size delta is added on top of that,
    // so the 660 by 40 it was built with has to go to zero.
    RectTransform::Of(fill->gameObject())->SetSizeDelta({0, 0});
    slider->SetInteractable(false);
    slider->SetValueWithoutNotify(0);
    level._HeartBar = slider;
    for (int i = 0; i < 2; ++i) {
        GameObject* mark = Rect(sliderObject, "Mark" + std::to_string(i), {0, 0}, {70, 64})->gameObject();
        Image* heart = Picture(mark, "Heart", "teashop/heart", {0, 0}, {62, 56});
        heart->SetRaycastTarget(false);
        heart->material().shader = "desaturate";
        level._HeartContainer.emplace_back(RectTransform::Of(mark));
    }
    Picture(frame, "Icon", "teashop/heart", {-390, 0}, {80, 72})->SetRaycastTarget(false);
}

}  // namespace

// Returns the root with the start panel showing and the intro, pause and lose panels hidden.
// Layers are stacked in order of creation, so moving a block also changes what covers what.
GameObject* TeaShopScreen::Build(GameObject* parent) {
    GameObject* root = Fill(parent, "TeaShop")->gameObject();
    auto* screenImage = root->AddComponent<Image>();
    screenImage->SetColor(Color::FromBytes(255, 241, 214));
    root->AddComponent<UIActivator>();
    root->AddComponent<CookingGameStateController>();
    auto* level = root->AddComponent<LevelController>();
    auto* customers = root->AddComponent<CustomerManager>();
    root->AddComponent<CookingSprites>();

    Image* background = Picture(root, "Background", "teashop/background_0", {0, 0}, kReferenceResolution);
    background->SetRaycastTarget(false);
    level->_BackgroundImage = background;
    level->_BgSprs = {"teashop/background_0", "teashop/background_1"};

    // Low enough that the tallest guest and her order stay under the bar of hearts and the day.
    RectTransform* seats = Rect(root, "Customers", {0, 130}, {1920, 500});
    // The seats span y from -120 to 380, that is 130 plus or minus 250, which stays below the
    // heart bar's lower edge at 470 - 35 = 435.
    customers->customerContainer = seats;
    customers->gameCanvas = RectTransform::Of(root);
    customers->customerTemplate = &Customer::BuildTemplate;
    customers->_OrderCup = &OrderCup::BuildTemplate;
    customers->_OrderFood = &OrderCup::BuildFoodTemplate;
    customers->checkmarkInOrder = &OrderCup::BuildCheckmark;
    customers->checkmarkSprite = "ui/check";
    customers->questionmarkSprite = "teashop/question_mark";
    customers->customerData = KitchenContent::Customers();
    level->customerManager = customers;

    // Everything on the counter is positioned from its centre at y = -310, while the place
    // constants count from the centre of the screen. Adding 310 converts one to the other: the
    // back row's -185 becomes 125, the front row's -410 becomes -100.
    GameObject* counter = Picture(root, "Counter", "teashop/counter", {0, -310}, {1920, 540})->gameObject();
    counter->GetComponent<Image>()->SetRaycastTarget(false);

    // The upgrade window and its manager first: the containers name their rows' targets.
    GameObject* windowLayer = Fill(root, "WindowLayer")->gameObject();
    UpgradeManager* upgrades = UpgradeManager::Build(root, windowLayer);
    // Each row starts with an empty target. The list is filled completely here because the tray,
    // the bin and the containers look up their row by type and write the target into it.
    for (const auto& data : KitchenContent::Equipment())
        upgrades->allUpgradeSettings.push_back({data->type, data, {}});

    // The tray (the Trays equipment), the cup's place.
    auto trayData = KitchenContent::EquipmentFor(ContainerType::Trays);
    Image* trayImage =
        Picture(counter, "Trays", trayData ? trayData->upgradeSprites.front() : "teashop/equipment/trays_0",
                kTrayPosition + Vec2{0, 310}, {320, 130});
    trayImage->SetRaycastTarget(false);
    GameObject* tray = trayImage->gameObject();
    auto* trayDrop = tray->AddComponent<TrayDroppable>();
    trayDrop->cupPosition = {0, 100};
    // Without equipment data there are no levels to show, so neither the updater nor the upgrade
    // button is made.
    if (trayData) {
        auto* view = tray->AddComponent<ContainerSpriteUpdater>();
        view->upgradeData = trayData;
        view->containerImage = trayImage;
        Button* upgrade = PushButton(tray, "Upgrade", "teashop/upgrade_button", {130, 40}, {64, 64});
        upgrade->gameObject()->AddComponent<ButtonClickSound>();
        view->upgradeButton = upgrade;
        for (auto& settings : upgrades->allUpgradeSettings)
            if (settings.type == ContainerType::Trays) settings.target = RectTransform::Of(tray);
    }

    // The bin.
    auto binData = KitchenContent::EquipmentFor(ContainerType::Trash_Can);
    Image* binImage = Picture(counter, "Trash_Can",
                              binData ? binData->upgradeSprites.front() : "teashop/equipment/trash_can_0",
                              kBinPosition + Vec2{0, 310}, {170, 190});
    binImage->SetPreserveAspect(true);
    GameObject* bin = binImage->gameObject();
    auto* binDrop = bin->AddComponent<BinDroppable>();
    // Two empty rects mark points for the throw: one 200 above the bin's centre and one inside it.
    // The bin is 190 high, so its top is at 95 and the first point lies 105 over it.
    binDrop->point1 = Rect(bin, "Over", {-20, 200}, {10, 10});
    binDrop->point2 = Rect(bin, "In", {0, 20}, {10, 10});
    Image* lid = Picture(bin, "Lid", "teashop/bin_lid", {0, 78}, {170, 40});
    lid->SetRaycastTarget(false);
    binDrop->lid = RectTransform::Of(lid->gameObject());
    Text* wasteText = Label(bin, "Waste", "0", 34, {0, -20}, {100, 50});
    level->_WasteBucket = RectTransform::Of(bin);
    level->_WasteText = wasteText;
    if (binData) {
        auto* view = bin->AddComponent<ContainerSpriteUpdater>();
        view->upgradeData = binData;
        view->containerImage = binImage;
        Button* upgrade = PushButton(bin, "Upgrade", "teashop/upgrade_button", {70, 80}, {64, 64});
        upgrade->gameObject()->AddComponent<ButtonClickSound>();
        view->upgradeButton = upgrade;
        for (auto& settings : upgrades->allUpgradeSettings)
            if (settings.type == ContainerType::Trash_Can) settings.target = RectTransform::Of(bin);
    }

    // A place whose type has no equipment data is passed over, and the rest of the counter is
    // built as usual.
    for (const Place& place : kPlaces)
        if (auto data = KitchenContent::EquipmentFor(place.type))
            Container(counter, *data, place.position + Vec2{0, 310}, RectTransform::Of(tray), *upgrades);
    // Lifts the window over the counter just built. The hud and panels made from here on land
    // above it, so the same call is repeated once they exist.
    windowLayer->SetAsLastSibling();

    // The top of the screen: the heart bar, the day, the customers still to come.
    GameObject* hud = Fill(root, "Hud")->gameObject();
    // Has to run before the heart effect below, which reads level->_HeartBar to find its target.
    Bar(hud, *level);
    GameObject* dayInfo = Picture(hud, "DayInfo", "teashop/day_plate", {0, 480}, {300, 80})->gameObject();
    level->_DayText = Label(dayInfo, "Day", "", 42, {0, 0}, {280, 70});
    dayInfo->SetActive(false);
    GameObject* toCome = Picture(hud, "ToCome", "teashop/day_plate", {480, 480}, {220, 80})->gameObject();
    Picture(toCome, "Icon", "teashop/customer_icon", {-60, 0}, {60, 60})->SetRaycastTarget(false);
    level->_CustomerCountTopText = Label(toCome, "Count", "", 42, {30, 0}, {120, 70});
    Button* pause = PushButton(hud, "Pause", "teashop/pause_button", {860, 470}, {110, 110});
    pause->gameObject()->AddComponent<ButtonClickSound>();
    pause->gameObject()->SetActive(false);
    level->_PauseBtn = pause->gameObject();
    Button* back = PushButton(hud, "Back", "wordgames/button_back", {-880, 330}, {110, 110});
    back->gameObject()->AddComponent<ButtonClickSound>();
    level->_BackBtn = back->gameObject();

    // Won: the text and the sparkles; the full bar.
    Image* complete = Picture(hud, "CompleteHearts", "ui/sparkles", {-520, 470}, {260, 160});
    // Centred on the same point as the heart bar, -520 and 470, so the sparkles surround it.
    complete->SetRaycastTarget(false);
    complete->gameObject()->SetActive(false);
    level->_CompleteHearts = complete->gameObject();
    Image* winParticle = Picture(root, "WinParticle", "ui/sparkles", {0, 260}, {700, 420});
    winParticle->SetRaycastTarget(false);
    winParticle->gameObject()->SetActive(false);
    level->_WinParticle = winParticle->gameObject();
    Text* winText = Label(root, "WinText", "", 110, {0, 260}, {1200, 160});
    Localize(winText, "vodiriv_adiro_day_complete");
    winText->gameObject()->SetActive(false);
    level->_WinText = winText->gameObject();

    // The heart effect: hearts fly from a served customer to the bar.
    level->_Hearts =
        [bar = Ref<RectTransform>(RectTransform::Of(level->_HeartBar->gameObject()))](GameObject* p) {
            // Each call builds a fresh effect under p. The bar is captured as a Ref because the
            // call comes after Build has returned, and its pointer is taken only when the burst is
            // given its target.
            GameObject* effect = Rect(p, "Hearts", {0, 0}, {120, 120})->gameObject();
            auto* burst = effect->AddComponent<UiParticleBurst>();
            burst->SetSprite(Sprite::Load("teashop/heart"));
            burst->SetParticleSize({56, 50});
            burst->SetTarget(bar.get());
            burst->SetRaycastTarget(false);
            effect->AddComponent<HeartEffect>()->_Burst = burst;
            return effect;
        };

    // The start panel.
    GameObject* start = Picture(root, "StartPanel", "ui/popup_frame", {0, 250}, {860, 500})->gameObject();
    level->_StartDayText = Label(start, "Title", "", 56, {0, 138}, {700, 80});
    Text* count = Label(start, "Customers", "", 40, {0, 10}, {600, 60});
    Localize(count, "vodiriv_adiro_customers_today");
    Picture(start, "CustomerIcon", "teashop/customer_icon", {-260, -60}, {70, 70})->SetRaycastTarget(false);
    level->_CustomerCountText = Label(start, "Count", "", 48, {-180, -60}, {100, 70});
    Button* startButton = SmallButton(start, "Start", "generic_start", {130, -140});
    Button* startBack = SmallButton(start, "Back", "generic_back", {-230, -140}, {220, 100});
    // The customer book, opened from the start panel.
    Button* book = PushButton(start, "Book", "teashop/book", {330, 150}, {110, 110});
    book->gameObject()->AddComponent<ButtonClickSound>();
    book->gameObject()->AddComponent<ButtonSpam>();
    // The listener holds a Ref and tests it, so a click does nothing once the screen is gone.
    book->onClick.AddListener(*root, [screen = Ref<GameObject>(root)] {
        if (screen) CustomerDetails::Build(screen.get());
    });
    Ref<GameObject> startRef(start);

    // The day-1 intro.
    GameObject* intro = Panel(root, "Intro", {1000, 640}, "vodiriv_adiro_intro_title");
    Text* introText = Label(intro, "Text", "", 36, {0, 20}, {800, 260});
    introText->SetWrapping(true);
    Localize(introText, "vodiriv_adiro_intro");
    Button* introOkay = SmallButton(intro, "Okay", "generic_okay", {0, -200});
    // Takes the parent, since Panel returned the frame: switching on only the frame would leave
    // its root inactive and the intro unseen.
    level->_Tutorial = intro->transform.parent()->gameObject();

    // Pause.
    GameObject* paused = Panel(root, "Paused", {1000, 640}, "generic_paused");
    Button* resume = SmallButton(paused, "Resume", "generic_resume", {0, 60});
    Button* retry = SmallButton(paused, "Retry", "generic_retry", {0, -70});
    Button* quit = SmallButton(paused, "Quit", "generic_quit", {0, -200});
    GameObject* pausedRoot = paused->transform.parent()->gameObject();

    // Lost: the continue offer or the plain lose panel.
    GameObject* lose = Fill(root, "Lose")->gameObject();
    Cover(lose, "Dim", Color::black().WithAlpha(0.55f));
    GameObject* offer = Picture(lose, "Continue", "ui/popup_frame", {0, 0}, {1000, 700})->gameObject();
    level->_LoseDayText = Label(offer, "Title", "", 54, {0, 238}, {800, 80});
    Text* offerText = Label(offer, "Description", "", 38, {0, 90}, {820, 120});
    offerText->SetWrapping(true);
    // Both ways to continue sit on the same spot, so only one of them can be shown at a time
    // without overlap. KitchenLose on the offer is given both buttons and the description.
    Button* silver = PushButton(offer, "Clovers", "ui/button_green", {0, -50}, {420, 120}, "200");
    Picture(silver->gameObject(), "Icon", "icons/clover", {-140, 0}, {70, 70})->SetRaycastTarget(false);
    silver->gameObject()->AddComponent<ButtonClickSound>();
    silver->gameObject()->AddComponent<ButtonSpam>();
    Button* video = PushButton(offer, "Video", "ui/button_green", {0, -50}, {420, 120}, " ");
    Localize(video->gameObject()->Find("Text")->GetComponent<Text>(), "vodiriv_adiro_continue_video");
    Picture(video->gameObject(), "Icon", "ui/ad_badge", {-170, 0}, {70, 70})->SetRaycastTarget(false);
    video->gameObject()->AddComponent<AdRewardButton>();
    video->gameObject()->AddComponent<ButtonClickSound>();
    Button* giveUp = SmallButton(offer, "GiveUp", "generic_quit", {0, -200}, {300, 100});
    auto* kitchenLose = offer->AddComponent<KitchenLose>();
    kitchenLose->_SilverBtn = silver;
    kitchenLose->_RVBtn = video;
    kitchenLose->_Description = offerText;
    offer->SetActive(false);
    GameObject* full = Picture(lose, "FullLose", "ui/popup_frame", {0, 0}, {1000, 640})->gameObject();
    Localize(Label(full, "Title", "", 54, {0, 208}, {800, 80}), "vodiriv_adiro_day_failed");
    Text* fullText = Label(full, "Description", "", 38, {0, 70}, {800, 120});
    fullText->SetWrapping(true);
    Localize(fullText, "vodiriv_adiro_day_failed_description");
    Button* fullRetry = SmallButton(full, "Retry", "generic_retry", {-200, -150});
    Button* fullQuit = SmallButton(full, "Quit", "generic_quit", {200, -150});
    full->SetActive(false);
    // The parent and both panels are inactive, so showing one of them takes two steps: switching
    // on the parent, which holds the shared dim, and then that panel.
    lose->SetActive(false);
    level->_Lose = lose;
    level->_LoseContinue = offer;
    level->_FullLose = full;

    // The lesson dimmer and cut-out: a tap on either does what the lesson asks.
    Image* overlay = Cover(root, "Overlay", Color::black().WithAlpha(0.75f));
    // Added before the cut-out, so the dim lies under it. The component and the button sit on the
    // same full-screen image, so a tap on the dim ends in Pressed.
    overlay->gameObject()->AddComponent<CookingOverlay>();
    Button* overlayButton = overlay->gameObject()->AddComponent<Button>();
    overlayButton->onClick.AddListener(
        *root, [o = Ref<CookingOverlay>(overlay->gameObject()->GetComponent<CookingOverlay>())] {
            if (o) o->Pressed();
        });
    overlay->gameObject()->SetActive(false);
    level->_Overlay = overlay->gameObject();
    GameObject* cutout = Rect(root, "Cutout", {0, 0}, {200, 200})->gameObject();
    // Fully transparent, but still an image that takes raycasts, which the Button needs in order
    // to be hit.
    Image* hole = cutout->AddComponent<Image>();
    hole->SetColor(Color::white().WithAlpha(0));
    cutout->AddComponent<Button>();
    // Popup and hand hang under one small rect, whose TutorialCutout gets both. Neither takes
    // raycasts, so they do not catch a tap meant for the cut-out or the overlay.
    GameObject* parts = Rect(cutout, "Parts", {0, 0}, {10, 10})->gameObject();
    auto* lesson = parts->AddComponent<TutorialCutout>();
    Image* popup = Picture(parts, "Popup", "teashop/lesson_popup", {0, 260}, {620, 210});
    popup->SetType(Image::Type::Sliced);
    popup->SetRaycastTarget(false);
    Text* lessonText = Label(popup->gameObject(), "Text", "", 38, {0, 8}, {560, 170});
    lessonText->SetWrapping(true);
    lessonText->SetRaycastTarget(false);
    Image* hand = Picture(parts, "Hand", "ui/hand", {40, -40}, {130, 130});
    hand->SetRaycastTarget(false);
    lesson->_Popup = RectTransform::Of(popup->gameObject());
    lesson->_Hand = RectTransform::Of(hand->gameObject());
    lesson->_TutorialText = lessonText;
    cutout->SetActive(false);
    level->_Cutout = cutout;

    // The lessons, on the objects they teach, in the day controller's order.
    for (const LessonData& data : KitchenContent::Lessons()) {
        // Trays and Customers are matched by hand; other names are looked up among the counter's
        // children, where Container used the type's name and the bin is called Trash_Can. A lesson
        // therefore has to spell its object the same way.
        GameObject* on = data.on == "Trays"       ? tray
                         : data.on == "Customers" ? seats->gameObject()
                                                  : counter->Find(data.on);
        if (!on) {
            Log::Warning("Tea shop: the lesson '" + data.id + "' sits on '" + data.on +
                         "', which this screen lacks");
            // An empty entry keeps the list in step with the lesson data: if the third lesson has
            // no object, index 2 is empty and the fourth lesson still sits at index 3.
            level->_Tutorials.emplace_back();
            continue;
        }
        // Both kinds are held through the CookingTutorial base, so the fields below are filled in
        // the same way. An object named by several lessons gets a component for each.
        CookingTutorial* tutorial = data.ingredient ? on->AddComponent<CookingTutorialIngredient>()
                                                    : on->AddComponent<CookingTutorial>();
        tutorial->id = data.id;
        tutorial->description = data.description;
        tutorial->_CutoutPosition = data.cutoutPosition;
        tutorial->_CutoutSize = data.cutoutSize;
        tutorial->_PopupPosition = data.popupPosition;
        tutorial->_HandPosition = data.handPosition;
        tutorial->_FullscreenClick = data.fullscreenClick;
        tutorial->_Highlight = data.highlight;
        tutorial->_ShowHand = data.showHand;
        // A lesson on a container takes that container's type from its dragger. The tray, the bin
        // and the seats were given none, so there _Type keeps its default.
        if (auto* dragger = on->GetComponent<UIDragger>()) tutorial->_Type = dragger->containerType;
        level->_Tutorials.emplace_back(tutorial);
    }

    // The panels were added after the first lift, so the window goes to the top again.
    windowLayer->SetAsLastSibling();
    ItemUnlocked::Build(root);

    // The controls.
    Ref<LevelController> day(level);
    auto state = Ref<CookingGameStateController>(root->GetComponent<CookingGameStateController>());
    // Hides the panel before the state changes, so whatever StartGame sets off finds it already
    // closed.
    startButton->onClick.AddListener(*root, [startRef, state] {
        if (startRef) startRef->SetActive(false);
        if (state) state->StartGame();
    });
    for (Button* b : {startBack, back})
        b->onClick.AddListener(*root, [day] {
            if (day) day->BackButton();
        });
    introOkay->onClick.AddListener(*root, [day] {
        if (day) day->CloseIntro();
    });
    // Without the controller the panel must not open, as Resume could not continue the day, so
    // this returns first.
    pause->onClick.AddListener(*root, [day, pausedRoot = Ref<GameObject>(pausedRoot)] {
        if (!day) return;
        day->Pause(true);
        if (pausedRoot) pausedRoot->SetActive(true);
    });
    // Closes the panel even if the controller is gone, so the player is not left behind it.
    resume->onClick.AddListener(*root, [day, pausedRoot = Ref<GameObject>(pausedRoot)] {
        if (pausedRoot) pausedRoot->SetActive(false);
        if (day) day->UnPause();
    });
    for (Button* b : {retry, fullRetry})
        b->onClick.AddListener(*root, [day] {
            if (day) day->TryAgain(true);
        });
    // Giving up the continue offer leaves the same way as Quit in the pause panel and in the plain
    // lose panel.
    for (Button* b : {quit, fullQuit, giveUp})
        b->onClick.AddListener(*root, [day] {
            if (day) day->GoBack();
        });
    return root;
}

}  // namespace Nilo
