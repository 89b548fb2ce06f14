#include "ui/TutorialTag.h"

#include "app/App.h"
#include "app/ExtensionMethods.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "player/PlayerLocalProfile.h"

using namespace engine;

void TutorialTag::Open(RectTransform& target, const std::string& text) {
    if (g) Close();
    if (!_TutorialTag) return;
    GameObject* tag = Instantiate(_TutorialTag, target.gameObject());
    g = tag;
    if (_Overlay) _Overlay->gameObject()->SetActive(true);
    const bool rightHanded =
        !Nilo::App::m_PlayerLocalProfile || Nilo::App::m_PlayerLocalProfile->RightHanded();
    // The tag stands beside its target, on the side of the screen's middle: its near edge, not its
    // centre, is set off from the target, so a wide bubble never covers the button it points at.
    if (auto* rect = RectTransform::Of(tag)) {
        auto place = [rect](bool towardsLeft) {
            rect->SetPivot({towardsLeft ? 1.0f : 0.0f, 0.5f});
            rect->SetAnchoredPosition(towardsLeft ? Vec2{-125, 0} : Vec2{232.88f, 0});
        };
        place(rightHanded);
        // A target the hand's layout leaves at the screen's edge (the word games' hint column
        // stays at the right for either hand) gets its tag on the other side, on the screen.
        auto* canvas = target.gameObject()->GetComponentInParent<Canvas>();
        auto* screen = canvas ? RectTransform::Of(canvas->rootCanvas()->gameObject()) : nullptr;
        if (screen) {
            const Rect bounds = screen->WorldRect(), shown = rect->WorldRect();
            if (shown.xMin() < bounds.xMin() || shown.xMax() > bounds.xMax()) place(!rightHanded);
        }
    }
    if (auto* label = tag->GetComponentInChildren<Text>(true)) label->SetText(text);
    Ref<RectTransform> targetRef(&target);
    Ref<GameObject> tagRef(tag);
    moveBeside_ = DOVirtual::DelayedCall(
                      0.15f,
                      [this, targetRef, tagRef] {
                          if (_Overlay) _Overlay->gameObject()->SetAsFirstSibling();
                          RectTransform* rect = tagRef ? RectTransform::Of(tagRef.get()) : nullptr;
                          GameObject* beside = targetRef ? targetRef->gameObject()->parent() : nullptr;
                          if (!rect || !beside) return;
                          const Vec2 world = rect->transform().position().xy();
                          rect->SetParent(beside);
                          Nilo::ExtensionMethods::SetWorldPointByAnchors(*rect, world);
                          tagRef->SetAsLastSibling();
                      },
                      true)
                      .SetTarget(tag);
    tag->SetActive(true);
}

void TutorialTag::Close() {
    moveBeside_.Kill();
    if (_Overlay) _Overlay->gameObject()->SetActive(false);
    if (g) Destroy(g.get());
    g.Reset();
}

void TutorialTag::OnDisable() {
    if (g) Close();
}
