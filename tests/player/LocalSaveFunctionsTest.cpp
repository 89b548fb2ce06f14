/*
 * Checks how LocalSaveFunctions keeps a record in two places, a file and a preferences entry, and
 * which of them Load believes. Save writes and flushes the entries first and the files after, so a
 * failed file write leaves the entry newer; Load then uses the entry and rewrites the file from
 * it. Copies that cannot be read are set aside under names containing "unreadable-" before
 * anything replaces them. SaveDevice supplies folders, preferences and a log for each test. Two
 * tables cover healthy and damaged states, and single tests cover interrupted writes, flush order
 * and leftover files.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/system/Files.h"
#include "player/LocalSaveFunctions.h"
#include "player/PlayerProfile.h"
#include "player/SaveDevice.h"

namespace {

namespace fs = std::filesystem;
using Nilo::LocalSaveFunctions;
using Nilo::RecordState;
using testing_support::SaveDevice;

constexpr const char* kKey = "PlayerProfile";
// Differs from the newer text in content, so the text a load returns tells which copy was read.
constexpr const char* kOld = R"({"version":1,"gold":10})";
// Accented letters and an emoji take several bytes in UTF-8, and the emoji takes two units in
// UTF-16, so compression and scrambling are both tried on more than ASCII.
constexpr const char* kNew = R"({"version":1,"gold":250,"name":"Ada éè 🐸"})";

// One row: how the device looks, what the game does, what Load of "PlayerProfile" then gives,
// and what else must hold afterwards.
struct StorageCase {
    // Also becomes the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(SaveDevice&)> arrange;
    std::function<void(SaveDevice&)> act;  // before the Load; may be empty
    RecordState state;
    std::string text;
    std::function<void(SaveDevice&)> verify;  // after the Load; may be empty
};

// Without this a failing row would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const StorageCase& c) {
    return out << c.name;
}

// Stored gives a text in the compressed form written today, EncryptDecrypt the scrambled form that
// older builds left behind. Where a row has both copies with different texts, the expected text
// shows which one has to win.
const StorageCase kCases[] = {
    {"FileIsReadBeforeTheEntry",
     [](SaveDevice& d) {
         d.Write(d.FileOf(kKey), d.Stored(kNew));
         d.prefs->SetString(kKey, d.Stored(kOld));
     },
     {},
     RecordState::Found,
     kNew,
     [](SaveDevice& d) {
         EXPECT_EQ(d.Decoded(d.Entry(kKey)), kOld) << "the entry is neither used nor rewritten";
     }},

    {"EntryOnlyIsDecodedAndCopiedToTheFile",
     [](SaveDevice& d) { d.prefs->SetString(kKey, d.Stored(kNew)); },
     {},
     RecordState::Found,
     kNew,
     [](SaveDevice& d) {
         EXPECT_EQ(d.Decoded(d.Read(d.FileOf(kKey))), kNew);
         EXPECT_EQ(d.Decoded(d.Entry(kKey)), kNew);
         // Makes the entry differ from the file that the first load wrote, so that getting the
         // newer text again can only come from the file.
         d.prefs->SetString(kKey, d.Stored(kOld));
         EXPECT_EQ(d.LoadOne(kKey).text, kNew) << "the next load reads the file";
     }},

    {"OlderFileMovesOverOnLoadAndTheEmptiedFolderGoes",
     [](SaveDevice& d) { d.Write(d.Older() / "PlayerProfile.json", d.Stored(kNew)); },
     {},
     RecordState::Found,
     kNew,
     [](SaveDevice& d) {
         EXPECT_TRUE(fs::exists(d.FileOf(kKey)));
         // The record was the only thing in the older folder, so the folder goes once the file has
         // moved.
         EXPECT_FALSE(fs::exists(d.Older()));
     }},

    {"OlderFileMovesOverOnSave",
     [](SaveDevice& d) {
         d.Write(d.Older() / "PlayerProfile.json", d.Stored(kOld));
         // A file that is not a record of this save; it must neither be moved nor deleted together
         // with the folder.
         d.Write(d.Older() / "songs.json", "{}");
     },
     [](SaveDevice&) {
         LocalSaveFunctions::Save({{kKey, kNew}});
     },
     RecordState::Found, kNew,
     [](SaveDevice& d) {
         EXPECT_FALSE(fs::exists(d.Older() / "PlayerProfile.json"));
         EXPECT_TRUE(fs::exists(d.Older() / "songs.json")) << "a folder that still holds files stays";
     }},

    {"OlderFolderHoldingOnlyFoldersStays",
     [](SaveDevice& d) {
         d.Write(d.Older() / "PlayerProfile.json", d.Stored(kNew));
         // No file is left here after the move, only nested folders, and even these must keep the
         // older folder from being removed.
         fs::create_directories(d.Older() / "cache" / "pictures");
     },
     {},
     RecordState::Found,
     kNew,
     [](SaveDevice& d) { EXPECT_TRUE(fs::exists(d.Older() / "cache" / "pictures")); }},

    {"NewFileWinsAndTheOlderOneIsLeftAlone",
     [](SaveDevice& d) {
         d.Write(d.FileOf(kKey), d.Stored(kNew));
         // With a file already in the new place nothing moves over, or the older text would
         // replace the newer one.
         d.Write(d.Older() / "PlayerProfile.json", d.Stored(kOld));
     },
     {},
     RecordState::Found,
     kNew,
     [](SaveDevice& d) { EXPECT_EQ(d.Decoded(d.Read(d.Older() / "PlayerProfile.json")), kOld); }},

    {"ScrambledFileOfAnOlderBuildIsUnscrambled",
     [](SaveDevice& d) { d.Write(d.FileOf(kKey), LocalSaveFunctions::EncryptDecrypt(kNew)); },
     {},
     RecordState::Found,
     kNew,
     {}},

    {"ScrambledEntryIsRewrittenInTheStoredForm",
     [](SaveDevice& d) { d.prefs->SetString(kKey, LocalSaveFunctions::EncryptDecrypt(kNew)); },
     {},
     RecordState::Found,
     kNew,
     [](SaveDevice& d) {
         // Reading a scrambled entry also brings it up to date: entry and file both end in the
         // compressed form.
         EXPECT_EQ(d.Decoded(d.Entry(kKey)), kNew);
         EXPECT_EQ(d.Decoded(d.Read(d.FileOf(kKey))), kNew);
     }},

    {"ScrambledWithTheConfiguredKey",
     [](SaveDevice& d) {
         // The key has to be set before the text is scrambled, because EncryptDecrypt uses the key
         // in force at that moment.
         ASSERT_TRUE(LocalSaveFunctions::SetLegacyKey("4815162"));
         d.Write(d.FileOf(kKey), LocalSaveFunctions::EncryptDecrypt(kNew));
     },
     {},
     RecordState::Found,
     kNew,
     {}},

    {"NowhereIsAbsent",
     [](SaveDevice&) {},
     {},
     RecordState::Absent,
     "",
     [](SaveDevice& d) { EXPECT_FALSE(fs::exists(d.FileOf(kKey))); }},

    {"UnwritableFileStillUpdatesTheEntryAndTheNextRecord",
     [](SaveDevice& d) {
         d.prefs->SetString(kKey, d.Stored(kOld));
         // Writing below the record's path turns that path into a folder, so the save cannot put a
         // file there.
         d.Write(d.FileOf(kKey) / "in-the-way", "");  // a folder where the file should go
     },
     [](SaveDevice& d) {
         // The result is false because one file failed, yet the entry is updated and the second
         // record is written in both places.
         EXPECT_FALSE(LocalSaveFunctions::Save({{kKey, kNew}, {"PlayerLevel", "{}"}}));
         EXPECT_EQ(d.Decoded(d.Entry(kKey)), kNew);
         EXPECT_EQ(d.Decoded(d.Read(d.FileOf("PlayerLevel"))), "{}");
     },
     RecordState::Found,
     kNew,
     {}},

    {"CutOffFileFallsBackToTheEntry",
     [](SaveDevice& d) {
         const auto stored = d.Stored(kNew);
         // Half of the stored text, as an interrupted write would leave it. The entry holds the
         // whole of it.
         d.Write(d.FileOf(kKey), stored.substr(0, stored.size() / 2));
         d.prefs->SetString(kKey, stored);
     },
     {},
     RecordState::Found,
     kNew,
     [](SaveDevice& d) {
         EXPECT_EQ(d.Decoded(d.Read(d.FileOf(kKey))), kNew) << "the file is rewritten from the entry";
         // The cut file is set aside before the good text takes its place.
         EXPECT_EQ(d.FilesStartingWith("PlayerProfile.json.unreadable-").size(), 1u);
     }},

    {"EmptyFileFallsBackToTheEntry",
     [](SaveDevice& d) {
         // A file of no length counts as damaged, not as an empty record, so the entry is used.
         d.Write(d.FileOf(kKey), "");
         d.prefs->SetString(kKey, d.Stored(kNew));
     },
     {},
     RecordState::Found,
     kNew,
     {}},

    {"CutOffFileAloneIsUnreadableNotAnEmptyProfile",
     [](SaveDevice& d) { d.Write(d.FileOf(kKey), d.Stored(kNew).substr(0, 40)); },
     {},
     RecordState::Unreadable,
     "",
     {}},

    {"StaleFileDoesNotHideTheNewerEntry",
     [](SaveDevice& d) {
         LocalSaveFunctions::Save({{kKey, kOld}});
         // The second save fails after 8 bytes, so the file keeps the old text while the entry
         // already has the new one. The file is perfectly readable, only out of date. In the first
         // row a differing entry is ignored; here the failed write must make the entry win.
         engine::Files::SetWriteFailureAfterBytes(8);
         LocalSaveFunctions::Save({{kKey, kNew}});
         // Lifted again before the load, which has to be able to rewrite the file.
         engine::Files::SetWriteFailureAfterBytes(std::nullopt);
         EXPECT_EQ(d.Decoded(d.Read(d.FileOf(kKey))), kOld);
     },
     {},
     RecordState::Found,
     kNew,
     [](SaveDevice& d) {
         EXPECT_EQ(d.Decoded(d.Read(d.FileOf(kKey))), kNew) << "the file catches up on load";
     }},
};

class LocalSaveCases : public ::testing::TestWithParam<StorageCase> {};

TEST_P(LocalSaveCases, LoadGivesTheExpectedRecord) {
    const auto& c = GetParam();
    SaveDevice device;
    c.arrange(device);
    if (c.act) c.act(device);
    // Exactly one load before the checks, because loading itself moves, rewrites and sets aside
    // files.
    const auto record = device.LoadOne(kKey);
    EXPECT_EQ(record.state, c.state);
    EXPECT_EQ(record.text, c.text);
    if (c.verify) c.verify(device);
}

INSTANTIATE_TEST_SUITE_P(Storage, LocalSaveCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocalSaveFunctions, CompressedTextIsBase64OfGzipAndRoundTrips) {
    const auto stored = LocalSaveFunctions::CompressString("abc");
    ASSERT_TRUE(stored);
    // Finding no character outside this set means that the whole text is base64.
    EXPECT_EQ(stored->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    // The three bytes split into the 6-bit groups 7, 56, 44 and 8, which base64 writes as H, 4, s
    // and I.
    EXPECT_TRUE(stored->starts_with("H4sI")) << "a gzip stream begins 1f 8b 08";
    EXPECT_EQ(LocalSaveFunctions::DecompressString(*stored), "abc");
    EXPECT_FALSE(LocalSaveFunctions::DecompressString("not base64!"));
}

TEST(LocalSaveFunctions, ScramblerIsItsOwnInverseOverUtf16) {
    const std::string text = kNew;
    const auto scrambled = LocalSaveFunctions::EncryptDecrypt(text);
    EXPECT_NE(scrambled, text);
    // One function serves both directions, so applying it twice under the same key must return the
    // text.
    EXPECT_EQ(LocalSaveFunctions::EncryptDecrypt(scrambled), text);
}

TEST(LocalSaveFunctions, LegacyKeyMustBeSevenDigits) {
    SaveDevice device;
    // Empty, too short, too long and one with a letter. A refused key leaves the default in force.
    for (const char* bad : {"", "123456", "12345678", "12a4567"})
        EXPECT_FALSE(LocalSaveFunctions::SetLegacyKey(bad));
    EXPECT_EQ(LocalSaveFunctions::LegacyKey(), LocalSaveFunctions::DefaultLegacyKey);
}

TEST(LocalSaveFunctions, WriteFailingHalfWayLeavesTheOldFileWhole) {
    SaveDevice device;
    ASSERT_TRUE(LocalSaveFunctions::Save({{kKey, kOld}}));
    const auto before = SaveDevice::Read(device.FileOf(kKey));

    // The limit is half the size of the file already there, so the write breaks off in the middle.
    engine::Files::SetWriteFailureAfterBytes(before.size() / 2);
    EXPECT_FALSE(LocalSaveFunctions::Save({{kKey, kNew}}));
    engine::Files::SetWriteFailureAfterBytes(std::nullopt);

    EXPECT_EQ(SaveDevice::Read(device.FileOf(kKey)), before);
    // The prefix would also match a temporary file, whose name continues the record's file name,
    // so a count of 1 means that only the record itself is there.
    EXPECT_EQ(device.FilesStartingWith("PlayerProfile.json").size(), 1u)
        << "no temporary file is left behind";
    EXPECT_TRUE(device.log.Contains("kept in the preferences only", engine::LogLevel::Error));

    // Once the disk has room again the file is current and read first as before.
    ASSERT_TRUE(LocalSaveFunctions::Save({{kKey, kNew}}));
    // An old text is put in the entry so that loading the new one proves the file was read.
    device.prefs->SetString(kKey, SaveDevice::Stored(kOld));
    EXPECT_EQ(device.LoadOne(kKey).text, kNew);
}

TEST(LocalSaveFunctions, UnreadableRecordIsKeptAsideAndSurvivesTheNextSave) {
    SaveDevice device;
    const auto cutFile = SaveDevice::Stored(kNew).substr(0, 30);
    // Begins like a real stored text, so a matching start alone must not make a record readable.
    const std::string badEntry = "H4sIAAAA";
    SaveDevice::Write(device.FileOf(kKey), cutFile);
    device.prefs->SetString(kKey, badEntry);

    EXPECT_EQ(device.LoadOne(kKey).state, RecordState::Unreadable);
    EXPECT_TRUE(device.log.Contains("unreadable in every copy", engine::LogLevel::Error));

    LocalSaveFunctions::Save({{kKey, kOld}});  // a caller that starts over anyway

    // The file and the entry are set aside separately, as .json and .prefs, so neither copy
    // replaces the other.
    const auto keptFile = device.FilesStartingWith("PlayerProfile.json.unreadable-");
    const auto keptEntry = device.FilesStartingWith("PlayerProfile.prefs.unreadable-");
    ASSERT_EQ(keptFile.size(), 1u);
    ASSERT_EQ(keptEntry.size(), 1u);
    // Kept byte for byte, so whatever could still be recovered from them is not lost.
    EXPECT_EQ(SaveDevice::Read(keptFile[0]), cutFile);
    EXPECT_EQ(SaveDevice::Read(keptEntry[0]), badEntry);
    EXPECT_EQ(device.LoadOne(kKey).text, kOld);
}

TEST(LocalSaveFunctions, FailingMoveFromTheOlderFolderDoesNotStopSaving) {
    SaveDevice device("not a folder");  // the files folder cannot be made
    SaveDevice::Write(device.Older() / "PlayerProfile.json", SaveDevice::Stored(kOld));

    // No file can be written at all, so the save reports failure although both entries are stored.
    EXPECT_FALSE(LocalSaveFunctions::Save({{kKey, kNew}, {"PlayerLevel", "{}"}}));

    EXPECT_TRUE(device.log.Contains("could not move", engine::LogLevel::Error));
    EXPECT_EQ(SaveDevice::Decoded(device.Entry(kKey)), kNew);
    EXPECT_EQ(SaveDevice::Decoded(device.Entry("PlayerLevel")), "{}");
    EXPECT_EQ(SaveDevice::Decoded(SaveDevice::Read(device.Older() / "PlayerProfile.json")), kOld)
        << "nothing is lost";
    const auto loaded = LocalSaveFunctions::Load({kKey, "PlayerLevel"});
    // The older file still holds a readable old text; the entry must win over it.
    EXPECT_EQ(loaded.at(kKey).text, kNew);
    EXPECT_EQ(loaded.at("PlayerLevel").text, "{}");
}

TEST(LocalSaveFunctions, OneFlushMakesEveryEntryDurableBeforeAnyFileChanges) {
    SaveDevice device;
    auto store = std::make_shared<testing_support::FlushCountingStore>();
    // Replaces the store that SaveDevice set up, so that each flush can be observed.
    engine::PlayerPrefs::SetStore(store);
    const std::vector<Nilo::SaveRecord> first{
        {kKey, kOld}, {"PlayerLevel", "{}"}, {"PlayerLocalProfile", kOld}};
    const std::vector<Nilo::SaveRecord> second{
        {kKey, kNew}, {"PlayerLevel", "[]"}, {"PlayerLocalProfile", kNew}};
    // Points at the records being saved; the handler below reads through it, so it must be
    // switched before the second save.
    const std::vector<Nilo::SaveRecord>* saving = &first;
    std::vector<std::string> seen;  // at each flush: what each entry and each file held
    // Runs inside Save at the moment of the flush, and notes the entry and then the file of each
    // record. That shows the order of the steps, which the end result alone would not.
    store->onFlush = [&] {
        for (const auto& record : *saving) {
            seen.push_back(SaveDevice::Decoded(store->GetString(record.key)));
            const auto file = device.FileOf(record.key);
            seen.push_back(fs::exists(file) ? SaveDevice::Decoded(SaveDevice::Read(file)) : "<no file>");
        }
    };

    ASSERT_TRUE(LocalSaveFunctions::Save(first));
    EXPECT_EQ(store->flushes, 1);
    // Three pairs of entry and file: the entries are complete and no file exists yet.
    EXPECT_EQ(seen, (std::vector<std::string>{kOld, "<no file>", "{}", "<no file>", kOld, "<no file>"}));

    seen.clear();
    saving = &second;
    ASSERT_TRUE(LocalSaveFunctions::Save(second));
    // The counter runs on, so 2 means one flush for each save, not one for each of the three
    // records.
    EXPECT_EQ(store->flushes, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{kNew, kOld, "[]", "{}", kNew, kOld}))
        << "the files still hold the last save while the new entries are flushed";
    EXPECT_EQ(device.LoadOne(kKey).text, kNew);
}

TEST(LocalSaveFunctions, LoadAnswersEveryKeyAsked) {
    SaveDevice device;
    LocalSaveFunctions::Save({{"PlayerProfile", kNew}, {"PlayerLocalProfile", kOld}});
    const auto loaded = LocalSaveFunctions::Load({"PlayerProfile", "PlayerLevel", "PlayerLocalProfile"});
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded.at("PlayerProfile").text, kNew);
    // A key that was never saved still gets an answer in the map, with state Absent, so a caller
    // can use at() for what it asked.
    EXPECT_EQ(loaded.at("PlayerLevel").state, RecordState::Absent);
    EXPECT_EQ(loaded.at("PlayerLocalProfile").text, kOld);
}

// The profile as the game writes it, and a check that knows it.
const std::string& GoodProfile() {
    // Built once on first use, so later calls return the same text for comparison.
    static const std::string text = [] {
        Nilo::PlayerProfile profile;
        profile._TotalGamesWon = 12;
        return engine::Json::Dump(profile.Serialize());
    }();
    return text;
}
// Load applies the check for a key to the decoded text, so text that unpacks well but is no
// profile counts as damaged.
const Nilo::RecordChecks kProfileCheck{{kKey, &Nilo::PlayerProfile::ReadsAsRecord}};

std::string DeeplyNested() {
    // The brackets match, so only the depth is wrong. A parser that recursed for each level
    // without a limit could run out of stack; this must end as an unreadable record.
    return std::string(60'000, '[') + std::string(60'000, ']');
}

// A damaged file beside a good preference entry: the entry is read, the file is kept aside once.
struct DamageCase {
    const char* name;
    // A function and not a string, so the text is made when the test runs and not while the table
    // is being initialised.
    std::function<std::string()> file;
};

// Each row must be refused although some come close: an empty object, objects of the wrong shape,
// well-formed JSON that is an array, and even a good profile in plain text, because plain JSON is
// not a stored form. The single zero byte needs a length, since a string built from the literal
// alone would be empty.
const DamageCase kDamage[] = {
    {"TwoBytesThatUnscrambleToAnEmptyObject", [] { return LocalSaveFunctions::EncryptDecrypt("{}"); }},
    {"OneZeroByte", [] { return std::string(1, '\0'); }},
    {"ScrambledJsonThatIsNoProfile", [] { return LocalSaveFunctions::EncryptDecrypt(R"({"gold":"lots"})"); }},
    {"ScrambledProfileWithAWrongType",
     [] { return LocalSaveFunctions::EncryptDecrypt(R"({"_SaveVersion":8,"_ItemsOwned":"all"})"); }},
    {"PlainJsonNotStored", [] { return GoodProfile(); }},
    {"CompressedTextNestedSixtyThousandDeep", [] { return SaveDevice::Stored(DeeplyNested()); }},
    {"ScrambledTextNestedSixtyThousandDeep",
     [] { return LocalSaveFunctions::EncryptDecrypt(DeeplyNested()); }},
    {"CompressedTextThatIsNoJson", [] { return SaveDevice::Stored("levels: none"); }},
    {"CompressedJsonThatIsNoObject", [] { return SaveDevice::Stored("[1,2,3]"); }},
    {"ZeroFilled", [] { return std::string(SaveDevice::Stored(GoodProfile()).size(), '\0'); }},
};

class DamagedFileCases : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFileCases, TheGoodEntryIsReadAndTheFileKeptAsideOnce) {
    SaveDevice device;
    const std::string damaged = GetParam().file();
    SaveDevice::Write(device.FileOf(kKey), damaged);
    device.prefs->SetString(kKey, SaveDevice::Stored(GoodProfile()));

    const auto loaded = LocalSaveFunctions::Load({kKey}, kProfileCheck).at(kKey);
    EXPECT_EQ(loaded.state, RecordState::Found);
    EXPECT_EQ(loaded.text, GoodProfile());
    // Warnings and errors are counted together: recovering from the entry is reported once, not
    // once for each step.
    EXPECT_EQ(device.log.Count(engine::LogLevel::Warning) + device.log.Count(engine::LogLevel::Error), 1)
        << "one line says what happened";

    const auto kept = device.FilesStartingWith("PlayerProfile.json.unreadable-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(SaveDevice::Read(kept[0]), damaged);
    EXPECT_EQ(SaveDevice::Decoded(SaveDevice::Read(device.FileOf(kKey))), GoodProfile())
        << "the file is mended";
    // The second load meets the mended file, so it sets nothing more aside and the count stays 1.
    EXPECT_EQ(LocalSaveFunctions::Load({kKey}, kProfileCheck).at(kKey).text, GoodProfile());
    EXPECT_EQ(device.FilesStartingWith("PlayerProfile.json.unreadable-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Storage, DamagedFileCases, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocalSaveFunctions, AScrambledProfileOfAnOlderBuildIsStillRead) {
    SaveDevice device;
    // The counterpart to the scrambled rows above: the same form passes when the text inside is a
    // real profile.
    SaveDevice::Write(device.FileOf(kKey), LocalSaveFunctions::EncryptDecrypt(GoodProfile()));
    const auto loaded = LocalSaveFunctions::Load({kKey}, kProfileCheck).at(kKey);
    EXPECT_EQ(loaded.state, RecordState::Found);
    EXPECT_EQ(loaded.text, GoodProfile());
}

TEST(LocalSaveFunctions, AnUnreadableRecordIsKeptAsideOnceAcrossStarts) {
    SaveDevice device;
    SaveDevice::Write(device.FileOf(kKey), SaveDevice::Stored(GoodProfile()).substr(0, 30));
    device.prefs->SetString(kKey, "KM");

    // This load sets both copies aside and so takes them out of their places; that is why the next
    // one finds nothing and answers Absent without adding further copies.
    EXPECT_EQ(LocalSaveFunctions::Load({kKey}, kProfileCheck).at(kKey).state, RecordState::Unreadable);
    EXPECT_FALSE(device.prefs->HasKey(kKey)) << "the unreadable entry went aside";
    // A start that ends before anything is saved, then another one.
    EXPECT_EQ(LocalSaveFunctions::Load({kKey}, kProfileCheck).at(kKey).state, RecordState::Absent);
    EXPECT_EQ(device.FilesStartingWith("PlayerProfile.json.unreadable-").size(), 1u);
    EXPECT_EQ(device.FilesStartingWith("PlayerProfile.prefs.unreadable-").size(), 1u);
}

TEST(LocalSaveFunctions, OnlyTheFiveNewestKeptAsideCopiesOfARecordStay) {
    SaveDevice device;
    // The += extends the file name without adding a folder separator. This copy belongs to another
    // record and carries an old date, so it would be the first to go if the limit counted all
    // records together.
    SaveDevice::Write(device.FileOf("PlayerLevel") += ".unreadable-20200101T000000Z", "another record's");
    for (int round = 0; round < 7; ++round) {
        SaveDevice::Write(device.FileOf(kKey), "damage " + std::to_string(round));
        // Each load moves the damaged file away, which leaves the place free for the next round's
        // file. Seven copies with room for five drop rounds 0 and 1.
        LocalSaveFunctions::Load({kKey}, kProfileCheck);
    }
    std::vector<std::string> kept;
    for (const auto& path : device.FilesStartingWith("PlayerProfile.json.unreadable-"))
        kept.push_back(SaveDevice::Read(path));
    // Sorted by content, so the comparison does not depend on the order in which the folder lists
    // its files.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"damage 2", "damage 3", "damage 4", "damage 5", "damage 6"}));
    EXPECT_EQ(device.FilesStartingWith("PlayerLevel.json.unreadable-").size(), 1u);
}

// A process id that no process has: a child that has come and gone.
long GonePid() {
    const pid_t child = ::fork();
    // The child leaves through _exit, so it runs none of the exit handlers and flushes none of the
    // buffers copied from the test process. The parent then waits for it, because a child that has
    // ended but was not waited for still holds its id.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(LocalSaveFunctions, LeftoverTemporaryFilesOfInterruptedWritesAreRemoved) {
    SaveDevice device;
    const std::string gone = std::to_string(GonePid());
    // The parent of the test process is running and is not the test itself, so its id stands for
    // another process in the middle of a write.
    const std::string running = std::to_string(::getppid());
    const auto files = device.Files();
    const auto older = device.Older();
    // A temporary name ends in ".tmp-", the writer's process id and a number. It is removed only
    // if that process is gone, whatever record it belongs to, in the files folder and in the older
    // one.
    SaveDevice::Write(files / ("PlayerProfile.json.tmp-" + gone + "-0"), "cut");
    SaveDevice::Write(older / ("prefs.json.tmp-" + gone + "-12"), "cut");
    SaveDevice::Write(files / ("PlayerLevel.json.tmp-" + running + "-3"), "being written");
    // These must stay: one has no process id and number, the next goes on after the number, and
    // the third is a leftover but lies in a subfolder, which the clean-up does not enter.
    SaveDevice::Write(files / "PlayerLevel.json.tmp-notes", "not ours");
    SaveDevice::Write(files / "my.tmp-1-2.txt", "not ours");
    SaveDevice::Write(files / "below" / ("PlayerProfile.json.tmp-" + gone + "-1"), "not in a save folder");

    LocalSaveFunctions::RemoveLeftovers();

    EXPECT_FALSE(fs::exists(files / ("PlayerProfile.json.tmp-" + gone + "-0")));
    EXPECT_FALSE(fs::exists(older / ("prefs.json.tmp-" + gone + "-12")));
    EXPECT_TRUE(fs::exists(files / ("PlayerLevel.json.tmp-" + running + "-3")));
    EXPECT_TRUE(fs::exists(files / "PlayerLevel.json.tmp-notes"));
    EXPECT_TRUE(fs::exists(files / "my.tmp-1-2.txt"));
    EXPECT_TRUE(fs::exists(files / "below" / ("PlayerProfile.json.tmp-" + gone + "-1")));
}

}  // namespace
