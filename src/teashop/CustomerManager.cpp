/*
 * Runs the flow of customers through the shop: who comes, where they sit, how they walk in and
 * out, and whom an item is for. Awake prepares a queue shuffled by the day, and the in-game event
 * sets how many may be present. SpawnCustomer claims a seat and starts the walk, whose end opens
 * the speech bubble; the FindMatching lookups consider only customers with an active bubble.
 * MakeCustomerLeave takes the customer off the active list at once, but the head count drops only
 * when the exit walk ends.
 */
#include "teashop/CustomerManager.h"

#include <algorithm>
#include <cmath>

#include "app/LocalizationManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/system/RandomGenerator.h"
#include "player/GameLevelController.h"
#include "teashop/CookingGameStateController.h"
#include "teashop/Customer.h"
#include "teashop/ItemUnlocked.h"
#include "teashop/KitchenContent.h"

namespace Nilo {

using namespace engine;

void CustomerManager::Awake() {
    SetInstance(this);
    day_ = GameLevelController::GetLevel(Enums::MainGames::VodirivAdiro_Boba);
    // Seeded with the day, so the shared generator starts from the same point whenever the same
    // day is played.
    Random::InitState(day_);
    // Customer data and phrases that are already filled are kept; only empty lists get the
    // built-in content.
    if (customerData.empty()) customerData = KitchenContent::Customers();
    if (phrases.empty())
        for (int i = 1; i <= 25; ++i) phrases.push_back("customer_happy_" + std::to_string(i));
    std::vector<std::shared_ptr<const CustomerData>> unlocked;
    for (const auto& kind : customerData)
        if (kind && kind->unlockDay <= day_) unlocked.push_back(kind);
    // A generator of its own, also seeded with the day, gives the same arrival order for the same
    // day without drawing from the shared Random. Each step swaps slot i - 1 with one of the slots
    // 0 to i - 1; with no or one entry the loop does not run.
    RandomGenerator shuffle(day_);
    for (int i = static_cast<int>(unlocked.size()); i >= 2; --i) {
        const int j = shuffle.Range(0, i);
        std::swap(unlocked[j], unlocked[i - 1]);
    }
    customerQueue.assign(unlocked.begin(), unlocked.end());
    newlyUnlockedUpgrades.clear();
    // Only an exact match counts as new: on day 5 a kind with unlockDay 5 is listed, while one
    // with unlockDay 4 is merely in the queue.
    for (const auto& kind : customerData)
        if (kind && kind->unlockDay == day_) newlyUnlockedUpgrades.push_back(kind);
    // On day 1 the list is still filled, but no popup announces it.
    if (day_ > 1 && !newlyUnlockedUpgrades.empty()) {
        if (auto* popup = ItemUnlocked::OfScreen(*gameObject())) {
            std::vector<ItemUnlocked::Entry> entries(newlyUnlockedUpgrades.begin(),
                                                     newlyUnlockedUpgrades.end());
            popup->EnqueueUpgrades(entries);
        }
    }
}

void CustomerManager::OnEnable() {
    inGame_ = CookingGameStateController::OnInGame.Subscribe([this] { Setup(); });
}

void CustomerManager::OnDisable() {
    // The handler captured a raw this, so the handle is given up while the component is disabled.
    inGame_ = {};
}

void CustomerManager::Setup() {
    // Days 1 to 3 allow one customer, days 4 to 12 two, and from day 13 three, which is also the
    // default number of seats.
    maxCustomers = day_ < 4 ? 1 : day_ <= 12 ? 2 : 3;
}

// Half the canvas width, from which the off-screen start and exit points are worked out. The
// container stands in when no canvas is set, and a missing or zero width falls back to 1920,
// giving 960.
float CustomerManager::HalfWidth() const {
    const RectTransform* canvas = gameCanvas ? gameCanvas.get() : customerContainer.get();
    const float width = canvas ? canvas->rect().width : 0;
    return (width > 0 ? width : 1920.0f) / 2;
}

// Prefers seat 1, then the lowest free index: with only seat 1 taken the answer is 0. Returns -1
// when all seats are taken, so callers must check before indexing.
int CustomerManager::GetAvailablePositionIndex() const {
    if (positionOccupied.size() > 1 && !positionOccupied[1]) return 1;
    for (std::size_t i = 0; i < positionOccupied.size(); ++i)
        if (!positionOccupied[i]) return static_cast<int>(i);
    return -1;
}

bool CustomerManager::SpawnCustomer() {
    // Customers on their way out still count here until CustomerLeft runs, so with a limit of 1
    // nobody enters before the last one is off screen.
    if (currentCustomers >= maxCustomers) return false;
    if (customerQueue.empty()) {
        Log::Error("No customer data returned");
        return false;
    }
    // The front kind goes straight to the back, so the queue never runs dry and the kinds come
    // round in the same cycle: A, B, C, A.
    auto kind = customerQueue.front();
    customerQueue.pop_front();
    customerQueue.push_back(kind);
    const int seat = GetAvailablePositionIndex();
    if (seat < 0 || !customerTemplate || !customerContainer) return false;
    GameObject* object = Instantiate(customerTemplate, customerContainer->gameObject());
    auto* customer = object ? object->GetComponent<Customer>() : nullptr;
    if (!customer) return false;
    // Kept inactive until data, start point and facing are set, so the customer does not appear
    // half prepared.
    object->SetActive(false);
    customer->data = kind;
    const float seatX = customerPositions[static_cast<std::size_t>(seat)];
    auto* rect = RectTransform::Of(object);
    // A seat right of the centre is reached from the right edge, the others from the left. With
    // the fallback width the start is 960 + 150 = 1110 units from the centre.
    rect->SetAnchoredPosition({seatX > 0 ? HalfWidth() + 150 : -(HalfWidth() + 150), kSeatY});
    object->SetAsFirstSibling();
    if (seatX > 0 && customer->_Body) {
        Vec3 scale = customer->_Body->transform().localScale;
        // The absolute value makes the body mirrored whatever sign the scale had before.
        customer->_Body->transform().localScale = {-std::abs(scale.x), scale.y, scale.z};
    }
    ++customerID;
    object->SetActive(true);
    // Claimed when the walk starts, not when it ends, so another spawn in the meantime cannot pick
    // the same seat.
    positionOccupied[static_cast<std::size_t>(seat)] = true;
    ++currentCustomers;
    if (std::find(activeCustomers.begin(), activeCustomers.end(), Ref<Customer>(customer)) ==
        activeCustomers.end())
        activeCustomers.emplace_back(customer);
    Ref<Customer> self(customer);
    // Speed-based, so 420 is units per second: from -1110 to the seat at -142 is 968 units, about
    // 2.3 seconds. Opening the bubble at the end is what makes the customer visible to
    // SeatedCustomers.
    DOAnchorPosX(*rect, seatX, kWalkSpeed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetTarget(rect)
        .OnComplete([self] {
            if (!self) return;
            self->transform().localScale = {1, 1, 1};
            self->EnableSpeechBubble();
        });
    return true;
}

// Does nothing when no seat is free. As in SpawnCustomer, the new seat is claimed before the walk
// and the bubble opens on arrival.
void CustomerManager::MoveCustomerToNextPosition(RectTransform& rect, Customer& customer) {
    const int seat = GetAvailablePositionIndex();
    if (seat < 0) return;
    positionOccupied[static_cast<std::size_t>(seat)] = true;
    Ref<Customer> self(&customer);
    DOAnchorPosX(rect, customerPositions[static_cast<std::size_t>(seat)], kWalkSpeed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetTarget(&rect)
        .OnComplete([self] {
            if (self) self->EnableSpeechBubble();
        });
}

void CustomerManager::MakeCustomerLeave(Customer& customer) {
    // Without this guard a second call would start a second exit walk, and CustomerLeft would
    // lower the count twice for one customer.
    if (customer.IsLeaving()) return;
    customer.StartLeaving();
    std::erase_if(activeCustomers, [&](const Ref<Customer>& c) { return !c || c.get() == &customer; });
    customer.HideSpeechBubble(0);
    auto* rect = RectTransform::Of(customer.gameObject());
    // Stops a walk-in still running on this rect; otherwise two tweens would pull x in different
    // directions.
    Tween::KillAll(rect);
    customer.gameObject()->SetAsFirstSibling();
    const float x = rect->anchoredPosition().x;
    if (customer._Body) {
        Vec3 scale = customer._Body->transform().localScale;
        customer._Body->transform().localScale = {x >= 0 ? -std::abs(scale.x) : std::abs(scale.x), scale.y,
                                                  scale.z};
    }
    for (std::size_t i = 0; i < customerPositions.size(); ++i)
        if (std::abs(customerPositions[i] - x) < 0.01f) positionOccupied[i] = false;
    // An endless bob during the exit: 15 units at 50 per second, so 0.3 seconds each way. It never
    // completes by itself, which is why the exit callback kills the tweens before destroying the
    // object.
    DOAnchorPosY(*rect, 15, 50)
        .SetRelative()
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(rect);
    Ref<CustomerManager> self(this);
    GameObject* object = customer.gameObject();
    DOAnchorPosX(*rect, x >= 0 ? HalfWidth() + 150 : -(HalfWidth() + 150), kWalkSpeed)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetTarget(rect)
        .OnComplete([self, object = Ref<GameObject>(object)] {
            if (self) self->CustomerLeft();
            if (object) {
                Tween::KillAll(RectTransform::Of(object.get()));
                Destroy(object.get());
            }
        });
}

std::vector<Customer*> CustomerManager::GetAllCustomerObjects() const {
    std::vector<Customer*> out;
    if (!customerContainer) return out;
    GameObject* container = customerContainer->gameObject();
    for (int i = 0; i < container->childCount(); ++i)
        if (auto* customer = container->GetChild(i)->GetComponent<Customer>()) out.push_back(customer);
    return out;
}

std::vector<Customer*> CustomerManager::GetAllActiveCustomers() const {
    std::vector<Customer*> out;
    for (const auto& c : activeCustomers)
        if (c) out.push_back(c.get());
    return out;
}

// Filters by the open bubble, so customers still walking in get no items. The result follows child
// order in the container, which decides ties in the lookups below.
std::vector<Customer*> CustomerManager::SeatedCustomers() const {
    std::vector<Customer*> out;
    for (auto* customer : GetAllCustomerObjects())
        if (customer->IsSpeechBubbleActive()) out.push_back(customer);
    return out;
}

Customer* CustomerManager::FindMatchingCustomerWithSmallestTime(const TeaOrder& drink) const {
    Customer* best = nullptr;
    for (auto* customer : SeatedCustomers()) {
        if (customer->FindUnservedTeaOrderIndex(drink) < 0) continue;
        // Strictly smaller, so on a tie the first one found stays: times 12, 8, 8 pick the second
        // customer.
        if (!best || customer->GetCustomerTime() < best->GetCustomerTime()) best = customer;
    }
    return best;
}

// Returns the place of the food in the order, not the customer. Customers who have received every
// piece of this food are passed over, so the next one waiting for it is found.
RectTransform* CustomerManager::FindMatchingCustomerContainerRectTransform(ContainerType food) const {
    Customer* best = nullptr;
    for (auto* customer : SeatedCustomers()) {
        if (!customer->HasContainerTypeInOrder(food) || customer->HasAllInstancesBeenServed(food)) continue;
        if (!best || customer->GetCustomerTime() < best->GetCustomerTime()) best = customer;
    }
    return best ? best->GetOrderItemRectTransform(food) : nullptr;
}

Customer* CustomerManager::FindMatchingCustomer(ContainerType food) const {
    for (auto* customer : SeatedCustomers())
        if (customer->HasContainerTypeInOrder(food)) return customer;
    return nullptr;
}

Customer* CustomerManager::FindMatchingCustomer(const TeaOrder& drink) const {
    for (auto* customer : SeatedCustomers())
        if (customer->FindTeaOrderIndexInOrder(drink) >= 0) return customer;
    return nullptr;
}

// Reads the active list, so drinks of customers still walking in are included, and equal drinks
// appear once per order item.
std::vector<TeaOrder> CustomerManager::GetTeaOrdersFromActiveCustomers() const {
    std::vector<TeaOrder> out;
    for (const auto& customer : activeCustomers) {
        if (!customer) continue;
        for (const auto& item : customer->currentOrder.Items)
            if (const auto* drink = std::get_if<TeaOrder>(&item)) out.push_back(*drink);
    }
    return out;
}

std::optional<TeaOrder> CustomerManager::FindClosestMatchingTeaOrder(const TeaOrder& drink) const {
    std::optional<TeaOrder> best;
    // Starts below the lowest possible score of 0, so even a drink with nothing in common is
    // returned; the result is empty only when there are no drinks at all.
    int bestScore = -1;
    for (const auto& candidate : GetTeaOrdersFromActiveCustomers()) {
        const int score = CompareTeaOrders(drink, candidate);
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

// Falls back to the phrase key itself when there is no localization manager or no translation; an
// empty phrase list gives an empty string.
std::string CustomerManager::GetHappyPhrase() const {
    if (phrases.empty()) return {};
    const int index = Random::Range(0, static_cast<int>(phrases.size()));
    if (auto manager = LocalizationManager::Instance())
        return manager->GetLocalizedValue(phrases[static_cast<std::size_t>(index)])
            .value_or(phrases[static_cast<std::size_t>(index)]);
    return phrases[static_cast<std::size_t>(index)];
}

}  // namespace Nilo
