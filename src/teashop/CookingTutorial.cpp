/*
 * Runs the tea shop's lessons: decides whether one is still needed, raises its object while it
 * runs and stores a mark when it ends. A lesson passes from DoneTutorial to StartTutorial, then
 * ends in SetDone, reached through Action or a full-screen tap. The ingredient lesson has no fixed
 * subject: its DoneTutorial compares the cup with the nearest order and leaves the list that
 * StartTutorial reads, so the two must be called in that order.
 */
#include "teashop/CookingTutorial.h"

#include <algorithm>
#include <set>

#include "app/ExtensionMethods.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "platform/system/PlayerPrefs.h"
#include "teashop/CookingMachine.h"
#include "teashop/CookingSprites.h"
#include "teashop/Cup.h"
#include "teashop/CustomerManager.h"
#include "teashop/CustomerOrder.h"
#include "teashop/LevelController.h"
#include "teashop/UIDragger.h"

namespace Nilo {

using namespace engine;

namespace {
std::string Key(const std::string& id) {
    return "boba_" + id;
}
bool Seen(const std::string& id) {
    return PlayerPrefs::HasKey(Key(id));
}
}  // namespace

// True means there is nothing to show. After the stored mark, a machine counts as done in any
// state but Idle or Done, and a dragger when it has no valid move. An object with neither needs
// its lesson until the mark is stored.
bool CookingTutorial::DoneTutorial() {
    if (Seen(id)) return true;
    // The iron first: it keeps a dragger of its own only for its lock and pictures.
    if (auto* iron = GetComponent<CookingMachine>())
        return iron->GetCurrentState() != CookingMachine::MachineState::Idle &&
               iron->GetCurrentState() != CookingMachine::MachineState::Done;
    if (auto* dragger = GetComponent<UIDragger>()) return !dragger->CheckForValidMove(false);
    return false;
}

void CookingTutorial::StartTutorial() {
    if (_Highlight)
        if (auto* rect = RectTransform::Of(gameObject())) ExtensionMethods::AddSortingTop(*rect, 4000);
    inTutorial = true;
    startedFrame_ = Time::frameCount();
}

// Undoes the raised sorting of StartTutorial under the same flag, so _Highlight must not change
// while the lesson runs.
void CookingTutorial::SetDone() {
    if (_Highlight)
        if (auto* rect = RectTransform::Of(gameObject())) ExtensionMethods::RemoveSortingTop(*rect);
    PlayerPrefs::SetInt(Key(id), 1);
    PlayerPrefs::Save();
    inTutorial = false;
}

// The first call wraps the callback so that SetDone follows it; later calls run what they are
// given. The wrapper holds a Ref and checks it, because the cup may keep the callback longer than
// this component lives.
void CookingTutorial::Action(std::function<void()> c) {
    if (!actionDoneOnce) {
        auto given = std::move(c);
        c = [self = Ref<CookingTutorial>(this), given] {
            if (given) given();
            if (self) self->SetDone();
        };
    }
    if (auto* iron = GetComponent<CookingMachine>()) {
        iron->OnMachineTapped();
        if (c) c();
    } else if (auto* dragger = GetComponent<UIDragger>()) {
        dragger->Press();
        if (c) c();
    } else if (auto* cup = gameObject()->GetComponentInChildren<Cup>()) {
        // Set before CheckCustomer because a double tap goes straight on to MoveToBin, which runs
        // OnTrash and clears it.
        if (!actionDoneOnce) cup->OnTrash = c;
        cup->CheckCustomer();
    }
    callback = c;
    actionDoneOnce = true;
}

void CookingTutorial::DoCallback() {
    Log::Info("Run callback");
    Action([] {
        if (auto level = LevelController::Instance()) level->DoneTutorial();
    });
}

// A lesson about Cups fits an order with at least one drink, even when the order's own check does
// not find the type.
bool CookingTutorial::ContainsContainerType(const CustomerOrder& order) const {
    if (CustomerOrder::ContainsContainerType(order, _Type)) return true;
    if (_Type != ContainerType::Cups) return false;
    return std::any_of(order.Items.begin(), order.Items.end(),
                       [](const OrderItem& item) { return std::holds_alternative<TeaOrder>(item); });
}

void CookingTutorial::Update() {
    if (!inTutorial || !_FullscreenClick || Time::frameCount() == startedFrame_ || !Input::GetPointerDown())
        return;
    if (auto level = LevelController::Instance()) level->DoneTutorial();
    SetDone();
}

// No cup, no manager or no nearest order means no lesson. Otherwise the list is rebuilt as tea,
// milk, ice, toppings, and the first entry without a mark becomes the lesson. Plain oolong against
// oolong with milk and ice lists Milk and IceBox; if Milk was already shown, the lesson is IceBox.
bool CookingTutorialIngredient::DoneTutorial() {
    Cup* cup = FindObjectOfType<Cup>();
    auto manager = CustomerManager::Instance();
    if (!cup || !manager) return true;
    const TeaOrder drink = cup->GetTeaOrder();
    const auto nearest = manager->FindClosestMatchingTeaOrder(drink);
    if (!nearest) return true;
    missingContainerTypes.clear();
    if (drink.Tea != nearest->Tea) {
        missingContainerTypes.push_back(CookingSprites::MapTeaTypeToContainerType(nearest->Tea));
        Log::Info("Check tea: " + EnumNames<TeaType>::ToName(nearest->Tea));
    }
    if (nearest->RequiresMilk && !drink.RequiresMilk) missingContainerTypes.push_back(ContainerType::Milk);
    if (nearest->IceAmount > 0 && drink.IceAmount == 0)
        missingContainerTypes.push_back(ContainerType::IceBox);
    // Kinds are compared, not amounts: one apple topping in the cup covers an order for two.
    const std::set<Topping> have(drink.Toppings.begin(), drink.Toppings.end());
    for (Topping t : nearest->Toppings)
        if (!have.count(t)) missingContainerTypes.push_back(CookingSprites::MapToppingToContainerType(t));
    for (ContainerType type : missingContainerTypes) {
        const std::string name = EnumNames<ContainerType>::ToName(type);
        if (Seen(name)) continue;
        // The id is the container's name, so SetDone writes the same key that Seen looks up: Milk
        // is stored as "boba_Milk".
        _Type = type;
        id = name;
        Log::Info("Tutorial ID: " + name);
        return false;
    }
    return true;
}

void CookingTutorialIngredient::StartTutorial() {
    CookingTutorial::StartTutorial();
    std::string names;
    for (ContainerType type : missingContainerTypes) {
        const std::string name = EnumNames<ContainerType>::ToName(type);
        if (!names.empty()) names += ", ";
        names += name;
    }
    // Finds the same entry DoneTutorial chose, since no mark has been written in between. The mark
    // is set as the question is chosen, so the hint counts as shown before the lesson ends.
    for (ContainerType type : missingContainerTypes) {
        const std::string name = EnumNames<ContainerType>::ToName(type);
        if (Seen(name)) continue;
        description = Question(type);
        PlayerPrefs::SetInt(Key(name), 1);
        break;
    }
    Log::Info("Missing Container Types: " + names);
}

// Unlike the base lesson this taps nothing on the object: the callback runs, then the lesson
// closes.
void CookingTutorialIngredient::Action(std::function<void()> c) {
    if (c) c();
    SetDone();
}

std::string CookingTutorialIngredient::Question(ContainerType type) {
    switch (type) {
        case ContainerType::ToppingBox_Apple:
            return "Did you add any Apple Toppings?";
        case ContainerType::ToppingBox_Lychee:
            return "Did you add any Lychee Toppings?";
        case ContainerType::ToppingBox_Strawberry:
            return "Did you add any Strawberry Toppings?";
        case ContainerType::ToppingBox_Tapioca:
            return "Did you add any Tapioca Toppings?";
        case ContainerType::Milk:
            return "Did you add any Milk?";
        case ContainerType::IceBox:
            return "Did you add enough Ice?";
        case ContainerType::Tea_Matcha:
            return "Did you add any Matcha Tea?";
        case ContainerType::Tea_Oolong:
            return "Did you add any Oolong Tea?";
        case ContainerType::Tea_Thai:
            return "Did you add any Thai Tea?";
        default:
            return "Check the ingredients again!";
    }
}

// Ends at the first running lesson. DoCallback goes through the virtual Action, so an ingredient
// hint closes in its own way.
void CookingOverlay::Pressed() {
    for (auto* tutorial : FindObjectsOfType<CookingTutorial>())
        if (tutorial->InTutorial()) {
            tutorial->DoCallback();
            return;
        }
}

}  // namespace Nilo
