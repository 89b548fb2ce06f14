/*
 * The tests run LocalGameBackend on temporary folders: a cloud folder shared by the devices and a
 * data folder for each device. Players, linked identities, saved records and remote settings live
 * in the cloud folder, while the data folder remembers which player the device is signed in as. A
 * backend has to be initialized and then signed in before cloud calls work, and SignedIn does
 * both. Creating another backend on the same data folder plays a later run of the game.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TaskStepping.h"
#include "platform/services/LocalGameBackend.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using namespace engine::services;
using services_test::Await;
using services_test::AwaitError;
using testing_support::TempDir;

namespace {

// The user id alone decides which identity this is. The expiry lies an hour ahead so that the
// token is still valid when it is used.
SocialToken Facebook(const std::string& userId) {
    return {SocialToken::kFacebook, userId, "token-of-" + userId,
            std::chrono::system_clock::now() + std::chrono::hours(1)};
}

// One cloud folder and two data folders: two devices of the same players.
class LocalGameBackendTest : public testing_support::EngineTest {
protected:
    TempDir cloud{"cloud"};
    TempDir phone{"phone"};
    TempDir tablet{"tablet"};

    std::shared_ptr<LocalGameBackend> Device(const TempDir& data) {
        return LocalGameBackend::Create(data.path(), cloud.path());
    }
    // Anonymous sign-in picks up the player remembered in the data folder, if there is one, so a
    // second call with the same folder returns a new backend for the same player.
    std::shared_ptr<LocalGameBackend> SignedIn(const TempDir& data) {
        auto backend = Device(data);
        Await(host(), backend->Initialize("production"));
        Await(host(), backend->SignInAnonymously());
        return backend;
    }
    // Has to run before FetchRemoteSettings, which reads the file; the settings already fetched do
    // not change by themselves.
    void WriteRemoteSettings(const std::string& text) {
        std::ofstream(cloud / "remote-settings.json") << text;
    }
};

TEST_F(LocalGameBackendTest, InitializationGoesThroughInitializingAndAnswersInALaterTurn) {
    auto backend = Device(phone);
    EXPECT_EQ(backend->state(), BackendState::Uninitialized);
    auto task = backend->Initialize("production");
    // The state changes inside the call, while the task finishes only once the engine is stepped.
    EXPECT_EQ(backend->state(), BackendState::Initializing);
    EXPECT_FALSE(task.IsDone()) << "a service answers later, never inside the call";
    Await(host(), task);
    EXPECT_EQ(backend->state(), BackendState::Initialized);
}

TEST_F(LocalGameBackendTest, CallsBeforeInitializationOrSignInFailWithTheirKind) {
    auto backend = Device(phone);
    EXPECT_EQ(AwaitError<BackendError>(host(), backend->SignInAnonymously()).kind(),
              BackendErrorKind::NotInitialized);
    Await(host(), backend->Initialize("production"));
    // Initialized but not signed in: the kind has to differ from the one above, because callers
    // react differently to the two.
    auto notSignedIn = AwaitError<BackendError>(host(), backend->Load({"PlayerProfile"}));
    EXPECT_EQ(notSignedIn.kind(), BackendErrorKind::Authentication);
    EXPECT_FALSE(notSignedIn.IsCloudSaveError()) << "sign-in failures are not cloud-save errors";
}

TEST_F(LocalGameBackendTest, AnonymousSignInKeepsItsPlayerPerDataFolderAcrossRunsAndSignOut) {
    auto first = SignedIn(phone);
    const std::string id = first->playerId();
    ASSERT_FALSE(id.empty());
    int signedInEvents = 0;
    // Subscribed after the first sign-in, so the count of 1 is the second sign-in alone, and
    // signing out adds nothing.
    auto sub = first->signedIn.Subscribe([&] { ++signedInEvents; });

    first->SignOut(false);
    EXPECT_FALSE(first->isSignedIn());
    Await(host(), first->SignInAnonymously());
    EXPECT_EQ(first->playerId(), id) << "sign-out keeps the credentials";
    EXPECT_EQ(signedInEvents, 1);

    EXPECT_EQ(SignedIn(phone)->playerId(), id) << "a later run on the same folder is the same player";
    EXPECT_NE(SignedIn(tablet)->playerId(), id) << "another data folder is another device";
}

TEST_F(LocalGameBackendTest, CloudSaveRoundTripsBetweenTwoDevicesOfOneSocialAccount) {
    auto phoneBackend = SignedIn(phone);
    Await(host(), phoneBackend->LinkSocial(Facebook("u1")));
    Await(host(),
          phoneBackend->ForceSave({{"PlayerProfile", R"({"_User":{"name":"Ana"}})"}, {"PlayerLevel", "{}"}}));
    // Saves only the level. The profile from the first save has to survive, so a save merges its
    // keys into the stored records instead of replacing them.
    Await(host(), phoneBackend->ForceSave({{"PlayerLevel", R"({"levels":[1]})"}}));

    // The tablet starts as its own anonymous player; linking the phone's identity is refused, so it
    // switches: sign out, sign in with the identity, read that account's cloud.
    auto tabletBackend = SignedIn(tablet);
    // A refused link leaves the tablet signed in as its own player, which is why it has to sign
    // out before it can switch.
    EXPECT_EQ(AwaitError<BackendError>(host(), tabletBackend->LinkSocial(Facebook("u1"))).kind(),
              BackendErrorKind::AccountAlreadyLinked);
    tabletBackend->SignOut(false);
    Await(host(), tabletBackend->SignInWithSocial(Facebook("u1")));
    EXPECT_EQ(tabletBackend->playerId(), phoneBackend->playerId());

    // "Absent" has no record and is simply left out of the result; it is not an error.
    auto records = Await(host(), tabletBackend->Load({"PlayerProfile", "PlayerLevel", "Absent"}));
    EXPECT_EQ(records, (CloudRecords{{"PlayerLevel", R"({"levels":[1]})"},
                                     {"PlayerProfile", R"({"_User":{"name":"Ana"}})"}}));
    EXPECT_EQ(Await(host(), tabletBackend->ListKeys()),
              (std::vector<std::string>{"PlayerLevel", "PlayerProfile"}));

    auto info = Await(host(), tabletBackend->GetPlayerInfo());
    EXPECT_TRUE(info.HasIdentity(SocialToken::kFacebook));
    // This is an anonymous sign-in on the tablet's folder, so the social sign-in must have
    // replaced the player stored there.
    EXPECT_EQ(SignedIn(tablet)->playerId(), phoneBackend->playerId())
        << "the tablet keeps the switched account";
}

TEST_F(LocalGameBackendTest, UnlinkedIdentityCanBeLinkedByAnotherAccountAndUnlinkingTwiceFails) {
    auto phoneBackend = SignedIn(phone);
    Await(host(), phoneBackend->LinkSocial(Facebook("u1")));
    // Unlinking has to free the identity in the cloud folder and not only on this player, or the
    // tablet's link below would be refused as already taken.
    Await(host(), phoneBackend->UnlinkSocial(SocialToken::kFacebook));
    EXPECT_FALSE(Await(host(), phoneBackend->GetPlayerInfo()).HasIdentity(SocialToken::kFacebook));
    EXPECT_EQ(AwaitError<BackendError>(host(), phoneBackend->UnlinkSocial(SocialToken::kFacebook)).kind(),
              BackendErrorKind::IdentityNotLinked);

    auto tabletBackend = SignedIn(tablet);
    Await(host(), tabletBackend->LinkSocial(Facebook("u1")));
    EXPECT_TRUE(Await(host(), tabletBackend->GetPlayerInfo()).HasIdentity(SocialToken::kFacebook));
}

TEST_F(LocalGameBackendTest, InvalidKeysAreValidationErrorsAndLeaveTheSaveAlone) {
    auto backend = SignedIn(phone);
    Await(host(), backend->ForceSave({{"PlayerProfile", "{}"}}));
    for (const std::string& key :
         std::vector<std::string>{"", "../escape", "has space", std::string(256, 'k')}) {
        // Each save pairs a good key with a bad one. The whole save has to be refused, so the keys
        // are checked before anything is written; otherwise "lost" would replace the stored
        // profile.
        auto error =
            AwaitError<BackendError>(host(), backend->ForceSave({{"PlayerProfile", "lost"}, {key, "x"}}));
        EXPECT_EQ(error.kind(), BackendErrorKind::CloudValidation) << key;
        EXPECT_TRUE(error.IsCloudSaveError());
    }
    EXPECT_EQ(Await(host(), backend->Load({"PlayerProfile"})).at("PlayerProfile"), "{}");
}

TEST_F(LocalGameBackendTest, BrokenCloudFileIsACloudSaveErrorAndIsNotOverwritten) {
    auto backend = SignedIn(phone);
    // Signing in has already created the player's folder, which this needs, since an ofstream does
    // not create directories.
    const auto file = cloud / "players" / backend->playerId() / "records.json";
    std::ofstream(file) << "{not json";
    // A save has to read the old records to merge into them. When they cannot be parsed it fails
    // and leaves the file as it is, so the data can still be recovered by hand.
    auto error = AwaitError<BackendError>(host(), backend->ForceSave({{"PlayerProfile", "{}"}}));
    EXPECT_EQ(error.kind(), BackendErrorKind::CloudSave);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{not json");
    EXPECT_TRUE(log.Contains("not readable JSON", engine::LogLevel::Error));
}

TEST_F(LocalGameBackendTest, TamperedCredentialsStartANewPlayerInsteadOfReachingOutsideTheCloud) {
    // Written before the backend exists, so the first sign-in finds it. A stored id becomes a
    // folder name under players, so one that is a relative path must be dropped and a new player
    // made.
    std::ofstream(phone / "backend-session.json") << R"({"playerId":"../../etc"})";
    auto backend = SignedIn(phone);
    EXPECT_NE(backend->playerId(), "../../etc");
    EXPECT_TRUE(std::filesystem::exists(cloud / "players" / backend->playerId() / "player.json"));
}

TEST_F(LocalGameBackendTest, RemoteSettingsFetchRaisesTheEventWithTheFileValues) {
    // The values differ from the defaults passed below, 3 against 5 and 90.5 against 240, so a
    // getter that ignored the file would be noticed.
    WriteRemoteSettings(R"({"game_plays_before_ad":3,"interstitial_ad_timer":90.5,"shop_iap":{"free":[]}})");
    auto backend = SignedIn(phone);
    int fetched = 0;
    auto sub = backend->remoteSettingsFetched.Subscribe([&](const RemoteSettings& settings) {
        ++fetched;
        // The handler gets the new settings as its argument, and the count below proves that this
        // check has really run.
        EXPECT_EQ(settings.GetInt("game_plays_before_ad", 5), 3);
    });
    Await(host(), backend->FetchRemoteSettings({}, {}));
    EXPECT_EQ(fetched, 1);
    EXPECT_DOUBLE_EQ(backend->remoteSettings().GetDouble("interstitial_ad_timer", 240), 90.5);
    EXPECT_EQ(backend->remoteSettings().GetJson("shop_iap", "{}"), R"({"free":[]})");
    // A key that the file does not have gives the caller's default.
    EXPECT_EQ(backend->remoteSettings().GetInt("games_to_delay_ads", 5), 5);
}

TEST_F(LocalGameBackendTest, RemoteSettingsWithoutAFileGiveDefaultsAndABrokenFileFailsTheFetch) {
    auto backend = SignedIn(phone);
    // A missing file is a normal state: the fetch succeeds with no values. Only a file that is
    // there but cannot be parsed makes it fail, as the second half shows.
    Await(host(), backend->FetchRemoteSettings({}, {}));
    EXPECT_EQ(backend->remoteSettings().GetInt("game_plays_before_ad", 5), 5);

    WriteRemoteSettings("[1,2");
    EXPECT_EQ(AwaitError<BackendError>(host(), backend->FetchRemoteSettings({}, {})).kind(),
              BackendErrorKind::Request);
}

}  // namespace
