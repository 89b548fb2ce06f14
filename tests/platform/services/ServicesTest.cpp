/*
 * Exercises the static Services accessors from their default local implementations through
 * replacement by doubles to a full reset. Each test gets fresh data and cloud folders, and what a
 * service did is judged by its return values and by the files it wrote there. Because the
 * accessors share process-wide state, configuration comes first in every fixture and Reset comes
 * last, or one test's services would leak into the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "TaskStepping.h"
#include "platform/services/FakeConnectivity.h"
#include "platform/services/FakeGameBackend.h"
#include "platform/services/LocalClipboard.h"
#include "platform/services/Services.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using namespace engine::services;
using testing_support::TempDir;

namespace {

class ServicesTest : public testing_support::EngineTest {
protected:
    TempDir data{"data"};
    TempDir cloud{"cloud"};

    // Runs after the folder members are constructed, so their paths are ready to hand over; base
    // and members also outlive the destructor body that calls Reset.
    ServicesTest() { Services::Configure({data.path(), cloud.path(), false, {}}); }
    ~ServicesTest() override { Services::Reset(); }
};

TEST_F(ServicesTest, DoorsDefaultToLocalImplementationsInTheConfiguredFolders) {
    auto& backend = Services::backend();
    services_test::Await(host(), backend.Initialize("production"));
    services_test::Await(host(), backend.SignInAnonymously());
    EXPECT_TRUE(std::filesystem::exists(data / "backend-session.json"));
    EXPECT_TRUE(std::filesystem::exists(cloud / "players" / backend.playerId() / "player.json"));
    // The address is compared, not the content: a second call must return the same object, or the
    // sign-in above would be lost to later callers.
    EXPECT_EQ(&Services::backend(), &backend) << "made once";
    EXPECT_TRUE(Services::connectivity().isVerified());

    Services::analytics().LogEvent("tap_play", {});
    EXPECT_TRUE(std::filesystem::exists(data / "analytics.jsonl"));
    const std::string deviceId = Services::device().uniqueId();
    // Reads the first word of the file, which must be the same id the device service just
    // returned.
    std::ifstream idFile(data / "device-id");
    std::string stored;
    idFile >> stored;
    EXPECT_EQ(stored, deviceId);
}

TEST_F(ServicesTest, InstalledDoublesServeUntilReset) {
    auto fake = std::make_shared<FakeGameBackend>();
    // The test keeps its own shared pointer, so the fake stays alive after Reset and its address
    // can still be compared below.
    Services::Set(fake);
    auto offline = std::make_shared<FakeConnectivity>();
    offline->current = ConnectivityStatus::PendingVerification;
    Services::Set(offline);
    EXPECT_EQ(&Services::backend(), fake.get());
    EXPECT_FALSE(Services::connectivity().isVerified());

    Services::clipboard().SetText("player-1");
    EXPECT_EQ(Services::clipboard().GetText(), "player-1");

    Services::Reset();
    // Reset also discarded the configuration's services, so the folders are given again, this time
    // with the third value true. The fresh connectivity then reads Offline and the fresh clipboard
    // is empty.
    Services::Configure({data.path(), cloud.path(), true, {}});
    EXPECT_NE(&Services::backend(), fake.get());
    EXPECT_EQ(Services::connectivity().status(), ConnectivityStatus::Offline);
    EXPECT_EQ(Services::clipboard().GetText(), "");
}

TEST_F(ServicesTest, SettingsComeFromTheFileAndTheEnvironmentWins) {
    // Written before the first settings() call of the test, so the values are there whenever the
    // file is loaded.
    std::ofstream(data / "services.json")
        << R"({"ad_sdk_key":"from-file","analytics_api_key":"file-key","bad":1})";
    ::setenv("TAMBREL_ANALYTICS_API_KEY", "env-key", 1);
    EXPECT_EQ(Services::settings().Get("ad_sdk_key"), "from-file");
    EXPECT_EQ(Services::settings().Get("analytics_api_key"), "env-key");
    // A key found in neither place gives an empty string, not an error.
    EXPECT_EQ(Services::settings().Get("absent"), "");
    ::unsetenv("TAMBREL_ANALYTICS_API_KEY");
    // Checks each captured line for the two values looked up above, one from each source, and
    // prints the line that leaked.
    for (auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("from-file"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("env-key"), std::string::npos) << line.text;
    }
}

TEST(ServiceSettingsTest, EnvironmentNamesAreUpperCaseWithUnderscores) {
    EXPECT_EQ(ServiceSettings::EnvironmentName("ad_sdk_key"), "TAMBREL_AD_SDK_KEY");
    // Shows the full mapping: "attribution.token-start" has its dot and its hyphen replaced, is
    // upper-cased and gets the prefix.
    EXPECT_EQ(ServiceSettings::EnvironmentName("attribution.token-start"), "TAMBREL_ATTRIBUTION_TOKEN_START");
}

}  // namespace
