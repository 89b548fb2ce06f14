/*
 * Checks the table that turns enum members into names and back, both for an enum listed by hand
 * and for a class member enum whose members and table come from one list. The enums live in one
 * namespace and the tests in another, so the macros must work outside `engine`. Parsing takes a
 * name, exact or caseless on request, or a number in text form, and the tests pin down what is
 * refused as well.
 */
#include <gtest/gtest.h>

#include "platform/system/EnumNames.h"

namespace game_test {

// The values leave gaps at 3 and 4, so a number can lie between two members and still name none.
enum class Currency { Coins = 1, Gems = 2, TeaLeaves = 5 };
TAMBREL_ENUM_NAMES(Currency, {Currency::Coins, "Coins"}, {Currency::Gems, "Gems"},
                   {Currency::TeaLeaves, "TeaLeaves"})

// An enum inside a class gets its members and its table from one list, as a saved enum does.
#define GAME_TEST_AD_STATE(M_) M_(Shown, 0) M_(Closed, 3)
struct Ads {
    enum class State : int { TAMBREL_ENUM_MEMBERS(GAME_TEST_AD_STATE) };
};
TAMBREL_ENUM_NAMES_OF(Ads::State, GAME_TEST_AD_STATE)

}  // namespace game_test

namespace engine {
namespace {

using game_test::Currency;
using Names = EnumNames<Currency>;

TEST(EnumNamesTest, ParseByNameCaseOrNumber) {
    struct Case {
        const char* text;
        bool ignoreCase;
        std::optional<Currency> expected;
    };
    // "5x" and " Gems" show that the whole text must match: no trailing letters and no leading
    // space.
    const Case cases[] = {
        {"Gems", false, Currency::Gems},   {"gems", false, std::nullopt},
        {"gems", true, Currency::Gems},    {"TEALEAVES", true, Currency::TeaLeaves},
        {"5", false, Currency::TeaLeaves}, {"3", false, std::nullopt},  // a number that names no member
        {"-1", false, std::nullopt},       {"5x", false, std::nullopt},
        {" Gems", true, std::nullopt},     {"", true, std::nullopt},
        {"Diamonds", true, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Names::Parse(c.text, c.ignoreCase), c.expected) << c.text;
}

TEST(EnumNamesTest, NamesRoundTripInDeclarationOrder) {
    std::vector<std::string_view> names;
    for (const auto& member : Names::Members()) {
        names.push_back(member.name);
        EXPECT_EQ(Names::Parse(Names::ToName(member.value)), member.value);
    }
    EXPECT_EQ(names, (std::vector<std::string_view>{"Coins", "Gems", "TeaLeaves"}));
}

TEST(EnumNamesTest, ClassMemberEnumTakesItsTableFromItsMemberList) {
    using State = game_test::Ads::State;
    EXPECT_EQ(static_cast<int>(State::Closed), 3);
    EXPECT_EQ(EnumNames<State>::ToName(State::Closed), "Closed");
    EXPECT_EQ(EnumNames<State>::Parse("shown", true), State::Shown);
    EXPECT_EQ(EnumNames<State>::Members().size(), 2u);
}

TEST(EnumNamesTest, UnknownValuesAreLoggedAndFallBack) {
    LogCapture log;
    EXPECT_EQ(Names::ToName(static_cast<Currency>(9)), "9");
    EXPECT_EQ(Names::ParseOr("Rubies", Currency::Coins), Currency::Coins);
    // One warning comes from the nameless 9 and one from "Rubies", so falling back is not silent.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace engine
