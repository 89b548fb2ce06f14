/*
 * Plays the online game services from files: accounts, sign-in, cloud saves and remote settings.
 * The calls that return a task go through Later, which posts the work to the main thread and turns
 * a thrown BackendError into a failed task. Initialize must succeed first, and work on a player's
 * data also needs a sign-in. Each player has a folder with player.json and records.json, while the
 * identity map leads from a social identity to a player id. playerId_ says who is signed in, and
 * the session file carries that over to the next run.
 */
#include "platform/services/LocalGameBackend.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/MainThread.h"
#include "platform/services/RandomId.h"
#include "platform/services/StoredFile.h"
#include "platform/system/Log.h"

namespace engine::services {
namespace {

using Json = nlohmann::ordered_json;

// Ids and keys become folder names and JSON keys: letters, digits, '_' and '-' only.
bool IsPlainName(const std::string& text, std::size_t maxLength) {
    // The dot and slash are left out, so an id cannot lead out of the players folder. isalnum
    // needs an unsigned char: a negative value is undefined.
    return !text.empty() && text.size() <= maxLength &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// The identity map's key: provider "p" and user "42" give "p:42".
std::string IdentityKey(const std::string& provider, const std::string& userId) {
    return provider + ":" + userId;
}

[[noreturn]] void Fail(BackendErrorKind kind, const std::string& message) {
    throw BackendError(kind, message);
}

void CheckToken(const SocialToken& token) {
    if (token.provider.empty() || token.userId.empty() || token.token.empty())
        Fail(BackendErrorKind::Authentication, "the social login gave no identity");
}

}  // namespace

std::shared_ptr<LocalGameBackend> LocalGameBackend::Create(std::filesystem::path dataDir,
                                                           std::filesystem::path cloudDir) {
    return std::shared_ptr<LocalGameBackend>(new LocalGameBackend(std::move(dataDir), std::move(cloudDir)));
}

LocalGameBackend::LocalGameBackend(std::filesystem::path dataDir, std::filesystem::path cloudDir)
    : dataDir_(std::move(dataDir)), cloudDir_(std::move(cloudDir)) {}

// Runs work on the main thread and reports its end through the returned task: a value or plain
// completion by SetResult, anything thrown by SetException. Callers therefore get failures of the
// checks inside work from the task and not from the call itself.
template <class T, class Work>
Task<T> LocalGameBackend::Later(Work work) {
    TaskSource<T> source;
    Task<T> task = source.GetTask();
    MainThread::Post([weak = weak_from_this(), source, work = std::move(work)]() mutable {
        auto self = weak.lock();
        if (!self) return;  // the back end went: the task ends as abandoned
        try {
            if constexpr (std::is_void_v<T>) {
                work(*self);
                source.SetResult();
            } else {
                source.SetResult(work(*self));
            }
        } catch (...) {
            source.SetException(std::current_exception());
        }
    });
    return task;
}

void LocalGameBackend::RequireInitialized() const {
    if (state_ != BackendState::Initialized)
        Fail(BackendErrorKind::NotInitialized, "the game services are not initialized");
}

// Checks initialization first, so a call made too early fails as NotInitialized and not as a
// missing sign-in.
void LocalGameBackend::RequireSignedIn() const {
    RequireInitialized();
    if (!isSignedIn()) Fail(BackendErrorKind::Authentication, "no player is signed in");
}

std::filesystem::path LocalGameBackend::PlayerFolder(const std::string& id) const {
    return cloudDir_ / "players" / id;
}

bool LocalGameBackend::PlayerExists(const std::string& id) const {
    std::error_code ec;
    // The name test runs before a path is built, so an empty or odd id is simply no player; a file
    // system error also counts as absent.
    return IsPlainName(id, 64) && std::filesystem::exists(PlayerFolder(id) / "player.json", ec);
}

// ---- services ----

Task<void> LocalGameBackend::Initialize(std::string environment) {
    // Changed at once, so the state reads Initializing before the posted work runs. A repeated
    // call leaves a later state alone.
    if (state_ == BackendState::Uninitialized) state_ = BackendState::Initializing;
    return Later<void>([environment](LocalGameBackend& self) {
        if (self.state_ == BackendState::Initialized) return;
        std::error_code ec;
        std::filesystem::create_directories(self.cloudDir_ / "players", ec);
        if (ec) {
            // Back to the start, so a later Initialize can try again.
            self.state_ = BackendState::Uninitialized;
            Fail(BackendErrorKind::Request, "the local cloud folder cannot be made: " + ec.message());
        }
        self.state_ = BackendState::Initialized;
        Log::Info("Game services started (local, environment " + environment + ")");
    });
}

// ---- authentication ----

std::string LocalGameBackend::StoredPlayerId() const {
    Json session;
    // Without a readable session the id is empty, which SignInAnonymously answers with a new
    // player.
    if (StoredFile::ReadObject(SessionFile(), "sign-in", session) != StoredFile::JsonRead::Read) return {};
    std::string id = session.value("playerId", "");
    if (PlayerExists(id)) return id;
    Log::Warning("The stored sign-in names no player of the local cloud; a new player is made");
    return {};
}

std::string LocalGameBackend::CreatePlayer(const std::vector<SocialIdentity>& identities) {
    PlayerInfo player{RandomId::Hex(32), identities};
    WritePlayer(player);
    return player.id;
}

void LocalGameBackend::SignInAs(const std::string& id) {
    // Stored before playerId_ changes: if the write fails, the earlier sign-in state stays and
    // signedIn is not raised.
    if (!StoredFile::WriteObject(SessionFile(), Json{{"playerId", id}}))
        Fail(BackendErrorKind::Request, "the sign-in cannot be stored");
    playerId_ = id;
    signedIn.Raise();
}

Task<void> LocalGameBackend::SignInAnonymously() {
    return Later<void>([](LocalGameBackend& self) {
        self.RequireInitialized();
        std::string id = self.StoredPlayerId();
        if (id.empty()) id = self.CreatePlayer({});
        self.SignInAs(id);
    });
}

Task<void> LocalGameBackend::SignInWithSocial(SocialToken token) {
    return Later<void>([token = std::move(token)](LocalGameBackend& self) {
        self.RequireInitialized();
        CheckToken(token);
        Json identities = self.ReadIdentities();
        const std::string key = IdentityKey(token.provider, token.userId);
        std::string id = identities.value(key, "");
        // An unknown identity gives an empty id, and a player whose file is gone fails the test
        // too; both get a new player.
        if (!self.PlayerExists(id)) {
            // The player is written before the map, so a failure between them cannot leave an
            // entry that names a player without a file.
            id = self.CreatePlayer({{token.provider, token.userId}});
            identities[key] = id;
            self.WriteIdentities(identities);
        }
        self.SignInAs(id);
    });
}

void LocalGameBackend::SignOut(bool clearCredentials) {
    // Runs at once, without a task. Unless the credentials are cleared, the session file stays and
    // the next SignInAnonymously returns to the same player.
    playerId_.clear();
    if (clearCredentials) {
        std::error_code ec;
        std::filesystem::remove(SessionFile(), ec);
    }
}

Task<void> LocalGameBackend::LinkSocial(SocialToken token) {
    return Later<void>([token = std::move(token)](LocalGameBackend& self) {
        self.RequireSignedIn();
        CheckToken(token);
        Json identities = self.ReadIdentities();
        const std::string key = IdentityKey(token.provider, token.userId);
        const std::string owner = identities.value(key, "");
        // Linking an identity the player already owns succeeds without a write.
        if (owner == self.playerId_) return;
        // An owner whose account file is gone does not block the link; its entry is overwritten
        // below.
        if (self.PlayerExists(owner))
            Fail(BackendErrorKind::AccountAlreadyLinked,
                 "the " + token.provider + " identity is linked to another account");
        PlayerInfo player = self.ReadPlayer(self.playerId_);
        // One identity per provider: a player linked as "p:42" cannot add "p:43" without unlinking
        // first.
        if (player.HasIdentity(token.provider))
            Fail(BackendErrorKind::Authentication,
                 "the account already has another " + token.provider + " identity");
        player.identities.push_back({token.provider, token.userId});
        identities[key] = self.playerId_;
        self.WritePlayer(player);
        self.WriteIdentities(identities);
    });
}

Task<void> LocalGameBackend::UnlinkSocial(std::string provider) {
    return Later<void>([provider = std::move(provider)](LocalGameBackend& self) {
        self.RequireSignedIn();
        PlayerInfo player = self.ReadPlayer(self.playerId_);
        auto it = std::find_if(player.identities.begin(), player.identities.end(),
                               [&](const SocialIdentity& i) { return i.provider == provider; });
        if (it == player.identities.end())
            Fail(BackendErrorKind::IdentityNotLinked, "the account has no " + provider + " identity");
        Json identities = self.ReadIdentities();
        // The map key is built from the iterator, so this must come before the erase below, which
        // invalidates it.
        identities.erase(IdentityKey(it->provider, it->userId));
        player.identities.erase(it);
        self.WritePlayer(player);
        self.WriteIdentities(identities);
    });
}

Task<PlayerInfo> LocalGameBackend::GetPlayerInfo() {
    return Later<PlayerInfo>([](LocalGameBackend& self) {
        self.RequireSignedIn();
        return self.ReadPlayer(self.playerId_);
    });
}

Json LocalGameBackend::ReadIdentities() const {
    Json identities = Json::object();
    // Fails on Corrupt alone, so a first run without the file goes on with the empty map.
    if (StoredFile::ReadObject(IdentitiesFile(), "identity map", identities) == StoredFile::JsonRead::Corrupt)
        Fail(BackendErrorKind::Request, "the local identity map is unreadable");
    return identities;
}

void LocalGameBackend::WriteIdentities(const Json& identities) const {
    if (!StoredFile::WriteObject(IdentitiesFile(), identities))
        Fail(BackendErrorKind::Request, "the local identity map cannot be written");
}

PlayerInfo LocalGameBackend::ReadPlayer(const std::string& id) const {
    Json stored;
    // Stricter than the identity map: a player must have a file, so a missing one fails as well.
    if (StoredFile::ReadObject(PlayerFolder(id) / "player.json", "player", stored) !=
        StoredFile::JsonRead::Read)
        Fail(BackendErrorKind::Request, "the player's account file is unreadable");
    PlayerInfo player{id, {}};
    // A file without an identities array gives a player with no identities, and entries that are
    // not objects are skipped.
    if (auto it = stored.find("identities"); it != stored.end() && it->is_array())
        for (auto& entry : *it)
            if (entry.is_object())
                player.identities.push_back({entry.value("provider", ""), entry.value("userId", "")});
    return player;
}

void LocalGameBackend::WritePlayer(const PlayerInfo& player) const {
    Json identities = Json::array();
    for (auto& i : player.identities) identities.push_back({{"provider", i.provider}, {"userId", i.userId}});
    if (!StoredFile::WriteObject(PlayerFolder(player.id) / "player.json",
                                 Json{{"id", player.id}, {"identities", identities}}))
        Fail(BackendErrorKind::Request, "the player's account file cannot be written");
}

// ---- cloud save ----

Json LocalGameBackend::ReadRecords() const {
    Json records = Json::object();
    // A broken file is never overwritten: it may hold the only copy of another device's progress.
    if (StoredFile::ReadObject(PlayerFolder(playerId_) / "records.json", "cloud save", records) ==
        StoredFile::JsonRead::Corrupt)
        Fail(BackendErrorKind::CloudSave, "the cloud save of this player is unreadable");
    return records;
}

namespace {
void CheckKey(const std::string& key) {
    // The message shows at most 64 characters of the key, so an overlong one does not fill it.
    if (!IsPlainName(key, LocalGameBackend::kMaxKeyLength))
        Fail(BackendErrorKind::CloudValidation,
             "cloud save key \"" + key.substr(0, 64) + "\" is not 1 to 255 letters, digits, '_' or '-'");
}
}  // namespace

Task<void> LocalGameBackend::ForceSave(CloudRecords records) {
    return Later<void>([records = std::move(records)](LocalGameBackend& self) {
        self.RequireSignedIn();
        // The whole batch is checked before the file is touched: one bad key or size and nothing
        // is saved.
        for (auto& [key, value] : records) {
            CheckKey(key);
            if (value.size() > kMaxValueBytes)
                Fail(BackendErrorKind::CloudValidation,
                     "cloud save value of " + key + " is larger than 5 MiB");
        }
        Json stored = self.ReadRecords();
        // Merges by key: stored a=1, b=2 with records b=3 gives a=1, b=3.
        for (auto& [key, value] : records) stored[key] = value;
        if (!StoredFile::WriteObject(self.PlayerFolder(self.playerId_) / "records.json", stored))
            Fail(BackendErrorKind::CloudSave, "the cloud save cannot be written");
    });
}

Task<CloudRecords> LocalGameBackend::Load(std::set<std::string> keys) {
    return Later<CloudRecords>([keys = std::move(keys)](LocalGameBackend& self) {
        self.RequireSignedIn();
        // A malformed key fails the whole load, while a well-formed key that is not stored is left
        // out of the result.
        for (auto& key : keys) CheckKey(key);
        const Json stored = self.ReadRecords();
        CloudRecords found;
        // Text is returned as it is; other JSON found in the file is returned in its written form,
        // so the number 5 becomes "5".
        for (auto& key : keys)
            if (auto it = stored.find(key); it != stored.end())
                found[key] = it->is_string() ? it->get<std::string>() : it->dump();
        return found;
    });
}

Task<std::vector<std::string>> LocalGameBackend::ListKeys() {
    return Later<std::vector<std::string>>([](LocalGameBackend& self) {
        self.RequireSignedIn();
        std::vector<std::string> keys;
        // The keys come in the file's own order; a player without a save gets an empty list.
        const Json stored = self.ReadRecords();
        for (auto& [key, value] : stored.items()) keys.push_back(key);
        return keys;
    });
}

// ---- remote settings ----

Task<void> LocalGameBackend::FetchRemoteSettings(Json, Json) {
    // The local settings file is the same for every player, so the attributes pick nothing.
    return Later<void>([](LocalGameBackend& self) {
        // Needs no sign-in: initialized services are enough.
        self.RequireInitialized();
        Json values = Json::object();
        if (StoredFile::ReadObject(self.cloudDir_ / "remote-settings.json", "remote settings", values) ==
            StoredFile::JsonRead::Corrupt)
            Fail(BackendErrorKind::Request, "the remote settings file is unreadable");
        // Replaces the former settings whole, so a key gone from the file is gone here; after a
        // corrupt file the former ones stay. Assigned before the event, so listeners get the new
        // values.
        self.remote_ = RemoteSettings(std::move(values));
        self.remoteSettingsFetched.Raise(self.remote_);
    });
}

}  // namespace engine::services
