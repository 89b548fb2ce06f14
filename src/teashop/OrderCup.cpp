/*
 * Draws an ordered drink as a small layered picture, and builds the objects that show orders.
 * BuildTemplate creates every ice and topping arrangement in advance, hidden, and fills the sprite
 * lists. SetUpCup then picks the sprites for one drink and switches on the arrangements that match
 * its amounts, with AddTopping filling the topping slots one by one. Both sides share the same
 * indexing: the arrangement for n pieces sits at index n - 1.
 */
#include "teashop/OrderCup.h"

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "teashop/CookingController.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
constexpr Vec2 kEntrySize{96, 130};
}

// SetUpCup indexes these lists with the drink's tea value, so both must keep the same order as
// each other and as that enum.
std::vector<std::string> OrderCup::TeaSprites(bool milk) {
    if (milk) return {"teashop/liquid/oolong_milk", "teashop/liquid/thai_milk", "teashop/liquid/matcha_milk"};
    return {"teashop/liquid/oolong", "teashop/liquid/thai", "teashop/liquid/matcha"};
}

std::string OrderCup::ToppingSprite(Topping topping) {
    switch (topping) {
        case Topping::ToppingBox_Apple:
            return "teashop/toppings/apple";
        case Topping::ToppingBox_Lychee:
            return "teashop/toppings/lychee";
        case Topping::ToppingBox_Strawberry:
            return "teashop/toppings/strawberry";
        case Topping::ToppingBox_Tapioca:
            return "teashop/toppings/tapioca";
    }
    // A value outside the listed toppings gets an empty path.
    return {};
}

// Ice and topping groups are only ever switched on here, so the cup should be one whose groups are
// still hidden, as BuildTemplate leaves them. A cup used twice would keep showing the groups of
// its first drink.
void OrderCup::SetUpCup(const TeaOrder& drink) {
    if (cupImage && !cupSprites.empty())
        cupImage->SetSprite(Sprite::Load(cupSprites[static_cast<std::size_t>(
            CookingController::LevelIndex(ContainerType::Cups, static_cast<int>(cupSprites.size())))]));
    // Ice amounts start at 1, so 2 pieces show index 1. Zero, or more than there are groups, shows
    // no ice.
    if (drink.IceAmount > 0 && drink.IceAmount <= static_cast<int>(iceObjs.size()) &&
        iceObjs[drink.IceAmount - 1])
        iceObjs[drink.IceAmount - 1]->SetActive(true);
    const auto& sprites = drink.RequiresMilk ? milkTeaSprites : teaSprites;
    const auto tea = static_cast<std::size_t>(drink.Tea);
    if (teaImage) {
        // A tea value beyond the list means no tea picture applies: with milk the plain milk
        // sprite is shown, without it the current picture stays. A negative value would become a
        // huge index in the cast and end up here too.
        if (tea < sprites.size())
            teaImage->SetSprite(Sprite::Load(sprites[tea]));
        else if (drink.RequiresMilk)
            teaImage->SetSprite(Sprite::Load(milkSprite));
    }
    const int k = static_cast<int>(drink.Toppings.size());
    // The group is chosen by the total, so three toppings use the three-slot layout at index 2.
    // Above the largest group nothing is drawn, not even a part of the order.
    if (k > 0 && k <= static_cast<int>(foodLocations.size())) {
        // AddTopping advances this index, so it has to start at 0 for each drink.
        foodIndex = 0;
        for (Topping t : drink.Toppings) AddTopping(k, t);
        if (foodLocations[k - 1].parent) foodLocations[k - 1].parent->SetActive(true);
    }
    if (_MilkHelp) _MilkHelp->SetActive(drink.RequiresMilk);
}

// Fills the next free slot of the group for this count. A topping without a sprite entry returns
// before the index moves, so it leaves no gap between the others.
void OrderCup::AddTopping(int count, Topping topping) {
    if (count <= 0 || count > static_cast<int>(foodLocations.size())) return;
    auto& slots = foodLocations[count - 1].foodLocations;
    if (foodIndex >= static_cast<int>(slots.size())) return;
    const ToppingSprites* pair = nullptr;
    for (const auto& entry : toppingSprites)
        if (entry.topping == topping) pair = &entry;
    if (!pair) return;
    auto& image = slots[static_cast<std::size_t>(foodIndex++)];
    if (!image) return;
    image->SetSprite(Sprite::Load(pair->sprite));
    // These two are drawn 1.4 times larger, so a 20-unit slot shows them at 28. The scale is set
    // for the others too, which clears an earlier enlargement.
    const bool big = topping == Topping::ToppingBox_Strawberry || topping == Topping::ToppingBox_Tapioca;
    image->transform().localScale = big ? Vec3{1.4f, 1.4f, 1} : Vec3{1, 1, 1};
    image->gameObject()->SetActive(true);
}

GameObject* OrderCup::BuildTemplate(GameObject* parent) {
    using namespace UiBuild;
    RectTransform* root = Rect(parent, "OrderCup", {}, kEntrySize);
    GameObject* go = root->gameObject();
    auto* element = go->AddComponent<LayoutElement>();
    element->SetPreferredWidth(kEntrySize.x);
    element->SetPreferredHeight(kEntrySize.y);
    // Created before the cup, so the cup's picture lies over the tea.
    Image* tea = Picture(go, "Tea", "teashop/liquid/oolong", {0, -6}, {64, 80});
    Image* cup = Picture(go, "Cup", "teashop/order/cup_0", {0, 0}, {90, 124});
    auto* cupComponent = go->AddComponent<OrderCup>();
    // Each amount has its own group of cubes, added in rising order so that n lands at index n -
    // 1. The cubes alternate in height: 16, 8, 16.
    for (int n = 1; n <= 3; ++n) {
        GameObject* ice = Rect(go, "Ice" + std::to_string(n), {0, 0}, {80, 80})->gameObject();
        for (int i = 0; i < n; ++i)
            Picture(ice, "Cube" + std::to_string(i), "teashop/ice",
                    {-18.0f + 18.0f * i, 16.0f - 8.0f * (i % 2)}, {26, 26});
        ice->SetActive(false);
        cupComponent->iceObjs.emplace_back(ice);
    }
    for (int k = 1; k <= 5; ++k) {
        GameObject* group = Rect(go, "Toppings" + std::to_string(k), {0, -30}, {80, 40})->gameObject();
        ToppingOrder order;
        order.parent = group;
        for (int i = 0; i < k; ++i) {
            // Spreads the slots evenly from -26 to 26: three of them sit at -26, 0 and 26. A
            // single slot is centred separately, since k - 1 would be a division by zero.
            const float x = k == 1 ? 0 : -26.0f + 52.0f * static_cast<float>(i) / static_cast<float>(k - 1);
            Image* slot = Picture(group, "Slot" + std::to_string(i), "teashop/toppings/tapioca",
                                  {x, (i % 2) * 8.0f}, {20, 20});
            slot->SetRaycastTarget(false);
            slot->gameObject()->SetActive(false);
            order.foodLocations.emplace_back(slot);
        }
        group->SetActive(false);
        cupComponent->foodLocations.push_back(std::move(order));
    }
    Image* milk = Picture(go, "MilkHelp", "teashop/milk_drop", {34, 44}, {34, 40});
    milk->gameObject()->SetActive(false);
    // Runs after all the pictures exist and includes the inactive ones, so no part of the cup
    // takes touches meant for what lies beneath.
    for (auto* image : go->GetComponentsInChildren<Image>(true)) image->SetRaycastTarget(false);
    cupComponent->teaImage = tea;
    cupComponent->cupImage = cup;
    cupComponent->_MilkHelp = milk->gameObject();
    cupComponent->teaSprites = TeaSprites(false);
    cupComponent->milkTeaSprites = TeaSprites(true);
    cupComponent->milkSprite = "teashop/liquid/milk";
    cupComponent->cupSprites = {"teashop/order/cup_0", "teashop/order/cup_1", "teashop/order/cup_2"};
    for (Topping t : {Topping::ToppingBox_Apple, Topping::ToppingBox_Lychee, Topping::ToppingBox_Strawberry,
                      Topping::ToppingBox_Tapioca})
        cupComponent->toppingSprites.push_back({t, ToppingSprite(t)});
    return go;
}

// Has the same preferred size as the cup, so food and drinks take equal room in a layout.
GameObject* OrderCup::BuildFoodTemplate(GameObject* parent) {
    using namespace UiBuild;
    RectTransform* root = Rect(parent, "OrderFood", {}, kEntrySize);
    auto* element = root->gameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(kEntrySize.x);
    element->SetPreferredHeight(kEntrySize.y);
    Image* food = Picture(root->gameObject(), "Food", "teashop/food/mochi_mizuyokan", {0, 0}, {90, 90});
    food->SetRaycastTarget(false);
    // Food pictures of other proportions fit the square without being stretched.
    food->SetPreserveAspect(true);
    return root->gameObject();
}

GameObject* OrderCup::BuildCheckmark(GameObject* parent) {
    Image* tick = UiBuild::Picture(parent, "Check", "ui/check", {}, {70, 70});
    tick->SetRaycastTarget(false);
    return tick->gameObject();
}

}  // namespace Nilo
