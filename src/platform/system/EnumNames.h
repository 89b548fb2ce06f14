#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/system/Log.h"
#include "platform/system/Strings.h"

namespace engine {

template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Declares the name table of an enum that is saved by name. Write it in the enum's own
// namespace, right after the enum, so lookup finds it from anywhere:
//
//   enum class Currency { Coins, Gems };
//   TAMBREL_ENUM_NAMES(Currency, {Currency::Coins, "Coins"}, {Currency::Gems, "Gems"})
#define TAMBREL_ENUM_NAMES(Enum, ...)                                          \
    inline std::span<const ::engine::EnumEntry<Enum>> TambrelEnumNames(Enum) { \
        static constexpr ::engine::EnumEntry<Enum> entries[] = {__VA_ARGS__};  \
        return entries;                                                        \
    }

// Declares an enum that is saved by name together with its name table, both from one member
// list, so a member can never be added to one and forgotten in the other. Write it where the
// enum belongs:
//
//   #define NILO_CURRENCY(M_) M_(Coins, 0) M_(Gems, 1)
//   TAMBREL_SAVED_ENUM(Currency, std::int32_t, NILO_CURRENCY)
#define TAMBREL_SAVED_ENUM_MEMBER_(member, value) member = value,
#define TAMBREL_SAVED_ENUM_ENTRY_(member, value) {TambrelEnum::member, #member},
#define TAMBREL_SAVED_ENUM(Enum, Underlying, MEMBERS)               \
    enum class Enum : Underlying { TAMBREL_ENUM_MEMBERS(MEMBERS) }; \
    TAMBREL_ENUM_NAMES_OF(Enum, MEMBERS)

// The two halves of TAMBREL_SAVED_ENUM, for an enum declared inside a class: the members go in
// the enum's braces, the name table after the class, in its namespace.
//
//   struct Ads { enum class State : std::int32_t { TAMBREL_ENUM_MEMBERS(ADS_STATE) }; };
//   TAMBREL_ENUM_NAMES_OF(Ads::State, ADS_STATE)
#define TAMBREL_ENUM_MEMBERS(MEMBERS) MEMBERS(TAMBREL_SAVED_ENUM_MEMBER_)
#define TAMBREL_ENUM_NAMES_OF(Enum, MEMBERS)                                                         \
    inline std::span<const ::engine::EnumEntry<Enum>> TambrelEnumNames(Enum) {                       \
        using TambrelEnum = Enum;                                                                    \
        static constexpr ::engine::EnumEntry<Enum> entries[] = {MEMBERS(TAMBREL_SAVED_ENUM_ENTRY_)}; \
        return entries;                                                                              \
    }

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { TambrelEnumNames(e) } -> std::same_as<std::span<const EnumEntry<E>>>;
};

template <NamedEnum E>
class EnumNames {
public:
    using Underlying = std::underlying_type_t<E>;

    // In declaration order.
    static std::span<const EnumEntry<E>> Members() { return TambrelEnumNames(E{}); }

    static bool IsDefined(E value) { return Find(value) != nullptr; }

    // A value outside the table is logged and written as its number, which Parse rejects, so
    // it cannot slip back in unnoticed.
    static std::string ToName(E value) {
        if (auto* entry = Find(value)) return std::string(entry->name);
        auto number = std::to_string(static_cast<Underlying>(value));
        Log::Warning("enum value " + number + " has no name");
        return number;
    }

    // A member's name (exactly, or ignoring case) or the decimal number of a defined member.
    static std::optional<E> Parse(std::string_view text, bool ignoreCase = false) {
        for (const auto& entry : Members())
            if (entry.name == text) return entry.value;
        if (ignoreCase)
            for (const auto& entry : Members())
                if (Strings::EqualsIgnoreCase(entry.name, text)) return entry.value;
        Underlying number{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec == std::errc() && end == text.data() + text.size() && IsDefined(static_cast<E>(number)))
            return static_cast<E>(number);
        return std::nullopt;
    }

    // For reading saves: unknown text is logged and gives the fallback.
    static E ParseOr(std::string_view text, E fallback, bool ignoreCase = false) {
        if (auto value = Parse(text, ignoreCase)) return *value;
        Log::Warning("'" + std::string(text) + "' names no enum member; using " + ToName(fallback));
        return fallback;
    }

private:
    static const EnumEntry<E>* Find(E value) {
        for (const auto& entry : Members())
            if (entry.value == value) return &entry;
        return nullptr;
    }
};

}  // namespace engine
