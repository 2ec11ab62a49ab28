/*
 * Checks how store page addresses are built from GameSettings and how DesktopUrlOpener decides
 * whether to pass one to an external program. An address is first matched against the store, then
 * handed to a spawn function, and a child started that way is collected later by Reap. The tests
 * replace that function with a recording lambda, leave it out, or use the real one with harmless
 * programs such as /bin/true. Those that start real children poll Reap, because the outcome
 * arrives through it.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/GameSettings.h"
#include "platform/StorePages.h"
#include "services/DesktopUrlOpener.h"

namespace sl {
namespace {

constexpr const char* kStore = "https://store.example";

// Sets the three fields these tests vary or compare; everything else in GameSettings keeps its
// default.
GameSettings Store(std::string packageId, std::string developerName)
{
    GameSettings settings;
    settings.storeAddress = kStore;
    settings.packageId = std::move(packageId);
    settings.developerName = std::move(developerName);
    return settings;
}

TEST(StorePagesTest, QueryValuesKeepUnreservedCharactersAndEncodeTheRest)
{
    struct Case {
        const char* value;
        const char* product;    // as the product page's id
        const char* developer;  // as the developer page's id (blanks as "+")
    };
    // A blank becomes %20 in a product id but + in a developer id, so a literal plus has to be %2B
    // in both, or it would read back as a blank. Non-ASCII text is encoded byte by byte: ö is C3
    // B6 in UTF-8 and gives %C3%B6.
    for (const Case& c : std::vector<Case>{
             {"com.strikeline.game", "com.strikeline.game", "com.strikeline.game"},
             {"Strikeline Games", "Strikeline%20Games", "Strikeline+Games"},
             {"a-b_c.d~e", "a-b_c.d~e", "a-b_c.d~e"},
             {"\"q\" 'x'", "%22q%22%20%27x%27", "%22q%22+%27x%27"},
             {"$(rm -rf ~)", "%24%28rm%20-rf%20~%29", "%24%28rm+-rf+~%29"},
             {"-n", "-n", "-n"},
             {"a+b&c=d#e?f/g%h", "a%2Bb%26c%3Dd%23e%3Ff%2Fg%25h", "a%2Bb%26c%3Dd%23e%3Ff%2Fg%25h"},
             {"Jörg\n", "J%C3%B6rg%0A", "J%C3%B6rg%0A"},
         }) {
        // The product id comes from the argument, so the settings can leave packageId empty; the
        // developer page takes its id from the settings.
        EXPECT_EQ(ProductPageAddress(Store("", ""), c.value),
                  std::string(kStore) + "/store/apps/details?id=" + c.product);
        EXPECT_EQ(DeveloperPageAddress(Store("", c.value)),
                  std::string(kStore) + "/store/apps/developer?id=" + c.developer);
    }
    EXPECT_EQ(OwnProductPageAddress(Store("com.strikeline.game", "")),
              std::string(kStore) + "/store/apps/details?id=com.strikeline.game");
}

TEST(StorePagesTest, EveryBuiltAddressIsOneTheOpenerAccepts)
{
    // Ties the builder to IsOpenable, which refuses blanks, quotes, raw non-ASCII bytes and broken
    // escapes. A lone % passes only because the builder has turned it into %25.
    for (const char* hostile : {"\"; $(reboot) `id`", "-", "--help", " ", "日本語", "%", "\x01\x7f"})
        EXPECT_TRUE(DesktopUrlOpener::IsOpenable(ProductPageAddress(Store("", ""), hostile), kStore)) << hostile;
}

TEST(DesktopUrlOpenerTest, OpensOnlyAddressesOnTheStore)
{
    struct Case {
        std::string address;
        std::string store;
        bool open;
    };
    for (const Case& c : std::vector<Case>{
             {"https://store.example/store/apps/details?id=a.b", kStore, true},
             {"http://store.example:8080/store/apps/developer?id=A+B%20C", "http://store.example:8080", true},
             {"https://store.example", kStore, false},
             {"https://store.example.evil/x", kStore, false},
             {"https://store.example@evil/x", kStore, false},
             {"http://store.example/x", kStore, false},
             {"-https://store.example/x", kStore, false},
             {"https://store.example/x y", kStore, false},
             {"https://store.example/x\"$(id)\"", kStore, false},
             {"https://store.example/x'`id`'", kStore, false},
             {"https://store.example/x;id", kStore, false},
             {"https://store.example/x\n-y", kStore, false},
             {"https://store.example/j\xc3\xb6rg", kStore, false},
             {"https://store.example/x%2", kStore, false},
             {"https://store.example/x%zz", kStore, false},
             {"file:///etc/passwd", "file://", false},
             {"javascript:alert(1)/", "javascript:alert(1)", false},
             {"https:///x", "https://", false},
         })
        EXPECT_EQ(DesktopUrlOpener::IsOpenable(c.address, c.store), c.open) << c.address;
}

TEST(DesktopUrlOpenerTest, RefusesAnAddressOverTwoKibibytes)
{
    // The prefix is 44 characters, so 2004 letters reach exactly 2048, which is still accepted,
    // and 2005 make 2049, the first length refused.
    const std::string page = std::string(kStore) + "/store/apps/details?id=";
    EXPECT_TRUE(DesktopUrlOpener::IsOpenable(page + std::string(2048 - page.size(), 'a'), kStore));
    EXPECT_FALSE(DesktopUrlOpener::IsOpenable(page + std::string(2049 - page.size(), 'a'), kStore));
}

TEST(DesktopUrlOpenerTest, SpawnsTheOpenerByPathWithTheAddressAsItsOnlyArgument)
{
    std::vector<std::vector<std::string>> spawned;
    DesktopUrlOpener opener(kStore, [&](const std::vector<std::string>& argv) -> std::optional<pid_t> {
        spawned.push_back(argv);
        return std::nullopt;
    });
    const std::string good = std::string(kStore) + "/store/apps/details?id=a%20b";
    opener.OpenUrl(good);
    opener.OpenUrl("https://evil.example/store/apps/details?id=a");
    opener.OpenUrl("--version");
    // The foreign host and --version, which a program could take for an option, must be dropped
    // before the spawn function is called.
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{DesktopUrlOpener::kOpenerProgram, good}));
    // The address is listed although the spawn gave no pid, so here Opened tells what was
    // accepted, not what a browser showed.
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{good});
}

TEST(DesktopUrlOpenerTest, HeadlessItRecordsWithoutStartingAnything)
{
    // With no spawn function given, the store check still applies and the accepted address is
    // still recorded.
    DesktopUrlOpener opener(kStore);
    opener.OpenUrl(std::string(kStore) + "/store/apps/details?id=x");
    opener.OpenUrl("https://elsewhere.example/");
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{std::string(kStore) + "/store/apps/details?id=x"});
    EXPECT_EQ(opener.RunningChildren(), 0u);
}

TEST(DesktopUrlOpenerTest, ARealChildIsReaped)
{
    DesktopUrlOpener opener(kStore, DesktopUrlOpener::PosixSpawn(), "/bin/true");
    opener.OpenUrl(std::string(kStore) + "/store/apps/details?id=x");
    // The child may have exited by now, yet it has to count until Reap collects it.
    ASSERT_EQ(opener.RunningChildren(), 1u);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (opener.RunningChildren() > 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opener.Reap();
    }
    EXPECT_EQ(opener.RunningChildren(), 0u);
    // waitpid returns -1 when the process has no children; a running child would give 0 and an
    // unreaped one its pid. It looks at the whole test process, so a child left behind by an
    // earlier test would fail here too.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "no child of ours is left unreaped";
}

TEST(DesktopUrlOpenerTest, APageCountsAsOpenedOnlyWhenTheOpenerSucceeds)
{
    const struct {
        const char* program;
        const char* address;
        bool opened;
    } cases[] = {
        {"/bin/true", "/store/apps/details?id=x", true},
        {"/bin/false", "/store/apps/details?id=x", false},                          // no browser found
        {"/nonexistent/xdg-open", "/store/apps/details?id=x", false},               // no opener installed
        {"/bin/true", "https://elsewhere.example/store/apps/details?id=x", false},  // not on the store
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.address);
        DesktopUrlOpener opener(kStore, DesktopUrlOpener::PosixSpawn(), c.program);
        int failures = 0;
        opener.failed.Bind([&] { ++failures; });
        std::vector<bool> told;
        // A path gets the store put in front; the last case is already a full address on another
        // host and stays as it is.
        const std::string address = c.address[0] == '/' ? std::string(kStore) + c.address : c.address;
        opener.OpenUrlThen(address, [&](bool opened) { told.push_back(opened); });
        EXPECT_TRUE(told.empty()) << "told on a later frame, not in the press";
        // The opener's child ends when the machine lets it: wait for its word, not for a time.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // A refused address gets its answer through Reap as well, so all the cases can share this
        // loop.
        while (told.empty() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            opener.Reap();
        }
        // Comparing the whole vector also checks that the callback ran exactly once; after a
        // timeout it is empty and the test fails.
        EXPECT_EQ(told, std::vector<bool>{c.opened});
        EXPECT_EQ(failures, c.opened ? 0 : 1);
    }
}

TEST(DesktopUrlOpenerTest, ARelativeProgramIsNeverStarted)
{
    // The real spawn function must give no pid for a bare name, even one that a PATH search would
    // normally find.
    EXPECT_FALSE(DesktopUrlOpener::PosixSpawn()({"true", "https://store.example/x"}));
    int spawns = 0;
    // The address opened below is on the store, so the bare program name is what has to stop the
    // spawn.
    DesktopUrlOpener opener(
        kStore,
        [&](const std::vector<std::string>&) -> std::optional<pid_t> {
            ++spawns;
            return std::nullopt;
        },
        "xdg-open");
    opener.OpenUrl(std::string(kStore) + "/x");
    EXPECT_EQ(spawns, 0);
}

}  // namespace
}  // namespace sl
