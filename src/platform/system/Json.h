#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Members keep the order they were written in, so saved files diff cleanly and read like the
// game wrote them.
using JsonValue = nlohmann::ordered_json;

struct JsonParseResult {
    JsonValue value;    // null on error
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// Saves come from older versions and hand edits, so reads are lenient: a missing member, null, or
// a value of the wrong type gives the default (a wrong type is logged). Numbers written as text
// are read when the whole text is the number, and a whole float is read for an integer.
class Json {
public:
    // Arrays and objects nested deeper than this are refused by Parse (the parser and every
    // walk over a value recurse once per level, so an outside text must not choose the depth).
    static constexpr int MaxDepth = 256;

    static JsonParseResult Parse(std::string_view text);  // never throws; depth at most MaxDepth
    // Compact; invalid UTF-8 in strings is written as U+FFFD rather than failing. Anything nested
    // deeper than MaxDepth is written as null (logged), so a dump never recurses without bound.
    static std::string Dump(const JsonValue& value);
    // How deep the arrays and objects of the value nest (a scalar is 0), counted without
    // recursion; stops counting once it passes limit and returns limit + 1.
    static int Depth(const JsonValue& value, int limit = MaxDepth);

    static int GetInt(const JsonValue& object, std::string_view key, int fallback = 0);
    static std::int64_t GetInt64(const JsonValue& object, std::string_view key, std::int64_t fallback = 0);
    static float GetFloat(const JsonValue& object, std::string_view key, float fallback = 0.0f);
    static double GetDouble(const JsonValue& object, std::string_view key, double fallback = 0.0);
    static bool GetBool(const JsonValue& object, std::string_view key, bool fallback = false);
    static std::string GetString(const JsonValue& object, std::string_view key,
                                 std::string_view fallback = {});

    // Replaces the member where it stands, or appends it; null becomes an object first. Anything
    // else that is not an object is logged and left alone.
    static void Set(JsonValue& object, std::string_view key, JsonValue value);
};

}  // namespace engine
