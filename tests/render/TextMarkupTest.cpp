/*
 * Checks how ParseMarkup splits tagged text into runs of one look, and what PlainText gives when
 * it joins them again. The first test compares the runs themselves, the second only the text left
 * to show.
 */
#include <gtest/gtest.h>

#include "render/TextMarkup.h"

namespace sl::test {
namespace {

// The colour #FFA600 as fractions: A6 is 166 of 255, and alpha is 1 because the tag gives none.
constexpr Color kOrange{1.0f, 166 / 255.0f, 0.0f, 1.0f};

TEST(TextMarkup, TheGamesTagsBecomeLooksAndVanishFromTheText)
{
    // The bonus text of the result screen: the count large and orange. Sizes are sizes, not shares.
    const auto runs = ParseMarkup("YOU'VE GOT<size=150><color=#FFA600> 2 </color></size>GRENADE");
    ASSERT_EQ(runs.size(), 3u);
    // Size 0 and no colour mean that no tag set them.
    EXPECT_EQ(runs[0], (TextRun{U"YOU'VE GOT", 0.0f, std::nullopt, false}));
    EXPECT_EQ(runs[1], (TextRun{U" 2 ", 150.0f, kOrange, false}));
    EXPECT_EQ(runs[2], (TextRun{U"GRENADE", 0.0f, std::nullopt, false}));

    const auto health = ParseMarkup("<size=30>57</size> / 100");
    EXPECT_EQ(health.front(), (TextRun{U"57", 30.0f, std::nullopt, false}));
    EXPECT_EQ(PlainText(health), U"57 / 100");

    // Each closing tag brings back the look around it, so the sizes run 0, 20, 40, 20, 0.
    const auto nested = ParseMarkup("<b>A<size=20>B<size=40>C</size>D</size></b>E");
    ASSERT_EQ(nested.size(), 5u);
    EXPECT_TRUE(nested[0].bold && nested[1].bold && !nested[4].bold);
    EXPECT_FLOAT_EQ(nested[1].size, 20.0f);
    EXPECT_FLOAT_EQ(nested[2].size, 40.0f) << "an inner size is its own, not a share of the outer";
    EXPECT_FLOAT_EQ(nested[3].size, 20.0f);
    EXPECT_FLOAT_EQ(nested[4].size, 0.0f);
}

TEST(TextMarkup, WhatIsNotOneOfOurTagsIsShownAsWritten)
{
    // An opening tag with a bad value stays visible. Bytes that are not valid UTF-8 become one
    // U+FFFD each, so the two bytes of a cut three-byte character give two.
    const struct {
        const char* text;
        const char32_t* shown;
    } cases[] = {
        {"a < b", U"a < b"},
        {"<i>x</i>", U"<i>x</i>"},
        {"<size=big>x", U"<size=big>x"},
        {"<size=-5>x", U"<size=-5>x"},
        {"<color=#12>x", U"<color=#12>x"},
        {"<color=red>x", U"<color=red>x"},
        {"x</b></size>", U"x"},  // a stray closing tag closes nothing
        {"open <b", U"open <b"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"bad \xC3 byte", U"bad \uFFFD byte"},
        {"cut \xE2\x82", U"cut \uFFFD\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainText(ParseMarkup(c.text)), c.shown) << c.text;
}

}  // namespace
}  // namespace sl::test
