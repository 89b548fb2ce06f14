/*
 * Holds the drink being made on the tray and delivers it. The adding methods record each
 * ingredient and update the pictures; GetTeaOrder turns that record into the form in which
 * customers' orders are compared. A press runs CheckCustomer, which throws the cup away, sends it
 * to a matching customer or counts a miss. Once movingToBin or movingToCustomer is set, further
 * presses are ignored. BuildTemplate makes the child objects and fills the lists the other methods
 * index.
 */
#include "teashop/Cup.h"

#include "app/ExtensionMethods.h"
#include "hub/music/MusicController.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/system/Random.h"
#include "teashop/BinDroppable.h"
#include "teashop/CookingController.h"
#include "teashop/CookingSprites.h"
#include "teashop/Customer.h"
#include "teashop/CustomerManager.h"
#include "teashop/DraggableItem.h"
#include "teashop/LevelController.h"
#include "teashop/OrderCup.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
void PlayEffect(Enums::SoundEffects effect) {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(effect);
}
// The numbers are positions in teaSprites and milkTeaSprites as BuildTemplate fills them: matcha
// 0, oolong 1, everything else 2, which is thai. Reordering those lists means changing this too.
std::size_t TeaIndex(ContainerType tea) {
    return tea == ContainerType::Tea_Matcha ? 0 : tea == ContainerType::Tea_Oolong ? 1 : 2;
}
}  // namespace

// Works from both flags, so tea and milk may come in either order: oolong then milk, or milk then
// oolong, ends at the same milk-tea picture. With neither, or with no picture for the tea, the
// liquid is hidden.
void Cup::ShowLiquid() {
    if (!_Liquid) return;
    std::string sprite;
    if (hasTea && currentTeaType) {
        const auto& list = hasMilk ? milkTeaSprites : teaSprites;
        const std::size_t index = TeaIndex(*currentTeaType);
        if (index < list.size()) sprite = list[index];
    } else if (hasMilk) {
        sprite = milkSprite;
    }
    _Liquid->SetSprite(Sprite::Load(sprite));
    _Liquid->gameObject()->SetActive(!sprite.empty());
    if (!sprite.empty()) {
        _Liquid->SetAlpha(0.4f);
        DOFade(*_Liquid, 1, 0.5f);
    }
}

// One tea per cup: a second is refused, and false tells the caller that nothing changed.
bool Cup::AddTea(ContainerType tea) {
    if (hasTea) return false;
    currentTeaType = tea;
    hasTea = true;
    ShowLiquid();
    return true;
}

bool Cup::AddMilk() {
    if (hasMilk) return false;
    hasMilk = true;
    ShowLiquid();
    return true;
}

void Cup::AddIce() {
    if (iceCount < static_cast<int>(iceObjects.size())) {
        ++iceCount;
        // Each ice object shows a whole amount, not one more cube, so exactly one is on. After the
        // second portion index 1, with its two cubes, is shown and the others are off. A full cup
        // skips this and only shakes.
        for (int i = 0; i < static_cast<int>(iceObjects.size()); ++i)
            if (iceObjects[i]) iceObjects[i]->SetActive(i == iceCount - 1);
        PlayEffect(Enums::SoundEffects::Ice);
    }
    ShakeCup();
}

bool Cup::AddTopping(ContainerType box) {
    const int value = static_cast<int>(box);
    // The range is checked before the cast, because box values 0 to 3 are also the Topping values.
    if (value < 0 || value > 3 || topping >= maxToppings) return false;
    const Topping kind = static_cast<Topping>(value);
    // The current count is the index of the next free slot. A missing slot only costs the picture;
    // the topping is still recorded.
    if (topping < static_cast<int>(toppingSlots.size()) && toppingSlots[topping]) {
        auto& slot = toppingSlots[topping];
        slot->SetSprite(Sprite::Load(OrderCup::ToppingSprite(kind)));
        const float scale = kind == Topping::ToppingBox_Tapioca      ? 1.4f
                            : kind == Topping::ToppingBox_Strawberry ? 1.55f
                                                                     : 1;
        slot->transform().localScale = {scale, scale, 1};
        slot->gameObject()->SetActive(true);
    }
    // The list and the count grow together and must stay equal. The count goes up before the
    // layout so that the new topping is placed too: three toppings stand at x -22, 0 and 22, with
    // y -50, -38 and -50.
    toppingTypes.push_back(kind);
    ++topping;
    // The layout for this many toppings: side by side across the bottom of the cup.
    for (int i = 0; i < topping && i < static_cast<int>(toppingSlots.size()); ++i)
        if (auto& slot = toppingSlots[static_cast<std::size_t>(i)])
            RectTransform::Of(slot->gameObject())
                ->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(topping - 1) / 2) * 22.0f,
                                       -50.0f + static_cast<float>(i % 2) * 12.0f});
    PlayEffect(Enums::SoundEffects::AddTopping);
    ShakeCup();
    return true;
}

TeaOrder Cup::GetTeaOrder() const {
    TeaOrder order;
    // Both the flag and the optional are checked, so an empty cup gives TeaType::None without
    // reading an unset tea.
    order.Tea =
        hasTea && currentTeaType ? CookingSprites::MapContainerTypeToTeaType(*currentTeaType) : TeaType::None;
    order.RequiresMilk = hasMilk;
    order.IceAmount = iceCount;
    order.Toppings = toppingTypes;
    return order;
}

// A punch during the throw would work on the same scale that MoveToBin is shrinking. While a
// lesson is running the cup keeps still as well.
void Cup::ShakeCup() {
    auto level = LevelController::Instance();
    if ((level && level->InTutorial()) || movingToBin) return;
    DOPunchScale(transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
}

void Cup::RotateCup() {
    if (movingToBin) return;
    ExtensionMethods::GentleRotateZ(transform(), 10, 0.1f);
}

// Counts misses for this cup. The second asks for lesson 2 and starts the count again, so the
// fourth asks once more.
void Cup::HandleInvalid() {
    if (++invalidAttempts >= 2) {
        invalidAttempts = 0;
        if (auto level = LevelController::Instance()) level->DoTutorial(2);
    }
}

void Cup::CheckCustomer() {
    if (movingToBin || movingToCustomer) return;
    const float now = static_cast<float>(Time::time());
    // Presses at 5.0 and 5.2 seconds are 0.2 apart, below 0.3, so the second throws the cup away.
    // This only happens if the first press found no customer, since otherwise the cup is already
    // moving. lastTapTime starts at -10 so that a press at time 0 is not taken for a second tap.
    const bool doubleTap = now - lastTapTime < doubleTapThreshold;
    lastTapTime = now;
    if (doubleTap) {
        MoveToBin();
        return;
    }
    auto manager = CustomerManager::Instance();
    Customer* customer = nullptr;
    const TeaOrder order = GetTeaOrder();
    // A cup without tea is not matched, whatever else is in it, and counts as a miss.
    if (hasTea && manager) customer = manager->FindMatchingCustomerWithSmallestTime(order);
    if (!customer) {
        RotateCup();
        HandleInvalid();
        return;
    }
    // The entry and the index are both looked up before the item is marked, because the searches
    // skip served items. After marking they would find the next equal drink, or nothing.
    RectTransform* entry = customer->GetOrderItemRectTransform(order);
    const int index = customer->FindUnservedTeaOrderIndex(order);
    if (!entry || index < 0) return;
    customer->MarkItemAsServed(index);
    movingToCustomer = true;
    PlayEffect(Enums::SoundEffects::Reward);
    if (auto* item = GetComponent<DraggableItem>()) item->NotifyTrayObjectRemoved();
    auto* rect = RectTransform::Of(gameObject());
    // The centre is noted before the cup changes parent and restored afterwards, so it does not
    // jump. The tweens then run to 0, 0 in the entry's own terms.
    const Vec2 from = rect->WorldCenter();
    rect->SetParent(entry->gameObject());
    ExtensionMethods::SetWorldPointByAnchors(*rect, from);
    const float duration = CookingController::AnimationDuration;
    DOScale(transform(), 0.5f, duration).SetEase(Ease::Linear);
    DOAnchorPosY(*rect, 0, duration).SetEase(Ease::InSine);
    // The customer or the cup may be destroyed during the flight, so the callback holds Refs and
    // tests them. If the customer is gone, the cup removes itself. Only the horizontal tween
    // carries the callback, which makes the arrival run once.
    Ref<Customer> target(customer);
    Ref<GameObject> self(gameObject());
    Ref<GameObject> entryObject(entry->gameObject());
    DOAnchorPosX(*rect, 0, duration).SetEase(Ease::Linear).OnComplete([target, self, entryObject] {
        if (target)
            target->ShowCheckmark(self.get(), entryObject.get());
        else if (self)
            Destroy(self.get());
    });
}

void Cup::MoveToBin() {
    // Set first, since CheckCustomer, ShakeCup and RotateCup all stop on this flag.
    movingToBin = true;
    if (auto* item = GetComponent<DraggableItem>()) item->NotifyTrayObjectRemoved();
    DOScale(transform(), 0.6f, 0.3f).SetEase(Ease::Linear);
    auto* bin = FindObjectOfType<BinDroppable>();
    if (bin)
        bin->DoTrash(ContainerType::Cups, *RectTransform::Of(gameObject()), 2000);
    else
        Destroy(gameObject());
    if (OnTrash) {
        // Taken out and cleared before the call, so the callback runs once and may set a new one.
        auto trash = std::move(OnTrash);
        OnTrash = nullptr;
        trash();
    }
}

// The pictures inside the cup have raycasts turned off, so that a press reaches the cup itself.
// Liquid, ice and toppings start hidden, and the adding methods switch them on.
GameObject* Cup::BuildTemplate(GameObject* parent) {
    using namespace UiBuild;
    Image* body = Picture(parent, "Cup", "teashop/station/cup_0", {}, {150, 200});
    GameObject* go = body->gameObject();
    auto* cup = go->AddComponent<Cup>();
    auto* item = go->AddComponent<DraggableItem>();
    item->type = ContainerType::Cups;
    Image* liquid = Picture(go, "Liquid", "teashop/liquid/oolong", {0, -14}, {110, 130});
    liquid->SetRaycastTarget(false);
    liquid->gameObject()->SetActive(false);
    for (int n = 1; n <= 3; ++n) {
        // Object n carries n cubes. For n = 3 they stand at x -28, 0 and 28, with y 18, 6 and 18.
        GameObject* ice = Rect(go, "Ice" + std::to_string(n), {0, 10}, {110, 80})->gameObject();
        for (int i = 0; i < n; ++i) {
            Image* cube = Picture(ice, "Cube" + std::to_string(i), "teashop/ice",
                                  {-28.0f + 28.0f * i, 18.0f - 12.0f * (i % 2)}, {38, 38});
            cube->SetRaycastTarget(false);
        }
        ice->SetActive(false);
        cup->iceObjects.emplace_back(ice);
    }
    for (int i = 0; i < maxToppings; ++i) {
        Image* slot = Picture(go, "Topping" + std::to_string(i), "teashop/toppings/tapioca",
                              {-44.0f + 22.0f * i, -50.0f + (i % 2) * 12.0f}, {33, 33});
        slot->SetRaycastTarget(false);
        slot->SetPreserveAspect(true);
        slot->gameObject()->SetActive(false);
        cup->toppingSlots.emplace_back(slot);
    }
    // The cup's own picture stays in front of its contents.
    Image* front = Picture(go, "Front", "teashop/station/cup_front", {}, {150, 200});
    front->SetRaycastTarget(false);
    cup->_Liquid = liquid;
    cup->ReleasePositionRectTransform = Rect(go, "PourPoint", {70, 170}, {10, 10});
    cup->teaSprites = {"teashop/liquid/matcha", "teashop/liquid/oolong", "teashop/liquid/thai"};
    cup->milkTeaSprites = {"teashop/liquid/matcha_milk", "teashop/liquid/oolong_milk",
                           "teashop/liquid/thai_milk"};
    cup->milkSprite = "teashop/liquid/milk";
    return go;
}

}  // namespace Nilo
