/*
 * Carries the milk jug to the cup on the tray, tips it and sets it upright again; the end handler
 * then passes control to the callback, if one is set. The last turn ends 1.0 second after release,
 * which equals the default animationDuration, so the tween times and that field have to change
 * together.
 */
#include "teashop/CustomAnimations.h"

#include "app/ExtensionMethods.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/RectTransform.h"
#include "teashop/Cup.h"
#include "teashop/TrayDroppable.h"

namespace Nilo {

using namespace engine;

void MilkAnimation::HandleEndAnimation() {
    if (_OnEndAnimation) _OnEndAnimation();
}

void MilkAnimation::HandleReleaseAnimation() {
    auto* rect = RectTransform::Of(gameObject());
    auto tray = TrayDroppable::Instance();
    Cup* cup = tray ? tray->currentObject.get() : nullptr;
    // Without a tray, a cup or a pouring point the jug tips where it is.
    if (rect && cup && cup->ReleasePositionRectTransform) {
        ExtensionMethods::AddSortingTop(*rect, 3011);
        RectTransform* pour =
            tray->pourLocation ? tray->pourLocation.get() : RectTransform::Of(tray->gameObject());
        // The jug turns about its middle.
        rect->SetPivot({0.5f, 0.5f});
        const Vec2 from = rect->WorldCenter();
        rect->SetParent(pour->gameObject());
        // Where the cup's pouring point is, in the pour location's own terms.
        ExtensionMethods::SetWorldPointByAnchors(*rect, cup->ReleasePositionRectTransform->WorldCenter());
        // The jug is placed at its goal just to read the anchored position there, then put back so
        // that the tween starts from where it was.
        const Vec2 to = rect->anchoredPosition();
        ExtensionMethods::SetWorldPointByAnchors(*rect, from);
        DOAnchorPos(*rect, to, 0.25f).SetEase(Ease::InOutSine).SetUpdate(true).SetTarget(rect);
    }
    // Tips from 0.1 to 0.5 seconds and returns from 0.6 to 1.0. SetUpdate(true) keeps both turns
    // independent of the time scale.
    DOLocalRotate(transform(), 45, 0.4f).SetDelay(0.1f).SetUpdate(true).SetTarget(this);
    DOLocalRotate(transform(), 0, 0.4f).SetDelay(0.6f).SetUpdate(true).SetTarget(this);
}

}  // namespace Nilo
