/*
 * Checks the settings parser on text held in memory, and its file reading on the shipped file and
 * on a path that does not exist. Most cases start from one good text, change a single spot and
 * compare the error, which must name the file and, where there is one, the line and the key. A
 * failed parse must give no settings at all. The web address rule is also tested directly, as the
 * address keys depend on it.
 */
#include <gtest/gtest.h>

#include "services/SettingsFile.h"

namespace sl {
namespace {

constexpr const char* kGood =
    "# comment\n"
    "adAppKey = 5e1f0A3c\n"
    "nativeAdUnitId = unit-1\n"
    "\n"
    "ads = off\r\n"
    "promotionServer = http://127.0.0.1:8080\n"
    "storeAddress = https://store.example\n"
    "packageId = com.strikeline.game\n"
    "developerName =   Strikeline Games  \n"
    "promotedPackages = a.one, b.two,c.three\n";

TEST(SettingsFileTest, TheShippedFileReads)
{
    const SettingsFile::Result read = SettingsFile::Read(std::string(STRIKELINE_ASSETS_DIR) + "/settings.conf");
    ASSERT_TRUE(read.settings) << read.error;
    EXPECT_EQ(read.settings->adAppKey.size(), 8u);
    EXPECT_TRUE(SettingsFile::IsWebOrigin(read.settings->storeAddress));
}

TEST(SettingsFileTest, AGoodFileGivesEveryValue)
{
    const SettingsFile::Result read = SettingsFile::Parse(kGood, "settings.conf");
    ASSERT_TRUE(read.settings) << read.error;
    const GameSettings& s = *read.settings;
    EXPECT_EQ(s.adAppKey, "5e1f0A3c");
    EXPECT_EQ(s.nativeAdUnitId, "unit-1");
    EXPECT_FALSE(s.adsEnabled);
    EXPECT_EQ(s.promotionServer, "http://127.0.0.1:8080");
    EXPECT_EQ(s.storeAddress, "https://store.example");
    EXPECT_EQ(s.packageId, "com.strikeline.game");
    EXPECT_EQ(s.developerName, "Strikeline Games");
    EXPECT_EQ(s.promotedPackages, (std::vector<std::string>{"a.one", "b.two", "c.three"}));
}

TEST(SettingsFileTest, AMalformedLineIsAnErrorNamingFileAndLine)
{
    struct Case {
        std::string replace, with;  // in the good file
        // How the error must begin; the rest of the message is free.
        std::string error;
    };
    for (const Case& c : std::vector<Case>{
             {"ads = off", "ads off", "settings.conf:5: expected key = value"},
             {"ads = off", "ads = maybe", "settings.conf:5: \"ads\": expected on or off"},
             {"ads = off", "adz = off", "settings.conf:5: unknown key \"adz\""},
             {"adAppKey = 5e1f0A3c", "adAppKey = 5e1f0a3", "settings.conf:2: \"adAppKey\": expected 8 hexadecimal"},
             {"adAppKey = 5e1f0A3c", "adAppKey = 5e1f0a3g", "settings.conf:2: \"adAppKey\": expected 8 hexadecimal"},
             {"https://store.example", "https://store.example/", "settings.conf:7: \"storeAddress\""},
             {"https://store.example", "ftp://store.example", "settings.conf:7: \"storeAddress\""},
             {"https://store.example", "https://a@store.example", "settings.conf:7: \"storeAddress\""},
             {"https://store.example", "https://store.example:80x", "settings.conf:7: \"storeAddress\""},
             {"https://store.example", "https://store.example:65536", "settings.conf:7: \"storeAddress\""},
             {"https://store.example", "https://store.example:0", "settings.conf:7: \"storeAddress\""},
             {"com.strikeline.game", "com.strike line", "settings.conf:8: \"packageId\""},
             {"b.two,", "b.two,,", "settings.conf:10: \"promotedPackages\""},
             {", b.two,c.three", "", "settings.conf:10: \"promotedPackages\": expected 3 package"},
             {"c.three", "c.three, d.four", "settings.conf:10: \"promotedPackages\": expected 3 package"},
             {"Strikeline Games", "Strike\x01line", "settings.conf:9: \"developerName\""},
             {"# comment", "ads = on", "settings.conf:5: \"ads\" again (first on line 1)"},
             {"adAppKey = 5e1f0A3c\n", "", "settings.conf: missing key \"adAppKey\""},
         }) {
        // Each case edits a fresh copy. If `replace` no longer occurs in kGood, find gives npos
        // and std::string::replace throws, so an outdated case fails instead of testing the
        // unchanged text.
        std::string text = kGood;
        text.replace(text.find(c.replace), c.replace.size(), c.with);
        const SettingsFile::Result read = SettingsFile::Parse(text, "settings.conf");
        EXPECT_FALSE(read.settings) << c.with;
        // rfind with position 0 looks at the start only, so this is a prefix check.
        EXPECT_EQ(read.error.rfind(c.error, 0), 0u) << read.error;
    }
}

TEST(SettingsFileTest, HostsAreDnsNamesOrAddressLiteralsAndPortsFitTheirRange)
{
    const std::pair<std::string, bool> cases[] = {
        {"http://promo.example.com", true},
        {"http://127.0.0.1:8080", true},
        {"https://[::1]:443", true},
        {"http://[2001:db8::7]", true},
        {"http://localhost:1", true},
        {"http://localhost:65535", true},
        {"http://1.2.3.400", false},
        {"http://1.2.3", false},
        {"http://[::1", false},
        {"http://[bad]:80", false},
        {"http://a..b", false},
        {"http://-a.b", false},
        {"http://a-.b", false},
        {"http://" + std::string(64, 'a') + ".example", false},
        {"http://" + std::string(63, 'a') + ".example", true},
        {"http://a_b.example", false},
        {"http://example.com:", false},
        {"http://example.com:99999", false},
    };
    for (const auto& [address, good] : cases) EXPECT_EQ(SettingsFile::IsWebOrigin(address), good) << address;
}

TEST(SettingsFileTest, OverlongValuesAndBrokenTextAreErrors)
{
    // 513 bytes is one over the limit. The byte ff occurs nowhere in UTF-8, and c3 opens a
    // two-byte character that the end of the value cuts off.
    const std::pair<std::string, std::string> cases[] = {
        {"developerName = " + std::string(513, 'x'), "\"developerName\": longer than 512 bytes"},
        {"developerName = Strike\xffline", "\"developerName\": expected a name"},
        {"developerName = Strike\xc3", "\"developerName\": expected a name"},
    };
    for (const auto& [line, error] : cases) {
        std::string text = kGood;
        // Takes in the padding too, so the whole entry is replaced and the line is still number 9.
        const std::string old = "developerName =   Strikeline Games  ";
        text.replace(text.find(old), old.size(), line);
        const SettingsFile::Result read = SettingsFile::Parse(text, "settings.conf");
        EXPECT_FALSE(read.settings) << line;
        // The whole message is compared here, not just its beginning.
        EXPECT_EQ(read.error, "settings.conf:9: " + error) << line;
    }
}

TEST(SettingsFileTest, AMissingFileIsAnErrorNamingIt)
{
    const SettingsFile::Result read = SettingsFile::Read("/nonexistent/settings.conf");
    EXPECT_FALSE(read.settings);
    EXPECT_EQ(read.error.rfind("/nonexistent/settings.conf: ", 0), 0u) << read.error;
}

}  // namespace
}  // namespace sl
