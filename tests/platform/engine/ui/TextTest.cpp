/*
 * Checks rich-text parsing on its own, then the layout of text components in boxes on a canvas.
 * The parser turns markup into styled runs and keeps what it does not accept as text. The layout
 * tests set a text and its options, then read sizes and glyphs back without stepping a frame.
 * Glyph positions are measured from the middle of the box, so limits are half its width or height.
 * The last tests cover fallback fonts and scripts whose letters are shaped together in clusters.
 */
#include <gtest/gtest.h>
#include <utf8.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/render/FontLibrary.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"

using namespace engine;

namespace {

class TextTest : public ui_test::UiFixture {
protected:
    Canvas* canvas = MakeCanvas("Canvas");
    // The default box is 300 wide, which puts its right edge at x = 150 in the checks below.
    Text* MakeText(const std::string& s, Vec2 size = {300, 100}) {
        auto* t = MakeRect("Label", canvas->gameObject(), {}, size)->gameObject()->AddComponent<Text>();
        t->SetText(s);
        return t;
    }
};

// Makes runs comparable with plain literals: a code point outside ASCII becomes one question mark,
// whatever it was.
std::string Narrow(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

TEST(RichTextParse, MixedMarkupBecomesStyledRuns) {
    auto runs = RichText::Parse(
        "Get <color=#ff8000>50 <b>gold</b></color> <size=150%>now</size><sprite=2>!<i>", Color::white());
    struct Expect {
        const char* text;
        bool hasColor, bold;
        float scale;
        int sprite;
    };
    // The sprite tag gives a run of its own holding one non-ASCII character, seen here as "?"; -1
    // means no sprite. The unclosed tag at the end has no text after it and adds no run.
    const Expect expected[] = {
        {"Get ", false, false, 1, -1}, {"50 ", true, false, 1, -1},     {"gold", true, true, 1, -1},
        {" ", false, false, 1, -1},    {"now", false, false, 1.5f, -1}, {"?", false, false, 1, 2},
        {"!", false, false, 1, -1},
    };
    // Stops the test on a wrong count, since the loop indexes the expected table by run.
    ASSERT_EQ(runs.size(), std::size(expected));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(Narrow(runs[i].text), expected[i].text) << i;
        EXPECT_EQ(runs[i].hasColor, expected[i].hasColor) << i;
        EXPECT_EQ(runs[i].bold, expected[i].bold) << i;
        EXPECT_FLOAT_EQ(runs[i].sizeScale, expected[i].scale) << i;
        EXPECT_EQ(runs[i].sprite, expected[i].sprite) << i;
    }
    EXPECT_EQ(runs[1].color, Color::FromBytes(0xff, 0x80, 0x00));
}

TEST(RichTextParse, WhatIsNotATagStaysText) {
    auto runs = RichText::Parse("a < b <color=nope>x</color> <unknown> <size=-3>", Color::white());
    ASSERT_EQ(runs.size(), 1u);
    // A rejected opening tag is kept as text, but the closing colour tag after "x" is dropped. No
    // style changes along the way, so everything is one run.
    EXPECT_EQ(Narrow(runs[0].text), "a < b <color=nope>x <unknown> <size=-3>");
    // With the last argument false, markup is not read and the tags stay in the text.
    auto plain = RichText::Parse("<b>bold</b>", Color::white(), false);
    EXPECT_EQ(Narrow(plain[0].text), "<b>bold</b>");
}

TEST_F(TextTest, PreferredSizeGrowsWithContentAndWrapping) {
    auto* text = MakeText("Hello");
    float shortWidth = text->preferredWidth();
    float oneLine = text->preferredHeight();
    EXPECT_GT(shortWidth, 30);
    text->SetText("Hello, world of words");
    EXPECT_GT(text->preferredWidth(), shortWidth * 2);
    EXPECT_NEAR(text->preferredHeight(), oneLine, 0.01f) << "still one line in 300 units";

    text->SetText("Hello, world of words that run on well past the width of their box");
    EXPECT_GE(text->preferredHeight(), oneLine * 2 - 0.01f);
    for (const TextGlyph& g : text->glyphs()) {
        // Spaces and hidden glyphs are left out, so a space at a line's end may pass the edge of
        // the box.
        if (g.visible && g.code != U' ') {
            EXPECT_LE(g.position.x + g.advance, 150 + 0.5f) << "inside the wrapped box";
        }
    }
    // Without wrapping the same long text is one line again, however far it runs past the box.
    text->SetWrapping(false);
    EXPECT_NEAR(text->preferredHeight(), oneLine, 0.01f);
    text->SetFontSize(48);
    EXPECT_GT(text->preferredHeight(), oneLine * 1.8f);
}

TEST_F(TextTest, BestFitShrinksToTheBoxAndTheRevealHidesTheRest) {
    auto* text = MakeText("A rather long title for a small box", {120, 40});
    text->SetAutoSize(true);
    text->SetAutoSizeRange(8, 60);
    float fitted = text->renderedFontSize();
    EXPECT_LT(fitted, 24);
    EXPECT_GE(fitted, 8);
    // The box is 40 high, so its bottom edge is at -20, and the lowest part of a glyph must not
    // pass it.
    for (const TextGlyph& g : text->glyphs()) EXPECT_GE(g.position.y - g.descent, -20 - 0.5f);

    // The limit hides glyphs without removing them: the list still holds the rest, and the
    // character count stays at 35, spaces included.
    text->SetMaxVisibleCharacters(3);
    int visible = 0;
    for (const TextGlyph& g : text->glyphs()) visible += g.visible ? 1 : 0;
    EXPECT_EQ(visible, 3);
    EXPECT_EQ(text->characterCount(), 35);
}

TEST_F(TextTest, UpperCaseAndAlignmentMoveGlyphs) {
    auto* text = MakeText("déjà вю");
    text->SetUpperCase(true);
    std::u32string shown;
    for (const TextGlyph& g : text->glyphs()) shown.push_back(g.code);
    // Accented Latin and Cyrillic letters must change case too, which an ASCII-only conversion
    // would miss.
    EXPECT_EQ(shown, U"DÉJÀ ВЮ");
    text->SetAlignment(TextAnchor::MiddleRight);
    // Read again after the alignment change, which moves the glyphs.
    const TextGlyph& last = text->glyphs().back();
    EXPECT_NEAR(last.position.x + last.advance, 150, 0.5f);
}

TEST_F(TextTest, ScriptsWithoutTheirOwnFaceComeFromTheFallbackFonts) {
    auto* text = MakeText("Привет नमस्ते สวัสดี Xin chào");
    EXPECT_GT(text->preferredWidth(), 150);
    // Width alone would not show a missing font, so the log is checked for the message as well.
    EXPECT_FALSE(log.Contains("No installed font"))
        << "Cyrillic, Devanagari, Thai and Vietnamese all have fonts";
}

// Letters that join or reorder are shaped together: a Devanagari word is one glyph, a Thai letter
// carries its marks, and the reveal still counts characters.
TEST_F(TextTest, DevanagariWordsAndThaiLettersWithMarksAreShapedClusters) {
    struct Case {
        const char* text;
        std::vector<std::u32string> clusters;  // the clusters in order; other glyphs are single letters
        // Clusters, single letters and spaces each count as one. Two Hindi words and a space make
        // 3, and the first Thai word is two bare letters and two with marks, so 4.
        int glyphs;
    } cases[] = {
        {"नमस्ते दुनिया", {U"नमस्ते", U"दुनिया"}, 3},
        {"สวัสดี", {U"วั", U"ดี"}, 4},
        {"น้ำชา", {U"น้ำ"}, 3},
        {"Hi ok", {}, 5},
    };
    auto& fonts = FontLibrary::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The box is wide enough to keep each text on one line, so wrapping has no part in the
        // glyph counts.
        auto* text = MakeText(c.text, {2000, 100});
        std::vector<std::u32string> clusters;
        for (const TextGlyph& g : text->glyphs()) {
            // A negative cluster marks a glyph that stands for a single letter; the others index
            // the text kept by the font library.
            if (g.cluster < 0) continue;
            const std::string& utf8 = fonts.ClusterText(g.cluster);
            clusters.push_back(utf8::utf8to32(utf8));
            EXPECT_GT(g.advance, 0);
        }
        EXPECT_EQ(clusters, c.clusters);
        EXPECT_EQ(static_cast<int>(text->glyphs().size()), c.glyphs);
    }
    // A word's reveal counts its characters: the second Hindi word starts after six and a space.
    auto* hindi = MakeText("नमस्ते दुनिया", {2000, 100});
    // Glyph 0 is the first word with characters 0 to 5, glyph 1 the space at 6, so glyph 2 starts
    // at 7.
    EXPECT_EQ(hindi->glyphs()[2].index, 7);
    // Thai has no spaces: a long line still breaks, between letters.
    auto* thai = MakeText("สวัสดีครับสวัสดีครับสวัสดีครับสวัสดีครับ", {120, 400});
    int lines = 0;
    // Lines are numbered from zero, so the count is the highest number plus one.
    for (const TextGlyph& g : thai->glyphs()) lines = std::max(lines, g.line + 1);
    EXPECT_GT(lines, 1);
}

}  // namespace
