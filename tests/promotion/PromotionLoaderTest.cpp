/*
 * Runs the four promotion loaders in a small scene against the in-memory server and checks what
 * they request, cache and report. A loader asks for its list, then for one picture per entry, and
 * at the end raises its flag in the session. A test arranges the server's answers with Serve, runs
 * the scene, then compares the recorded addresses, the files in the temporary folder and the
 * flags. Later runs are played by another Engine wired to the same folder and session, so the
 * session's promotion state is reset by hand in between.
 */
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "promotion/PackageList.h"
#include "promotion/PromotionLoader.h"
#include "tests/promotion/PromotionFixture.h"

namespace sl::test {
namespace {

const PromotionKind& kBanners = KindOf(PromotionKindId::Banners);

struct PromotionLoaderTest : PromotionFixture {
    // A scene holding the four loaders, as the menu scene does.
    static void LoaderScene(World& w)
    {
        GameObject& root = w.CreateRoot("CrossPromotion");
        root.AddComponent<_CPBannersManager>();
        root.AddComponent<_CPIconsManager>();
        root.AddComponent<_CPInterstitialsManager>();
        root.AddComponent<_CPNativesManager>();
    }
    void Run(Engine& w)
    {
        w.RegisterScene(0, LoaderScene);
        w.LoadSceneNow(0);
        // The frames must cover the longest download in these tests, a list and 64 pictures;
        // raising the limit on entries would call for more of them.
        Frames(200, &w);
    }
    std::vector<std::string> BannerRequests() const
    {
        std::vector<std::string> banners;
        // The loaders of the other kinds send to the same server, so their requests are filtered
        // out by address.
        for (const std::string& address : web.requested)
            if (address.find("/Banners/") != std::string::npos) banners.push_back(address);
        return banners;
    }
    std::optional<Texture> Cached(int i) const
    {
        // Gives nothing when the file is missing, is over 1 MiB or does not decode, so callers
        // check it before looking at pixels.
        auto bytes = files.ReadBytes(IndexedPng(kBanners.localImage, i), 1 << 20);
        return bytes ? codec.Decode(*bytes, ImageLimits{}) : std::nullopt;
    }
};

TEST_F(PromotionLoaderTest, TheListComesFirstThenOnePictureAPieceInOrderThenTheFlag)
{
    struct Case {
        const char* list;
        int pictures;  // pieces of the list
    };
    const Case cases[] = {
        {"com.a.one\ncom.b.two\ncom.c.three", 3},
        {"com.a.one\ncom.b.two\ncom.c.three\n", 4},    // a final line feed is one more, empty entry
        {"com.a.one\r\ncom.b.two\r\ncom.c.three", 3},  // carriage returns count the same
        {"", 1},                                       // an empty list is one empty entry
    };
    for (const Case& c : cases) {
        session.promotion = {};  // as in a fresh process
        web.requested.clear();
        Serve(kBanners, c.list, c.pictures);
        Engine run;
        Wire(run);
        Run(run);
        std::vector<std::string> expected{kServer + std::string(kBanners.serverList)};
        for (int i = 1; i <= c.pictures; ++i) expected.push_back(ServerImage(kBanners, i));
        // Comparing whole vectors fixes order and number at once: three entries must give exactly
        // four requests, the list first.
        EXPECT_EQ(BannerRequests(), expected) << c.list;
        EXPECT_TRUE(session.promotion.bannersLoaded) << c.list;
        // The list is stored as it came, carriage returns and final line feed included.
        EXPECT_EQ(files.ReadText(kBanners.localList, 1 << 16), c.list);
    }
}

TEST_F(PromotionLoaderTest, PicturesAreCachedInOurOwnPngEncoding)
{
    Serve(kBanners, "com.a.one\ncom.b.two", 2);
    Run(world);
    for (int i = 1; i <= 2; ++i) {
        const auto cached = Cached(i);
        ASSERT_TRUE(cached) << i;
        EXPECT_EQ(cached->width, 4);
        // Serve fills picture i with the shade i, so the first byte tells which picture was
        // cached.
        EXPECT_EQ(cached->rgba.front(), i);
    }
    // The server has no list for the other kinds, so their folders must not be created.
    for (const auto& kind : kPromotionKinds)
        EXPECT_EQ(files.DirectoryExists(kind.localFolder), kind.name == kBanners.name) << kind.name;
}

TEST_F(PromotionLoaderTest, OfflineOnALaterRunTheCacheStandsAndTheFlagStillRises)
{
    Serve(kBanners, "com.a.one\ncom.b.two", 2);
    Run(world);

    session.promotion = {};  // as in a fresh process
    web.online = false;
    Engine later;
    Wire(later);
    Run(later);
    EXPECT_TRUE(session.promotion.bannersLoaded);
    EXPECT_EQ(files.ReadText(kBanners.localList, 1 << 16), "com.a.one\ncom.b.two");
    EXPECT_TRUE(Cached(1) && Cached(2));
    // The cached list still drives the picture requests.
    EXPECT_EQ(BannerRequests().size(), 2u * 3u);
}

TEST_F(PromotionLoaderTest, OfflineOnTheFirstRunNoFlagRisesAndNothingIsWritten)
{
    web.online = false;
    Run(world);
    EXPECT_FALSE(session.promotion.bannersLoaded || session.promotion.iconsLoaded ||
                 session.promotion.interstitialsLoaded || session.promotion.nativesLoaded);
    // Without a list from the server or the cache there are no entries to fetch pictures for, so
    // each loader stops after its first request.
    EXPECT_EQ(web.requested.size(), 4u) << "one list request a loader";
    for (const auto& kind : kPromotionKinds) EXPECT_FALSE(files.DirectoryExists(kind.localFolder)) << kind.name;
    world.ForEachActive([](GameObject& o) {
        if (auto* loader = o.GetComponent<PromotionLoader>()) {
            EXPECT_EQ(loader->DownloadState(), PromotionLoader::Download::Ended);
        }
    });
}

TEST_F(PromotionLoaderTest, AFailedPictureLeavesTheEarlierRunsPictureInPlace)
{
    Serve(kBanners, "com.a.one\ncom.b.two", 2);
    Run(world);

    session.promotion = {};  // as in a fresh process
    // A new shade, 9, tells a replaced picture from the old one, which had shade 1. Picture 2
    // fails and must keep its old shade.
    web.answers[ServerImage(kBanners, 1)].texture = SolidTexture(4, 2, 9);
    web.answers[ServerImage(kBanners, 2)].ok = false;
    Engine later;
    Wire(later);
    Run(later);
    EXPECT_TRUE(session.promotion.bannersLoaded);
    EXPECT_EQ(Cached(1)->rgba.front(), 9);
    EXPECT_EQ(Cached(2)->rgba.front(), 2);
}

TEST_F(PromotionLoaderTest, ACopyInALaterSceneRemovesItselfWithoutDownloading)
{
    Serve(kBanners, "com.a.one", 1);
    Run(world);
    const std::size_t requests = web.requested.size();
    // Loads the scene again in the same world. The first loader outlives the change, and the new
    // copy must give way to it.
    world.LoadSceneNow(0);
    Frames(60);
    EXPECT_EQ(web.requested.size(), requests);
    int loaders = 0;
    world.ForEachActive([&](GameObject& o) { loaders += o.GetComponent<_CPBannersManager>() != nullptr; });
    EXPECT_EQ(loaders, 1);
}

TEST_F(PromotionLoaderTest, AHugeListIsCutAfterSixtyFourEntries)
{
    std::string list;
    for (int i = 0; i < 1000; ++i) list += "com.game.n" + std::to_string(i) + "\n";
    Serve(kBanners, list, 0);
    testing::internal::CaptureStderr();
    Run(world);
    const std::string err = testing::internal::GetCapturedStderr();
    // One list request plus 64 pictures. None of the pictures is served, so this also shows that
    // failed pictures do not hold back the flag.
    EXPECT_EQ(BannerRequests().size(), 1u + PackageList::kMaxEntries);
    EXPECT_TRUE(session.promotion.bannersLoaded);
    EXPECT_EQ(err, "promotion: the banners list has 1000 entries; only the first 64 are used\n");
}

TEST_F(PromotionLoaderTest, TheCutListIsSaidOfTheDownloadOnlyNeverOfTheCacheOnLaterRuns)
{
    std::string list;
    // No line feed after the last entry, so the list has exactly 70 entries.
    for (int i = 0; i < 70; ++i) list += "com.game.n" + std::to_string(i) + (i < 69 ? "\n" : "");
    Serve(kBanners, list, 0);
    testing::internal::CaptureStderr();
    Run(world);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "promotion: the banners list has 70 entries; only the first 64 are used\n");

    for (int run = 0; run < 2; ++run) {
        session.promotion = {};  // as in a fresh process
        // Offline, the loader falls back to the cached copy, which still holds more entries than
        // are used but must not bring the message up again.
        web.online = false;
        Engine later;
        Wire(later);
        testing::internal::CaptureStderr();
        Run(later);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "run " << run;
        EXPECT_TRUE(session.promotion.bannersLoaded);
    }
}

}  // namespace
}  // namespace sl::test
