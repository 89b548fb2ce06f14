/*
 * Runs the waffle from the iron to the customer or the bin. Taps and timers drive ChangeState,
 * which sets the door, timer, fire and check mark for each phase. The iron and its waffle share
 * the work: a waffle passes taps on to the iron until it is collectable, then finds a customer
 * itself and reports back through onSent. The iron keeps hold of the waffle until it is sent or
 * thrown away, and starts no new one before that.
 */
#include "teashop/CookingMachine.h"

#include "app/ExtensionMethods.h"
#include "hub/music/MusicController.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "teashop/BinDroppable.h"
#include "teashop/CookingController.h"
#include "teashop/CookingGameStateController.h"
#include "teashop/CookingSprites.h"
#include "teashop/Customer.h"
#include "teashop/CustomerManager.h"
#include "teashop/UIDragger.h"

namespace Nilo {

using namespace engine;

namespace {
// Without a state controller the game counts as not in play, so taps do nothing.
bool InPlay() {
    auto state = CookingGameStateController::Instance();
    return state && state->currentState == CookingGameStateController::GameState::InGame;
}
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void Waffle::SetState(WaffleState state) {
    CurrentState = state;
    const auto& pictures = state == WaffleState::Burned ? burnedState : cookedState;
    // LevelIndex gives 0 for an empty list, so this test is what keeps the lookup below inside the
    // list.
    if (pictures.empty()) return;
    const int level = CookingController::LevelIndex(_Type, static_cast<int>(pictures.size()));
    if (auto* image = GetComponent<Image>())
        image->SetSprite(Sprite::Load(pictures[static_cast<std::size_t>(level)]));
}

void Waffle::OnPointerDown(PointerEventData& e) {
    if (!collectable || CurrentState != WaffleState::Cooked) {
        // Still in the iron: the tap is the iron's.
        if (auto* iron = gameObject()->GetComponentInParent<CookingMachine>()) iron->OnPointerDown(e);
        return;
    }
    if (!InPlay()) return;
    auto manager = CustomerManager::Instance();
    RectTransform* slot = manager ? manager->FindMatchingCustomerContainerRectTransform(_Type) : nullptr;
    Customer* customer = slot ? slot->gameObject()->GetComponentInParent<Customer>() : nullptr;
    // The index stays -1 when no customer matches or the customer has no unserved waffle left; the
    // waffle then just wobbles and can be tapped again.
    const int index = customer ? Customer::FindFirstUnservedMatchingItem(
                                     *customer, CookingSprites::MapContainerTypeToFoodItem(_Type))
                               : -1;
    if (index < 0) {
        ExtensionMethods::GentleRotateZ(transform(), 5, 0.05f);
        return;
    }
    // Everything is settled before the flight starts: the waffle cannot be sent twice, the order
    // entry is taken so that another waffle will not pick it, and onSent frees the iron.
    collectable = false;
    customer->MarkItemAsServed(index);
    if (onSent) onSent();
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::Reward);
    auto* rect = RectTransform::Of(gameObject());
    // The world position is read before the parent changes and put back afterwards, so the waffle
    // starts its flight where it was instead of jumping to the slot.
    const Vec2 world = rect->WorldCenter();
    rect->SetParent(slot->gameObject());
    ExtensionMethods::SetWorldPointByAnchors(*rect, world);
    ExtensionMethods::AddSortingTop(*rect, 3005);
    const float seconds = CookingController::AnimationDuration;
    DOSizeDelta(*rect, RectTransform::Of(slot->gameObject())->sizeDelta(), seconds);
    // Height eases in while the sideways move is linear, which bends the path into a curve. The
    // end of the sideways move brings the checkmark, if customer and entry still exist.
    DOAnchorPosY(*rect, 0, seconds).SetEase(Ease::InSine);
    Ref<Customer> who(customer);
    Ref<GameObject> entry(slot->gameObject()), self(gameObject());
    DOAnchorPosX(*rect, 0, seconds).SetEase(Ease::Linear).SetTarget(rect).OnComplete([who, entry, self] {
        if (who && entry) who->ShowCheckmark(self.get(), entry.get());
    });
}

void CookingMachine::Start() {
    // The iron is worked by taps; its dragger is not used.
    if (auto* dragger = GetComponent<UIDragger>()) dragger->SetEnabled(false);
    ChangeState(MachineState::Idle);
    ReadTimes();
}

void CookingMachine::Update() {
    // The closed door stands in for the iron's own picture.
    if (auto* image = GetComponent<Image>())
        image->SetColor(doorObj && doorObj->activeSelf() ? Color{0, 0, 0, 0} : Color::white());
}

// Times without data or with an empty list keep their present values. The level is clamped by
// LevelIndex: with three entries, a saved level 5 uses the third.
void CookingMachine::ReadTimes() {
    if (!_Data) return;
    auto at = [](const std::vector<float>& values, float fallback) {
        if (values.empty()) return fallback;
        return values[static_cast<std::size_t>(
            CookingController::LevelIndex(ContainerType::Waffle, static_cast<int>(values.size())))];
    };
    cookingTime = at(_Data->CookingTime, cookingTime);
    safeTime = at(_Data->SafeTime, safeTime);
    burningTime = at(_Data->BurnTime, burningTime);
}

// A waffle still held by the iron is destroyed first, so the iron never holds two. Without a
// template or parent the iron ends up with none.
void CookingMachine::CreateWaffle() {
    if (currentWaffle) Destroy(currentWaffle.get());
    currentWaffle.Reset();
    waffleImage.Reset();
    if (!waffleTemplate || !waffleParent) return;
    GameObject* waffle = Instantiate(waffleTemplate, waffleParent->gameObject());
    if (!waffle) return;
    currentWaffle = Ref<GameObject>(waffle);
    waffleImage = Ref<Image>(waffle->GetComponent<Image>());
    if (auto* w = waffle->GetComponent<Waffle>()) {
        // A new waffle already has the Cooked state, so collectable alone keeps it from being
        // served while the iron is still working.
        w->collectable = false;
        w->SetState(Waffle::WaffleState::Cooked);
        w->onSent = [self = Ref<CookingMachine>(this)] {
            if (self) self->HandleWaffleDragStart();
        };
    }
}

// The references are dropped, not the object: the waffle lives on in flight, and the next
// CreateWaffle must not destroy it.
void CookingMachine::HandleWaffleDragStart() {
    // The waffle is on its way: the iron is free for the next one.
    currentWaffle.Reset();
    waffleImage.Reset();
    ChangeState(MachineState::Idle);
}

void CookingMachine::ChangeState(MachineState state) {
    currentState = state;
    switch (state) {
        // Stops the running fill, whether it is cooking or burning. doneTween and fireTween are
        // not stopped here, so the code that leaves Done early kills them itself.
        case MachineState::Idle:
            Show(doorObj, false);
            Show(fireImage, false);
            fill_.Kill();
            safeTween.Kill();
            smokeTween.Kill();
            Show(timerRoot, false);
            Show(_Check, false);
            return;
        case MachineState::Cooking: {
            Show(doorObj, true);
            CreateWaffle();
            Show(_Check, false);
            if (timerFill) {
                if (!cookingSprite.empty()) timerFill->SetSprite(Sprite::Load(cookingSprite));
                timerFill->SetFillAmount(0);
            }
            Show(timerRoot, true);
            auto done = [this] { ChangeState(MachineState::Done); };
            // The timer's fill doubles as the cooking clock; without a timer picture a plain delay
            // of the same length leads to Done.
            fill_ = timerFill ? DOFillAmount(*timerFill, 1, cookingTime)
                                    .SetEase(Ease::Linear)
                                    .SetTarget(this)
                                    .OnComplete(done)
                              : DOVirtual::DelayedCall(cookingTime, done).SetTarget(this);
            // The waffle fades in over the whole cooking time, so it is fully visible just as it
            // is done.
            if (waffleImage) {
                waffleImage->SetColor(Color::white().WithAlpha(0));
                fade_ =
                    DOFade(*waffleImage, 1, cookingTime).SetEase(Ease::Linear).SetTarget(waffleImage.get());
            }
            return;
        }
        case MachineState::Done:
            if (auto music = MusicController::Instance())
                music->PlaySoundEffect(Enums::SoundEffects::BigDing);
            Show(_BurningParticles, false);
            Show(_Check, true);
            // The state stays Done through the safe time and the burning fill, so a tap can still
            // rescue the waffle until the fill ends. With the default times, cooking ends at 5
            // seconds, the burning fill starts at 7, fire shows at 9.5 and the waffle is burned at
            // 17.
            doneTween = DOVirtual::DelayedCall(
                            safeTime,
                            [this] {
                                Show(doorObj, true);
                                if (timerFill) {
                                    if (!burningSprite.empty())
                                        timerFill->SetSprite(Sprite::Load(burningSprite));
                                    timerFill->SetFillAmount(0);
                                }
                                Show(timerRoot, true);
                                fireTween = DOVirtual::DelayedCall(
                                                2.5f,
                                                [this] {
                                                    Show(_BurningParticles, true);
                                                    Show(fireImage, true);
                                                },
                                                true)
                                                .SetTarget(this);
                                auto burned = [this] {
                                    Show(timerRoot, false);
                                    ChangeState(MachineState::Burning);
                                };
                                fill_ = timerFill
                                            ? DOFillAmount(*timerFill, 1, burningTime)
                                                  .SetEase(Ease::Linear)
                                                  .SetTarget(this)
                                                  .OnComplete(burned)
                                            : DOVirtual::DelayedCall(burningTime, burned).SetTarget(this);
                            },
                            true)
                            .SetTarget(this);
            return;
        // Burning is passed through at once: the nested call leaves currentState at Idle, so the
        // next tap finds an idle iron with a burned waffle and throws it away. The smoke stays
        // until that tap.
        case MachineState::Burning:
            ChangeState(MachineState::Idle);
            Show(_BigSmoke, true);
            Show(doorObj, false);
            Show(fireImage, false);
            Show(_BurningParticles, false);
            // When burningTime is under 2.5 seconds the fire would otherwise still appear after
            // the waffle has burned.
            fireTween.Kill();
            if (currentWaffle)
                if (auto* w = currentWaffle->GetComponent<Waffle>()) {
                    w->collectable = false;
                    w->SetState(Waffle::WaffleState::Burned);
                }
            return;
    }
}

void CookingMachine::OnMachineTapped() {
    if (!InPlay()) return;
    // Start switches the dragger off, but its lock still decides whether the iron can be used.
    if (auto* dragger = GetComponent<UIDragger>(); dragger && dragger->IsLocked()) return;
    switch (currentState) {
        case MachineState::Idle: {
            Waffle* waffle = currentWaffle ? currentWaffle->GetComponent<Waffle>() : nullptr;
            if (!waffle) {
                Show(_BigSmoke, false);
                // The times are read again for each waffle, so an upgrade counts from the next one
                // on.
                ReadTimes();
                ChangeState(MachineState::Cooking);
                return;
            }
            // A cooked waffle that still waits for a customer keeps the iron occupied, and the tap
            // does nothing.
            if (waffle->CurrentState != Waffle::WaffleState::Burned) return;
            // The burned waffle leaves the iron with this tap: a second tap while it flies starts
            // a new waffle instead of throwing the same one again.
            auto* rect = RectTransform::Of(currentWaffle.get());
            currentWaffle.Reset();
            waffleImage.Reset();
            Show(_BigSmoke, false);
            ExtensionMethods::AddSortingTop(*rect, 3005);
            if (auto* bin = FindObjectOfType<BinDroppable>())
                bin->DoTrash(ContainerType::Waffle, *rect, 1200);
            else
                Destroy(rect->gameObject());
            return;
        }
        case MachineState::Done:
            Show(_BurningParticles, false);
            Show(_BigSmoke, false);
            // A tap within the safe time must stop this delay, or the burning phase would begin on
            // an iron that is already idle. A tap later, during burning, relies on Idle to stop
            // the fill and on the kill below to stop the fire.
            doneTween.Kill();
            ChangeState(MachineState::Idle);
            Show(doorObj, false);
            Show(fireImage, false);
            fireTween.Kill();
            // The iron keeps its reference here; it is let go when the waffle is sent.
            if (currentWaffle)
                if (auto* w = currentWaffle->GetComponent<Waffle>()) w->collectable = true;
            return;
        case MachineState::Cooking:
        case MachineState::Burning:
            return;
    }
}

}  // namespace Nilo
