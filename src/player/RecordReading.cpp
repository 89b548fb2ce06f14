/*
 * Guards the reading of saved JSON, so that odd content costs one member and not the whole record.
 * Has is the gate the other lookups pass first: absent and null count as the same quiet nothing,
 * and only a present value of the wrong shape is logged. Object and Array differ just in the flag
 * they hand to Typed, and TextList builds on Array.
 */
#include "player/RecordReading.h"

namespace Nilo {
namespace {

// The pointer returned refers into the given object, so it is valid only while that object lives
// and is not changed.
const engine::JsonValue* Typed(const engine::JsonValue& object, std::string_view key, bool wantArray) {
    if (!RecordReading::Has(object, key)) return nullptr;
    const engine::JsonValue& member = object[std::string(key)];
    if (wantArray ? member.is_array() : member.is_object()) return &member;
    engine::Log::Warning("\"" + std::string(key) + "\" is " + member.type_name() + ", not " +
                         (wantArray ? "an array" : "an object") + "; it is not read");
    return nullptr;
}

bool IsKind(const engine::JsonValue& value, KeyField::Kind kind) {
    switch (kind) {
        case KeyField::Kind::Number:
            return value.is_number();
        case KeyField::Kind::Text:
            return value.is_string();
        case KeyField::Kind::Flag:
            return value.is_boolean();
        case KeyField::Kind::Object:
            return value.is_object();
        case KeyField::Kind::Array:
            return value.is_array();
    }
    // Reached only by a kind outside the enumerators; it matches nothing.
    return false;
}

}  // namespace

bool RecordReading::ReadsAs(const engine::JsonValue& value, std::span<const KeyField> fields) {
    if (!value.is_object()) return false;
    bool any = false;
    for (const auto& field : fields) {
        if (!Has(value, field.key)) continue;
        // One mistyped member rejects the whole value, however many others fit. With a Number "a"
        // and an Array "b" as fields, {"a":1} passes, while {"a":1,"b":2} and {"a":null} do not.
        if (!IsKind(value[std::string(field.key)], field.kind)) return false;
        any = true;
    }
    return any;
}

bool RecordReading::Has(const engine::JsonValue& object, std::string_view key) {
    if (!object.is_object()) return false;
    auto it = object.find(key);
    return it != object.end() && !it->is_null();
}

const engine::JsonValue* RecordReading::Object(const engine::JsonValue& object, std::string_view key) {
    return Typed(object, key, false);
}

const engine::JsonValue* RecordReading::Array(const engine::JsonValue& object, std::string_view key) {
    return Typed(object, key, true);
}

// Dumping a text would put quotes around it. Taken this way, the number 7 and the text "7" both
// give 7, which lets one parser serve both forms.
std::string RecordReading::TextOf(const engine::JsonValue& value) {
    return value.is_string() ? value.get<std::string>() : engine::Json::Dump(value);
}

void RecordReading::TextList(const engine::JsonValue& object, std::string_view key,
                             std::vector<std::string>& list) {
    const engine::JsonValue* array = Array(object, key);
    if (!array) return;
    // Cleared only once an array is known to be there, so a missing or mistyped member keeps the
    // old list while an empty array empties it. ["a",5,"b"] leaves a and b.
    list.clear();
    for (const auto& element : *array) {
        if (element.is_string())
            list.push_back(element.get<std::string>());
        else
            engine::Log::Warning("\"" + std::string(key) + "\" holds " + engine::Json::Dump(element) +
                                 ", no id; skipped");
    }
}

}  // namespace Nilo
