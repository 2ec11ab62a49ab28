/*
 * Checks that SettingsFile::Parse treats the web timeouts as optional, reads them as seconds, and
 * reports a bad one by file name, line and key instead of returning settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/SettingsFile.h"

namespace sl {
namespace {

constexpr const char* kRequired =
    "adAppKey = 5e1f0a3c\nnativeAdUnitId = unit-1\nads = on\npromotionServer = http://127.0.0.1:8080\n"
    "storeAddress = https://store.example\npackageId = com.strikeline.game\ndeveloperName = Strikeline Games\n"
    "promotedPackages = a.one, b.two, c.three\n";

TEST(WebSettingsTest, TheWebTimeOutsMayBeLeftOutOrGivenInSeconds)
{
    const auto defaults = SettingsFile::Parse(kRequired, "s.conf");
    ASSERT_TRUE(defaults.settings) << defaults.error;
    EXPECT_EQ(defaults.settings->webConnectTimeout, GameSettings{}.webConnectTimeout);
    EXPECT_EQ(defaults.settings->webTimeout, GameSettings{}.webTimeout);

    const auto given = SettingsFile::Parse(
        std::string(kRequired) + "webConnectTimeout = 0.5\nwebTimeout = 2\nwebLowSpeedTime = 1\n", "s.conf");
    ASSERT_TRUE(given.settings) << given.error;
    EXPECT_EQ(given.settings->webConnectTimeout, 0.5f);
    EXPECT_EQ(given.settings->webTimeout, 2.0f);
    EXPECT_EQ(given.settings->webLowSpeedTime, 1.0f);
}

TEST(WebSettingsTest, ATimeOutThatIsNoPositiveNumberOfSecondsIsAnError)
{
    // 99999 is a number but still refused, so there is an upper limit; nan needs care because it
    // compares false with any bound.
    for (const char* value : {"0", "-1", "ten", "1s", "", "99999", "nan"}) {
        const auto read = SettingsFile::Parse(std::string(kRequired) + "webTimeout = " + value + "\n", "s.conf");
        EXPECT_FALSE(read.settings) << value;
        EXPECT_NE(read.error.find("s.conf:9: \"webTimeout\": expected seconds"), std::string::npos) << read.error;
    }
}

}  // namespace
}  // namespace sl
