#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "services/CurlWebClient.h"
#include "services/PngCodec.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TestServer.h"

namespace sl::test {
namespace {

using namespace png_bytes;

std::string AsText(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Short limits, so that each hostile case ends within a second or two.
CurlWebClient::Limits TestLimits()
{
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
        const auto picture = AsText(Rgba(8, 4, SolidRows(8, 4, 77)));
        server.Get("/list", [](auto&, auto& res) { res.set_content("com.a.one\ncom.b.two", "text/plain"); });
        server.Get("/picture.png", [picture](auto&, auto& res) { res.set_content(picture, "image/png"); });
        server.Get("/missing", [](auto&, auto& res) { res.status = 404; });
        server.Get("/broken", [](auto&, auto& res) { res.status = 500; });
        server.Get("/silent", [this](auto&, auto& res) {
            Hold(TestServer::kMaxHoldSeconds);
            res.set_content("late", "text/plain");
        });
        server.Get("/trickle", [this](auto&, auto& res) {
            res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                if (!Hold(1.0)) return false;
                return sink.write("x", 1);
            });
        });
        server.Get("/endless", [](auto&, auto& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'x');
                return offset < (std::size_t{1} << 30) && sink.write(block.data(), block.size());
            });
        });
        server.Get("/huge", [](auto&, auto& res) {
            res.set_content_provider(std::size_t{3} << 30, "text/plain",
                                     [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                         static const std::string block(64 * 1024, 'x');
                                         return sink.write(block.data(), block.size());
                                     });
        });
        const auto redirect = [](const std::string& to) {
            return [to](auto&, auto& res) {
                res.status = 302;
                res.set_header("Location", to);
            };
        };
        server.Get("/to-file", redirect("file:///etc/passwd"));
        server.Get("/to-other-host", redirect("http://localhost:" + std::to_string(Port()) + "/list"));
        server.Get("/to-https", redirect("https://127.0.0.1:" + std::to_string(Port()) + "/list"));
        server.Get("/hop3", redirect("/hop2"));
        server.Get("/hop2", redirect("/hop1"));
        server.Get("/hop1", redirect(Url("/list")));
        server.Get("/hop4", redirect("/hop3"));
        server.Get("/truncated.png", [picture](auto&, auto& res) {
            res.set_content(picture.substr(0, picture.size() / 2), "image/png");
        });
        server.Get("/not.png", [](auto&, auto& res) { res.set_content("<html>hello</html>", "image/png"); });
        server.Get("/vast.png", [](auto&, auto& res) {
            res.set_content(AsText(Rgba(100000, 100000, SolidRows(1, 1, 0))), "image/png");
        });
        Start();
    }
};

struct CurlWebClientTest : ::testing::Test {
    HostileServer server;
    PngCodec codec;

    // The test server is on this machine, whatever proxy the environment names.
    CurlWebClientTest() { setenv("no_proxy", "127.0.0.1", 1); }

    // Runs the client until every request is done; the guard only keeps a broken client from hanging the suite.
    static void RunUntilDone(CurlWebClient& web, const std::vector<WebRequestPtr>& requests)
    {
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

TEST_F(CurlWebClientTest, EveryHostileAnswerIsAFailedRequestWithinTheTimeOuts)
{
    struct Case {
        const char* path;
        bool picture;
    };
    const Case cases[] = {
        {"/missing", false},       {"/broken", false},        {"/silent", false},        {"/trickle", false},
        {"/endless", false},       {"/huge", false},          {"/to-file", false},       {"/to-other-host", false},
        {"/to-https", false},      {"/hop4", false},          {"/truncated.png", true},  {"/not.png", true},
        {"/vast.png", true},       {"/endless", true},
    };
    CurlWebClient web(codec, TestLimits());
    std::vector<WebRequestPtr> requests;
    for (const Case& c : cases)
        requests.push_back(c.picture ? web.GetTexture(server.Url(c.path)) : web.GetText(server.Url(c.path)));
    RunUntilDone(web, requests);
    for (std::size_t i = 0; i < requests.size(); ++i) {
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
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/list", "gopher://127.0.0.1/", "", "127.0.0.1/list",
                                "http://"}) {
        const auto request = web.GetText(address);
        EXPECT_TRUE(request->done && !request->succeeded) << address;
    }
    EXPECT_EQ(web.Running(), 0u);
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(CurlWebClientTest, DecodedPicturesStillHeldCountAgainstTheBudget)
{
    CurlWebClient::Limits limits = TestLimits();
    limits.maxPixelsInFlight = 40;  // one 8 x 4 picture at a time
    CurlWebClient web(codec, limits);
    auto first = web.GetTexture(server.Url("/picture.png"));
    RunUntilDone(web, {first});
    ASSERT_TRUE(first->succeeded) << first->error;
    const auto second = web.GetTexture(server.Url("/picture.png"));
    RunUntilDone(web, {second});
    EXPECT_FALSE(second->succeeded) << "the first picture still holds its pixels";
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
        asked = req.target;
        res.set_content("com.via.proxy", "text/plain");
    });
    proxy.Start();
    setenv("http_proxy", proxy.Origin().c_str(), 1);
    unsetenv("no_proxy");
    CurlWebClient web(codec, TestLimits());
    const auto list = web.GetText("http://promo.invalid/Quorvane/Icons/Packages.txt");
    RunUntilDone(web, {list});
    unsetenv("http_proxy");
    ASSERT_TRUE(list->succeeded) << list->error;
    EXPECT_EQ(list->text, "com.via.proxy");
    EXPECT_EQ(asked, "http://promo.invalid/Quorvane/Icons/Packages.txt");
}

}  // namespace
}  // namespace sl::test
