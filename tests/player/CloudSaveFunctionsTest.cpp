/*
 * Runs the cloud save functions against an in-memory fake backend and checks which of three
 * outcomes a read gives (Found, Absent or Failed), when a write goes out and how errors are
 * logged. The fixture installs the fake as the service door. Tests then script failures by
 * operation name, such as "Load" or "ForceSave", and read back the fake's call counts, save
 * requests and stored records. The write permission is static state of CloudSaveFunctions: a
 * failed read clears it and AllowWrites sets it, so a test that expects a write calls AllowWrites
 * first.
 */
#include <gtest/gtest.h>

#include "platform/services/FakeGameBackend.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/TaskStepping.h"
#include "player/CloudSaveFunctions.h"
#include "support/EngineTest.h"

using engine::LogLevel;
using engine::services::BackendError;
using engine::services::BackendErrorKind;
using engine::services::BackendState;
using engine::services::FakeGameBackend;
using engine::services::Reply;
using engine::services::ServiceDoors;
using Nilo::CloudReadState;
using Nilo::CloudSaveFunctions;
using services_test::Await;

namespace {

class CloudSaveFunctionsTest : public testing_support::EngineTest {
protected:
    // The member initializer below has already created backend when this body runs, so the fake is
    // in place before a test makes its first call.
    CloudSaveFunctionsTest() { ServiceDoors::Set(backend); }

    // Reads need both conditions, as the failing cases further down show by removing one at a
    // time. Tests also call this again to undo a sign-out or a shutdown.
    void SignedIn() {
        backend->SetState(BackendState::Initialized);
        backend->SetSignedIn("p1");
    }
    // The reply fails at once, so any waiting a test sees comes from the code under test. The word
    // "refused" is what the expected log lines end with.
    static Reply Failing(BackendErrorKind kind) {
        return Reply::AtOnce().Failing(BackendError(kind, "refused"));
    }

    std::shared_ptr<FakeGameBackend> backend = std::make_shared<FakeGameBackend>();
};

TEST_F(CloudSaveFunctionsTest, AnEmptyCloudReadsAsAbsentWithoutRetries) {
    SignedIn();
    EXPECT_EQ(Await(host(), CloudSaveFunctions::CheckForKey("PlayerLevel")), CloudReadState::Absent);
    EXPECT_EQ(Await(host(), CloudSaveFunctions::RetrievePlayerLevels()).state, CloudReadState::Absent);
    EXPECT_EQ(Await(host(), CloudSaveFunctions::GetPlayerData()).state, CloudReadState::Absent);
    // One listing comes from CheckForKey and one from RetrievePlayerLevels, which checks the key
    // before loading. A retry after a plain "not there" would push the count above 2. The single
    // load belongs to GetPlayerData, which loads without a key check.
    EXPECT_EQ(backend->script.Count("ListKeys"), 2);
    EXPECT_EQ(backend->loads.size(), 1u) << "the level record is not loaded when the key check finds nothing";
}

TEST_F(CloudSaveFunctionsTest, StoredTextsComeBackUnchangedAndAProfileNeedsNoLevelRecord) {
    SignedIn();
    backend->cloud["PlayerProfile"] = "{}";
    const auto profile = Await(host(), CloudSaveFunctions::GetPlayerData());
    EXPECT_EQ(profile.state, CloudReadState::Found);
    EXPECT_EQ(profile.text, "{}");
    // The stored profile must not make the level record look present: the two keys are answered
    // separately.
    EXPECT_EQ(Await(host(), CloudSaveFunctions::RetrievePlayerLevels()).state, CloudReadState::Absent);

    backend->cloud["PlayerLevel"] = R"({"wordsearch":{}})";
    const auto levels = Await(host(), CloudSaveFunctions::RetrievePlayerLevels());
    EXPECT_EQ(levels.state, CloudReadState::Found);
    EXPECT_EQ(levels.text, R"({"wordsearch":{}})");
}

TEST_F(CloudSaveFunctionsTest, TheKeyCheckTriesThreeTimesOneRealSecondApartThenReportsAFailure) {
    SignedIn();
    backend->cloud["PlayerLevel"] = "{}";
    // Set makes every later call fail, unlike Next, which covers one call, so all three attempts
    // meet the same error.
    backend->script.Set("ListKeys", Failing(BackendErrorKind::CloudRateLimited));
    auto check = CloudSaveFunctions::CheckForKey("PlayerLevel");
    EXPECT_EQ(backend->script.Count("ListKeys"), 1);
    // The first attempt ran inside the call itself. At 0.9 s the one-second wait is still on; at
    // 1.1 s the second attempt has run, and at 2.2 s the third.
    StepSeconds(0.9);
    EXPECT_EQ(backend->script.Count("ListKeys"), 1);
    StepSeconds(0.2);
    EXPECT_EQ(backend->script.Count("ListKeys"), 2);
    StepSeconds(1.1);
    EXPECT_EQ(backend->script.Count("ListKeys"), 3);
    EXPECT_EQ(Await(host(), check), CloudReadState::Failed)
        << "a cloud that cannot be asked is not an empty one";
    EXPECT_EQ(backend->script.Count("ListKeys"), 3);

    int rateLimited = 0;
    // starts_with yields a bool, so each matching line adds 1. Three attempts must leave three
    // lines, one per failure.
    for (auto& line : log.Lines(LogLevel::Error)) rateLimited += line.text.starts_with("Error RateLimited: ");
    EXPECT_EQ(rateLimited, 3);

    // A failure that is not the cloud save's own is counted the same way; a later success ends it.
    backend->script.Set("ListKeys", Reply::AtOnce());
    // The queued failure goes before the standing success set above. Attempt one fails, and
    // attempt two, a second later, finds the key that is still in the cloud.
    backend->script.Next("ListKeys", Failing(BackendErrorKind::Request));
    log.Clear();
    auto second = CloudSaveFunctions::CheckForKey("PlayerLevel");
    StepSeconds(1.1);
    EXPECT_EQ(Await(host(), second), CloudReadState::Found);
    EXPECT_TRUE(log.Contains("An unexpected error occurred: refused", LogLevel::Error));
}

TEST_F(CloudSaveFunctionsTest, AFailedReadIsNotAnEmptyCloudAndHoldsTheWrites) {
    struct Case {
        const char* name;
        std::function<void(FakeGameBackend&)> arrange;
    };
    const Case cases[] = {
        {"cloud-save error",
         [](FakeGameBackend& b) { b.script.Next("Load", Failing(BackendErrorKind::CloudSave)); }},
        {"not signed in", [](FakeGameBackend& b) { b.SignOut(false); }},
        {"services down", [](FakeGameBackend& b) { b.SetState(BackendState::Uninitialized); }},
    };
    // Every round sets up the sign-in, the record and the permission again, because the round
    // before may have signed out or shut down the services, and its failed read cleared the
    // permission.
    for (const auto& c : cases) {
        SignedIn();
        backend->cloud["PlayerProfile"] = "{}";
        CloudSaveFunctions::AllowWrites();
        c.arrange(*backend);
        EXPECT_EQ(Await(host(), CloudSaveFunctions::GetPlayerData()).state, CloudReadState::Failed) << c.name;
        EXPECT_FALSE(CloudSaveFunctions::WritesAllowed()) << c.name;
    }

    // A failure that is not the cloud save's own reaches the caller, and holds the writes too.
    SignedIn();
    CloudSaveFunctions::AllowWrites();
    backend->script.Next("Load", Failing(BackendErrorKind::Request));
    auto read = CloudSaveFunctions::RetrieveSpecificData("PlayerProfile");
    // The task is stepped to its end instead of awaited, because the test inspects the fault
    // itself.
    services_test::StepUntilDone(host(), read);
    EXPECT_TRUE(read.IsFaulted());
    (void)read.ErrorMessage();
    EXPECT_FALSE(CloudSaveFunctions::WritesAllowed());

    // Signing in again leaves the cleared permission as the one reason for the writes to be
    // dropped. Both ways of saving must respect it, or the local text would replace a cloud record
    // that could not be read.
    SignedIn();
    CloudSaveFunctions::SavePlayerData({{"PlayerProfile", "{\"local\":1}"}});
    Await(host(), CloudSaveFunctions::ForceSaveSingleData({{"PlayerProfile", "{\"local\":1}"}}));
    StepFrames(2);
    EXPECT_TRUE(backend->saves.empty());
    EXPECT_EQ(backend->cloud.at("PlayerProfile"), "{}");
}

TEST_F(CloudSaveFunctionsTest, AWriteNeedsInitializedServicesAndASignedInPlayer) {
    // Permission is granted up front, so that the refusals below can come only from the services
    // or the missing player.
    CloudSaveFunctions::AllowWrites();
    Await(host(), CloudSaveFunctions::ForceSaveSingleData({{"PlayerProfile", "{}"}}));
    backend->SetState(BackendState::Initialized);
    Await(host(), CloudSaveFunctions::ForceSaveSingleData({{"PlayerProfile", "{}"}}));
    EXPECT_TRUE(backend->saves.empty()) << "initialized services without a player are not enough";

    backend->SetSignedIn("p1");
    Await(host(), CloudSaveFunctions::ForceSaveSingleData({{"PlayerProfile", "{}"}, {"PlayerLevel", "{}"}}));
    ASSERT_EQ(backend->saves.size(), 1u);
    EXPECT_EQ(backend->saves[0].size(), 2u) << "every record goes in one request";
    EXPECT_EQ(backend->cloud.at("PlayerLevel"), "{}");
}

TEST_F(CloudSaveFunctionsTest, SaveErrorsAreLoggedByKindAndOnlyOthersReachTheCaller) {
    SignedIn();
    CloudSaveFunctions::AllowWrites();
    const std::pair<BackendErrorKind, const char*> logged[] = {
        {BackendErrorKind::CloudValidation, "Error Validation: refused"},
        {BackendErrorKind::CloudRateLimited, "Error RateLimited: refused"},
        {BackendErrorKind::CloudSave, "Error CloudSaveException: refused"},
    };
    for (const auto& [kind, line] : logged) {
        // Next covers a single call, so each kind of error meets exactly one save. The await comes
        // back normally, which shows that these three kinds end in the log.
        backend->script.Next("ForceSave", Failing(kind));
        Await(host(), CloudSaveFunctions::ForceSaveSingleData({{"PlayerProfile", "{}"}}));
        EXPECT_TRUE(log.Contains(line, LogLevel::Error)) << line;
    }

    backend->script.Next("ForceSave", Failing(BackendErrorKind::Request));
    auto save = CloudSaveFunctions::ForceSaveSingleData({{"PlayerProfile", "{}"}});
    services_test::StepUntilDone(host(), save);
    EXPECT_TRUE(save.IsFaulted());
    (void)save.ErrorMessage();
    EXPECT_TRUE(CloudSaveFunctions::WritesAllowed()) << "a lost write says nothing about the cloud copy";
}

// Nothing is initialized or signed in here. ForceSaveSingleData sends nothing in that state, while
// SavePlayerData brings the services up itself and then writes.
TEST_F(CloudSaveFunctionsTest, SavePlayerDataStartsTheServicesAndSignsInFirst) {
    CloudSaveFunctions::AllowWrites();
    CloudSaveFunctions::SavePlayerData({{"PlayerProfile", "{\"a\":1}"}});
    StepFrames(3);
    EXPECT_EQ(backend->environments, std::vector<std::string>{"production"});
    EXPECT_TRUE(log.Contains("User signed in anonymously."));
    EXPECT_EQ(backend->cloud.at("PlayerProfile"), "{\"a\":1}");

    // A fresh fake replaces the first one, so its empty list of saves cannot be mixed up with the
    // write above. The permission still stands, which leaves the refused initialization as the
    // reason nothing is sent.
    auto refusing = std::make_shared<FakeGameBackend>();
    ServiceDoors::Set(refusing);
    refusing->script.Set("Initialize", Failing(BackendErrorKind::Request));
    CloudSaveFunctions::SavePlayerData({{"PlayerProfile", "{}"}});
    StepFrames(3);
    EXPECT_TRUE(refusing->saves.empty());
    EXPECT_TRUE(log.Contains("failed to initialize: refused", LogLevel::Error));
}

}  // namespace
