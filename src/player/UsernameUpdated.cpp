/*
 * Copies the profile's user name to the text on the same object when enabled, and again after a
 * rename or an account reload.
 */
#include "player/UsernameUpdated.h"

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "player/AccountConflictManager.h"
#include "player/PlayerProfile.h"
#include "player/UserDelegates.h"

namespace Nilo {

void UsernameUpdated::Awake() {
    text_ = GetComponent<engine::Text>();
    if (!text_) {
        engine::Log::Warning("UsernameUpdated: no text on " + gameObject()->name);
        return;
    }
    // The name is typed by a player and may come from another device: never markup.
    text_->SetRichText(false);
}

// The subscriptions last only while the label is enabled; the direct call catches up with a name
// changed in the meantime.
void UsernameUpdated::OnEnable() {
    updated_ = UserDelegates::UsernameUpdated.Subscribe([this] { UpdateUsername(); });
    reloaded_ = AccountConflictManager::reloadAllItems.Subscribe([this] { UpdateUsername(); });
    UpdateUsername();
}

void UsernameUpdated::OnDisable() {
    updated_.Reset();
    reloaded_.Reset();
}

// Without a text or a loaded profile, the label is left as it was.
void UsernameUpdated::UpdateUsername() {
    if (text_ && App::m_PlayerProfile) text_->SetText(App::m_PlayerProfile->_User.Username);
}

}  // namespace Nilo
