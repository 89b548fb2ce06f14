/*
 * Relays the panel's showing and hiding to StudioManager when one exists, and switches
 * _ObjToDeactivate on after the base Open and off before the base Close.
 */
#include "hub/music/Studio.h"

#include "hub/music/StudioManager.h"

namespace Nilo {

void Studio::OnEnable() {
    if (auto studio = StudioManager::Instance()) studio->Enable();
}

void Studio::OnDisable() {
    if (auto studio = StudioManager::Instance()) studio->Disable();
}

void SongSelectAnimation::Open() {
    AnimationParent::Open();
    if (_ObjToDeactivate) _ObjToDeactivate->SetActive(true);
}

void SongSelectAnimation::Close() {
    if (_ObjToDeactivate) _ObjToDeactivate->SetActive(false);
    AnimationParent::Close();
}

}  // namespace Nilo
