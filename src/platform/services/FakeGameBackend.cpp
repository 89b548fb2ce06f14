/*
 * Plays the game services in memory. Calls other than Initialize and SignOut pass through Checked,
 * which records them and settles on a reply; the script then delivers it, and on success the
 * action wrapped by OnSuccess changes the fields. Refusals are therefore decided when the call is
 * made, while those changes wait for the answer.
 */
#include "platform/services/FakeGameBackend.h"

#include <algorithm>

namespace engine::services {

// The script is asked first, so a refused call is still journaled and uses up a queued reply, and
// a scripted error wins over the state checks.
Reply FakeGameBackend::Checked(const std::string& call, bool needsPlayer) {
    Reply reply = script.Take(call);
    if (reply.error) return reply;
    if (state_ != BackendState::Initialized)
        return reply.Failing(
            BackendError(BackendErrorKind::NotInitialized, "the game services are not initialized"));
    if (needsPlayer && !isSignedIn())
        return reply.Failing(BackendError(BackendErrorKind::Authentication, "no player is signed in"));
    return reply;
}

// The weak handle lets an answer arrive after the double is gone and change nothing. An object not
// owned by a shared_ptr has an empty handle, so its changes would never be applied.
std::function<void(bool)> FakeGameBackend::OnSuccess(std::function<void(FakeGameBackend&)> apply) {
    return [weak = weak_from_this(), apply = std::move(apply)](bool ok) {
        if (auto self = weak.lock(); self && ok) apply(*self);
    };
}

Task<void> FakeGameBackend::Initialize(std::string environment) {
    environments.push_back(environment);
    // A repeat while initialized keeps that state until the answer arrives; a failed answer then
    // puts it back to Uninitialized.
    if (state_ == BackendState::Uninitialized) state_ = BackendState::Initializing;
    return script.Complete("Initialize", [weak = weak_from_this()](bool ok) {
        if (auto self = weak.lock())
            self->state_ = ok ? BackendState::Initialized : BackendState::Uninitialized;
    });
}

Task<void> FakeGameBackend::SignInAnonymously() {
    return script.CompleteWith(Checked("SignInAnonymously", false), OnSuccess([](FakeGameBackend& self) {
                                   // Set before the event, so handlers already see a signed-in
                                   // player.
                                   self.playerId_ = self.anonymousPlayerId;
                                   self.signedIn.Raise();
                               }));
}

Task<void> FakeGameBackend::SignInWithSocial(SocialToken token) {
    return script.CompleteWith(
        Checked("SignInWithSocial", false), OnSuccess([userId = token.userId](FakeGameBackend& self) {
            // With otherAccounts holding "u1" -> "p9", a token for u1 signs in p9; a user id not
            // in the map gets anonymousPlayerId.
            auto it = self.otherAccounts.find(userId);
            self.playerId_ = it != self.otherAccounts.end() ? it->second : self.anonymousPlayerId;
            self.signedIn.Raise();
        }));
}

void FakeGameBackend::SignOut(bool clearCredentials) {
    // Taken for the journal only: the reply is dropped, so a scripted error or delay does not hold
    // back the sign-out.
    script.Take(clearCredentials ? "SignOutClearingCredentials" : "SignOut");
    playerId_.clear();
}

Task<void> FakeGameBackend::LinkSocial(SocialToken token) {
    Reply reply = Checked("LinkSocial", true);
    if (!reply.error && otherAccounts.contains(token.userId))
        reply = reply.Failing(BackendError(BackendErrorKind::AccountAlreadyLinked,
                                           "the identity is linked to another account"));
    return script.CompleteWith(
        reply, OnSuccess([identity = SocialIdentity{token.provider, token.userId}](FakeGameBackend& self) {
            self.identities.push_back(identity);
        }));
}

Task<void> FakeGameBackend::UnlinkSocial(std::string provider) {
    Reply reply = Checked("UnlinkSocial", true);
    auto linked = [&](const SocialIdentity& i) { return i.provider == provider; };
    if (!reply.error && std::none_of(identities.begin(), identities.end(), linked))
        reply =
            reply.Failing(BackendError(BackendErrorKind::IdentityNotLinked, "the identity is not linked"));
    return script.CompleteWith(
        reply, OnSuccess([provider](FakeGameBackend& self) {
            // Removes every identity of the provider, as LinkSocial does not keep duplicates out.
            std::erase_if(self.identities, [&](const SocialIdentity& i) { return i.provider == provider; });
        }));
}

Task<PlayerInfo> FakeGameBackend::GetPlayerInfo() {
    // The answer is a snapshot from the time of the call, even when the script delivers it later.
    return script.AnswerWith(Checked("GetPlayerInfo", true), PlayerInfo{playerId_, identities});
}

Task<void> FakeGameBackend::ForceSave(CloudRecords records) {
    saves.push_back(records);
    return script.CompleteWith(Checked("ForceSave", true), OnSuccess([records](FakeGameBackend& self) {
                                   // Merges into the cloud: keys absent from the records keep
                                   // their values.
                                   for (auto& [key, value] : records) self.cloud[key] = value;
                               }));
}

Task<CloudRecords> FakeGameBackend::Load(std::set<std::string> keys) {
    loads.push_back(keys);
    CloudRecords found;
    for (auto& key : keys)
        if (auto it = cloud.find(key); it != cloud.end()) found.insert(*it);
    return script.AnswerWith(Checked("Load", true), std::move(found));
}

Task<std::vector<std::string>> FakeGameBackend::ListKeys() {
    std::vector<std::string> keys;
    for (auto& [key, value] : cloud) keys.push_back(key);
    return script.AnswerWith(Checked("ListKeys", true), std::move(keys));
}

Task<void> FakeGameBackend::FetchRemoteSettings(nlohmann::ordered_json userAttributes,
                                                nlohmann::ordered_json) {
    fetchUserAttributes.push_back(std::move(userAttributes));
    return script.CompleteWith(Checked("FetchRemoteSettings", false), OnSuccess([](FakeGameBackend& self) {
                                   // remoteValues is read when the answer arrives, so a test can
                                   // still change it while a fetch is held. remote_ is replaced
                                   // before the event, so handlers find the new set in
                                   // remoteSettings() too.
                                   self.remote_ = RemoteSettings(self.remoteValues);
                                   self.remoteSettingsFetched.Raise(self.remote_);
                               }));
}

}  // namespace engine::services
