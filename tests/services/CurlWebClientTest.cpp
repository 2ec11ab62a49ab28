/*
 * Tests the download client against a local server that misbehaves in a different way at each
 * path, then the picture cache the client fills and the background decoding of cached pictures. A
 * test asks for a text or a picture, gets a request object at once and keeps polling the client
 * until that object is done. PictureCacheTest builds on the plain fixture with a temporary folder,
 * a route for pictures of noise and a codec that notes its threads, which shows whether decoding
 * stays off the calling thread.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <cstdlib>
#include <string>
#include <vector>

#include "services/BackgroundPictures.h"
#include "services/CurlWebClient.h"
#include "services/DataFolder.h"
#include "services/PngCodec.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestServer.h"

namespace sl::test {
namespace {

using namespace png_bytes;

// Built from the whole range, so the zero bytes inside a PNG do not cut the text short.
std::string AsText(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Short limits, so that each hostile case ends within a second or two.
CurlWebClient::Limits TestLimits()
{
    // Only the times are shortened; the limits on size and redirects that the tests run into are
    // the client's defaults.
    CurlWebClient::Limits limits;
    limits.connectTimeoutMs = 1000;
    limits.totalTimeoutMs = 2000;
    limits.lowSpeedSeconds = 1;
    return limits;
}

// A promotion server with every misbehaviour at its own path.
struct HostileServer : TestServer {
    HostileServer()
    {
        // A single good picture serves both the whole and the truncated answer. The tests know it
        // by its width of 8 and its first byte, 77.
        const auto picture = AsText(Rgba(8, 4, SolidRows(8, 4, 77)));
        server.Get("/list", [](auto&, auto& res) { res.set_content("com.a.one\ncom.b.two", "text/plain"); });
        server.Get("/picture.png", [picture](auto&, auto& res) { res.set_content(picture, "image/png"); });
        server.Get("/missing", [](auto&, auto& res) { res.status = 404; });
        server.Get("/broken", [](auto&, auto& res) { res.status = 500; });
        // Takes the request and then sends nothing while it holds, so the client's own time limit
        // has to end it.
        server.Get("/silent", [this](auto&, auto& res) {
            Hold(TestServer::kMaxHoldSeconds);
            res.set_content("late", "text/plain");
        });
        // One byte after each second's hold: the connection is never quite dead, so it takes a
        // limit on speed or on total time to stop it.
        server.Get("/trickle", [this](auto&, auto& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                if (!Hold(1.0)) return false;
                return sink.write("x", 1);
            });
        });
        server.Get("/endless", [](auto&, auto& res) {
            // Chunked, so no length is announced and the client can find out only by counting what
            // arrives. The server itself gives up at 1 GiB.
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'x');
                return offset < (std::size_t{1} << 30) && sink.write(block.data(), block.size());
            });
        });
        // Here the length is announced, 3 GiB, which is more than a signed 32-bit number can hold.
        server.Get("/huge", [](auto&, auto& res) {
            res.set_content_provider(std::size_t{3} << 30, "text/plain",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         static const std::string block(64 * 1024, 'x');
                                         return sink.write(block.data(), block.size());
                                     });
        });
        // Makes a handler that answers 302 with the given address. The address is captured by
        // value because the handler runs long after the string passed in is gone.
        const auto redirect = [](const std::string& to) {
            return [to](auto&, auto& res) {
                res.status = 302;
                res.set_header("Location", to);
            };
        };
        server.Get("/to-file", redirect("file:///etc/passwd"));
        // The same machine and port under another name, so the host name alone makes this a
        // different server.
        server.Get("/to-other-host", redirect("http://localhost:" + std::to_string(Port()) + "/list"));
        server.Get("/to-https", redirect("https://127.0.0.1:" + std::to_string(Port()) + "/list"));
        // From /hop3 it takes three redirects to reach /list, which is still accepted; /hop4 makes
        // it four and has to fail. The first hops give a bare path and the last one a whole
        // address, so both forms are followed.
        server.Get("/hop3", redirect("/hop2"));
        server.Get("/hop2", redirect("/hop1"));
        server.Get("/hop1", redirect(Url("/list")));
        server.Get("/hop4", redirect("/hop3"));
        // Half the bytes, sent as a complete answer with a matching length: the transfer succeeds
        // and only decoding can tell.
        server.Get("/truncated.png", [picture](auto&, auto& res) {
            res.set_content(picture.substr(0, picture.size() / 2), "image/png");
        });
        server.Get("/not.png", [](auto&, auto& res) { res.set_content("<html>hello</html>", "image/png"); });
        // The header claims 100000 x 100000, which is 40 GB at four bytes a pixel, over the data
        // of a single pixel. The claimed size has to be refused before memory is set aside for it.
        server.Get("/vast.png", [](auto&, auto& res) {
            res.set_content(AsText(Rgba(100000, 100000, SolidRows(1, 1, 0))), "image/png");
        });
        Start();
    }
};

// The server and the codec belong to the fixture and the clients are locals of the tests, so a
// client is gone before the server it talks to and the codec it borrows.
struct CurlWebClientTest : ::testing::Test {
    HostileServer server;
    PngCodec codec;

    // The test server is on this machine, whatever proxy the environment names.
    CurlWebClientTest() { setenv("no_proxy", "127.0.0.1", 1); }

    // Runs the client until every request is done; the guard only keeps a broken client from hanging the suite.
    static void RunUntilDone(CurlWebClient& web, const std::vector<WebRequestPtr>& requests)
    {
        // When the time runs out the loop just ends, so an unfinished request shows only in the
        // checks a test makes afterwards.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const auto allDone = [&] {
            for (auto& r : requests)
                if (!r->done) return false;
            return true;
        };
        while (!allDone() && std::chrono::steady_clock::now() < guard) {
            web.WaitForActivity(20);
            web.Poll();
        }
    }
};

TEST_F(CurlWebClientTest, GoodListsPicturesAndSameServerRedirectsArrive)
{
    CurlWebClient web(codec, TestLimits());
    const auto list = web.GetText(server.Url("/list"));
    const auto picture = web.GetTexture(server.Url("/picture.png"));
    const auto redirected = web.GetText(server.Url("/hop3"));
    RunUntilDone(web, {list, picture, redirected});
    ASSERT_TRUE(list->succeeded) << list->error;
    EXPECT_EQ(list->text, "com.a.one\ncom.b.two");
    ASSERT_TRUE(picture->succeeded) << picture->error;
    EXPECT_EQ(picture->texture->width, 8);
    EXPECT_EQ(picture->texture->rgba.front(), 77);
    ASSERT_TRUE(redirected->succeeded) << redirected->error;
    EXPECT_EQ(redirected->text, list->text);
}

// libcurl is opened at the first download: until then the worker still runs the jobs it is
// given, and the first request after them still arrives.
TEST_F(CurlWebClientTest, JobsRunBeforeTheFirstDownloadWhichOpensLibcurl)
{
    CurlWebClient web(codec, TestLimits());
    std::mutex mutex;
    std::condition_variable ran;
    bool done = false;
    // The flag is set under the mutex and the wait tests the flag itself, so a job that finishes
    // before the wait begins is not missed.
    web.Post([&] {
        std::lock_guard lock(mutex);
        done = true;
        ran.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(ran.wait_for(lock, std::chrono::seconds(20), [&] { return done; }));
    }
    // With RTLD_NOLOAD nothing is loaded: the call gives a handle if the library is already in the
    // process and null if not. It therefore also sees a libcurl that something else in the process
    // has opened.
    EXPECT_EQ(::dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD), nullptr) << "opened before any download";
    const auto list = web.GetText(server.Url("/list"));
    RunUntilDone(web, {list});
    ASSERT_TRUE(list->succeeded) << list->error;
    EXPECT_EQ(list->text, "com.a.one\ncom.b.two");
}

TEST_F(CurlWebClientTest, EveryHostileAnswerIsAFailedRequestWithinTheTimeOuts)
{
    struct Case {
        const char* path;
        bool picture;
    };
    // "/endless" is asked for twice, as text and as a picture, so the limit on size is tried for
    // both kinds of request.
    const Case cases[] = {
        {"/missing", false},  {"/broken", false}, {"/silent", false},       {"/trickle", false},
        {"/endless", false},  {"/huge", false},   {"/to-file", false},      {"/to-other-host", false},
        {"/to-https", false}, {"/hop4", false},   {"/truncated.png", true}, {"/not.png", true},
        {"/vast.png", true},  {"/endless", true},
    };
    CurlWebClient web(codec, TestLimits());
    std::vector<WebRequestPtr> requests;
    // The requests run side by side on one client, and the one at index i belongs to the case at
    // index i.
    for (const Case& c : cases)
        requests.push_back(c.picture ? web.GetTexture(server.Url(c.path)) : web.GetText(server.Url(c.path)));
    RunUntilDone(web, requests);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // A failure must be complete: done, with a reason, and with nothing left in text or
        // texture. Paths such as "/trickle" do send some bytes, and a caller must not take those
        // for an answer.
        EXPECT_TRUE(requests[i]->done) << cases[i].path;
        EXPECT_FALSE(requests[i]->succeeded) << cases[i].path;
        EXPECT_FALSE(requests[i]->error.empty()) << cases[i].path;
        EXPECT_TRUE(requests[i]->text.empty() && !requests[i]->texture) << cases[i].path;
    }
    EXPECT_EQ(web.Running(), 0u);
}

TEST_F(CurlWebClientTest, OnlyHttpAndHttpsAddressesAreRequested)
{
    CurlWebClient web(codec, TestLimits());
    for (const char* address :
         {"file:///etc/passwd", "ftp://127.0.0.1/list", "gopher://127.0.0.1/", "", "127.0.0.1/list", "http://"}) {
        const auto request = web.GetText(address);
        EXPECT_TRUE(request->done && !request->succeeded) << address;
    }
    EXPECT_EQ(web.Running(), 0u);
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(CurlWebClientTest, DecodedPicturesStillHeldCountAgainstTheBudget)
{
    CurlWebClient::Limits limits = TestLimits();
    // A picture of 8 x 4 is 32 pixels: one fits into 40, two would need 64.
    limits.maxPixelsInFlight = 40;  // one 8 x 4 picture at a time
    CurlWebClient web(codec, limits);
    auto first = web.GetTexture(server.Url("/picture.png"));
    RunUntilDone(web, {first});
    ASSERT_TRUE(first->succeeded) << first->error;
    const auto second = web.GetTexture(server.Url("/picture.png"));
    RunUntilDone(web, {second});
    EXPECT_FALSE(second->succeeded) << "the first picture still holds its pixels";
    // Letting go of the request frees its texture and gives the 32 pixels back, so the third
    // picture fits.
    first.reset();
    const auto third = web.GetTexture(server.Url("/picture.png"));
    RunUntilDone(web, {third});
    EXPECT_TRUE(third->succeeded) << third->error;
}

TEST_F(CurlWebClientTest, TheEnvironmentsProxyCarriesTheRequests)
{
    TestServer proxy;
    std::string asked;
    proxy.server.Get(".*", [&asked](const httplib::Request& req, httplib::Response& res) {
        // A plain http request sent through a proxy names the whole address and not just the path,
        // which is what the last check compares.
        asked = req.target;
        res.set_content("com.via.proxy", "text/plain");
    });
    proxy.Start();
    setenv("http_proxy", proxy.Origin().c_str(), 1);
    unsetenv("no_proxy");
    CurlWebClient web(codec, TestLimits());
    // Names under .invalid are reserved and never resolve, so an answer can have come only through
    // the proxy.
    const auto list = web.GetText("http://promo.invalid/Quorvane/Icons/Packages.txt");
    RunUntilDone(web, {list});
    // Cleared before the first check that can leave the test, so a failure does not pass the proxy
    // on to later tests.
    unsetenv("http_proxy");
    ASSERT_TRUE(list->succeeded) << list->error;
    EXPECT_EQ(list->text, "com.via.proxy");
    EXPECT_EQ(asked, "http://promo.invalid/Quorvane/Icons/Packages.txt");
}

// The real codec, noting the threads it is called on.
struct ThreadNotingCodec : ImageCodec {
    std::optional<Texture> Decode(std::span<const unsigned char> bytes, const ImageLimits& limits,
                                  std::string* error) const override
    {
        Note();
        return codec.Decode(bytes, limits, error);
    }
    std::vector<unsigned char> EncodePng(const Texture& texture, std::size_t maxBytes) const override
    {
        Note();
        return codec.EncodePng(texture, maxBytes);
    }
    // The codec may be called on several threads at once, so the set is kept under a mutex. Both
    // are mutable because the codec's methods are const.
    void Note() const
    {
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
    }
    bool CalledOn(std::thread::id thread) const
    {
        std::lock_guard lock(mutex);
        return threads.contains(thread);
    }
    // Tests use this inner codec directly to make or check a picture, which leaves their own
    // thread out of the set.
    PngCodec codec;
    mutable std::mutex mutex;
    mutable std::set<std::thread::id> threads;
};

// Random bytes hardly compress, so the size as PNG follows from the dimensions: 32 x 32 pixels of
// 4 bytes are 4096 bytes, plus a little for the format. The same seed gives the same picture.
std::string NoisePng(int width, int height, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<unsigned char> rows;
    for (int y = 0; y < height; ++y) {
        // A row of PNG data starts with its filter type; 0 means the bytes that follow are stored
        // as they are.
        rows.push_back(0);
        for (int x = 0; x < width * 4; ++x) rows.push_back(static_cast<unsigned char>(random()));
    }
    return AsText(Rgba(width, height, rows));
}

struct PictureCacheTest : CurlWebClientTest {
    TempFolder root;
    // Declared after root, because members are built in the order they are declared and this one
    // needs root's path.
    DataFolder folder{root.Path().string()};
    ThreadNotingCodec noting;

    PictureCacheTest()
    {
        folder.CreateDirectory("/Banners");
        folder.CreateDirectory("/Icons");
        // The number in the path is the seed, so "/noise3.png" gives the same picture each time
        // and other numbers give other pictures.
        server.server.Get(R"(/noise(\d+)\.png)", [](const httplib::Request& req, auto& res) {
            res.set_content(NoisePng(32, 32, static_cast<unsigned>(std::stoi(req.matches[1]))), "image/png");
        });
    }
    // The first limit is for a single encoded picture, the second for the pictures of both folders
    // together. The cache only points to the fixture's folder, which outlives the clients.
    CurlWebClient::PictureCache Cache(std::size_t maxPicture, std::uint64_t maxTotal)
    {
        CurlWebClient::PictureCache cache;
        cache.folder = &folder;
        cache.folders = {"/Banners/", "/Icons/"};
        cache.maxPictureBytes = maxPicture;
        cache.maxBytes = maxTotal;
        return cache;
    }
    // Reads the folder directly with a limit of its own, 1 MiB, so a test sees what is on disk
    // even when the cache under test reads back less. Empty when there is no file.
    std::optional<std::vector<unsigned char>> Stored(const std::string& path) const
    {
        return folder.ReadBytes(path, 1 << 20);
    }
};

TEST_F(PictureCacheTest, APictureIsDecodedEncodedAndStoredAwayFromTheCallersThread)
{
    CurlWebClient web(noting, TestLimits(), Cache(1 << 20, 1 << 20));
    const auto stored = web.GetPictureInto(server.Url("/picture.png"), "/Banners/Banner1.png");
    RunUntilDone(web, {stored});
    ASSERT_TRUE(stored->succeeded) << stored->error;
    EXPECT_FALSE(stored->texture) << "no pixels come back";
    const auto bytes = Stored("/Banners/Banner1.png");
    ASSERT_TRUE(bytes);
    // Decoded with the inner codec; going through the noting one would put this thread into the
    // set and spoil the check below.
    const auto cached = noting.codec.Decode(*bytes, ImageLimits{});
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->width, 8);
    EXPECT_EQ(cached->rgba.front(), 77);
    EXPECT_FALSE(noting.CalledOn(std::this_thread::get_id())) << "the frame loop decodes and encodes nothing";

    // What is not a picture within the limits leaves the cached copy alone.
    for (const char* path : {"/truncated.png", "/not.png", "/vast.png", "/missing"}) {
        const auto failed = web.GetPictureInto(server.Url(path), "/Banners/Banner1.png");
        RunUntilDone(web, {failed});
        EXPECT_FALSE(failed->succeeded) << path;
        EXPECT_EQ(Stored("/Banners/Banner1.png"), bytes) << path;
    }
}

TEST_F(PictureCacheTest, AnEncodingTheCacheCouldNotReadBackIsNotStoredAndSaidOnce)
{
    // 32 x 32 noise comes to about 4 KiB as PNG; the cache here reads back 2 KiB.
    CurlWebClient web(noting, TestLimits(), Cache(2048, 1 << 20));
    // The small solid picture stays under 2 KiB, so it is stored and becomes the copy that the
    // refused picture must not replace.
    const auto small = web.GetPictureInto(server.Url("/picture.png"), "/Banners/Banner1.png");
    RunUntilDone(web, {small});
    ASSERT_TRUE(small->succeeded) << small->error;
    const auto before = Stored("/Banners/Banner1.png");

    // The capture redirects the error output of the whole process, worker threads included, so it
    // has to span both requests from start to end.
    testing::internal::CaptureStderr();
    const auto first = web.GetPictureInto(server.Url("/noise1.png"), "/Banners/Banner1.png");
    const auto second = web.GetPictureInto(server.Url("/noise2.png"), "/Banners/Banner2.png");
    RunUntilDone(web, {first, second});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(first->succeeded);
    EXPECT_FALSE(second->succeeded);
    EXPECT_EQ(Stored("/Banners/Banner1.png"), before) << "the earlier copy stays";
    EXPECT_FALSE(Stored("/Banners/Banner2.png"));
    // The name before ".png" is left open, since either of the two requests may be the first to be
    // refused.
    EXPECT_NE(err.find(".png is not stored: as PNG it is larger than the 2 KiB"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "said once: " << err;
}

TEST_F(PictureCacheTest, TheCacheKeepsUnderItsCapByDroppingTheOldestPictures)
{
    // Each noise picture is about 4 KiB: the cap holds three of them.
    CurlWebClient web(noting, TestLimits(), Cache(1 << 20, 13 * 1024));
    // Listed from oldest to newest and spread over both folders, so the cap has to count the two
    // together.
    const std::string paths[] = {"/Banners/Banner1.png", "/Icons/Icon1.png", "/Banners/Banner2.png", "/Icons/Icon2.png",
                                 "/Banners/Banner3.png"};
    folder.WriteText("/Banners/Packages.txt", "com.a.one");
    // Each picture is stored before the next is asked for, then dated back: number 0 by 100
    // seconds, number 4 by 60. A newly stored one is thus the newest when the cap is applied. With
    // room for three, storing number 3 drops number 0, and storing number 4 drops number 1.
    for (int i = 0; i < 5; ++i) {
        const auto stored = web.GetPictureInto(server.Url("/noise" + std::to_string(i) + ".png"), paths[i]);
        RunUntilDone(web, {stored});
        ASSERT_TRUE(stored->succeeded) << stored->error;
        // Apart in time, so "oldest" is plain on any file system.
        std::filesystem::last_write_time(
            root.Path() / paths[i].substr(1),
            std::filesystem::file_time_type::clock::now() - std::chrono::seconds(100 - 10 * i));
    }
    std::uintmax_t total = 0;
    std::vector<std::string> left;
    for (const std::string& path : paths)
        if (Stored(path)) {
            // Gathered in the order of paths, so the comparison below does not depend on how the
            // file system lists a folder.
            left.push_back(path);
            total += std::filesystem::file_size(root.Path() / path.substr(1));
        }
    EXPECT_LE(total, 13u * 1024);
    EXPECT_EQ(left, (std::vector<std::string>{"/Banners/Banner2.png", "/Icons/Icon2.png", "/Banners/Banner3.png"}))
        << "the newest stay";
    EXPECT_TRUE(folder.ReadText("/Banners/Packages.txt", 100)) << "only pictures go";
}

TEST_F(PictureCacheTest, ACachedPictureHasItsSizeAtOnceAndItsPixelsFromTheBackgroundFittedToItsSlot)
{
    CurlWebClient web(noting, TestLimits(), Cache(1 << 20, 1 << 20));
    BackgroundPictures pictures(folder, noting, web);
    // One value throughout, so a smaller copy still holds 200 whether its pixels are averaged or
    // picked.
    const Texture wide{400, 100, std::vector<unsigned char>(400 * 100 * 4, 200)};
    folder.WriteBytes("/Banners/Banner1.png", noting.codec.EncodePng(wide));
    folder.WriteText("/Banners/Banner2.png", "not a picture at all, but long enough for a header");

    const auto fitted = pictures.Open("/Banners/Banner1.png", 1 << 20, {100, 100});
    // The size is there as soon as Open returns, before any pixels. To fit 100 x 100 with its
    // shape kept, 400 x 100 is scaled by a quarter to 100 x 25.
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->Width(), 100);
    EXPECT_EQ(fitted->Height(), 25);
    // An empty slot size asks for no fitting, so the picture keeps its full width.
    const auto whole = pictures.Open("/Banners/Banner1.png", 1 << 20, {});
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Width(), 400);
    // Both are turned down on opening: one file's text is no PNG header, and the other file does
    // not exist.
    EXPECT_FALSE(pictures.Open("/Banners/Banner2.png", 1 << 20, {}));
    EXPECT_FALSE(pictures.Open("/Banners/Banner9.png", 1 << 20, {}));

    TexturePtr pixels;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!pixels && std::chrono::steady_clock::now() < giveUp) {
        // Null until the background decoding has finished, so the test asks again every 5 ms, for
        // a minute at most.
        pixels = fitted->Pixels();
        if (!pixels) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 100);
    EXPECT_EQ(pixels->height, 25);
    EXPECT_EQ(pixels->rgba[0], 200);
    EXPECT_FALSE(noting.CalledOn(std::this_thread::get_id())) << "decoded in the background";
}

}  // namespace
}  // namespace sl::test
