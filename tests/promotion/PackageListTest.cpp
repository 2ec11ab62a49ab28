/*
 * Checks how a downloaded text is split into package entries and which entries count as
 * well-formed package identifiers.
 */
#include <gtest/gtest.h>

#include "promotion/PackageList.h"

namespace sl::test {
namespace {

TEST(PackageListTest, EveryLineFeedSplitsAndEntriesAreStripped)
{
    struct Case {
        const char* text;
        std::size_t count;
        const char* second;  // entry 2, stripped
    };
    // The count is the number of line feeds plus one, so a final line feed adds an empty entry and
    // an empty text still has one.
    const Case cases[] = {
        {"a.b\nc.d\ne.f", 3, "c.d"},
        {"a.b\nc.d\ne.f\n", 4, "c.d"},
        {"a.b\r\n c.d \r\ne.f", 3, "c.d"},
        {"", 1, ""},
        {"\n", 2, ""},
        {"a.b", 1, ""},
    };
    for (const Case& c : cases) {
        const PackageList list(c.text);
        EXPECT_EQ(list.Count(), c.count) << c.text;
        // Entries are numbered from 1; asking for one that is not there gives an empty string, as
        // the numbers 0 and 3 below also show.
        EXPECT_EQ(list.Entry(2), c.second) << c.text;
    }
    EXPECT_EQ(PackageList("a\nb").Entry(0), "");
    EXPECT_EQ(PackageList("a\nb").Entry(3), "");
}

TEST(PackageListTest, OnlyDottedIdentifiersOfLettersDigitsAndUnderscoresAreSafe)
{
    struct Case {
        std::string id;
        bool safe;
    };
    // The last two rows sit on either side of the length limit: 2 + 148 = 150 characters pass and
    // 151 do not.
    const Case cases[] = {
        {"com.maker.game", true},
        {"a.b", true},
        {"Com.Maker_2.Game_3", true},
        {"game", false},  // one part
        {"com..game", false},
        {".com.game", false},
        {"com.game.", false},
        {"com.2game", false},  // a part starting with a digit
        {"com._game", false},
        {"com.game;rm -rf ~", false},
        {"com.\"game\"", false},
        {"com.game$(id)", false},
        {"com.game&x=1", false},
        {"com.ga me", false},
        {"com.game\r", false},
        {"com.g\xc3\xa9me", false},
        {"", false},
        {"a." + std::string(148, 'b'), true},   // 150 characters
        {"a." + std::string(149, 'b'), false},  // 151
    };
    for (const Case& c : cases) EXPECT_EQ(PackageList::IsSafePackageId(c.id), c.safe) << c.id;
}

}  // namespace
}  // namespace sl::test
