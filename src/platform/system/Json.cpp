/*
 * Turns text into JSON values and back with a bound on nesting, and reads typed members without
 * failing on bad data. Parse counts brackets in the raw text before the recursive parser sees it,
 * and Dump measures the finished tree before the recursive serializer runs. The typed getters
 * share one path: Lenient finds the member, hands it to a reader for the wanted type, and returns
 * the default when the reader gives back nothing. No state is kept between calls.
 */
#include "platform/system/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/system/Log.h"

namespace engine {
namespace {

// The pointer leads into the object itself, so it holds only while that object is left unchanged.
// A missing key, a null member and a non-object all come back as nullptr, which is why the getters
// give the default for them without logging.
const JsonValue* Member(const JsonValue& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

void LogMistyped(std::string_view key, const JsonValue& value, const char* wanted) {
    Log::Warning("json member '" + std::string(key) + "' is " + value.type_name() + ", not " + wanted +
                 "; using the default");
}

// Comparing the end pointer with the end of the text is what rejects partial numbers: "12" is
// read, while "12px" stops at the p and gives nothing. Empty text fails with an error code.
// from_chars takes no account of the locale, so a decimal comma is refused everywhere.
template <typename T>
std::optional<T> WholeTextAs(const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> AsDouble(const JsonValue& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        auto parsed = WholeTextAs<double>(value.get_ref<const std::string&>());
        // from_chars accepts texts such as "inf" and "nan", so finiteness is checked separately.
        if (parsed && std::isfinite(*parsed)) return parsed;
    }
    return std::nullopt;
}

// Tries the exact routes first and goes through double last. Text "3.0" fails as an integer at the
// point, then passes as the double 3.0 and gives 3; 3.5 gives nothing.
template <typename T>
std::optional<T> AsInteger(const JsonValue& value) {
    if (value.is_number_integer()) {
        // Unsigned values above INT64_MAX are kept apart by nlohmann; compare without wrapping.
        if (value.is_number_unsigned()) {
            auto u = value.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(u);
            return std::nullopt;
        }
        // Only negative numbers or values built from signed integers get here, and the full 64-bit
        // value is compared before narrowing. For int, -3000000000 is refused rather than wrapped.
        auto i = value.get<std::int64_t>();
        if (i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max())
            return static_cast<T>(i);
        return std::nullopt;
    }
    if (value.is_string())
        if (auto whole = WholeTextAs<T>(value.get_ref<const std::string&>())) return whole;
    // The upper bound below is the negated minimum because the maximum of a 64-bit integer has no
    // exact double: it would round up to 2^63 and let 2^63 through to an overflowing cast. The
    // negated minimum is exact, and the strict comparison keeps it out.
    auto d = AsDouble(value);
    // A whole float in range is the integer some older writer meant.
    if (d && std::trunc(*d) == *d && *d >= static_cast<double>(std::numeric_limits<T>::min()) &&
        *d < -static_cast<double>(std::numeric_limits<T>::min()))
        return static_cast<T>(*d);
    return std::nullopt;
}

// A reader reports an unusable value by returning an empty optional, and only that case is logged.
// T is the type of the fallback, so the reader must return an optional of something convertible to
// it.
template <typename T, typename Read>
T Lenient(const JsonValue& object, std::string_view key, T fallback, const char* wanted, Read read) {
    const JsonValue* value = Member(object, key);
    if (!value) return fallback;
    if (auto result = read(*value)) return *result;
    LogMistyped(key, *value, wanted);
    return fallback;
}

// The deepest nesting of brackets outside strings, or limit + 1 once it goes past limit. A text
// that is no JSON at all is left for the parser to refuse.
int TextDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char c = *p++;
        if (c == '"') {
            // Skip the string; a backslash takes the next character with it.
            while (p < end) {
                const char s = *p++;
                if (s == '\\') {
                    // The check keeps a backslash at the very end of the text from moving p past
                    // end.
                    if (p < end) ++p;
                } else if (s == '"') {
                    break;
                }
            }
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) return limit + 1;
            }
        } else if (c == ']' || c == '}') {
            // Stray closing brackets must not take the count below zero, or they would hide the
            // same number of real levels opened after them.
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

// A copy with everything below limit levels replaced by null; the copy recurses at most limit deep.
JsonValue Truncated(const JsonValue& value, int limit) {
    // Scalars are copied at whatever level they stand; only containers are cut. With limit 1,
    // {"a":[1],"b":2} becomes {"a":null,"b":2}.
    if (!value.is_structured()) return value;
    if (limit <= 0) return nullptr;
    // The kind is set explicitly so that an empty container stays {} or [] instead of turning into
    // null.
    JsonValue copy = value.is_object() ? JsonValue::object() : JsonValue::array();
    if (value.is_object())
        for (const auto& [key, member] : value.items()) copy[key] = Truncated(member, limit - 1);
    else
        for (const auto& element : value) copy.push_back(Truncated(element, limit - 1));
    return copy;
}

}  // namespace

// The depth test has to come first, since the parser would already have recursed by the time it
// could complain. Both failure paths return a null value with a non-empty message, which is what
// ok() tests.
JsonParseResult Json::Parse(std::string_view text) {
    if (TextDepth(text, MaxDepth) > MaxDepth)
        return {JsonValue(), "nested deeper than " + std::to_string(MaxDepth) + " levels"};
    try {
        return {JsonValue::parse(text), {}};
    } catch (const JsonValue::exception& e) {
        return {JsonValue(), e.what()};
    }
}

std::string Json::Dump(const JsonValue& value) {
    // Depth stops at MaxDepth + 1, so a very deep value costs no full walk here.
    if (Depth(value) > MaxDepth) {
        Log::Error("a JSON value nested deeper than " + std::to_string(MaxDepth) +
                   " levels is written with its deepest parts as null");
        return Truncated(value, MaxDepth).dump(-1, ' ', false, JsonValue::error_handler_t::replace);
    }
    return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

int Json::Depth(const JsonValue& value, int limit) {
    if (!value.is_structured()) return 0;
    // Each entry: a container and how deep it stands.
    std::vector<std::pair<const JsonValue*, int>> pending{{&value, 1}};
    int deepest = 0;
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > deepest) {
            deepest = depth;
            if (deepest > limit) return limit + 1;
        }
        for (const auto& child : *node)
            if (child.is_structured()) pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

int Json::GetInt(const JsonValue& object, std::string_view key, int fallback) {
    return Lenient(object, key, fallback, "an integer", AsInteger<int>);
}

std::int64_t Json::GetInt64(const JsonValue& object, std::string_view key, std::int64_t fallback) {
    return Lenient(object, key, fallback, "an integer", AsInteger<std::int64_t>);
}

double Json::GetDouble(const JsonValue& object, std::string_view key, double fallback) {
    return Lenient(object, key, fallback, "a number", AsDouble);
}

float Json::GetFloat(const JsonValue& object, std::string_view key, float fallback) {
    return Lenient(object, key, fallback, "a number", [](const JsonValue& v) -> std::optional<float> {
        auto d = AsDouble(v);
        // The range is tested before the cast because a double beyond the float range has no
        // defined conversion. 1e39 therefore gives the default.
        if (!d || std::fabs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(*d);
    });
}

bool Json::GetBool(const JsonValue& object, std::string_view key, bool fallback) {
    return Lenient(object, key, fallback, "a boolean", [](const JsonValue& v) -> std::optional<bool> {
        // Nothing is converted: 0, 1 and "true" count as the wrong type and give the default.
        if (v.is_boolean()) return v.get<bool>();
        return std::nullopt;
    });
}

std::string Json::GetString(const JsonValue& object, std::string_view key, std::string_view fallback) {
    return Lenient(object, key, std::string(fallback), "a string",
                   [](const JsonValue& v) -> std::optional<std::string> {
                       if (v.is_string()) return v.get<std::string>();
                       return std::nullopt;
                   });
}

void Json::Set(JsonValue& object, std::string_view key, JsonValue value) {
    // Lets a caller start from a default-constructed value and fill it member by member.
    if (object.is_null()) object = JsonValue::object();
    if (!object.is_object()) {
        Log::Error("json Set('" + std::string(key) + "') on " + object.type_name() +
                   ", not an object; ignored");
        return;
    }
    object[std::string(key)] = std::move(value);
}

}  // namespace engine
