/*
 * Drives the ServiceDoors accessors against two temporary folders, covering default
 * implementations, installed doubles and settings lookup. The doors are static state shared by the
 * whole process, so the fixture configures them before each test and resets them after. Tests
 * reach a door through its accessor, step asynchronous calls to completion on the fixture's host,
 * then look at the files left in the folders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "TaskStepping.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/FakeConnectivity.h"
#include "platform/services/FakeGameBackend.h"
#include "platform/services/LocalClipboard.h"
#include "platform/services/ProductAnalytics.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/ServiceSettings.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using namespace engine::services;
using testing_support::TempDir;

namespace {

class ServicesTest : public testing_support::EngineTest {
protected:
    // Both folders are built before the constructor body passes their paths to Configure, and they
    // outlive the Reset in the destructor body.
    TempDir data{"data"};
    TempDir cloud{"cloud"};

    ServicesTest() { ServiceDoors::Configure({data.path(), cloud.path(), false, {}}); }
    ~ServicesTest() override { ServiceDoors::Reset(); }
};

TEST_F(ServicesTest, DoorsDefaultToLocalImplementationsInTheConfiguredFolders) {
    auto& backend = ServiceDoors::backend();
    // Initialisation is awaited before sign-in starts, and both must finish before the session and
    // player files are looked for.
    services_test::Await(host(), backend.Initialize("production"));
    services_test::Await(host(), backend.SignInAnonymously());
    EXPECT_TRUE(std::filesystem::exists(data / "backend-session.json"));
    EXPECT_TRUE(std::filesystem::exists(cloud / "players" / backend.playerId() / "player.json"));
    EXPECT_EQ(&ServiceDoors::backend(), &backend) << "made once";
    EXPECT_TRUE(ServiceDoors::connectivity().isVerified());

    ServiceDoors::analytics().LogEvent("tap_play", {});
    EXPECT_TRUE(std::filesystem::exists(data / "analytics.jsonl"));
    // The id handed out must equal the one on disk, since the file is what can carry it over to a
    // later run.
    const std::string deviceId = ServiceDoors::device().uniqueId();
    std::ifstream idFile(data / "device-id");
    std::string stored;
    idFile >> stored;
    EXPECT_EQ(stored, deviceId);
}

TEST_F(ServicesTest, InstalledDoublesServeUntilReset) {
    auto fake = std::make_shared<FakeGameBackend>();
    ServiceDoors::Set(fake);
    auto offline = std::make_shared<FakeConnectivity>();
    // PendingVerification is not yet a verified connection, so isVerified must answer false for
    // it.
    offline->current = ConnectivityStatus::PendingVerification;
    ServiceDoors::Set(offline);
    EXPECT_EQ(&ServiceDoors::backend(), fake.get());
    EXPECT_FALSE(ServiceDoors::connectivity().isVerified());

    ServiceDoors::clipboard().SetText("player-1");
    EXPECT_EQ(ServiceDoors::clipboard().GetText(), "player-1");

    // Reset drops the doubles and the clipboard text with them. Configure then runs again with its
    // third value true, which makes the default connectivity report Offline instead of verified.
    ServiceDoors::Reset();
    ServiceDoors::Configure({data.path(), cloud.path(), true, {}});
    EXPECT_NE(&ServiceDoors::backend(), fake.get());
    EXPECT_EQ(ServiceDoors::connectivity().status(), ConnectivityStatus::Offline);
    EXPECT_EQ(ServiceDoors::clipboard().GetText(), "");
}

TEST_F(ServicesTest, SettingsComeFromTheFileAndTheEnvironmentWins) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // settings() is first called. The numeric entry must not stop the string entries beside it
    // from being read.
    std::ofstream(data / "services.json")
        << R"({"ad_sdk_key":"from-file","analytics_api_key":"file-key","bad":1})";
    ::setenv("TAMBREL_ANALYTICS_API_KEY", "env-key", 1);
    EXPECT_EQ(ServiceDoors::settings().Get("ad_sdk_key"), "from-file");
    // Both sources hold this key, "file-key" in the file and "env-key" in the environment, and the
    // environment's value is returned.
    EXPECT_EQ(ServiceDoors::settings().Get("analytics_api_key"), "env-key");
    EXPECT_EQ(ServiceDoors::settings().Get("absent"), "");
    ::unsetenv("TAMBREL_ANALYTICS_API_KEY");
    // Setting values may be keys, so the captured log must not contain the ones read above.
    for (auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("from-file"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("env-key"), std::string::npos) << line.text;
    }
}

TEST(ServiceSettingsTest, EnvironmentNamesAreUpperCaseWithUnderscores) {
    EXPECT_EQ(ServiceSettings::EnvironmentName("ad_sdk_key"), "TAMBREL_AD_SDK_KEY");
    // Dots and hyphens both turn into underscores, letters into upper case, and the prefix goes in
    // front.
    EXPECT_EQ(ServiceSettings::EnvironmentName("attribution.token-start"), "TAMBREL_ATTRIBUTION_TOKEN_START");
}

}  // namespace
