/*
 * The tests look words up in LocalDictionary through small data files, first directly and then
 * through LocalHttpClient. A data file is a header line followed by tab-separated lines, each with
 * a word and either its JSON entry or "=" and the word whose entry it shares. Answers are HTTP
 * responses: 200 with the entry, 404 for a word that is not there, 503 when the data itself cannot
 * be used.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TaskStepping.h"
#include "platform/services/LocalDictionary.h"
#include "platform/services/LocalHttpClient.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using namespace engine::services;
using engine::HttpFailure;
using engine::HttpResponse;
using services_test::Await;

namespace {

constexpr const char* kCat = R"([{"word":"cat","meanings":[]}])";
constexpr const char* kBe = R"([{"word":"be","meanings":[]}])";

class LocalDictionaryTest : public testing_support::EngineTest {
protected:
    // Rewrites the same file on each call, so a dictionary made from an earlier call's path may
    // read the later text. Binary mode keeps the line ends as given.
    std::filesystem::path Data(const std::string& text) {
        const auto file = folder / "entries.tsv";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    static std::string Url(const std::string& word) {
        return std::string(LocalDictionary::Host) + std::string(LocalDictionary::EntriesPath) + word;
    }
    // As the build writes it: the words in byte order.
    std::string Shipped() const {
        return std::string(LocalDictionary::DataHeader) + "\nbe\t" + kBe + "\ncat\t" + kCat +
               "\ncats\t=cat\nwas\t=be\n";
    }
    testing_support::TempDir folder{"tambrel-dictionary"};
};

TEST_F(LocalDictionaryTest, KnownAndInflectedWordsAnswerTheirEntryAndOthersAreNotFound) {
    LocalDictionary dictionary(Data(Shipped()));
    struct Case {
        std::string path;
        int status;
        std::string body;  // empty: not checked
    };
    // Words match in any letter case and after percent-decoding: "w%61s" becomes "was", which
    // leads to the entry for "be". A cut-off escape or an encoded slash is answered like an
    // unknown word.
    const Case cases[] = {
        {"cat", 200, kCat}, {"CAT", 200, kCat},  {"cats", 200, kCat},
        {"was", 200, kBe},  {"w%61s", 200, kBe}, {"dog", 404, ""},
        {"", 404, ""},      {"ca%2", 404, ""},   {"cat%2Fx", 404, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse answer = dictionary.Answer(Url(c.path));
        EXPECT_EQ(answer.status, c.status);
        // A 404 still counts as answered, so callers can tell an unknown word from a failed
        // connection.
        EXPECT_TRUE(answer.answered());
        if (!c.body.empty()) EXPECT_EQ(answer.body, c.body);
    }
    EXPECT_TRUE(LocalDictionary::Serves(Url("cat")));
    EXPECT_FALSE(LocalDictionary::Serves("http://dictionary.invalid.example.com/api/v2/entries/en/cat"));
    EXPECT_FALSE(LocalDictionary::Serves("https://example.com/api/v2/entries/en/cat"));
}

TEST_F(LocalDictionaryTest, MissingOrBrokenDataFailsTheLookUpsWithOneLogLine) {
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
    };
    const Case cases[] = {
        {"no file", ""},
        {"another header", "some other file 2\ncat\t" + std::string(kCat) + "\n"},
        {"a line without its entry", std::string(LocalDictionary::DataHeader) + "\ncat\t" + kCat + "\ndog\n"},
        {"cut short", std::string(LocalDictionary::DataHeader) + "\ncat\t" + kCat + "\ndog\t[{\"wo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count below is for one case only, so lines logged by the case before have to go.
        log.Clear();
        const auto file = c.text.empty() ? folder / "absent.tsv" : Data(c.text);
        LocalDictionary dictionary(file);
        // "cat" has a good line in three of the files and fails all the same: one bad line or a
        // wrong header rules out the whole file. Three look-ups may log only one error, so the
        // failed load has to be remembered.
        for (const char* word : {"dog", "cat", "dog"})
            EXPECT_EQ(dictionary.Answer(Url(word)).status, 503) << word;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
}

TEST_F(LocalDictionaryTest, TheHttpDoorAnswersTheReservedHostLaterOnTheMainThreadAndAnAbortWins) {
    LocalHttpClient client(Data(Shipped()));
    HttpCall call = client.Get(Url("cats"), 5);
    EXPECT_FALSE(call.task.IsDone());  // never inside the call
    const HttpResponse answer = Await(host(), call.task);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, kCat);

    // The abort comes before any engine step, while the answer is still pending.
    HttpCall aborted = client.Get(Url("cat"), 5);
    aborted.Abort();
    EXPECT_EQ(Await(host(), aborted.task).failure, HttpFailure::Aborted);
}

}  // namespace
