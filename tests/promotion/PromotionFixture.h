#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/GameSettings.h"
#include "platform/UrlOpener.h"
#include "platform/WebClient.h"
#include "platform/World.h"
#include "profile/Session.h"
#include "promotion/PromotionLoader.h"
#include "promotion/_InGameAds.h"
#include "services/DataFolder.h"
#include "services/PngCodec.h"
#include "tests/support/TempFolder.h"
#include "platform/FrameRate.h"

namespace sl::test {

// A promotion server in memory: answers what a test put at an address, fails
// everything else, and completes each request on the frame after it was sent.
class FakeWebClient : public WebClient {
public:
    struct Answer {
        bool ok = true;
        std::string text;
        TexturePtr texture;
    };

    WebRequestPtr GetText(const std::string& address) override { return Queue(address); }
    WebRequestPtr GetTexture(const std::string& address) override { return Queue(address); }
    // As the real client does, in one step: the picture encoded as PNG into the data folder.
    WebRequestPtr GetPictureInto(const std::string& address, const std::string& path) override
    {
        WebRequestPtr request = Queue(address);
        into_[request.get()] = path;
        return request;
    }

    void Poll()
    {
        for (auto& [address, request] : pending_) {
            auto it = answers.find(address);
            request->done = true;
            const auto into = into_.find(request.get());
            const std::string path = into != into_.end() ? into->second : std::string();
            if (into != into_.end()) into_.erase(into);
            if (!online || it == answers.end() || !it->second.ok) continue;
            if (!path.empty()) {
                const auto png =
                    it->second.texture ? codec->EncodePng(*it->second.texture) : std::vector<unsigned char>{};
                request->succeeded = !png.empty() && files->WriteBytes(path, png);
                continue;
            }
            request->succeeded = true;
            request->text = it->second.text;
            request->texture = it->second.texture;
        }
        pending_.clear();
    }

    FileSystem* files = nullptr;
    const ImageCodec* codec = nullptr;

    bool online = true;
    std::map<std::string, Answer> answers;
    std::vector<std::string> requested;  // in the order sent

private:
    WebRequestPtr Queue(const std::string& address)
    {
        requested.push_back(address);
        auto request = std::make_shared<WebRequest>();
        pending_.emplace_back(address, request);
        return request;
    }
    std::vector<std::pair<std::string, std::shared_ptr<WebRequest>>> pending_;
    std::map<const WebRequest*, std::string> into_;
};

struct AddressLog : UrlOpener {
    void OpenUrl(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

inline TexturePtr SolidTexture(int width, int height, unsigned char shade)
{
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    texture->rgba.assign(std::size_t(width) * height * 4, shade);
    return texture;
}

inline constexpr const char* kServer = "http://promo.test";

// A world with the promotion services: an in-memory server, the real data
// folder in a temporary folder and the real PNG codec, on a fresh session
// as in a fresh process.
struct PromotionFixture : ::testing::Test {
    static constexpr float kFrame = kFrameTime;

    TempFolder folder;
    DataFolder files{folder.Path().string()};
    PngCodec codec;
    FakeWebClient web;
    AddressLog opener;
    GameSettings settings;
    Session session;  // shared by every run of Wire: one process
    Engine world;

    PromotionFixture()
    {
        settings.promotionServer = kServer;
        settings.storeAddress = "https://store.test";
        settings.promotedPackages = {"com.promo.one", "com.promo.two", "com.promo.three"};
        web.files = &files;
        web.codec = &codec;
        Wire(world);
    }
    // Another run of the game over the same data folder and server.
    void Wire(World& w)
    {
        Services& services = w.GetServices();
        services.settings = &settings;
        services.session = &session;
        services.files = &files;
        services.imageCodec = &codec;
        services.web = &web;
        services.urlOpener = &opener;
        w.AddFramePoller([this] { web.Poll(); });
    }

    void Frames(int n, Engine* w = nullptr)
    {
        for (int i = 0; i < n; ++i) (w ? *w : world).Step(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    // The server's list and one picture per entry (shade = index) for a kind.
    void Serve(const PromotionKind& kind, const std::string& list, int pictures)
    {
        web.answers[kServer + std::string(kind.serverList)] = {true, list, nullptr};
        for (int i = 1; i <= pictures; ++i)
            web.answers[IndexedPng(std::string(kServer) + std::string(kind.serverImage), i)] = {
                true, "", SolidTexture(4, 2, static_cast<unsigned char>(i))};
    }
    std::string ServerImage(const PromotionKind& kind, int i) const
    {
        return IndexedPng(std::string(kServer) + std::string(kind.serverImage), i);
    }
    std::string StorePage(const std::string& id) const { return "https://store.test/store/apps/details?id=" + id; }
};

}  // namespace sl::test
