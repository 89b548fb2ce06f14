/*
 * Drives the extra-words counter: it shows the count, opens the extra-words popup on a tap, and
 * shakes when asked. Shaking runs as a routine that plays short moves one after another,
 * optionally after a delay. ShakeYAfter also starts a flight of clovers to the top bar, which only
 * displays a payment made elsewhere.
 */
#include "wordgames/wordconnect/ExtraWords.h"

#include <string>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "player/EconomyFunctionsLocal.h"
#include "ui/CoinController1.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"
#include "wordgames/ExtraWordsUI.h"
#include "wordgames/WordTopBarContainer.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordconnect/UIAnimation.h"

namespace WordConnect {

using namespace engine;

namespace {
constexpr float kStep = 0.05f;
constexpr float kAmount = 10;
}  // namespace

void ExtraWords::Awake() {
    if (auto* button = GetComponent<Button>())
        button->onClick.AddListener(*this, [this] {
            // The popup is looked up at the tap, so it need not exist when the counter wakes;
            // without one the tap does nothing.
            if (auto* popup = FindObjectOfType<Nilo::ExtraWordsUI>(true)) popup->Open(_Type);
        });
}

void ExtraWords::SetNumExtraWordsFound(int n) {
    if (extraWordsText) extraWordsText->SetText(std::to_string(n) + " Extra Words");
}

void ExtraWords::Shake() {
    if (gameObject()->activeInHierarchy()) StartRoutine(Wobble(false, 0));
}

void ExtraWords::ShakeY() {
    if (gameObject()->activeInHierarchy()) StartRoutine(Wobble(true, 0));
}

void ExtraWords::ShakeYAfter(float seconds) {
    if (!gameObject()->activeInHierarchy()) return;
    // Two separate routines with the same delay, so the shake and the flight begin together
    // instead of one after the other.
    StartRoutine(Wobble(true, seconds));
    StartRoutine(FlyClovers(seconds));
}

Routine ExtraWords::FlyClovers(float delay) {
    co_await WaitSeconds(delay);
    // The clovers were paid with the word; the flight shows them arriving at the top bar.
    auto coins = CoinController1::Instance();
    auto top = Nilo::WordTopBarContainer::Instance();
    if (!coins || !top || !top->_CloverAttractor) co_return;
    // The balance is read after the delay and already includes the payment, so the display starts
    // from the balance less ExtraWordClovers and ends on the real one.
    const int now = Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER);
    coins->ShowAnimation(RectTransform::Of(gameObject()), top->_CloverAttractor.get(),
                         now - GameController::ExtraWordClovers, now, 5, 80, 5100);
}

Routine ExtraWords::Wobble(bool alongY, float delay) {
    if (delay > 0) co_await WaitSeconds(delay);
    auto* rect = RectTransform::Of(gameObject());
    const Vec2 start = rect->anchoredPosition();
    const float origin = alongY ? start.y : start.x;
    // Offsets are measured from the origin, not from the previous step: from 100 the counter goes
    // to 110, 90, 110, 90, and the final 0 brings it back to 100. Each step waits 0.1 seconds,
    // twice the length of its move, so a move is done before the next begins.
    for (float offset : {kAmount, -kAmount, kAmount, -kAmount, 0.0f}) {
        UIAnimation* move = alongY ? UIAnimation::PositionY(*gameObject(), origin + offset, kStep)
                                   : UIAnimation::PositionX(*gameObject(), origin + offset, kStep);
        move->style = UIAnimation::Style::Linear;
        move->startDelay = 0;
        move->Play();
        co_await WaitSeconds(kStep * 2);
    }
}

ExtraWords* ExtraWords::Build(GameObject* parent, Vec2 position) {
    using namespace Nilo::UiBuild;
    Button* button = PushButton(parent, "ExtraWords", "wordgames/extra_words_counter", position, {340, 90});
    Text* text = Label(button->gameObject(), "Count", "0 Extra Words", 34, {0, 0}, {320, 80});
    text->SetColor(Color::FromBytes(92, 64, 51));
    text->SetBold(true);
    // Added to the button's own object, since Awake looks for the Button there.
    auto* counter = button->gameObject()->AddComponent<ExtraWords>();
    counter->extraWordsText = text;
    return counter;
}

}  // namespace WordConnect
