#pragma once

#include <filesystem>
#include <memory>

#include "platform/services/GameBackend.h"

namespace engine::services {

// The back end on the local disk, for desktop runs without the real service.
//
// The cloud folder stands for the service and may be shared by several data folders on one
// machine, which then act as several devices of the players in it:
//   <cloud>/players/<player id>/player.json    the account: id and linked identities
//   <cloud>/players/<player id>/records.json   its cloud save
//   <cloud>/identities.json                    "provider:user id" -> player id
//   <cloud>/remote-settings.json               the remote settings (key -> value), optional
// The data folder holds this device's credentials (backend-session.json: the player id).
//
// Answers arrive in the next main-thread turn, as a real service's do, never inside the call.
class LocalGameBackend final : public GameBackend, public std::enable_shared_from_this<LocalGameBackend> {
public:
    static std::shared_ptr<LocalGameBackend> Create(std::filesystem::path dataDir,
                                                    std::filesystem::path cloudDir);

    static constexpr std::size_t kMaxKeyLength = 255;
    static constexpr std::size_t kMaxValueBytes = 5 * 1024 * 1024;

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
    LocalGameBackend(std::filesystem::path dataDir, std::filesystem::path cloudDir);

    template <class T, class Work>
    Task<T> Later(Work work);

    void RequireInitialized() const;
    void RequireSignedIn() const;
    std::filesystem::path PlayerFolder(const std::string& id) const;
    std::filesystem::path IdentitiesFile() const { return cloudDir_ / "identities.json"; }
    std::filesystem::path SessionFile() const { return dataDir_ / "backend-session.json"; }
    bool PlayerExists(const std::string& id) const;
    std::string StoredPlayerId() const;
    std::string CreatePlayer(const std::vector<SocialIdentity>& identities);
    void SignInAs(const std::string& id);
    nlohmann::ordered_json ReadIdentities() const;
    void WriteIdentities(const nlohmann::ordered_json& identities) const;
    PlayerInfo ReadPlayer(const std::string& id) const;
    void WritePlayer(const PlayerInfo& player) const;
    nlohmann::ordered_json ReadRecords() const;

    std::filesystem::path dataDir_;
    std::filesystem::path cloudDir_;
    BackendState state_ = BackendState::Uninitialized;
    std::string playerId_;
    RemoteSettings remote_;
};

}  // namespace engine::services
