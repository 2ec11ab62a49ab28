#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/WebClient.h"

namespace sl {

class DataFolder;
class ImageCodec;

// GETs on libcurl's multi interface, run with every picture's decoding, encoding and cache
// write on one worker thread of its own, so the frame loop never waits for any of it; Poll()
// hands the finished requests over on the frame loop. Bytes from the server are untrusted, so
// every request has time limits and a size cap, and only http and https are spoken, redirects
// included (same scheme and host only, a few at most). The proxy settings of the environment apply.
class CurlWebClient : public WebClient {
public:
    struct Limits {
        long connectTimeoutMs = 10000;
        long totalTimeoutMs = 30000;
        long lowSpeedBytesPerSecond = 100;  // slower than this for lowSpeedSeconds aborts
        long lowSpeedSeconds = 10;
        std::size_t maxTextBytes = 64 * 1024;
        std::size_t maxPictureBytes = 4 * 1024 * 1024;
        int maxRedirects = 3;
        // Decoded pictures the client has handed out and that are still held,
        // with the one being decoded: past this a picture is a failed download.
        std::uint64_t maxPixelsInFlight = std::uint64_t{64} * 1000 * 1000;
    };
    // Where GetPictureInto stores pictures: what may be stored is what the cache reads back,
    // and the pictures of `folders` together are kept under `maxBytes` by dropping the oldest.
    struct PictureCache {
        DataFolder* folder = nullptr;
        std::vector<std::string> folders;
        std::size_t maxPictureBytes = 4 * 1024 * 1024;
        std::uint64_t maxBytes = std::uint64_t{64} * 1024 * 1024;
    };

    CurlWebClient(const ImageCodec& codec, Limits limits);
    CurlWebClient(const ImageCodec& codec, Limits limits, PictureCache cache);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    WebRequestPtr GetText(const std::string& address) override;
    WebRequestPtr GetTexture(const std::string& address) override;
    WebRequestPtr GetPictureInto(const std::string& address, const std::string& path) override;

    // Hands the requests the worker has finished over to their owners; called at frame start.
    void Poll();
    // Blocks for at most `milliseconds` or until a request has finished.
    void WaitForActivity(int milliseconds);
    // Requests asked for and not yet handed over.
    std::size_t Running() const { return outstanding_; }
    // Runs `job` on the worker, after what was posted before it: slow work kept off the frame loop.
    void Post(std::function<void()> job);

    // "http://host[:port]/..." or "https://..." with a host: the only addresses requested.
    static bool IsWebAddress(const std::string& address);
    // Same scheme, host and port.
    static bool SameOrigin(const std::string& a, const std::string& b);

private:
    enum class Body { Text, Texture, File };
    struct Transfer;
    struct PixelBudget;
    struct Finished {
        std::shared_ptr<WebRequest> request;
        WebRequest result;
    };

    WebRequestPtr Start(const std::string& address, Body body, const std::string& path);
    // Opens libcurl and its transfer list at the first request, on the worker; false, saying why, when it cannot.
    bool StartTransfers(std::string* problem);
    void Setup(Transfer& transfer) const;
    // "http://" or "https://" (any case) and something that may be a host: the frame loop's quick look.
    static bool LooksLikeWebAddress(const std::string& address);
    void Run();
    void Finish(Transfer& transfer, int curlResult);
    bool FollowRedirect(Transfer& transfer);
    void Complete(Transfer& transfer);
    std::optional<Texture> DecodeWithin(Transfer& transfer, std::uint64_t& pixels);
    void Store(Transfer& transfer);

    const ImageCodec& codec_;
    Limits limits_;
    PictureCache cache_;
    void* multi_ = nullptr;  // set once, by the worker, under mutex_
    std::shared_ptr<PixelBudget> budget_;
    std::size_t outstanding_ = 0;  // frame loop only

    // The worker's own.
    std::vector<std::shared_ptr<Transfer>> transfers_;
    bool saidTooLarge_ = false;

    std::mutex mutex_;
    std::condition_variable finishedOne_;
    std::condition_variable jobPosted_;  // wakes the worker before libcurl is open
    std::deque<std::function<void()>> jobs_;
    std::vector<Finished> finished_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace sl
