// A player's progress survives the game being killed at any moment of a save: a child process
// runs the real save road in a loop and is killed with SIGKILL at random points; after each kill
// the records read back as the last save that finished or the one that was being written, never
// an older one, never the defaults, and nothing is taken for damage.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/FakeAppServices.h"
#include "platform/services/FakeAttribution.h"
#include "platform/services/FakeHaptics.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/FakeSocialLogin.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/FilePreferenceStore.h"
#include "platform/system/Folders.h"
#include "platform/system/PlayerPrefs.h"
#include "player/LocalSaveFunctions.h"
#include "player/PlayerLevels.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "player/SaveManager.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::services::ServiceDoors;
using Nilo::App;
using Nilo::Enums::Currency;
using Nilo::Enums::MainGames;

constexpr std::uint32_t kSeed = 20261227;
constexpr int kKills = 120;
// Saves take a few milliseconds each, so a kill within this lands before, in or between them.
constexpr int kLongestWaitMicroseconds = 12'000;

// A game mode whose section is the number of the save.
class CountingMode : public Vesko::ISaveable {
public:
    std::string SaveId() const override { return "counting"; }
    Vesko::JSONNode Save() override { return {{"save", number}}; }
    void Reload(const Vesko::JSONNode&) override {}
    std::int64_t number = 0;
};

// The save number each record holds on disk, read as the start-up reads them; -1 for a record
// that is not there or does not hold one.
struct OnDisk {
    std::int64_t profile = -1;
    std::int64_t level = -1;
    std::int64_t device = -1;
    std::int64_t levelSection = -1;
};

const char* const kKeys[] = {"PlayerProfile", "PlayerLevel", "PlayerLocalProfile"};

OnDisk ReadBack() {
    engine::PlayerPrefs::SetStore(
        std::make_shared<engine::FilePreferenceStore>(engine::Folders::PersistentDataPath()));
    Nilo::LocalSaveFunctions::Reset();
    Nilo::LocalSaveFunctions::RemoveLeftovers();
    const auto loaded = Nilo::LocalSaveFunctions::Load(
        {kKeys[0], kKeys[1], kKeys[2]}, {{kKeys[0], &Nilo::PlayerProfile::ReadsAsRecord},
                                         {kKeys[1], &Nilo::PlayerLevels::ReadsAsRecord},
                                         {kKeys[2], &Nilo::PlayerLocalProfile::ReadsAsRecord}});
    OnDisk disk;
    if (loaded.at(kKeys[0]).state == Nilo::RecordState::Found) {
        Nilo::PlayerProfile profile;
        profile.DeserializeText(loaded.at(kKeys[0]).text);
        disk.profile = profile._PlayerEconomy.Get(Currency::GOLD_NOTES, -1);
        disk.level = profile._MainGameData.Get(MainGames::WordPuzzles).Level;
    }
    if (loaded.at(kKeys[2]).state == Nilo::RecordState::Found) {
        Nilo::PlayerLocalProfile device;
        device.DeserializeText(loaded.at(kKeys[2]).text);
        disk.device = device.GetAdCount("saves");
    }
    if (loaded.at(kKeys[1]).state == Nilo::RecordState::Found) {
        const auto section = engine::Json::Parse(loaded.at(kKeys[1]).text);
        if (section.ok() && section.value.contains("counting"))
            disk.levelSection = engine::Json::GetInt64(section.value["counting"], "save", -1);
    }
    return disk;
}

// Files the save road keeps aside or leaves behind: none may appear in a run of clean kills.
std::vector<std::string> StrayFiles() {
    std::vector<std::string> stray;
    for (const auto& folder : {engine::Folders::AppFilesPath(), engine::Folders::PersistentDataPath()})
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos || name.find(".unreadable-") != std::string::npos ||
                name.find(".unparsed-") != std::string::npos || name.find(".corrupt-") != std::string::npos)
                stray.push_back(name);
        }
    return stray;
}

class SaveCrashTest : public testing_support::EngineTest {
protected:
    SaveCrashTest() {
        ServiceDoors::Set(std::make_shared<engine::services::FakeProductAnalytics>());
        ServiceDoors::Set(std::make_shared<engine::services::FakeAttribution>());
        ServiceDoors::Set(std::make_shared<engine::services::FakeAppServices>());
        ServiceDoors::Set(std::make_shared<engine::services::FakeSocialLogin>());
        ServiceDoors::Set(std::make_shared<engine::services::FakeHaptics>());
        engine::SceneManager::Register("Boot", [](engine::Scene) {});
        engine::SceneManager::Register("Map", [](engine::Scene) {});
        engine::SceneManager::LoadScene("Map");
        Step();
        engine::PlayerPrefs::SetStore(
            std::make_shared<engine::FilePreferenceStore>(engine::Folders::PersistentDataPath()));
        engine::GameObject::Create("App")->AddComponent<App>();
        saveManager_ = engine::GameObject::Create("Saves")->AddComponent<Vesko::SaveManager>();
        saveManager_->Register(mode_);
        App::isLoggedIn = true;
    }

    // Sets every record's progress to `number` and saves locally, as a level end does.
    void SaveNumber(std::int64_t number) {
        const int value = static_cast<int>(number);
        App::m_PlayerProfile->_PlayerEconomy.Set(Currency::GOLD_NOTES, value);
        App::m_PlayerProfile->_MainGameData.Set(MainGames::WordPuzzles, {value});
        App::m_PlayerLocalProfile->SetAdCount("saves", value);
        mode_.number = number;
        App::SaveAllData(true, false);
    }

    // The child: starts from what is on disk, tells the parent its first number, then saves the
    // next numbers one after another, telling the parent each one that finished. Never returns.
    [[noreturn]] void SaveUntilKilled(int report) {
        const OnDisk disk = ReadBack();
        std::int64_t number = std::max({disk.profile, disk.level, disk.device, disk.levelSection});
        App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        App::m_PlayerLocalProfile = std::make_shared<Nilo::PlayerLocalProfile>();
        ::write(report, &number, sizeof number);
        for (int i = 0; i < 100'000; ++i) {
            SaveNumber(++number);
            if (::write(report, &number, sizeof number) != sizeof number) break;
        }
        ::_exit(0);
    }

    engine::Ref<Vesko::SaveManager> saveManager_;
    CountingMode mode_;
};

// Reads one number from the pipe, waiting at most `waitMs`; nothing when none came.
std::optional<std::int64_t> ReadNumber(int fd, int waitMs) {
    pollfd poll{fd, POLLIN, 0};
    if (::poll(&poll, 1, waitMs) <= 0) return std::nullopt;
    std::int64_t number = 0;
    if (::read(fd, &number, sizeof number) != sizeof number) return std::nullopt;
    return number;
}

TEST_F(SaveCrashTest, EveryKillLeavesTheLastFinishedSaveOrTheOneInFlight) {
    App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
    App::m_PlayerLocalProfile = std::make_shared<Nilo::PlayerLocalProfile>();
    SaveNumber(0);
    ASSERT_EQ(ReadBack().profile, 0);

    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> wait(0, kLongestWaitMicroseconds);
    OnDisk before = ReadBack();
    int killedMidSave = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("seed " + std::to_string(kSeed) + ", kill " + std::to_string(kill));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveUntilKilled(pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        const auto start = ReadNumber(pipeEnds[0], 10'000);
        ASSERT_TRUE(start) << "the child did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        std::int64_t finished = -1;  // the last save the child saw through
        while (auto number = ReadNumber(pipeEnds[0], 0)) finished = *number;
        ::close(pipeEnds[0]);

        const OnDisk after = ReadBack();
        const std::int64_t inFlight = finished < 0 ? *start + 1 : finished + 1;
        // Before any save finished, a record may still hold what it held before the child.
        auto expectOne = [&](const char* name, std::int64_t was, std::int64_t now) {
            if (finished < 0)
                EXPECT_TRUE(now == was || now == inFlight) << name << " " << now << ", was " << was;
            else
                EXPECT_TRUE(now == finished || now == inFlight)
                    << name << " " << now << ", finished " << finished;
        };
        expectOne("profile balance", before.profile, after.profile);
        expectOne("profile level", before.level, after.level);
        expectOne("device profile", before.device, after.device);
        expectOne("level section", before.levelSection, after.levelSection);
        EXPECT_EQ(after.profile, after.level) << "one record holds one save";
        EXPECT_EQ(StrayFiles(), std::vector<std::string>{});
        if (after.profile != after.device || after.profile != after.levelSection) ++killedMidSave;
        before = after;
        if (HasFailure()) break;
    }
    // The kills are spread over the saves: some of them must have cut one short.
    RecordProperty("kills_between_records", killedMidSave);
}

}  // namespace
