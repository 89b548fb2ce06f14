#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Task.h"
#include "platform/services/BackendError.h"
#include "platform/services/PlayerInfo.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/SocialToken.h"

namespace engine::services {

enum class BackendState { Uninitialized, Initializing, Initialized };

// Cloud records: key -> value text, per player.
using CloudRecords = std::map<std::string, std::string>;

// The game-services back end: service start-up, authentication, the per-player cloud key-value
// save and the remote settings. Every call starts on the main thread and its task finishes there;
// failures are BackendError. The events are raised on the main thread.
class GameBackend {
public:
    virtual ~GameBackend() = default;

    // ---- services ----
    virtual BackendState state() const = 0;
    virtual Task<void> Initialize(std::string environment) = 0;

    // ---- authentication ----
    virtual bool isSignedIn() const = 0;
    // The signed-in player's id; empty when nobody is signed in.
    virtual std::string playerId() const = 0;
    // Signs in the account whose credentials this device keeps, or a new one.
    virtual Task<void> SignInAnonymously() = 0;
    // Signs in the account that holds this identity (a new one when none does); the device keeps
    // that account's credentials from then on.
    virtual Task<void> SignInWithSocial(SocialToken token) = 0;
    // Signs out; with `clearCredentials` false the next anonymous sign-in returns to the account.
    virtual void SignOut(bool clearCredentials = false) = 0;
    // Fails with AccountAlreadyLinked when another account holds the identity.
    virtual Task<void> LinkSocial(SocialToken token) = 0;
    virtual Task<void> UnlinkSocial(std::string provider) = 0;
    virtual Task<PlayerInfo> GetPlayerInfo() = 0;

    // ---- cloud save (the signed-in player's records) ----
    // Replaces every given key's value in one request, without version checks.
    virtual Task<void> ForceSave(CloudRecords records) = 0;
    // The stored values of those keys that exist.
    virtual Task<CloudRecords> Load(std::set<std::string> keys) = 0;
    virtual Task<std::vector<std::string>> ListKeys() = 0;

    // ---- remote settings ----
    // Completes after remoteSettingsFetched has been raised with the new set.
    virtual Task<void> FetchRemoteSettings(nlohmann::ordered_json userAttributes,
                                           nlohmann::ordered_json appAttributes) = 0;
    // The last fetched set; empty before the first fetch.
    virtual const RemoteSettings& remoteSettings() const = 0;

    Event<> signedIn;
    Event<const RemoteSettings&> remoteSettingsFetched;
};

}  // namespace engine::services
