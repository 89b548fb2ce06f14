/*
 * Checks UTF-8 text handling: conversion to UTF-16 and code points, trimming, case mapping,
 * splitting, and number formatting by culture. Many cases use letters of two to four bytes, which
 * code working byte by byte would cut or miss. Bad bytes are replaced on conversion to UTF-16 but
 * kept as they are by ToLower. Number formatting takes a Culture, which is looked up by name with
 * a logged fallback to the invariant one.
 */
#include <gtest/gtest.h>

#include "platform/system/Culture.h"
#include "platform/system/Log.h"
#include "platform/system/Strings.h"

namespace engine {
namespace {

TEST(StringsTest, Utf16RoundTripKeepsNonBmpCharacters) {
    const std::string text = "Tea \u00E9 \u4E2D \U0001F375 \U0010FFFF end";
    const std::u16string utf16 = Strings::ToUtf16(text);
    EXPECT_EQ(utf16, u"Tea \u00E9 \u4E2D \U0001F375 \U0010FFFF end");
    EXPECT_EQ(utf16.size(), 17u);  // the two non-BMP characters take two units each
    EXPECT_EQ(Strings::FromUtf16(utf16), text);
    EXPECT_EQ(Strings::CodePointCount(text), 15u);
    EXPECT_EQ(Strings::FromCodePoints(Strings::ToCodePoints(text)), text);
}

TEST(StringsTest, MalformedInputBecomesReplacementCharacters) {
    LogCapture log;
    // The bytes in turn: a continuation byte with no lead, "/" stretched to two bytes, the
    // surrogate U+D800, U+110000 just past the last code point, and a three-byte letter cut after
    // two.
    const std::pair<const char*, std::string> bad[] = {
        {"lone continuation", "a\x80z"}, {"overlong slash", "a\xC0\xAFz"},
        {"surrogate", "a\xED\xA0\x80z"}, {"beyond U+10FFFF", "a\xF4\x90\x80\x80z"},
        {"truncated", "a\xE4\xB8"},
    };
    for (const auto& [why, text] : bad) {
        EXPECT_FALSE(Strings::IsValidUtf8(text)) << why;
        auto utf16 = Strings::ToUtf16(text);
        EXPECT_NE(utf16.find(u'\uFFFD'), std::u16string::npos) << why;
        EXPECT_EQ(utf16.front(), u'a') << why;
    }
    // A lone surrogate cannot be written as an escape in a literal, so it is added as a number.
    // The y after it is no partner for it and must be kept.
    EXPECT_EQ(Strings::FromUtf16(std::u16string(u"x") + char16_t(0xD83C) + u"y"), "x\uFFFDy");
    EXPECT_TRUE(log.Contains("U+FFFD", LogLevel::Warning));
}

TEST(StringsTest, TrimHandlesUnicodeSpaces) {
    EXPECT_EQ(Strings::Trim(" \t\u00A0 word \u3000\n"), "word");
    EXPECT_EQ(Strings::Trim("\uFEFFkey"), "key");
    EXPECT_EQ(Strings::TrimStart("  a b  "), "a b  ");
    EXPECT_EQ(Strings::TrimEnd("  a b  "), "  a b");
    EXPECT_EQ(Strings::Trim("   "), "");
    // The last letter is the two bytes C3 A9; trimming must test whole code points, not single
    // bytes.
    EXPECT_EQ(Strings::TrimEnd("caf\u00E9"), "caf\u00E9");
}

TEST(StringsTest, CaseMappingCoversLatinVietnameseGreekAndCyrillic) {
    const std::pair<const char*, const char*> pairs[] = {
        {"HELLO, WORLD 42", "hello, world 42"},
        {"\u00C9T\u00C9 \u00C0 \u00D8", "\u00E9t\u00E9 \u00E0 \u00F8"},
        {"\u0141\u00D3D\u0179 \u0160\u010C", "\u0142\u00F3d\u017A \u0161\u010D"},
        {"\u0391\u0398\u0397\u039D\u0391 \u0386", "\u03B1\u03B8\u03B7\u03BD\u03B1 \u03AC"},
        {"\u041C\u041E\u0421\u041A\u0412\u0410 \u0401\u0416",
         "\u043C\u043E\u0441\u043A\u0432\u0430 \u0451\u0436"},
        {"TI\u1EBENG VI\u1EC6T \u0110\u01A0\u01AF \u1EF8", "ti\u1EBFng vi\u1EC7t \u0111\u01A1\u01B0 \u1EF9"},
    };
    for (const auto& [upper, lower] : pairs) {
        EXPECT_EQ(Strings::ToLower(upper), lower) << upper;
        EXPECT_EQ(Strings::ToUpper(lower), upper) << lower;
        EXPECT_TRUE(Strings::EqualsIgnoreCase(upper, lower)) << upper;
    }
    EXPECT_EQ(Strings::ToUpper("stra\u00DFe"), "STRA\u00DFE");  // no single-letter capital
    // Sigma has two small forms, one of them for the end of a word, and a single capital; all
    // three must compare equal.
    EXPECT_TRUE(
        Strings::EqualsIgnoreCase("\u03C3\u03BF\u03C6\u03CC\u03C2", "\u03A3\u039F\u03A6\u038C\u03A3"));
    EXPECT_FALSE(Strings::EqualsIgnoreCase("tea", "team"));
    // Two different unreadable bytes stay different; comparing after replacement would turn both
    // into U+FFFD and make them equal.
    EXPECT_FALSE(Strings::EqualsIgnoreCase("a\xFF", "a\xFE"));
    EXPECT_EQ(Strings::ToLower("A\xFFZ"), "a\xFFz");  // unreadable bytes survive untouched
}

TEST(StringsTest, SplitAndReplace) {
    using Parts = std::vector<std::string>;
    EXPECT_EQ(Strings::Split("a,b,,c", ","), (Parts{"a", "b", "", "c"}));
    EXPECT_EQ(Strings::Split("a,b,,c,", ",", true), (Parts{"a", "b", "c"}));
    EXPECT_EQ(Strings::Split("a::b", "::"), (Parts{"a", "b"}));
    EXPECT_EQ(Strings::Split("", ","), (Parts{""}));
    EXPECT_EQ(Strings::Split("abc", ""), (Parts{"abc"}));
    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // third stays.
    EXPECT_EQ(Strings::Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Strings::Replace("{n} of {n}", "{n}", "3"), "3 of 3");
    EXPECT_EQ(Strings::Replace("abc", "", "x"), "abc");
    EXPECT_TRUE(Strings::StartsWith("teashop", "tea"));
    EXPECT_TRUE(Strings::EndsWith("teashop", "shop"));
}

TEST(StringsTest, NumbersFollowTheCulture) {
    struct Case {
        const char* culture;
        std::int64_t value;
        const char* text;
    };
    // es-ES groups from five digits on, so 1234 stays plain and 12345 gets a dot. INT64_MIN has no
    // positive counterpart in 64 bits, so formatting cannot simply negate it.
    const Case cases[] = {
        {"en-US", 1234567, "1,234,567"}, {"en-US", -1234, "-1,234"},
        {"en-US", 999, "999"},           {"de-DE", 1234567, "1.234.567"},
        {"fr-FR", 1234, "1\u202F234"},   {"ru-RU", 1234, "1\u00A0234"},
        {"es-ES", 1234, "1234"},         {"es-ES", 12345, "12.345"},
        {"de-AT", 1000, "1.000"},        {"en-US", INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Strings::FormatNumber(c.value, Culture::Get(c.culture)), c.text) << c.culture;

    EXPECT_EQ(Strings::FormatNumber(1234.5, 2, Culture::Get("en-US")), "1,234.50");
    EXPECT_EQ(Strings::FormatNumber(1234.5, 2, Culture::Get("de-DE")), "1.234,50");
    // The value rounds to zero, and the minus sign is dropped with it.
    EXPECT_EQ(Strings::FormatNumber(-0.001, 2, Culture::Get("en-US")), "0.00");
    // The tie goes to -2; rounding half away from zero would give -3.
    EXPECT_EQ(Strings::FormatNumber(-2.5, 0, Culture::Get("en-US")), "-2");
}

TEST(StringsTest, UnknownCultureFallsBackToInvariant) {
    LogCapture log;
    EXPECT_EQ(&Culture::Get("xx-YY"), &Culture::Invariant());
    EXPECT_TRUE(log.Contains("xx-YY", LogLevel::Warning));
    EXPECT_EQ(Culture::Get("EN-gb").name, "en-GB");
}

}  // namespace
}  // namespace engine
