/*
 * Applies the hand setting to the rectangle's x, both on enable and whenever the setting changes.
 * If the profile is not there yet, a one-time subscription waits for the player data.
 * Subscriptions last until OnDestroy, so a change made while the object is disabled still arrives.
 */
#include "ui/DynamicAnchor.h"

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Log.h"
#include "player/PlayerLocalProfile.h"

namespace Nilo {

void DynamicAnchor::OnEnable() {
    // Enabling can happen many times; the flag keeps it to one subscription.
    if (!subscribed_) {
        subscribed_ = true;
        handChanged_ = PlayerLocalProfile::OnRightHandedChanged.Subscribe(
            [this](bool right) { UpdateAnchorPosition(right); });
    }
    if (App::m_PlayerLocalProfile) {
        UpdateAnchorPosition(App::m_PlayerLocalProfile->RightHanded());
    } else if (!loaded_.IsActive()) {
        loaded_ = App::OnPlayerDataLoaded.Subscribe([this] {
            loaded_.Reset();
            if (App::m_PlayerLocalProfile) UpdateAnchorPosition(App::m_PlayerLocalProfile->RightHanded());
        });
    }
}

void DynamicAnchor::OnDestroy() {
    handChanged_.Reset();
    loaded_.Reset();
}

void DynamicAnchor::UpdateAnchorPosition(bool isRightHanded) {
    if (!cached_) {
        rectTransform = GetComponent<engine::RectTransform>();
        if (!rectTransform) {
            engine::Log::Error("DynamicAnchor on " + gameObject()->name + " has no rectangle to move");
            return;
        }
        // Read once, before the first move. Read again later, it could pick up the left-hand x and
        // lose the placed one.
        originalAnchorPosition = rectTransform->anchoredPosition();
        cached_ = true;
    }
    // Starts from the current position so that y is kept.
    engine::Vec2 at = rectTransform->anchoredPosition();
    at.x = isRightHanded ? originalAnchorPosition.x : leftHandAnchorPositionX;
    rectTransform->SetAnchoredPosition(at);
}

}  // namespace Nilo
