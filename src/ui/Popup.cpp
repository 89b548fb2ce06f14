#include "ui/Popup.h"

#include "ui/PopupManager.h"

void Popup::OnDisable() {
    if (auto presenter = PopupManager::Instance()) presenter->OnPopupDisabled(gameObject());
}
