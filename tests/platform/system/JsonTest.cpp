/*
 * Checks the JSON layer: parsing, setting members in place, dumping, typed reads and the nesting
 * limit. A failed parse gives an error text and a null value, so callers test ok() and have no
 * exception to catch. The reads take an object, a key and a fallback; a missing or null member
 * gives the fallback quietly, while a wrong type gives it with a warning. The last tests go far
 * past MaxDepth, where plain recursion could exhaust the stack.
 */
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
    // Setting a key again changes its value where it stands, so "coins" stays first in the dump
    // instead of moving to the end.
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
    // The byte FF cannot occur in UTF-8, so it is written as EF BF BD, the UTF-8 form of U+FFFD.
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
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; reading it through one would give
    // a number ending in 992. "huge" is 2^64 - 1 and lies beyond the signed range.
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

namespace {

std::string Nested(int depth, std::string_view open = "[", std::string_view close = "]") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

}  // namespace

TEST(JsonTest, ParseRefusesTextNestedDeeperThanTheLimit) {
    const int limit = engine::Json::MaxDepth;
    struct Case {
        const char* name;
        std::string text;
        bool ok;
    };
    // The limit itself still parses and one more level is refused. The last row puts 2,000
    // brackets inside one string, with an escaped quote between the halves: a scan that took that
    // quote for the end would count the 1,000 braces after it.
    const Case cases[] = {
        {"ArraysAtTheLimit", Nested(limit), true},
        {"ArraysOnePastTheLimit", Nested(limit + 1), false},
        {"ObjectsPastTheLimit", "{\"a\":" + Nested(limit, "{\"a\":", "}") + "1}", false},
        {"SixtyThousandDeep", Nested(60'000), false},
        {"UnclosedSixtyThousandDeep", std::string(60'000, '['), false},
        {"BracketsInsideTextsDoNotCount",
         "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", true},
    };
    for (const auto& c : cases) {
        const auto parsed = engine::Json::Parse(c.text);
        EXPECT_EQ(parsed.ok(), c.ok) << c.name << ": " << parsed.error;
        if (!c.ok) EXPECT_TRUE(parsed.value.is_null()) << c.name;
    }
    EXPECT_NE(engine::Json::Parse(Nested(limit + 1)).error.find("nested deeper"), std::string::npos);
}

TEST(JsonTest, DumpAndDepthOfAValueBuiltDeeperThanTheLimitDoNotRecurseWithoutBound) {
    engine::LogCapture log;
    engine::JsonValue root = engine::JsonValue::array();
    engine::JsonValue* tip = &root;
    // Adds 100,000 levels below the root. The pointer stays valid because an array gets no second
    // element once tip has moved into its first.
    for (int i = 0; i < 100'000; ++i) {
        tip->push_back(engine::JsonValue::array());
        tip = &(*tip)[0];
    }
    // The depth count stops one past the limit, which is enough to tell that it is exceeded
    // without walking all the levels.
    EXPECT_EQ(engine::Json::Depth(root), engine::Json::MaxDepth + 1);
    const std::string text = engine::Json::Dump(root);
    // Nested gives MaxDepth opening brackets and then the closing ones, so inserting at index
    // MaxDepth puts the null into the innermost array.
    EXPECT_EQ(text, Nested(engine::Json::MaxDepth).insert(engine::Json::MaxDepth, "null"));
    EXPECT_TRUE(log.Contains("nested deeper than", engine::LogLevel::Error));
    EXPECT_EQ(engine::Json::Depth(engine::Json::Parse(text).value), engine::Json::MaxDepth);
    EXPECT_EQ(engine::Json::Depth(engine::JsonValue(3)), 0);
}
