#include "ui/PopupManager.h"

#include <algorithm>

#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Log.h"
#include "ui/Popup.h"
#include "ui/UiBuild.h"

using namespace engine;

namespace {
constexpr float kBackdropSeconds = 0.5f;
constexpr float kIdleSeconds = 0.05f;
constexpr float kBackdropSortDelay = 0.01f;

TweenHandle FadeImage(Image& image, float alpha) {
    return Tween::ToAlpha(
               Ref<Image>(&image), [](Image& i) { return i.color(); },
               [](Image& i, const Color& c) { i.SetColor(c); }, alpha, kBackdropSeconds)
        .SetEase(Ease::InOutSine);
}
}  // namespace

void PopupManager::ShowPopup(GameObject* popup, bool showFade, float fadeAmount, bool wasPrefab,
                             float scaler) {
    if (!popup) {
        Log::Error("PopupManager: asked to show no popup");
        return;
    }
    // Without the marker the presenter would never hear that it closed and every later popup would
    // wait for ever.
    if (!popup->GetComponent<Popup>()) {
        Log::Warning("PopupManager: " + popup->Path() + " has no Popup marker; one was added");
        popup->AddComponent<Popup>();
    }
    PopupInfo info{Ref<GameObject>(popup), showFade, fadeAmount, wasPrefab, scaler};
    if (currentPopup_) {
        if (std::find(popupQueue.begin(), popupQueue.end(), info) == popupQueue.end())
            popupQueue.push_back(info);
        return;
    }

    if (_PopupParent) _PopupParent->SetActive(true);
    if (_Fade && _FadeImg && showFade) FadeInBackdrop(*popup, fadeAmount);
    if (scaler > -0.9f && _CanvasScaler) {
        previousScaler = _CanvasScaler->matchWidthOrHeight();
        _CanvasScaler->SetMatchWidthOrHeight(scaler);
    }

    currentPopup_ = popup;
    currentPopupInfo = info;
    noPopups.Kill();
    StartRoutine(Activate(info.Popup, ++showing_));
    currentShowFade = showFade;
}

GameObject* PopupManager::ShowPopupFromPrefab(const GameObject* original, bool showFade, float fadeAmount,
                                              float scaler) {
    if (!original) {
        Log::Error("PopupManager: asked to show a popup from no template");
        return nullptr;
    }
    return Instantiated([original](GameObject* parent) { return Instantiate(original, parent); }, showFade,
                        fadeAmount, scaler);
}

GameObject* PopupManager::ShowPopupFromPrefab(const Prefab& prefab, bool showFade, float fadeAmount,
                                              float scaler) {
    return Instantiated(prefab, showFade, fadeAmount, scaler);
}

GameObject* PopupManager::Instantiated(const Prefab& make, bool showFade, float fadeAmount, float scaler) {
    GameObject* instance = nullptr;
    {
        // Deactivated before it wakes: it opens when its turn comes, not now.
        BuildScope quiet;
        instance = make(_PopupParent.get());
        if (instance) instance->SetActive(false);
    }
    if (!instance) {
        Log::Error("PopupManager: the popup template made nothing");
        return nullptr;
    }
    ShowPopup(instance, showFade, fadeAmount, true, scaler);
    return instance;
}

void PopupManager::FadeInBackdrop(GameObject& popup, float alpha) {
    _Fade->SetActive(true);
    fade.Kill();
    fade = FadeImage(*_FadeImg, alpha);

    auto* popupCanvas = popup.GetComponent<Canvas>();
    if (!popupCanvas) {
        RemoveBackdropCanvas();
        return;
    }
    // A popup on its own canvas draws by its sorting order, not by its place under the parent: the
    // backdrop needs an order of its own just below it.
    auto* backdropCanvas = _Fade->GetComponent<Canvas>();
    if (!backdropCanvas) backdropCanvas = _Fade->AddComponent<Canvas>();
    backdropCanvas->SetOverrideSorting(true);
    DOVirtual::DelayedCall(
        kBackdropSortDelay,
        [backdrop = Ref<Canvas>(backdropCanvas), over = Ref<Canvas>(popupCanvas)] {
            if (backdrop && over) backdrop->SetSortingOrder(over->effectiveSortingOrder() - 1);
        },
        true)
        .SetTarget(this);
}

void PopupManager::RemoveBackdropCanvas() {
    if (auto* canvas = _Fade ? _Fade->GetComponent<Canvas>() : nullptr) Destroy(canvas);
}

Routine PopupManager::Activate(Ref<GameObject> popup, std::uint64_t showing) {
    co_await EndOfFrame();
    if (showing != showing_) co_return;
    if (!popup) {
        // Destroyed by its owner before it could show: it never closes, so hand over now.
        ProcessNextPopup();
        co_return;
    }
    if (!popup->activeSelf()) {
        currentPopup_ = popup;
        popup->SetActive(true);
    }
}

void PopupManager::OnPopupDisabled(GameObject* popup) {
    if (!popup || popup != currentPopup_.get() || handingOver_) return;
    handingOver_ = true;
    // A global routine: it must outlive the popup and whatever parent of it is going away.
    StartGlobalRoutine(HandOver(Ref<PopupManager>(this), Ref<GameObject>(popup), currentPopupInfo.WasPrefab));
}

Routine PopupManager::HandOver(Ref<PopupManager> presenter, Ref<GameObject> popup, bool wasPrefab) {
    if (popup) {
        if (wasPrefab)
            Destroy(popup.get());
        else
            popup->SetActive(false);
    }
    co_await NextFrame();
    if (presenter) presenter->ProcessNextPopup();
}

void PopupManager::ProcessNextPopup() {
    currentPopup_.Reset();
    handingOver_ = false;
    ++showing_;
    // A popup destroyed while it waited has nothing left to show.
    std::erase_if(popupQueue, [](const PopupInfo& info) { return !info.Popup; });

    const bool nextWantsBackdrop = !popupQueue.empty() && popupQueue.front().ShowFade;
    if (_Fade && _FadeImg && !nextWantsBackdrop && currentShowFade) {
        fade.Kill();
        fade = FadeImage(*_FadeImg, 0).OnComplete([this] {
            if (currentPopup_) return;
            if (_PopupParent) _PopupParent->SetActive(false);
            if (_Fade) _Fade->SetActive(false);
            RemoveBackdropCanvas();
        });
        fade.SetTarget(this);
        fadeOut = fade;
    }
    if (previousScaler >= 0 && _CanvasScaler) _CanvasScaler->SetMatchWidthOrHeight(previousScaler);

    if (!popupQueue.empty()) {
        PopupInfo next = popupQueue.front();
        popupQueue.pop_front();
        ShowPopup(next.Popup.get(), next.ShowFade, next.FadeAmount, next.WasPrefab, next.UIScaler);
        return;
    }
    if (fadeOut.IsActive() || fadeOut.IsPlaying()) return;
    noPopups = DOVirtual::DelayedCall(
                   kIdleSeconds,
                   [this] {
                       if (_PopupParent) _PopupParent->SetActive(false);
                   },
                   true)
                   .SetTarget(this);
}

PopupManager* PopupManager::Build(GameObject* parent) {
    auto* canvas = Nilo::UiBuild::RootCanvas("PopupCanvas", 50, parent);
    GameObject* root = canvas->gameObject();
    auto* presenter = root->AddComponent<PopupManager>();
    GameObject* popupParent = Nilo::UiBuild::Fill(root, "PopupParent")->gameObject();
    Nilo::UiBuild::Cover(popupParent, "Fade", Color::black().WithAlpha(0))->gameObject()->SetActive(false);
    popupParent->SetActive(false);

    presenter->_CanvasScaler = Nilo::UiBuild::Bind<CanvasScaler>(*root, "");
    presenter->_PopupParent = root->Find("PopupParent");
    presenter->_Fade = root->Find("PopupParent/Fade");
    presenter->_FadeImg = Nilo::UiBuild::Bind<Image>(*root, "PopupParent/Fade");
    return presenter;
}
