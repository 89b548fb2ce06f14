#include "ui/HandSettings.h"

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Toggle.h"
#include "player/PlayerLocalProfile.h"

namespace Nilo {

void HandSettings::Start() {
    if (App::m_PlayerLocalProfile)
        UpdateToggles(App::m_PlayerLocalProfile->RightHanded());
    else
        loaded_ = App::OnPlayerDataLoaded.Subscribe([this] {
            loaded_.Reset();
            if (App::m_PlayerLocalProfile) UpdateToggles(App::m_PlayerLocalProfile->RightHanded());
        });
    handChanged_ =
        PlayerLocalProfile::OnRightHandedChanged.Subscribe([this](bool right) { UpdateToggles(right); });
    if (leftHandToggle)
        leftHandToggle->onValueChanged.AddListener(*this, [this](bool on) { SetLeftHanded(on); });
    if (rightHandToggle)
        rightHandToggle->onValueChanged.AddListener(*this, [this](bool on) { SetRightHanded(on); });
}

void HandSettings::OnDestroy() {
    handChanged_.Reset();
    loaded_.Reset();
}

void HandSettings::UpdateToggles(bool isRightHanded) {
    engine::Toggle* on = isRightHanded ? rightHandToggle.get() : leftHandToggle.get();
    if (on) on->SetIsOn(true);
}

void HandSettings::SetLeftHanded(bool isOn) {
    if (isOn && App::m_PlayerLocalProfile) App::m_PlayerLocalProfile->SetRightHanded(false);
}

void HandSettings::SetRightHanded(bool isOn) {
    if (isOn && App::m_PlayerLocalProfile) App::m_PlayerLocalProfile->SetRightHanded(true);
}

}  // namespace Nilo
