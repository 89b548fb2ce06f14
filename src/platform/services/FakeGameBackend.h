#pragma once

#include <map>
#include <memory>

#include "platform/services/FakeScript.h"
#include "platform/services/GameBackend.h"

namespace engine::services {

// The back end for tests. It behaves like the service (sign-in needs initialized services, the
// cloud needs a signed-in player, an identity of another account refuses to link) and answers as
// `script` says; the public fields are its world, for the test to set up and read back.
// Make it with std::make_shared: answers that arrive later reach it through a weak handle.
class FakeGameBackend final : public GameBackend, public std::enable_shared_from_this<FakeGameBackend> {
public:
    FakeScript script;

    std::string anonymousPlayerId = "fake-player";  // who an anonymous sign-in becomes
    std::vector<SocialIdentity> identities;         // linked to the signed-in player
    // Social user ids that belong to other accounts: user id -> that account's player id.
    std::map<std::string, std::string> otherAccounts;
    CloudRecords cloud;                                                      // the signed-in player's records
    nlohmann::ordered_json remoteValues = nlohmann::ordered_json::object();  // what a fetch brings

    // What was asked, beyond the journal.
    std::vector<std::string> environments;
    std::vector<CloudRecords> saves;
    std::vector<std::set<std::string>> loads;
    std::vector<nlohmann::ordered_json> fetchUserAttributes;

    void SetState(BackendState state) { state_ = state; }
    // Signed in at once, without the event.
    void SetSignedIn(std::string playerId) { playerId_ = std::move(playerId); }

    BackendState state() const override { return state_; }
    Task<void> Initialize(std::string environment) override;

    bool isSignedIn() const override { return !playerId_.empty(); }
    std::string playerId() const override { return playerId_; }
    Task<void> SignInAnonymously() override;
    Task<void> SignInWithSocial(SocialToken token) override;
    void SignOut(bool clearCredentials) override;
    Task<void> LinkSocial(SocialToken token) override;
    Task<void> UnlinkSocial(std::string provider) override;
    Task<PlayerInfo> GetPlayerInfo() override;

    Task<void> ForceSave(CloudRecords records) override;
    Task<CloudRecords> Load(std::set<std::string> keys) override;
    Task<std::vector<std::string>> ListKeys() override;

    Task<void> FetchRemoteSettings(nlohmann::ordered_json userAttributes,
                                   nlohmann::ordered_json appAttributes) override;
    const RemoteSettings& remoteSettings() const override { return remote_; }

private:
    // The scripted reply, or the service's own refusal when the state does not allow the call.
    Reply Checked(const std::string& call, bool needsPlayer);
    // `apply` runs on success, on the main thread, while the double still exists.
    std::function<void(bool)> OnSuccess(std::function<void(FakeGameBackend&)> apply);

    BackendState state_ = BackendState::Uninitialized;
    std::string playerId_;
    RemoteSettings remote_;
};

}  // namespace engine::services
