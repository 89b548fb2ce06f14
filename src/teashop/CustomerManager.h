/*
 * Declares the component that holds the shop's customer state: the queue of kinds, the seats and
 * the customers present. Spawning and leaving change that state, while the lookups are const and
 * hand out raw pointers or copies. The pointers do not own the customers, whose objects are
 * destroyed after the exit walk.
 */
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "teashop/ContainerType.h"
#include "teashop/CustomerData.h"
#include "teashop/TeaOrder.h"

namespace engine {
class RectTransform;
}

namespace Nilo {

class Customer;

// Who comes in, in which order, to which seat; the walk in and out; and which customer an item
// is for.
class CustomerManager : public SingletonComponent<CustomerManager> {
public:
    engine::Prefab _OrderCup, _OrderFood, customerTemplate, checkmarkInOrder;
    engine::Ref<engine::RectTransform> gameCanvas, customerContainer;
    std::string checkmarkSprite, questionmarkSprite;
    std::vector<std::shared_ptr<const CustomerData>> customerData;

    // Anchored x of each seat. This list and positionOccupied are indexed together, so they must
    // keep the same length.
    std::vector<float> customerPositions{-744, -142, 473};
    std::vector<bool> positionOccupied{false, false, false};
    // Goes up on spawn and down in CustomerLeft, so it includes customers walking out and can
    // exceed the size of activeCustomers.
    int currentCustomers = 0;
    int maxCustomers = 1;
    // Running count of successful spawns; it does not go down when customers leave.
    int customerID = 0;
    std::vector<std::string> phrases;
    std::vector<std::shared_ptr<const CustomerData>> newlyUnlockedUpgrades;
    std::deque<std::shared_ptr<const CustomerData>> customerQueue;
    // Filled at spawn, before the customer is seated, and cleared of a customer as soon as leaving
    // starts. Entries can be dead references, so readers test each one.
    std::vector<engine::Ref<Customer>> activeCustomers;

    static constexpr float kWalkSpeed = 420;
    static constexpr float kSeatY = -35;

    bool SpawnCustomer();
    // Sends the customer away; a customer already leaving is left alone.
    void MakeCustomerLeave(Customer& customer);
    Customer* FindMatchingCustomerWithSmallestTime(const TeaOrder& drink) const;
    engine::RectTransform* FindMatchingCustomerContainerRectTransform(ContainerType food) const;
    Customer* FindMatchingCustomer(ContainerType food) const;
    Customer* FindMatchingCustomer(const TeaOrder& drink) const;
    std::optional<TeaOrder> FindClosestMatchingTeaOrder(const TeaOrder& drink) const;
    std::vector<TeaOrder> GetTeaOrdersFromActiveCustomers() const;
    std::string GetHappyPhrase() const;
    void MoveCustomerToNextPosition(engine::RectTransform& rect, Customer& customer);
    // Called once per customer, at the end of the exit walk, which makes room for the next spawn.
    void CustomerLeft() { --currentCustomers; }
    int GetCustomerID() const { return customerID; }
    int GetCurrentCustomers() const { return currentCustomers; }
    std::vector<Customer*> GetAllActiveCustomers() const;
    // Every customer object on screen, leaving ones included.
    std::vector<Customer*> GetAllCustomerObjects() const;
    int GetAvailablePositionIndex() const;
    int Day() const { return day_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Setup();
    float HalfWidth() const;
    std::vector<Customer*> SeatedCustomers() const;

    // Read in Awake and used from then on for the queue and the customer limit.
    int day_ = 1;
    engine::Subscription inGame_;
};

}  // namespace Nilo
