#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/system/EnumNames.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"

namespace Nilo {

// A scalar member of a saved record under its key. The records keep tables of these, so the writer
// and the reader walk the same keys in the same order.
template <class Record, class T>
struct Field {
    std::string_view key;
    T Record::*member;
};

template <class Record, class T>
void WriteFields(engine::JsonValue& json, const Record& record, std::span<const Field<Record, T>> fields) {
    for (const auto& field : fields) {
        if constexpr (std::is_same_v<T, float>)
            json[std::string(field.key)] =
                static_cast<double>(record.*field.member);  // as the records were written
        else
            json[std::string(field.key)] = record.*field.member;
    }
}

template <class Record, class T>
void ReadFields(const engine::JsonValue& json, Record& record, std::span<const Field<Record, T>> fields) {
    for (const auto& field : fields) {
        T& value = record.*field.member;
        if constexpr (std::is_same_v<T, bool>)
            value = engine::Json::GetBool(json, field.key, value);
        else if constexpr (std::is_same_v<T, float>)
            value = engine::Json::GetFloat(json, field.key, value);
        else
            value = engine::Json::GetInt(json, field.key, value);
    }
}

// A member that marks a text as one particular record, with the JSON type it must have.
struct KeyField {
    enum class Kind { Number, Text, Flag, Object, Array };
    std::string_view key;
    Kind kind;
};

// What the saved records share when reading themselves: a member that is absent or null keeps
// the field's value quietly; one of the wrong shape keeps it too, with a log line.
class RecordReading {
public:
    // True when the value is a JSON object that reads as the record the fields mark: at least one
    // of them is present, and every one present (and not null) has its type.
    static bool ReadsAs(const engine::JsonValue& value, std::span<const KeyField> fields);

    // Present and not null.
    static bool Has(const engine::JsonValue& object, std::string_view key);
    // The member when it is an object (or an array); nothing when it is absent, null or another type.
    static const engine::JsonValue* Object(const engine::JsonValue& object, std::string_view key);
    static const engine::JsonValue* Array(const engine::JsonValue& object, std::string_view key);
    // A text's own characters, anything else as its JSON text.
    static std::string TextOf(const engine::JsonValue& value);
    // Replaces the list with the array's texts, in order; other elements are logged and skipped.
    static void TextList(const engine::JsonValue& object, std::string_view key,
                         std::vector<std::string>& list);

    // An enum saved as its number, also read by name: the text of the value is parsed either way.
    template <engine::NamedEnum E>
    static void EnumByNumberOrName(const engine::JsonValue& object, std::string_view key, E& field) {
        if (!Has(object, key)) return;
        const std::string text = TextOf(object[std::string(key)]);
        if (auto value = engine::EnumNames<E>::Parse(text)) {
            field = *value;
            return;
        }
        engine::Log::Warning("\"" + std::string(key) + "\" '" + text + "' names no member; keeping " +
                             engine::EnumNames<E>::ToName(field));
    }
};

}  // namespace Nilo
