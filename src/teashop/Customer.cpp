/*
 * Runs one customer from arrival to departure: draws up the order, shows it in the bubble, counts
 * down the patience and takes deliveries. Start prepares everything, but time runs only after
 * EnableSpeechBubble; Update then lowers the slider, whose change event takes the hearts away. A
 * delivery has two steps: MarkItemAsServed reserves the item as it sets off, and ShowCheckmark
 * counts it on landing. The order's items, itemsServedStatus and the bubble's entries share one
 * index. Running out of patience and being fully served both end in
 * CustomerManager::MakeCustomerLeave.
 */
#include "teashop/Customer.h"

#include <algorithm>
#include <cmath>

#include "app/ExtensionMethods.h"
#include "hub/music/MusicController.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Random.h"
#include "teashop/CookingSprites.h"
#include "teashop/CustomerManager.h"
#include "teashop/LevelController.h"
#include "teashop/OrderCup.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
void PlayEffect(Enums::SoundEffects effect) {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(effect);
}
}  // namespace

void Customer::Start() {
    auto manager = CustomerManager::Instance();
    const int day = manager ? manager->Day() : 1;
    // Every customer's draws start from the day's state.
    Random::InitState(day);
    GenerateOrder();
    FillBubble();
    // Sized from the finished order, so GenerateOrder has to come first.
    itemsServedStatus.assign(currentOrder.Items.size(), false);
    // CheckHeartPositions indexes both lists without a size check, so they must be filled before
    // it is attached to the slider below.
    heartsHandled.assign(heartPositions.size(), false);
    heartsPulsing.assign(heartPositions.size(), false);
    if (auto level = LevelController::Instance()) waitDuration = level->GetAdjustedWaitingTime();
    if (customerTimer)
        customerTimer->onValueChanged.AddListener(*this, [this](float value) { CheckHeartPositions(value); });
    // An endless bob, 15 units up from the current place and back. Speed-based means movementSpeed
    // is units per second, not a duration. EnableSpeechBubble stops it.
    if (auto* rect = RectTransform::Of(gameObject()))
        movementTween = DOAnchorPosY(*rect, 15, movementSpeed)
                            .SetRelative()
                            .SetSpeedBased()
                            .SetEase(Ease::Linear)
                            .SetLoops(-1, LoopType::Yoyo);
    if (_Body && data) {
        _Body->SetSprite(Sprite::Load(data->customerSprite));
    }
    ShowEmotion(Emotion::Normal);
    const int id = manager ? manager->GetCustomerID() : 1;
    if (day >= 8) {
        // From day 8 about 15 customers in 100 are VIPs. The first one of day 8 is a VIP whatever
        // the draw says, yet the draw is still made.
        isVIP = Random::value() < 0.15f;
        if (day == 8 && id == 1) isVIP = true;
    }
    if (isVIP) {
        if (_VIPAlert) _VIPAlert->SetActive(true);
        // A VIP waits a fifth less: 50 seconds become 40. This must happen before
        // EnableSpeechBubble copies waitDuration into the countdown.
        waitDuration *= 0.8f;
        DOVirtual::DelayedCall(
            1,
            [] {
                if (auto level = LevelController::Instance()) level->DoTutorial(3);
            },
            true)
            .SetTarget(this);
    }
}

// The first two customers of day 1 and the first of days 2 and 3 get fixed orders; the rest are
// drawn from the customer's data. Without a manager, day and id both fall back to 1, which gives
// the first fixed order. Without data, a customer who would get a random order keeps the order as
// it stands.
void Customer::GenerateOrder() {
    auto manager = CustomerManager::Instance();
    const int day = manager ? manager->Day() : 1;
    const int id = manager ? manager->GetCustomerID() : 1;
    if (day == 1 && (id == 1 || id == 2))
        currentOrder = CustomerOrder::GenerateSpecificOrderForLevel1(id);
    else if (day == 2 && id == 1)
        currentOrder = CustomerOrder::GenerateSpecificOrderForLevel2(1);
    else if (day == 3 && id == 1)
        currentOrder = CustomerOrder::GenerateSpecificOrderForLevel3(1);
    else if (data)
        currentOrder = CustomerOrder::GenerateRandomCustomerOrder(*data, day);
}

void Customer::FillBubble() {
    auto manager = CustomerManager::Instance();
    if (!_ItemPositions || !manager) return;
    _ItemPositions->gameObject()->SetActive(true);
    bool anyMilk = false;
    // Entries are added in the order of the items, because GetOrderItemRectTransform later finds
    // an entry by using the item's index as the child index.
    for (const auto& item : currentOrder.Items) {
        if (const auto* food = std::get_if<FoodItem>(&item)) {
            GameObject* entry = manager->_OrderFood
                                    ? Instantiate(manager->_OrderFood, _ItemPositions->gameObject())
                                    : nullptr;
            if (!entry) continue;
            // The food's picture belongs on the entry's first child, not on the entry itself.
            if (entry->childCount() > 0)
                if (auto* image = entry->GetChild(0)->GetComponent<Image>())
                    image->SetSprite(Sprite::Load(CookingSprites::GetContainerSprite(
                        CookingSprites::MapFoodItemToContainerType(*food))));
        } else {
            const auto& drink = std::get<TeaOrder>(item);
            anyMilk |= drink.RequiresMilk;
            GameObject* entry =
                manager->_OrderCup ? Instantiate(manager->_OrderCup, _ItemPositions->gameObject()) : nullptr;
            if (auto* cup = entry ? entry->GetComponent<OrderCup>() : nullptr) cup->SetUpCup(drink);
        }
    }
    if (auto* layout = _ItemPositions->gameObject()->GetComponent<HorizontalLayoutGroup>()) {
        RectOffset padding = layout->padding();
        // One drink with milk widens the right side for the whole row: a left padding of 10 gives
        // 30 on the right, against 10 without milk.
        padding.right = anyMilk ? padding.left + 20 : 10;
        layout->SetPadding(padding);
    }
}

void Customer::ShowEmotion(Emotion emotion) {
    if (!_Emotion || !data) return;
    try {
        // The look is fetched before anything is changed, so if this throws, the face keeps its
        // old picture, size and place, and the error is only logged.
        const EmotionData& look = data->GetEmotion(emotion);
        _Emotion->SetSprite(Sprite::Load(look.emotionSprite));
        auto* rect = RectTransform::Of(_Emotion->gameObject());
        rect->SetSizeDelta(look.emotionSize);
        rect->SetAnchoredPosition(look.emotionPos);
    } catch (const std::invalid_argument& error) {
        Log::Error(error.what());
    }
}

// Opens the bubble and starts the patience clock. It does nothing for a customer who is already
// leaving or once the level is completed.
void Customer::EnableSpeechBubble() {
    if (leaving_) return;
    if (auto level = LevelController::Instance(); level && level->GetCompletedLevel()) return;
    // The bob never ends by itself and moves the same y as the tween to the seat, so it has to go
    // first.
    movementTween.Kill();
    if (auto* rect = RectTransform::Of(gameObject()))
        DOAnchorPosY(*rect, CustomerManager::kSeatY, movementSpeed).SetSpeedBased().SetEase(Ease::Linear);
    // The hearts sit on the patience bar at the values where each is lost.
    if (heartsContainer) {
        const float width = heartsContainer->rect().width;
        for (std::size_t i = 0; i < hearts.size() && i < heartPositions.size(); ++i)
            if (hearts[i]) {
                const Vec2 at = hearts[i]->anchoredPosition();
                // Positions run from 0 to 1 while x counts from the middle of the bar. At a width
                // of 250, a heart at 0.5 stands at x 0 and one at 0.8 at x 75.
                hearts[i]->SetAnchoredPosition({width * (heartPositions[i] - 0.5f), at.y});
            }
    }
    if (speechBubble) {
        speechBubble->SetActive(true);
        // Grows from a fifth of its size. IsSpeechBubbleActive answers true only above 0.95, so
        // the bubble does not count as open at once.
        speechBubble->transform.localScale = {0.2f, 0.2f, 1};
        speech.Kill();
        speech = DOScale(speechBubble->transform, 1.0f, 0.2f).SetEase(Ease::OutBack);
    }
    remaining_ = waitDuration;
    counting_ = true;
    if (customerTimer) customerTimer->SetValue(1);
}

void Customer::Update() {
    if (!counting_) return;
    remaining_ -= Time::deltaTime();
    // The shown value stops at 0 even if the last frame overshoots, and the floor under the
    // divisor avoids dividing by zero. A change of value runs CheckHeartPositions, so hearts are
    // settled before the checks below.
    if (customerTimer) customerTimer->SetValue(std::max(remaining_, 0.0f) / std::max(waitDuration, 0.001f));
    const float value = remaining_ / std::max(waitDuration, 0.001f);
    // Below a quarter of the patience, which is under 10 seconds of 40. The flag makes this happen
    // once, and ShowCheckmark reads it later to choose the face to return to. A pending change of
    // face is dropped because Sad is now the right one.
    if (value < 0.25f && !sadCustomer) {
        if (_Alert) _Alert->SetActive(true);
        sadCustomer = true;
        quickHappy.Kill();
        ShowEmotion(Emotion::Sad);
    }
    if (remaining_ <= 0) {
        // Stopped before the call, so the manager is asked once and not again on the next frame.
        counting_ = false;
        quickHappy.Kill();
        if (auto manager = CustomerManager::Instance()) manager->MakeCustomerLeave(*this);
    }
}

// Takes each heart through two stages, remembered in heartsPulsing and heartsHandled so that
// neither repeats. A heart at 0.5 starts to pulse at about 0.6 and is lost once the value drops
// below 0.5; at exactly 0.5 it still counts.
void Customer::CheckHeartPositions(float value) {
    for (std::size_t i = 0; i < heartPositions.size() && i < hearts.size(); ++i) {
        if (!hearts[i]) continue;
        if (value < heartPositions[i] && !heartsHandled[i]) {
            --heartsToGive;
            // The pulse loops forever on the same scale, so it is stopped before the heart
            // shrinks.
            heartTween.Kill();
            DOScale(hearts[i]->transform(), 0.0f, 0.25f);
            heartsHandled[i] = true;
        } else if (!heartsHandled[i] && std::abs(value - heartPositions[i]) <= 0.1f && !heartsPulsing[i]) {
            heartsPulsing[i] = true;
            Tween::KillAll(hearts[i].get());
            heartTween = DOScale(hearts[i]->transform(), 1.2f, 0.25f).SetLoops(-1, LoopType::Yoyo);
        }
    }
    // MakeCustomerHappy hands this number to the level controller, so it is kept from going
    // negative.
    heartsToGive = std::max(heartsToGive, 0);
}

// An index outside the order, such as the -1 of a failed search, has no effect.
void Customer::MarkItemAsServed(int index) {
    if (index >= 0 && index < static_cast<int>(itemsServedStatus.size())) itemsServedStatus[index] = true;
}

bool Customer::IsItemAlreadyServed(int index) const {
    return index >= 0 && index < static_cast<int>(itemsServedStatus.size()) && itemsServedStatus[index];
}

// Finds the first equal drink whether or not it was served, and gives -1 when there is none.
// Deliveries need FindUnservedTeaOrderIndex instead.
int Customer::FindTeaOrderIndexInOrder(const TeaOrder& drink) const {
    for (std::size_t i = 0; i < currentOrder.Items.size(); ++i)
        if (const auto* d = std::get_if<TeaOrder>(&currentOrder.Items[i]); d && AreTeaOrdersEqual(*d, drink))
            return static_cast<int>(i);
    return -1;
}

// Served drinks are skipped, so when the same drink was ordered as items 0 and 1, the first cup
// gets 0 and the second gets 1.
int Customer::FindUnservedTeaOrderIndex(const TeaOrder& drink) const {
    for (std::size_t i = 0; i < currentOrder.Items.size(); ++i)
        if (const auto* d = std::get_if<TeaOrder>(&currentOrder.Items[i]);
            d && AreTeaOrdersEqual(*d, drink) && !IsItemAlreadyServed(static_cast<int>(i)))
            return static_cast<int>(i);
    return -1;
}

bool Customer::IsTeaOrderAlreadyServed(const TeaOrder& drink) const {
    const int index = FindTeaOrderIndexInOrder(drink);
    return index >= 0 && IsItemAlreadyServed(index);
}

// The food counterpart of the search for an unserved drink: of two equal foods the earlier one is
// served first, and -1 means none is left.
int Customer::FindFirstUnservedMatchingItem(const Customer& customer, FoodItem food) {
    for (std::size_t i = 0; i < customer.currentOrder.Items.size(); ++i)
        if (const auto* f = std::get_if<FoodItem>(&customer.currentOrder.Items[i]);
            f && *f == food && !customer.IsItemAlreadyServed(static_cast<int>(i)))
            return static_cast<int>(i);
    return -1;
}

bool Customer::HasContainerTypeInOrder(ContainerType type) const {
    // Tested before the mapping, which would log an error and answer with food 0 for a container
    // that holds no food.
    if (!CookingSprites::ContainerTypeIsFoodItem(type)) return false;
    const FoodItem food = CookingSprites::MapContainerTypeToFoodItem(type);
    return std::any_of(currentOrder.Items.begin(), currentOrder.Items.end(), [&](const OrderItem& item) {
        const auto* f = std::get_if<FoodItem>(&item);
        return f && *f == food;
    });
}

// Also true for a food this customer never ordered, since nothing of it is left to serve. Ask
// HasContainerTypeInOrder where that difference matters.
bool Customer::HasAllInstancesBeenServed(ContainerType type) const {
    if (!CookingSprites::ContainerTypeIsFoodItem(type)) return true;
    return FindFirstUnservedMatchingItem(*this, CookingSprites::MapContainerTypeToFoodItem(type)) < 0;
}

// Gives the bubble entry of the next unserved equal drink. It is null when there is none or when
// the bubble has no child at that index, so callers have to check.
RectTransform* Customer::GetOrderItemRectTransform(const TeaOrder& drink) const {
    const int index = FindUnservedTeaOrderIndex(drink);
    if (index < 0 || !_ItemPositions || index >= _ItemPositions->gameObject()->childCount()) return nullptr;
    return RectTransform::Of(_ItemPositions->gameObject()->GetChild(index));
}

RectTransform* Customer::GetOrderItemRectTransform(ContainerType food) const {
    if (!CookingSprites::ContainerTypeIsFoodItem(food)) return nullptr;
    const int index = FindFirstUnservedMatchingItem(*this, CookingSprites::MapContainerTypeToFoodItem(food));
    if (index < 0 || !_ItemPositions || index >= _ItemPositions->gameObject()->childCount()) return nullptr;
    return RectTransform::Of(_ItemPositions->gameObject()->GetChild(index));
}

// The scale test leaves out a bubble that is still growing or already shrinking, so the answer is
// true only while it stands practically at full size.
bool Customer::IsSpeechBubbleActive() const {
    return !leaving_ && speechBubble && speechBubble->activeInHierarchy() &&
           speechBubble->transform.localScale.x > 0.95f;
}

// The share of patience left, from 1 down to 0, not seconds. Without a slider it is 0.
float Customer::GetCustomerTime() const {
    return customerTimer ? customerTimer->value() : 0;
}

void Customer::ShowCheckmark(GameObject* item, GameObject* entry) {
    // A delivery that lands after the customer gave up is lost, and pays nothing.
    if (leaving_ || !entry) {
        if (item) Destroy(item);
        return;
    }
    auto* entryRect = RectTransform::Of(entry);
    auto* element = entry->GetComponent<LayoutElement>();
    if (!element) element = entry->AddComponent<LayoutElement>();
    // Taken out of the layout but left as a child, so the child indexes of the remaining items
    // still hold.
    element->SetIgnoreLayout(true);
    auto* group = entry->GetComponent<CanvasGroup>();
    if (!group) group = entry->AddComponent<CanvasGroup>();
    DOFade(*group, 0, 0.25f);
    auto manager = CustomerManager::Instance();
    if (manager && manager->checkmarkInOrder && speechBubble) {
        // The tick is a child of the bubble and not of the entry, so it does not fade out with the
        // entry's group.
        if (GameObject* tick = Instantiate(manager->checkmarkInOrder, speechBubble.get())) {
            auto* tickRect = RectTransform::Of(tick);
            tickRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            ExtensionMethods::SetWorldPointByAnchors(*tickRect, entryRect->WorldCenter());
            tick->SetActive(true);
        }
    }
    if (item) Destroy(item);
    // Counted on landing, while the served mark was set at departure. The customer therefore turns
    // happy only when the last item has arrived, not when it is sent.
    ++fulfilledItemsCount;
    if (fulfilledItemsCount < static_cast<int>(currentOrder.Items.size())) {
        ShowEmotion(Emotion::Happy);
        quickHappy.Kill();
        // A happy face for one second. Which face follows is decided when the second is over, from
        // sadCustomer as it is then.
        quickHappy = DOVirtual::DelayedCall(1, [this] {
                         ShowEmotion(sadCustomer ? Emotion::Sad : Emotion::Normal);
                     }).SetTarget(this);
    } else {
        MakeCustomerHappy();
    }
}

void Customer::MakeCustomerHappy() {
    // Otherwise a face change left from an earlier item could replace the happy face.
    quickHappy.Kill();
    PlayEffect(Enums::SoundEffects::HappyPop);
    if (_VIPAlert) _VIPAlert->SetActive(false);
    if (_Alert) _Alert->SetActive(false);
    if (_HappyDescription) {
        if (auto manager = CustomerManager::Instance()) _HappyDescription->SetText(manager->GetHappyPhrase());
        _HappyDescription->gameObject()->SetActive(true);
    }
    if (customerTimer) customerTimer->gameObject()->SetActive(false);
    if (_ItemPositions) _ItemPositions->gameObject()->SetActive(false);
    // Ends the countdown, so Update can no longer send off a served customer for running out of
    // patience.
    counting_ = false;
    ShowEmotion(Emotion::Happy);
    if (auto level = LevelController::Instance())
        level->OnCustomerServed(*RectTransform::Of(gameObject()), heartsToGive);
    // The phrase stays for 2 seconds. Hiding then takes 0.1 of delay plus 0.25 of shrinking, which
    // is the 0.35 before the customer leaves; change these times together. The final true makes
    // the calls ignore the time scale.
    DOVirtual::DelayedCall(
        2,
        [this] {
            HideSpeechBubble(0.1f);
            DOVirtual::DelayedCall(
                0.35f,
                [this] {
                    if (auto manager = CustomerManager::Instance()) manager->MakeCustomerLeave(*this);
                },
                true)
                .SetTarget(this);
        },
        true)
        .SetTarget(this);
}

void Customer::HideSpeechBubble(float delay) {
    if (!speechBubble) return;
    // A second call during the shrinking is ignored so that it does not start over. A bubble that
    // is still opening passes, because hiding_ is not set yet, and its growth is cut short below.
    if (speech.IsActive() && hiding_) return;
    hiding_ = true;
    if (_VIPAlert) _VIPAlert->SetActive(false);
    if (_Alert) _Alert->SetActive(false);
    speech.Kill();
    // The callback holds its own Ref to the bubble and tests it, so it does not depend on the
    // customer still being there.
    Ref<GameObject> bubble = speechBubble;
    speech = DOScale(speechBubble->transform, 0.0f, 0.25f)
                 .SetDelay(delay)
                 .SetEase(Ease::InSine)
                 .OnComplete([bubble] {
                     if (bubble) bubble->SetActive(false);
                 });
    counting_ = false;
}

void Customer::OnDisable() {
    // The bob loops without end and the delayed face change uses this object, so neither may run
    // on after the customer is disabled.
    movementTween.Kill();
    quickHappy.Kill();
    speech.Kill();
}

// Builds the object tree first and wires the component last, because Bind and Find look children
// up by name: the names given here must match those lookups. The root hangs from the bottom centre
// with its pivot at its lower edge, so kSeatY is the height of that edge.
GameObject* Customer::BuildTemplate(GameObject* parent) {
    using namespace UiBuild;
    RectTransform* root = Rect(parent, "Customer", {0, CustomerManager::kSeatY}, {600, 420});
    root->SetAnchors({0.5f, 0}, {0.5f, 0});
    root->SetPivot({0.5f, 0});
    GameObject* go = root->gameObject();
    Image* body = Picture(go, "Body", "teashop/customers/mira", {-90, 190}, {260, 380});
    body->SetRaycastTarget(false);
    Image* face = Picture(body->gameObject(), "Face", "teashop/customers/face_normal", {0, 95}, {130, 95});
    face->SetRaycastTarget(false);
    Picture(go, "VIP", "teashop/vip", {-90, 405}, {110, 80})->gameObject()->SetActive(false);

    // The bubble beside the head: the order, and the patience with its hearts along the bottom.
    GameObject* bubble = Picture(go, "Bubble", "teashop/bubble", {165, 250}, {330, 230})->gameObject();
    RectTransform* items = Rect(bubble, "Items", {8, 28}, {300, 130});
    auto* layout = items->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    layout->SetSpacing(4);
    // The layout only places the entries. It neither controls nor stretches their size, so each
    // keeps the size of its template.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    Text* happy = Label(bubble, "Happy", "", 34, {8, 20}, {290, 150});
    happy->SetWrapping(true);
    happy->SetColor(Color::FromBytes(74, 53, 72));
    happy->gameObject()->SetActive(false);

    GameObject* timer =
        Picture(bubble, "Patience", "teashop/patience_track", {8, -62}, {250, 26})->gameObject();
    Image* fill = Picture(timer, "Fill", "teashop/patience_fill", {0, 0}, {240, 18});
    auto* slider = timer->AddComponent<Slider>();
    slider->SetDirection(Slider::Direction::LeftToRight);
    slider->SetFillRect(RectTransform::Of(fill->gameObject()));
    RectTransform::Of(fill->gameObject())->SetSizeDelta({0, 0});
    slider->SetInteractable(false);
    // Full from the start, and set without telling listeners.
    slider->SetValueWithoutNotify(1);
    RectTransform* heartColumn = Rect(bubble, "Hearts", {8, -62}, {250, 40});
    // All three hearts start at x 0; EnableSpeechBubble spreads them along the bar once
    // heartPositions is applied.
    for (int i = 0; i < 3; ++i)
        Picture(heartColumn->gameObject(), "Heart" + std::to_string(i), "teashop/heart", {0, 0}, {36, 32})
            ->SetRaycastTarget(false);
    // Hidden until EnableSpeechBubble, which is also when the patience starts to run.
    bubble->SetActive(false);
    Picture(go, "Alert", "teashop/alert", {-220, 330}, {60, 80})->gameObject()->SetActive(false);

    auto* customer = go->AddComponent<Customer>();
    customer->_Body = body;
    customer->_Emotion = face;
    customer->speechBubble = bubble;
    customer->_ItemPositions = items;
    customer->_HappyDescription = Bind<Text>(*bubble, "Happy");
    customer->customerTimer = slider;
    customer->heartsContainer = heartColumn;
    for (int i = 0; i < 3; ++i)
        customer->hearts.push_back(
            Bind<RectTransform>(*heartColumn->gameObject(), "Heart" + std::to_string(i)));
    customer->_Alert = go->Find("Alert");
    customer->_VIPAlert = go->Find("VIP");
    return go;
}

}  // namespace Nilo
