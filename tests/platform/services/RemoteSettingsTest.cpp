/*
 * Reads one shared, constant settings set through the typed getters and checks what each gives
 * back for a right type, a wrong type and a missing key. The getters take a fallback and return it
 * instead of failing, so the fallbacks here mostly differ from the stored values to show which
 * path ran. The last two tests capture the log to tell silent fallbacks from reported ones.
 */
#include <gtest/gtest.h>

#include "platform/services/RemoteSettings.h"
#include "platform/system/Log.h"

using engine::services::RemoteSettings;

namespace {

const RemoteSettings kSettings(nlohmann::ordered_json::parse(R"({
    "int": 7, "whole_float": 5.0, "half": 5.5, "huge": 1e12, "negative": -3,
    "flag": true, "text": "hello", "json_text": "{\"a\":1}", "object": {"a": [1, 2]}, "null": null
})"));

struct IntCase {
    const char* key;
    int expected;
};

class RemoteSettingsIntTest : public ::testing::TestWithParam<IntCase> {};

// The fallback -99 is no stored value, so getting it back proves the read was refused. A float
// passes only when it is whole and fits an int: 5.0 gives 5, while 5.5 and 1e12 (above 2147483647)
// give -99. Booleans are not converted to 0 or 1.
TEST_P(RemoteSettingsIntTest, ReadsIntegersAndFallsBackOnAbsentOrWrongType) {
    EXPECT_EQ(kSettings.GetInt(GetParam().key, -99), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoteSettingsIntTest,
                         ::testing::Values(IntCase{"int", 7}, IntCase{"whole_float", 5},
                                           IntCase{"negative", -3}, IntCase{"half", -99},
                                           IntCase{"huge", -99}, IntCase{"flag", -99}, IntCase{"text", -99},
                                           IntCase{"null", -99}, IntCase{"absent", -99}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST(RemoteSettingsTest, OtherTypedReadsFallBackOnAbsentOrWrongType) {
    EXPECT_DOUBLE_EQ(kSettings.GetDouble("half", 1), 5.5);
    EXPECT_DOUBLE_EQ(kSettings.GetDouble("int", 1), 7);
    EXPECT_DOUBLE_EQ(kSettings.GetDouble("text", 1), 1);
    EXPECT_TRUE(kSettings.GetBool("flag", false));
    EXPECT_FALSE(kSettings.GetBool("int", false)) << "a number is not a boolean";
    EXPECT_EQ(kSettings.GetString("text", "d"), "hello");
    EXPECT_EQ(kSettings.GetString("int", "d"), "d");
    // JSON is accepted either as text holding JSON or as a nested value, which is written out
    // compactly without spaces.
    EXPECT_EQ(kSettings.GetJson("json_text", "{}"), R"({"a":1})");
    EXPECT_EQ(kSettings.GetJson("object", "{}"), R"({"a":[1,2]})");
    EXPECT_EQ(kSettings.GetJson("int", "{}"), "{}");
    EXPECT_EQ(kSettings.GetJson("absent", "{}"), "{}");
}

TEST(RemoteSettingsTest, WrongTypeIsLoggedAbsentKeyIsNot) {
    engine::LogCapture log;
    kSettings.GetInt("absent", 0);
    EXPECT_EQ(log.Lines().size(), 0u);
    kSettings.GetInt("text", 0);
    EXPECT_TRUE(log.Contains("Remote setting text is not an integer", engine::LogLevel::Warning));
}

TEST(RemoteSettingsTest, ASetThatIsNotAnObjectIsEmpty) {
    engine::LogCapture log;
    // The capture must exist before this construction, because the count below covers it. The
    // array does have an element 0, yet "0" is not found, and the whole sequence logs exactly one
    // error.
    RemoteSettings settings(nlohmann::ordered_json::array({1, 2}));
    EXPECT_FALSE(settings.Has("0"));
    EXPECT_EQ(settings.GetInt("0", 4), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
