/*
 * Runs the game from small scripts against local servers that answer well, badly or not at all,
 * and checks what reaches the screen and the cache. UseServer writes settings that name a server,
 * Script runs the program under them, and the test then reads the JSON dumps the run printed and
 * the files it left behind. The data folder belongs to the fixture, so a second Script in the same
 * test starts from the first one's cache. UseServer has to precede the Script it is meant for, and
 * its choice holds until the next call.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "promotion/PromotionKind.h"
#include "tests/support/PngBytes.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServer.h"

namespace sl::test {
namespace {

using nlohmann::json;
using namespace png_bytes;

// Ends with a newline so that a test can append its own commands directly.
const std::string kWelcomeToMainMenu =
    "scene 0\ntype UserNameInput VIPER\nframes 1\nclick Submit\nwait 0.5\nclick Claim\nwait 1.0\nclick Claim\n"
    "wait 0.5\nclick Claim\nclick Back\nscreen MainMenu\n";

std::string Png(unsigned char shade)
{
    const auto bytes = Rgba(6, 3, SolidRows(6, 3, shade));
    return std::string(bytes.begin(), bytes.end());
}

// The promotion server: for each kind, a list of three games and their pictures.
struct GoodServer : TestServer {
    GoodServer()
    {
        for (const PromotionKind& kind : kPromotionKinds) {
            // The entries end in a bare newline, a carriage return with newline, and nothing, so
            // one list covers three line endings.
            const std::string games = "com." + std::string(kind.name) + ".one\ncom." + std::string(kind.name) +
                                      ".two\r\ncom." + std::string(kind.name) + ".three";
            // The list is captured by value because the handler runs long after this loop's local
            // is gone.
            server.Get(std::string(kind.serverList),
                       [games](auto&, auto& res) { res.set_content(games, "text/plain"); });
            for (int i = 1; i <= 3; ++i)
                server.Get(IndexedPng(kind.serverImage, i), [i](auto&, auto& res) {
                    // Shades 10, 20 and 30 give a kind's three pictures different bytes, so
                    // comparing caches would notice one stored in place of another.
                    res.set_content(Png(static_cast<unsigned char>(10 * i)), "image/png");
                });
        }
        Start();
    }
};

// Every list and picture answered badly, each in its own way.
struct HostileServer : TestServer {
    HostileServer()
    {
        const auto& banners = KindOf(PromotionKindId::Banners);
        const auto& icons = KindOf(PromotionKindId::Icons);
        const auto& interstitials = KindOf(PromotionKindId::Interstitials);
        const auto& natives = KindOf(PromotionKindId::Natives);
        // Sends one 18-byte line after each one-second hold and never marks the body as done, so
        // the list trickles on without an end of its own.
        server.Get(std::string(banners.serverList), [this](auto&, auto& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                return Hold(1.0) && sink.write("com.evil;rm -rf ~\n", 18);
            });
        });
        // Pours out empty lines in 64 KiB blocks with no length announced. The provider gives up
        // at 1 GiB, which bounds the run even if the client keeps reading.
        server.Get(std::string(icons.serverList), [](auto&, auto& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, '\n');
                return offset < (std::size_t{1} << 30) && sink.write(block.data(), block.size());
            });
        });
        server.Get(std::string(interstitials.serverList), [](auto&, auto& res) {
            // Announces 3 GiB up front, more than a signed 32-bit length can hold, and fills it
            // with a single line that has no newline.
            res.set_content_provider(std::size_t{3} << 30, "text/plain",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         static const std::string block(64 * 1024, 'x');
                                         return sink.write(block.data(), block.size());
                                     });
        });
        // Redirects from HTTP to a local file, which must not end up as the list.
        server.Get(std::string(natives.serverList), [](auto&, auto& res) {
            res.status = 302;
            res.set_header("Location", "file:///etc/passwd");
        });
        const std::string good = Png(99);
        // By picture number: a PNG cut off halfway, a PNG that claims 100000 by 100000 pixels but
        // carries the rows of a single one, and text served as image/png.
        const std::string answers[] = {
            good.substr(0, good.size() / 2),
            std::string(reinterpret_cast<const char*>(Rgba(100000, 100000, SolidRows(1, 1, 0)).data()),
                        Rgba(100000, 100000, SolidRows(1, 1, 0)).size()),
            "<html>no picture</html>"};
        for (const PromotionKind& kind : kPromotionKinds)
            for (int i = 1; i <= 3; ++i) {
                const std::string body = answers[i - 1];
                server.Get(IndexedPng(kind.serverImage, i), [body, i, this](auto&, auto& res) {
                    if (i == 3 && Hold(0.0))
                        res.status = 500;
                    else
                        res.set_content(body, "image/png");
                });
            }
        // Has to be registered last, since handlers are tried in order and this pattern matches
        // every path. Its target /x matches it again, so following the redirects never ends. The
        // port is read when a request arrives, after Start.
        server.Get("/.*", [this](auto&, auto& res) {
            res.status = 302;
            res.set_header("Location", "http://localhost:" + std::to_string(Port()) + "/x");
        });
        Start();
    }
};

// Each test gets a fresh fixture and so an empty cache. dir must be declared before data, whose
// initializer uses it.
struct PromotionProgramTest : ::testing::Test {
    TempFolder dir;
    std::string data = dir.File("data");

    // The test servers are on this machine, whatever proxy the environment names.
    PromotionProgramTest() { setenv("no_proxy", "127.0.0.1", 1); }
    // Keeps the next test from inheriting a settings path in this test's temporary folder.
    ~PromotionProgramTest() override { unsetenv("STRIKELINE_SETTINGS"); }

    // Starts from the shipped settings so that the runs use real values for everything but the
    // server and the web limits. The shipped web lines are dropped and short limits appended,
    // which lets stalled downloads end within the scripts' waits.
    void UseServer(const std::string& origin)
    {
        std::ifstream shipped(std::string(STRIKELINE_TESTS_DIR) + "/../assets/settings.conf");
        std::stringstream text;
        for (std::string line; std::getline(shipped, line);) {
            if (line.starts_with("promotionServer")) line = "promotionServer = " + origin;
            if (line.starts_with("web")) continue;
            text << line << "\n";
        }
        text << "webConnectTimeout = 1\nwebTimeout = 2\nwebLowSpeedTime = 1\n";
        setenv("STRIKELINE_SETTINGS", dir.Write("settings.conf", text.str()).c_str(), 1);
    }
    ProgramRun Script(const std::string& text) { return RunScript(data, dir.Write("s.txt", text), {"--seed", "1"}); }

    // Every file of the cache, by path under the data folder.
    std::map<std::string, std::string> Cache() const
    {
        std::map<std::string, std::string> files;
        for (const PromotionKind& kind : kPromotionKinds) {
            // Joined without a separator, so localFolder must begin with one.
            const std::filesystem::path folder = data + std::string(kind.localFolder);
            // directory_iterator throws on a missing folder, and a run that stored nothing may not
            // have created it.
            if (!std::filesystem::exists(folder)) continue;
            for (auto& entry : std::filesystem::directory_iterator(folder)) {
                std::ifstream in(entry.path(), std::ios::binary);
                std::stringstream bytes;
                bytes << in.rdbuf();
                files[entry.path().lexically_relative(data).string()] = bytes.str();
            }
        }
        return files;
    }
    // Finds what a presenter shows by the last part of its path. The slash in the match keeps a
    // longer name with the same ending out. Null means it shows nothing, and subscripting that
    // result gives null again, so a missing presenter fails a comparison instead of throwing.
    static json Shown(const json& dump, const std::string& presenter)
    {
        for (auto& [path, value] : dump["promotion"]["shown"].items())
            if (path.ends_with("/" + presenter)) return value;
        return nullptr;
    }
};

TEST_F(PromotionProgramTest, WithoutAServerThereIsNoPromotionAndNoError)
{
    std::string origin;
    {
        TestServer gone;
        origin = gone.Origin();
    }  // nothing listens there any more
    UseServer(origin);
    // The await passes once the downloads have ended, even if they all failed; the exit code and
    // empty error output show that such failures stay silent.
    const ProgramRun run = Script(kWelcomeToMainMenu + "await promotion 10\nwait 3\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const json dump = Dumps(run.out).back();
    for (const char* kind : {"banners", "icons", "interstitials", "natives"})
        EXPECT_FALSE(dump["promotion"]["loaded"][kind]);
    EXPECT_TRUE(dump["promotion"]["shown"].empty());
    EXPECT_TRUE(Cache().empty());
}

TEST_F(PromotionProgramTest, TheServerFillsTheCacheThePresentersCycleAndTheCacheOutlivesTheServer)
{
    {
        GoodServer server;
        UseServer(server.Origin());
        // The first dump catches the first picture, the second comes after the icon has moved on,
        // and the third follows the clicks.
        const ProgramRun run = Script(kWelcomeToMainMenu +
                                      "await promotion 10\nframes 2\ndump\nwait 2\ndump\n"
                                      "click MoreGamesIconPicture\nclick CloseGamesInterstitial\nframes 1\ndump\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto dumps = Dumps(run.out);
        ASSERT_EQ(dumps.size(), 3u);
        for (const char* kind : {"banners", "icons", "interstitials", "natives"})
            EXPECT_TRUE(dumps[0]["promotion"]["loaded"][kind]) << kind;
        EXPECT_EQ(Shown(dumps[0], "MoreGamesIcon"),
                  (json{{"picture", "Icon1"},
                        {"address", "https://store.strikeline.example/store/apps/details?id=com.icons.one"}}));
        EXPECT_EQ(Shown(dumps[0], "GamesInterstitial")["picture"], "Interstitial1");
        EXPECT_EQ(Shown(dumps[1], "MoreGamesIcon")["picture"], "Icon2");
        EXPECT_EQ(Shown(dumps[1], "MoreGamesIcon")["address"],
                  "https://store.strikeline.example/store/apps/details?id=com.icons.two")
            << "the carriage return is stripped";
        // The click comes after the second dump, while Icon2 is up, so the second game's page is
        // the one opened.
        EXPECT_EQ(dumps[2]["opened"].back(), "https://store.strikeline.example/store/apps/details?id=com.icons.two");
        EXPECT_TRUE(Shown(dumps[2], "GamesInterstitial").is_null()) << "closed";
    }
    const auto cached = Cache();
    // Four kinds, each with its list and three pictures.
    ASSERT_EQ(cached.size(), 4u * 4u);
    // The cache keeps the list byte for byte, carriage return included; stripping happens when
    // entries are read.
    EXPECT_EQ(cached.at("Banners/Packages.txt"), "com.banners.one\ncom.banners.two\r\ncom.banners.three");

    // The server is gone: the cache stands in for it.
    const ProgramRun later = Script("scene 0\nawait promotion 10\nframes 2\ndump\n");
    ASSERT_EQ(later.exitCode, 0) << later.err;
    const json dump = Dumps(later.out).back();
    for (const char* kind : {"banners", "icons", "interstitials", "natives"})
        EXPECT_TRUE(dump["promotion"]["loaded"][kind]);
    EXPECT_EQ(Cache(), cached);
}

TEST_F(PromotionProgramTest, AHostileServerLeavesTheEarlierCacheIntactAndOpensNothingItShouldNot)
{
    {
        GoodServer server;
        UseServer(server.Origin());
        // Fills the cache from the good server first; without it the later comparison would have
        // nothing to protect.
        ASSERT_EQ(Script("scene 0\nawait promotion 10\n").exitCode, 0);
    }
    const auto cached = Cache();
    ASSERT_EQ(cached.size(), 16u);

    HostileServer server;
    UseServer(server.Origin());
    const ProgramRun run =
        Script(kWelcomeToMainMenu + "await promotion 20\nframes 2\nclick MoreGamesBannerPicture\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Cache(), cached);
    const json dump = Dumps(run.out).back();
    for (const char* kind : {"banners", "icons", "interstitials", "natives"})
        EXPECT_TRUE(dump["promotion"]["loaded"][kind]);
    // Compares the whole array: the one click opens the cached first banner, and nothing from the
    // bad answers is opened.
    EXPECT_EQ(dump["opened"], json::array({"https://store.strikeline.example/store/apps/details?id=com.banners.one"}));
}

TEST_F(PromotionProgramTest, ListEntriesTheRulesRefuseOpenNothing)
{
    TestServer server;
    const auto& banners = KindOf(PromotionKindId::Banners);
    // Three entries with shell or quoting characters come first and a plain identifier last, so
    // the refusals are met before the one that may open.
    const std::string list = "com.evil;xdg-open file:///etc\n\"com.quoted\".id\n$(id).x\ncom.fine.game";
    server.server.Get(std::string(banners.serverList),
                      [list](auto&, auto& res) { res.set_content(list, "text/plain"); });
    server.server.Get("/Quorvane/Banners/.*", [](auto&, auto& res) { res.set_content(Png(5), "image/png"); });
    server.Start();
    UseServer(server.Origin());
    std::string script = kWelcomeToMainMenu + "await promotion 10\nframes 2\n";
    // Each round clicks the current banner, records the state, then waits long enough for the next
    // one to take its place.
    for (int i = 0; i < 4; ++i) script += "click MoreGamesBannerPicture\ndump\nwait 3\n";
    const ProgramRun run = Script(script);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto dumps = Dumps(run.out);
    ASSERT_EQ(dumps.size(), 4u);
    // A refused entry keeps its position and picture but has an empty address, so Banner1 to
    // Banner3 still appear in turn.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Shown(dumps[i], "MoreGamesBanner")["picture"], "Banner" + std::to_string(i + 1));
        EXPECT_EQ(Shown(dumps[i], "MoreGamesBanner")["address"], "") << i;
    }
    // opened gathers over the whole run, so a single entry after four clicks proves that the first
    // three opened nothing.
    EXPECT_EQ(dumps[3]["opened"],
              json::array({"https://store.strikeline.example/store/apps/details?id=com.fine.game"}));
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

TEST_F(PromotionProgramTest, MalformedCommandsAndDownloadsThatOutlastTheWaitFailTheScriptAtTheirLine)
{
    TestServer server;
    // Holds every request so that the downloads are still running when the 0.2 s wait expires.
    server.server.Get("/.*", [&server](auto&, auto& res) {
        server.Hold(TestServer::kMaxHoldSeconds);
        res.status = 404;
    });
    server.Start();
    UseServer(server.Origin());
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"await promotion", "await promotion: expected seconds"},
        {"await promotion -1", "await promotion: expected seconds"},
        {"await promotion 0.2", "await promotion: the downloads did not end within 0.2 s"},
        {"native", "native: expected ready or none"},
        {"native maybe", "native: expected ready or none"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Script(std::string("scene 0\n") + c.line + "\n");
        EXPECT_EQ(run.exitCode, 1) << c.line;
        EXPECT_NE(run.err.find(std::string("s.txt:2: ") + c.reason), std::string::npos) << c.line << ": " << run.err;
    }
}

}  // namespace
}  // namespace sl::test
