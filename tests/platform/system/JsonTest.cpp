#include <gtest/gtest.h>

#include "platform/system/Json.h"
#include "platform/system/Log.h"

namespace engine {
namespace {

TEST(JsonTest, ParseReportsErrorsInsteadOfThrowing) {
    auto good = Json::Parse(R"({"b":1,"a":[true,null]})");
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(Json::Dump(good.value), R"({"b":1,"a":[true,null]})");
    for (const char* bad : {"", "{", R"({"a":})", "[1,]", "{} trailing", "\"\xFF\""}) {
        auto result = Json::Parse(bad);
        EXPECT_FALSE(result.ok()) << bad;
        EXPECT_FALSE(result.error.empty()) << bad;
        EXPECT_TRUE(result.value.is_null()) << bad;
    }
}

TEST(JsonTest, SetKeepsTheMemberInPlace) {
    JsonValue object;
    Json::Set(object, "coins", 1);
    Json::Set(object, "gems", 2);
    Json::Set(object, "stars", 3);
    Json::Set(object, "coins", 10);
    EXPECT_EQ(Json::Dump(object), R"({"coins":10,"gems":2,"stars":3})");

    LogCapture log;
    JsonValue array = JsonValue::array();
    Json::Set(array, "x", 1);
    EXPECT_EQ(Json::Dump(array), "[]");
    EXPECT_TRUE(log.Contains("not an object", LogLevel::Error));
}

TEST(JsonTest, DumpNeverThrowsOnBadUtf8) {
    JsonValue value = std::string("a\xFFz");
    EXPECT_EQ(Json::Dump(value), "\"a\xEF\xBF\xBDz\"");
}

TEST(JsonTest, LenientReads) {
    auto object = Json::Parse(R"({
        "int": 7, "whole": 3.0, "fraction": 2.5, "text": "12", "textFloat": "1.5", "padded": " 12",
        "big": 9007199254740993, "huge": 18446744073709551615, "negative": -4,
        "flag": true, "name": "Mira", "nothing": null, "list": [1]
    })")
                      .value;
    LogCapture log;

    EXPECT_EQ(Json::GetInt(object, "int", -1), 7);
    EXPECT_EQ(Json::GetInt(object, "whole", -1), 3);
    EXPECT_EQ(Json::GetInt(object, "text", -1), 12);
    EXPECT_EQ(Json::GetInt(object, "negative", -1), -4);
    EXPECT_EQ(Json::GetInt(object, "fraction", -1), -1);
    EXPECT_EQ(Json::GetInt(object, "padded", -1), -1);
    EXPECT_EQ(Json::GetInt(object, "big", -1), -1);
    EXPECT_EQ(Json::GetInt(object, "missing", -1), -1);
    EXPECT_EQ(Json::GetInt(object, "nothing", -1), -1);
    EXPECT_EQ(Json::GetInt(object, "flag", -1), -1);
    EXPECT_EQ(Json::GetInt(object, "list", -1), -1);
    EXPECT_EQ(Json::GetInt64(object, "big", -1), 9007199254740993);
    EXPECT_EQ(Json::GetInt64(object, "huge", -1), -1);

    EXPECT_FLOAT_EQ(Json::GetFloat(object, "fraction", -1), 2.5f);
    EXPECT_FLOAT_EQ(Json::GetFloat(object, "int", -1), 7.0f);
    EXPECT_FLOAT_EQ(Json::GetFloat(object, "textFloat", -1), 1.5f);
    EXPECT_DOUBLE_EQ(Json::GetDouble(object, "name", -1), -1);
    EXPECT_TRUE(Json::GetBool(object, "flag", false));
    EXPECT_FALSE(Json::GetBool(object, "int", false));
    EXPECT_EQ(Json::GetString(object, "name", "?"), "Mira");
    EXPECT_EQ(Json::GetString(object, "int", "?"), "?");
    EXPECT_EQ(Json::GetString(JsonValue::array(), "name", "?"), "?");

    // Missing and null are normal for optional members; only a wrong type is worth a warning.
    EXPECT_FALSE(log.Contains("'missing'"));
    EXPECT_FALSE(log.Contains("'nothing'"));
    EXPECT_TRUE(log.Contains("'fraction'", LogLevel::Warning));
}

}  // namespace
}  // namespace engine
