/*
 * Builds the tutorial overlay and gives the steps of a tutorial their tools: an arrow, a speaking
 * figure, a delayed tap hint, and targets raised over the shade. BuildOverlay makes the objects
 * and Wire finds them again by path; a tutorial then calls TakeNilo once, and PointAt before
 * ShowNilo, as she is placed from the arrow. Lifts, hooks and disabled buttons are recorded in
 * lists, which OnDestroy goes through to undo what is still open.
 */
#include "wardrobe/ShopTutorial.h"

#include <algorithm>
#include <utility>

#include "app/ExtensionMethods.h"
#include "app/LocalizationExtensions.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "services/Analytics.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {

constexpr float kNudgeSeconds = 0.5f;

// The middle of a rect in world space.
Vec3 MiddleOf(GameObject& object) {
    if (auto* rect = RectTransform::Of(&object)) {
        // The rect is in the object's own space, where the origin need not be the middle: with x
        // at -30 and a width of 100 the middle is at 20.
        const Rect area = rect->rect();
        return object.transform.TransformPoint({area.x + area.width / 2, area.y + area.height / 2, 0});
    }
    return object.transform.position();
}

}  // namespace

GameObject* ShopTutorial::BuildOverlay(GameObject* parent, std::string name) {
    using namespace UiBuild;
    GameObject* root = Fill(parent, std::move(name))->gameObject();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(OverlayOrder);
    // The shade takes every tap that is not on a lifted target.
    Cover(root, "Shade", Color::FromBytes(46, 32, 64).WithAlpha(0.55f));

    Image* arrow = Picture(root, "Arrow", "ui/tutorial_arrow", {}, {120, 84});
    // The arrow, the figure, the bubble and the hand let taps through, so one lying over a lifted
    // target does not block it.
    arrow->SetRaycastTarget(false);
    // Nilo beside her speech bubble; the tap hint at the bubble's corner.
    GameObject* nilo = Rect(arrow->gameObject(), "Nilo", {0, -260}, {860, 330})->gameObject();
    Picture(nilo, "Figure", "characters/nilo/nilo", {-345, -10}, {176, 330})->SetRaycastTarget(false);
    Image* bubble = Picture(nilo, "Bubble", "map/speech_bubble", {90, 40}, {680, 198});
    bubble->SetRaycastTarget(false);
    Text* text = Label(bubble->gameObject(), "Text", "", 32, {14, 12}, {560, 130});
    text->SetWrapping(true);
    text->SetAutoSize(true);
    text->SetAutoSizeRange(20, 32);
    Image* hint = Picture(nilo, "Tap", "ui/hand", {380, -70}, {110, 110});
    hint->SetRaycastTarget(false);
    hint->gameObject()->SetActive(false);
    return root;
}

void ShopTutorial::Wire(GameObject& root) {
    _Tutorial = &root;
    // The paths repeat the names given in BuildOverlay and hold only while Nilo is still under the
    // arrow, so this runs before TakeNilo.
    _Arrow = root.Find("Arrow");
    if (GameObject* text = root.Find("Arrow/Nilo/Bubble/Text")) _Text = text->GetComponent<Text>();
    _Tap = root.Find("Arrow/Nilo/Tap");
}

void ShopTutorial::LogStep(std::string_view step) {
    ::Services::Analytics::Analytics::LogEventWithParams("progress_shop_onboarding", {{"step", step}});
}

void ShopTutorial::OnDestroy() {
    arrowTween.Kill();
    tap.Kill();
    // Unhook and Drop empty their entries but do not erase them, so the vectors can be walked
    // here; they are cleared afterwards.
    for (auto& hook : hooks_) Unhook(hook);
    for (auto& lifted : lifted_) Drop(lifted.canvas);
    for (auto& button : disabled_)
        if (button) button->SetInteractable(true);
    hooks_.clear();
    lifted_.clear();
    disabled_.clear();
}

void ShopTutorial::TakeNilo() {
    if (!_Arrow || _Arrow->childCount() == 0) return;
    _Nilo = _Arrow->GetChild(0);
    // Under the root she no longer hides, turns or moves with the arrow.
    if (_Tutorial) _Nilo->SetParent(_Tutorial.get(), true);
}

void ShopTutorial::PointAt(GameObject& target, Vec2 offset, float angle, float nudge) {
    // Stopped before the arrow is placed, or the old nudge would go on moving it.
    arrowTween.Kill();
    if (!_Arrow || !_Tutorial) return;
    auto* arrow = RectTransform::Of(_Arrow.get());
    if (!arrow) return;
    // Brings pending layout up to date, so the target's middle is read where it will be drawn.
    Canvas::ForceUpdateCanvases();
    _Arrow->SetActive(true);
    ExtensionMethods::SetWorldPointByAnchors(*arrow, MiddleOf(target).xy());
    arrow->SetAnchoredPosition(arrow->anchoredPosition() + offset);
    _Arrow->transform.localEulerZ = angle;
    // Relative and in yoyo: a nudge of -5 takes x to 5 below its placed value in half a second and
    // back in the next, without end.
    arrowTween = DOAnchorPosX(*arrow, nudge, kNudgeSeconds)
                     .SetRelative()
                     .SetEase(Ease::InQuad)
                     .SetLoops(-1, LoopType::Yoyo)
                     .SetUpdate(true)
                     .SetTarget(Ref<GameObject>(_Arrow));
}

void ShopTutorial::HideArrow() {
    arrowTween.Kill();
    if (_Arrow) _Arrow->SetActive(false);
}

void ShopTutorial::ShowNilo(Vec2 offset) {
    if (!_Nilo) return;
    auto* nilo = RectTransform::Of(_Nilo.get());
    auto* arrow = _Arrow ? RectTransform::Of(_Arrow.get()) : nullptr;
    if (!nilo) return;
    // After TakeNilo the arrow and Nilo are both children of the root, so the offset can be added
    // directly: an arrow at (100, 300) and an offset of (530, -215) put her at (630, 85).
    const Vec2 from = arrow && _Arrow->activeSelf() ? arrow->anchoredPosition() : Vec2{};
    nilo->SetAnchoredPosition(from + offset);
    _Nilo->transform.localEulerZ = 0;
    _Nilo->SetActive(true);
}

void ShopTutorial::HideNilo() {
    if (_Nilo) _Nilo->SetActive(false);
}

void ShopTutorial::Say(std::string_view key) {
    if (_Text) _Text->SetText(LocalizationExtensions::GetLocalizedText(key));
}

void ShopTutorial::HintLater() {
    tap.Kill();
    tap = After(HintDelay, [this] {
        if (_Tap) _Tap->SetActive(true);
    });
}

void ShopTutorial::HideHint() {
    // A hint still waiting is cancelled too, or it would come up after this.
    tap.Kill();
    if (_Tap) _Tap->SetActive(false);
}

TweenHandle ShopTutorial::After(float seconds, std::function<void()> call) {
    return DOVirtual::DelayedCall(seconds, std::move(call), true).SetTarget(Ref<ShopTutorial>(this));
}

Ref<Canvas> ShopTutorial::Lift(GameObject& target, int order) {
    Lifted lifted;
    Canvas* canvas = target.GetComponent<Canvas>();
    if (canvas) {
        // The target's own settings are noted before they are overwritten, for Drop to put back.
        lifted.added = false;
        lifted.overrideSorting = canvas->overrideSorting();
        lifted.order = canvas->sortingOrder();
    } else {
        canvas = target.AddComponent<Canvas>();
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    lifted.canvas = canvas;
    lifted_.push_back(lifted);
    return lifted.canvas;
}

void ShopTutorial::Drop(Ref<Canvas>& canvas) {
    if (!canvas) return;
    auto it = std::ranges::find_if(lifted_, [&](const Lifted& l) { return l.canvas == canvas; });
    // A canvas the target had before gets its old sorting back; one that Lift added is removed.
    if (it != lifted_.end() && !it->added) {
        canvas->SetOverrideSorting(it->overrideSorting);
        canvas->SetSortingOrder(it->order);
    } else {
        engine::Destroy(canvas.get());
    }
    if (it != lifted_.end()) it->canvas.Reset();
    canvas.Reset();
}

ShopTutorial::Hook ShopTutorial::Listen(Button& button, std::function<void()> call) {
    Hook hook{&button, button.onClick.AddListener(*this, std::move(call))};
    hooks_.push_back(hook);
    return hook;
}

void ShopTutorial::Unhook(Hook& hook) {
    if (hook.button && hook.id) hook.button->onClick.RemoveListener(hook.id);
    // The caller holds a copy of the hook, so the kept one is found by id and button and emptied
    // as well.
    for (auto& kept : hooks_)
        if (kept.id == hook.id && kept.button == hook.button) kept = {};
    hook = {};
}

void ShopTutorial::Leave(Hook& hook, Ref<Canvas>& lifted) {
    Unhook(hook);
    Drop(lifted);
    HideArrow();
    HideNilo();
}

void ShopTutorial::Disable(Button* button) {
    if (!button) return;
    button->SetInteractable(false);
    disabled_.emplace_back(button);
}

void ShopTutorial::Enable(Button* button) {
    if (!button) return;
    button->SetInteractable(true);
    // Taken off the list so that OnDestroy does not switch it on again; entries whose button is
    // gone leave with it.
    std::erase_if(disabled_, [button](const Ref<Button>& b) { return !b || b.get() == button; });
}

}  // namespace Nilo
