#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"
#include "teashop/CustomerData.h"
#include "teashop/CustomerOrder.h"

namespace engine {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace Nilo {

// One customer at the counter: the order in its bubble, its patience and hearts, its mood, and
// the items served to it.
class Customer : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _ItemPositions;
    engine::Ref<engine::GameObject> speechBubble;
    engine::Ref<engine::Slider> customerTimer;
    engine::Ref<engine::GameObject> _Alert;
    engine::Ref<engine::Image> _Emotion;
    engine::Ref<engine::Image> _Body;
    engine::Ref<engine::Text> _HappyDescription;
    engine::Ref<engine::GameObject> _VIPAlert;
    engine::Ref<engine::RectTransform> heartsContainer;
    std::vector<engine::Ref<engine::RectTransform>> hearts;
    std::vector<float> heartPositions{0.25f, 0.5f, 0.75f};

    CustomerOrder currentOrder;
    std::shared_ptr<const CustomerData> data;
    std::vector<bool> itemsServedStatus;
    int fulfilledItemsCount = 0;
    int heartsToGive = 3;
    std::vector<bool> heartsHandled, heartsPulsing;
    float waitDuration = 60;
    bool isVIP = false;
    bool sadCustomer = false;
    float movementSpeed = 66;
    engine::TweenHandle movementTween, quickHappy, speech, heartTween;

    void MarkItemAsServed(int index);
    // An item reached the customer: its entry is ticked and the item goes.
    void ShowCheckmark(engine::GameObject* item, engine::GameObject* entry);
    bool IsItemAlreadyServed(int index) const;
    bool IsTeaOrderAlreadyServed(const TeaOrder& drink) const;
    int FindTeaOrderIndexInOrder(const TeaOrder& drink) const;
    static int FindFirstUnservedMatchingItem(const Customer& customer, FoodItem food);
    bool HasContainerTypeInOrder(ContainerType type) const;
    bool HasAllInstancesBeenServed(ContainerType type) const;
    engine::RectTransform* GetOrderItemRectTransform(const TeaOrder& drink) const;
    engine::RectTransform* GetOrderItemRectTransform(ContainerType food) const;
    // The index of the first unserved drink equal to this one, or -1.
    int FindUnservedTeaOrderIndex(const TeaOrder& drink) const;
    bool IsSpeechBubbleActive() const;
    float GetCustomerTime() const;
    bool IsLeaving() const { return leaving_; }
    bool IsWaiting() const { return counting_; }

    void EnableSpeechBubble();
    void HideSpeechBubble(float delay);
    void ShowEmotion(Emotion emotion);
    // Called once by the manager when the customer starts to walk away.
    void StartLeaving() {
        leaving_ = true;
        counting_ = false;
    }

    // The customer template.
    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void GenerateOrder();
    void FillBubble();
    void CheckHeartPositions(float value);
    void MakeCustomerHappy();

    bool counting_ = false;
    bool leaving_ = false;
    bool hiding_ = false;
    float remaining_ = 0;
};

}  // namespace Nilo
