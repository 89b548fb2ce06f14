/*
 * ShowAnimation starts one routine per effect, which builds a particle canvas, aims it at the
 * counter and waits for the burst to finish. The state of an effect is a Showing, owned by its
 * routine; the particle callbacks and the map of newest effects hold it weakly. Each arriving
 * particle moves the count one step. Completion, replacement by a newer effect and a stopped
 * routine all lead to Showing::End, which acts only once.
 */
#include "ui/CoinController1.h"

#include "app/ExtensionMethods.h"
#include "hub/music/MusicController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiParticleBurst.h"
#include "platform/system/Log.h"
#include "player/EconomyFunctionsLocal.h"
#include "ui/UIAttractor.h"
#include "ui/UIScaler.h"
#include "ui/UiBuild.h"

namespace WordConnect {

using namespace engine;

// One effect, from its start until its counter shows the final amount.
struct CoinController1::Showing {
    Ref<UIAttractor> attractor;
    // `count` is the number on display and `step` what each particle adds; End writes
    // `finalAmount` itself, so rounding in the steps does not matter.
    int count = 0, step = 0, finalAmount = 0;
    Ref<GameObject> instance;
    Ref<RectTransform> target;
    bool finished = false;

    Text* CounterText() const { return attractor ? attractor->_CoinText.get() : nullptr; }
    void Show(int amount) const {
        if (Text* text = CounterText()) CoinController1::SetCoinsText(amount, *text);
    }
    // Removes the effect's objects; the counter shows the final amount unless another effect
    // has taken the counter over.
    void End(bool writeFinal) {
        // The last particle, a newer effect, the routine and its exit guard may each call this;
        // the first call decides whether the final amount is written.
        if (finished) return;
        finished = true;
        // The exit guard can run this while the engine is being torn down, when there is nothing
        // left to destroy objects with.
        if (Engine::Exists()) {
            // Destroyed separately because the target may have been moved under the counter, where
            // it no longer goes with the instance.
            if (target) Destroy(target->gameObject());
            if (instance) Destroy(instance.get());
        }
        if (writeFinal) Show(finalAmount);
    }
};

namespace {
// Ends an effect that could not finish (its routine stopped with the controller): the counter
// still reaches the final amount.
struct FinishOnExit {
    // Untyped because Showing is private to the controller and cannot be named here; the function
    // pointer, made inside a member, casts it back.
    std::shared_ptr<void> showing;
    void (*end)(void*);
    ~FinishOnExit() { end(showing.get()); }
};
}  // namespace

void CoinController1::SetCoinsText(int amount, Text& text) {
    text.SetText(Nilo::EconomyFunctionsLocal::Amount(amount));
}

void CoinController1::ShowAnimation(RectTransform* fromRect, UIAttractor* attractor, int fromCoinAmount,
                                    int toCoinAmount, int amountToShow, float partSize, int layer) {
    StartRoutine(
        AnimateCoins(fromRect, attractor, fromCoinAmount, toCoinAmount, amountToShow, partSize, layer));
}

// Takes Refs, not raw pointers: the routine is suspended between frames, and either object may be
// destroyed meanwhile.
Routine CoinController1::AnimateCoins(Ref<RectTransform> fromRect, Ref<UIAttractor> attractor,
                                      int fromCoinAmount, int toCoinAmount, int amountToShow, float partSize,
                                      int layer) {
    co_await EndOfFrame();
    if (!attractor) {
        Log::Error("CoinController1: the counter to fly to is gone");
        co_return;
    }
    auto showing = std::make_shared<Showing>();
    showing->attractor = attractor;
    showing->count = fromCoinAmount;
    showing->finalAmount = toCoinAmount;
    // Whole-number division: 100 to 150 with 8 particles gives steps of 6, reaching 148 before End
    // writes 150. When the amount falls the step is negative.
    showing->step = amountToShow > 0 ? (toCoinAmount - fromCoinAmount) / amountToShow : 0;
    // From here on every way out of the routine, including its destruction while suspended, ends
    // the showing. After a normal finish the extra call does nothing.
    const FinishOnExit guard{showing, [](void* s) { static_cast<Showing*>(s)->End(true); }};

    // A newer effect on the same counter takes the count over.
    auto& newest = newest_[attractor->GetInstanceID()];
    // Ended without its final amount, which would otherwise flash up as an outdated total. Nothing
    // is locked if the counter had no effect before or the last one is already freed.
    if (auto older = newest.lock()) older->End(false);
    newest = showing;

    showing->Show(fromCoinAmount);
    if (auto music = Nilo::MusicController::Instance())
        music->PlaySoundEffect(Nilo::Enums::SoundEffects::ReceivedCoins);
    // With nothing to fly the counter goes straight to the final amount.
    if (amountToShow <= 0 || !_ParticleCanvas) {
        showing->End(true);
        co_return;
    }

    GameObject* instance = Instantiate(_ParticleCanvas, gameObject());
    // Kept inactive until the burst is fully set up, then switched on just before Play.
    instance->SetActive(false);
    showing->instance = instance;
    // The argument includes inactive objects, needed because the instance was just switched off.
    auto* burst = instance->GetComponentInChildren<UiParticleBurst>(true);
    GameObject* point =
        burst && burst->gameObject()->childCount() > 0 ? burst->gameObject()->GetChild(0) : nullptr;
    if (!burst || !point) {
        Log::Error("CoinController1: the particle canvas has no burst with a target");
        showing->End(true);
        co_return;
    }
    showing->target = RectTransform::Of(point);
    // Where the reward was given, on this canvas: that screen may close while the particles fly.
    auto* rect = RectTransform::Of(instance);
    rect->transform().localScale = {1, 1, 1};
    // If the source has gone by now, the burst stays where the template put it.
    if (fromRect) Nilo::ExtensionMethods::SetWorldPointByAnchors(*rect, fromRect->WorldCenter());
    if (attractor->_Target) {
        // As a child of the counter's target, the arrival point moves along if the counter moves.
        showing->target->SetParent(attractor->_Target->gameObject());
        showing->target->SetAnchoredPosition({0, 0});
    }

    std::weak_ptr<Showing> weak = showing;
    burst->onParticleArrived.AddListener(*burst, [weak](int) {
        auto s = weak.lock();
        // A particle can still arrive after a newer effect has ended this one; it must not touch
        // the counter.
        if (!s || s->finished) return;
        if (!s->CounterText()) {
            Log::Error("Attractor or its CoinText is null during onParticleFinish");
            return;
        }
        s->count += s->step;
        s->Show(s->count);
    });
    burst->SetParticleSize({partSize, partSize});
    burst->SetSprite(attractor->_CurrencySpr);
    burst->transform().localScale = {1, 1, 1};
    burst->SetTarget(showing->target.get());
    // Keeps the particles flying while the game's time scale is 0.
    burst->SetUnscaledTime(true);
    burst->onLastParticleArrived.RemoveAllListeners();
    burst->onLastParticleArrived.AddListener(*burst, [weak] {
        if (auto s = weak.lock()) s->End(true);
    });
    burst->SetCount(amountToShow);
    instance->SetActive(true);
    Ref<Canvas> canvas = instance->GetComponent<Canvas>();
    DOVirtual::DelayedCall(
        0.01f,
        [canvas, layer] {
            if (canvas) canvas->SetSortingOrder(layer);
        },
        true)
        .SetTarget(instance);
    burst->Play();
    // Also ends when the instance is destroyed from outside, in which case no last particle would
    // report. Capturing the local by reference works because the routine's frame lives on while it
    // waits.
    co_await WaitWhile([&showing] { return !showing->finished && showing->instance; });
    showing->End(true);  // its canvas went some other way
}

GameObject* CoinController1::BuildParticleCanvas(GameObject* parent) {
    RectTransform* root = Nilo::UiBuild::Rect(parent, "ParticleCanvas", {}, {100, 100});
    auto* canvas = root->gameObject()->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    RectTransform* burstRect = Nilo::UiBuild::Rect(root->gameObject(), "Burst", {}, {100, 100});
    auto* burst = burstRect->gameObject()->AddComponent<UiParticleBurst>();
    burst->SetSpreadRadius(120);
    burst->SetEmissionDuration(0.25f);
    burst->SetTimes(0.3f, 0.55f);
    // Must stay the burst's first child: AnimateCoins takes child 0 as the point to fly to.
    Nilo::UiBuild::Rect(burstRect->gameObject(), "Attractor", {}, {10, 10});
    return root->gameObject();
}

CoinController1* CoinController1::Build(GameObject* parent) {
    Canvas* canvas = Nilo::UiBuild::RootCanvas("CoinCanvas", 60, parent);
    canvas->gameObject()->AddComponent<Nilo::UIScaler>();
    auto* controller = canvas->gameObject()->AddComponent<CoinController1>();
    // The template is a builder function, so each effect gets a newly built canvas.
    controller->_ParticleCanvas = &CoinController1::BuildParticleCanvas;
    return controller;
}

}  // namespace WordConnect
