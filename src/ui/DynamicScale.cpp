/*
 * Switches the object's x scale between its own and the left-hand one, leaving y and z alone.
 * Start applies the current setting, or waits for the player data when there is no profile yet;
 * later changes come through the hand event.
 */
#include "ui/DynamicScale.h"

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "player/PlayerLocalProfile.h"

namespace Nilo {

void DynamicScale::Start() {
    rectTransform = GetComponent<engine::RectTransform>();
    // Must be read before the first UpdateScale, which may overwrite it.
    originalScaleX = gameObject()->transform.localScale.x;
    handChanged_ =
        PlayerLocalProfile::OnRightHandedChanged.Subscribe([this](bool right) { UpdateScale(right); });
    if (App::m_PlayerLocalProfile)
        UpdateScale(App::m_PlayerLocalProfile->RightHanded());
    else
        loaded_ = App::OnPlayerDataLoaded.Subscribe([this] {
            loaded_.Reset();
            if (App::m_PlayerLocalProfile) UpdateScale(App::m_PlayerLocalProfile->RightHanded());
        });
}

void DynamicScale::OnDestroy() {
    handChanged_.Reset();
    loaded_.Reset();
}

void DynamicScale::UpdateScale(bool isRightHanded) {
    gameObject()->transform.localScale.x = isRightHanded ? originalScaleX : leftHandScaleX;
}

}  // namespace Nilo
