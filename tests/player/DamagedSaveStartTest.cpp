// The game started on save files damaged in every way a device damages them: it starts, says so
// in one log line, plays on with the progress of the copy that is still good (or from the start,
// with the unreadable text kept aside), and its next save loses nothing that was readable.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "player/LocalSaveFunctions.h"
#include "player/PlayerLevels.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "support/RealGame.h"

namespace {

namespace fs = std::filesystem;
using Nilo::App;
using Nilo::Enums::Currency;
using testing_support::RealGame;

// The values MakeProgress writes and later runs look for. A run that lost the profile shows 0
// games won instead of 17.
constexpr int kGamesWon = 17;
constexpr int kGoldNotes = 345;
constexpr const char* kLevelText = R"({"wordsearch":{"level":9}})";

// The progress a player made in the first run.
void MakeProgress() {
    // These writes go straight into the live game state, so the game must have started first.
    // Nothing is saved here; the tests close the window afterwards and look for the values in the
    // next run.
    App::m_PlayerProfile->_TotalGamesWon = kGamesWon;
    App::m_PlayerProfile->_PlayerEconomy.Set(Currency::GOLD_NOTES, kGoldNotes);
    App::m_PlayerLocalProfile->SetAdCount("watch_three", 2);
    Nilo::PlayerLevels::_PlayerLevelsData = kLevelText;
}

// A snapshot drawn from three separate saves: the profile gives the games and notes, the device
// profile the ad count, and the level record the last flag.
struct Progress {
    int gamesWon = 0;
    int goldNotes = 0;
    int adCount = 0;
    bool levelSection = false;
};

// The level text is searched for a fragment rather than compared whole, so other content around it
// does not matter.
Progress Played() {
    return {App::m_PlayerProfile->_TotalGamesWon,
            App::m_PlayerProfile->_PlayerEconomy.Get(Currency::GOLD_NOTES),
            App::m_PlayerLocalProfile->GetAdCount("watch_three"),
            Nilo::PlayerLevels::_PlayerLevelsData.find(R"("level":9)") != std::string::npos};
}

// The files beside the saves that hold a copy kept aside.
int KeptAside(const RealGame& game) {
    // Looks in the two save folders themselves, not below them, and counts a name carrying either
    // of the two marks.
    int kept = 0;
    for (const auto& folder : {game.DataFile("files"), game.DataFile("persistent")})
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".unreadable-") != std::string::npos || name.find(".corrupt-") != std::string::npos)
                ++kept;
        }
    return kept;
}

// Warnings and errors: what says something went wrong.
std::vector<engine::LogLine> Problems(RealGame& game) {
    std::vector<engine::LogLine> problems;
    for (const auto& line : game.log().Lines())
        if (line.level >= engine::LogLevel::Warning) problems.push_back(line);
    return problems;
}

// A clean start may log problems of its own, so tests compare this number with that of a clean run
// instead of with zero.
int ProblemLines(RealGame& game) {
    return static_cast<int>(Problems(game).size());
}

// Joined into the failure messages, so that a wrong count shows which lines were logged.
std::string Lines(RealGame& game) {
    std::string text;
    for (const auto& line : Problems(game)) text += "  " + line.text + "\n";
    return text;
}

using Damage = std::function<std::string(const std::string& content)>;

// The damage function receives the file's current content and returns what is to replace it.
struct BadFileCase {
    const char* name;
    const char* file;  // in the data folder
    Damage damage;
    const char* said;  // what the one log line names
};

const Damage kCutInHalf = [](const std::string& s) { return s.substr(0, s.size() / 2); };
const Damage kZeroFilled = [](const std::string& s) { return std::string(s.size(), '\0'); };
// The middle byte becomes 'A', or 'B' if it was 'A' already, so the text is sure to differ while
// its length stays the same. The content must not be empty.
const Damage kOneByteFlipped = [](const std::string& s) {
    std::string out = s;
    out[out.size() / 2] = out[out.size() / 2] == 'A' ? 'B' : 'A';
    return out;
};
// Readable JSON, but not in the stored form. Its single win would show up as 1 instead of 17 if
// the game accepted it.
const Damage kPlainJson = [](const std::string&) { return std::string(R"({"_TotalGamesWon":1})"); };
const Damage kTwoBytes = [](const std::string&) { return std::string("KM"); };
// The length is given explicitly, because a string built from the literal "\0" would be empty.
const Damage kOneZeroByte = [](const std::string&) { return std::string(1, '\0'); };
const Damage kEmpty = [](const std::string&) { return std::string(); };
// 8 shifted left by 20 bits is 8,388,608 bytes, or 8 MiB.
const Damage kHuge = [](const std::string&) { return std::string(8u << 20, 'A'); };
// Compressed like a real save, so that unpacking succeeds and the 60,000 nested arrays reach the
// JSON parser. A parser that recurses once per level could run out of stack on them.
const Damage kDeeplyNested = [](const std::string&) {
    return *Nilo::LocalSaveFunctions::CompressString(std::string(60'000, '[') + std::string(60'000, ']'));
};

// The text in "said" must appear in the log line for that case. The nested preferences case is
// written uncompressed, unlike the nested saves, because prefs.json is not stored compressed.
const BadFileCase kBadFiles[] = {
    {"ProfileCutInHalf", "files/PlayerProfile.json", kCutInHalf, "PlayerProfile"},
    {"ProfileZeroFilled", "files/PlayerProfile.json", kZeroFilled, "PlayerProfile"},
    {"ProfileOneByteFlipped", "files/PlayerProfile.json", kOneByteFlipped, "PlayerProfile"},
    {"ProfilePlainJson", "files/PlayerProfile.json", kPlainJson, "PlayerProfile"},
    {"ProfileTwoBytes", "files/PlayerProfile.json", kTwoBytes, "PlayerProfile"},
    {"ProfileOneZeroByte", "files/PlayerProfile.json", kOneZeroByte, "PlayerProfile"},
    {"ProfileHuge", "files/PlayerProfile.json", kHuge, "PlayerProfile"},
    {"ProfileDeeplyNested", "files/PlayerProfile.json", kDeeplyNested, "PlayerProfile"},
    {"LevelsCutInHalf", "files/PlayerLevel.json", kCutInHalf, "PlayerLevel"},
    {"LevelsDeeplyNested", "files/PlayerLevel.json", kDeeplyNested, "PlayerLevel"},
    {"LevelsTwoBytes", "files/PlayerLevel.json", kTwoBytes, "PlayerLevel"},
    {"DeviceProfileZeroFilled", "files/PlayerLocalProfile.json", kZeroFilled, "PlayerLocalProfile"},
    {"DeviceProfileOneZeroByte", "files/PlayerLocalProfile.json", kOneZeroByte, "PlayerLocalProfile"},
    {"PreferencesCutInHalf", "persistent/prefs.json", kCutInHalf, "prefs.json"},
    {"PreferencesEmpty", "persistent/prefs.json", kEmpty, "prefs.json"},
    {"PreferencesDeeplyNested", "persistent/prefs.json",
     [](const std::string&) { return std::string(60'000, '{'); }, "prefs.json"},
};

class BadFileStartTest : public ::testing::TestWithParam<BadFileCase> {};

// Four runs: one makes progress, one measures the usual log of a clean start, one starts on the
// damaged file, and the last starts on what the third saved.
TEST_P(BadFileStartTest, TheGameStartsSaysSoOnceAndKeepsTheProgress) {
    const BadFileCase& c = GetParam();
    RealGame game;
    game.StartToHub();
    MakeProgress();
    game.CloseWindow();
    game.log().Clear();
    game.StartToHub();  // a clean start says this much on its own
    const int usual = ProblemLines(game);
    game.CloseWindow();

    const fs::path file = game.DataFile(c.file);
    ASSERT_TRUE(fs::exists(file)) << file;
    ASSERT_TRUE(engine::Files::WriteAtomic(file, c.damage(*engine::Files::ReadAll(file))));
    game.log().Clear();
    game.StartToHub();
    // Exactly one line more than usual: silence would hide the damage, and more would report it
    // twice.
    EXPECT_EQ(ProblemLines(game), usual + 1) << Lines(game);
    EXPECT_TRUE(game.log().Contains(c.said, engine::LogLevel::Warning)) << Lines(game);
    const Progress played = Played();
    // All the values are checked whichever file was damaged, since recovering one save must not
    // disturb the others.
    EXPECT_EQ(played.gamesWon, kGamesWon);
    EXPECT_EQ(played.goldNotes, kGoldNotes);
    EXPECT_EQ(played.adCount, 2);
    EXPECT_TRUE(played.levelSection) << Nilo::PlayerLevels::_PlayerLevelsData;
    EXPECT_EQ(KeptAside(game), 1);
    game.CloseWindow();

    // The next run starts clean on what the damaged one saved.
    game.log().Clear();
    game.StartToHub();
    EXPECT_EQ(ProblemLines(game), usual) << Lines(game);
    EXPECT_EQ(Played().gamesWon, kGamesWon);
    EXPECT_EQ(Played().adCount, 2);
    // Still one: a clean start must not set the same text aside again.
    EXPECT_EQ(KeptAside(game), 1);
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Saves, BadFileStartTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Both copies of the profile cut short: the game starts from the beginning, keeps both texts
// aside, and from then on saves what is played.
TEST(BadFileStart, BothCopiesUnreadableStartOverAndThePlayIsSaved) {
    RealGame game;
    game.StartToHub();
    MakeProgress();
    game.CloseWindow();

    const fs::path file = game.DataFile("files/PlayerProfile.json");
    const fs::path prefs = game.DataFile("persistent/prefs.json");
    const std::string stored = *engine::Files::ReadAll(file);
    std::string preferences = *engine::Files::ReadAll(prefs);
    const auto at = preferences.find(stored);
    ASSERT_NE(at, std::string::npos) << "the preference entry holds the same stored text";
    // The cut is made inside the preferences text, so the file around the entry stays readable and
    // just the profile's second copy is lost. The device profile and its ad count are therefore
    // unharmed.
    preferences.replace(at, stored.size(), stored.substr(0, stored.size() / 2));
    ASSERT_TRUE(engine::Files::WriteAtomic(prefs, preferences));
    ASSERT_TRUE(engine::Files::WriteAtomic(file, stored.substr(0, 40)));

    game.StartToHub();
    EXPECT_TRUE(game.log().Contains("unreadable in every copy", engine::LogLevel::Error));
    EXPECT_EQ(Played().gamesWon, 0);
    EXPECT_EQ(Played().adCount, 2) << "the device profile was not damaged";
    // 3 differs from both the fresh 0 and the lost 17, so seeing it in the next run proves that
    // this new play was saved.
    App::m_PlayerProfile->_TotalGamesWon = 3;
    game.CloseWindow();

    game.log().Clear();
    game.StartToHub();
    EXPECT_EQ(Played().gamesWon, 3);
    EXPECT_FALSE(game.log().Contains("unreadable", engine::LogLevel::Warning));
    // Both texts are expected in the "files" folder, including the one that came from the
    // preferences.
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(game.DataFile("files")))
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos)
            kept.push_back(*engine::Files::ReadAll(entry.path()));
    EXPECT_EQ(kept.size(), 2u) << "the file and the preference entry, each once";
}

}  // namespace

namespace {

TEST(BadFileStart, ADamagedCloudCopyLeavesTheDevicesProgressAndIsNotTakenForProgress) {
    RealGame game;
    game.StartToHub();
    MakeProgress();
    game.StepSeconds(6);  // the cloud copy is written at most every 5 s
    game.CloseWindow();
    // The search goes through all subfolders, so the test does not depend on how the cloud folder
    // is laid out for an account.
    std::vector<fs::path> cloudRecords;
    for (const auto& entry : fs::recursive_directory_iterator(game.cloudDir()))
        if (entry.path().filename() == "records.json") cloudRecords.push_back(entry.path());
    ASSERT_EQ(cloudRecords.size(), 1u) << "the cloud holds this account's copy";
    // Sixty thousand unclosed brackets are both malformed and very deep, which tests the reading
    // of the cloud file as the nested cases test the local ones.
    ASSERT_TRUE(engine::Files::WriteAtomic(cloudRecords[0], std::string(60'000, '[')));

    game.log().Clear();
    game.StartToHub();
    EXPECT_TRUE(game.log().Contains("records.json", engine::LogLevel::Error)) << Lines(game);
    EXPECT_EQ(Played().gamesWon, kGamesWon);
    EXPECT_EQ(Played().goldNotes, kGoldNotes);
    // One more restart shows that the run with the damaged cloud copy did not write empty progress
    // over the device's save when it closed.
    game.CloseWindow();
    game.StartToHub();
    EXPECT_EQ(Played().gamesWon, kGamesWon);
}

}  // namespace
