#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/WebClient.h"

namespace sl {

class ImageCodec;

// GETs on libcurl's multi interface, advanced by Poll() on the frame loop: no
// threads of ours. Bytes from the server are untrusted, so every request has
// time limits and a size cap, and only http and https are spoken, redirects
// included (same scheme and host only, a few at most). The proxy settings of
// the environment apply.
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

    CurlWebClient(const ImageCodec& codec, Limits limits);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    WebRequestPtr GetText(const std::string& address) override;
    WebRequestPtr GetTexture(const std::string& address) override;

    // Moves the transfers on and completes the finished ones; called at frame start.
    void Poll();
    // Blocks for at most `milliseconds` or until a transfer has something to do.
    void WaitForActivity(int milliseconds);
    std::size_t Running() const { return transfers_.size(); }

    // "http://host[:port]/..." or "https://..." with a host: the only addresses requested.
    static bool IsWebAddress(const std::string& address);
    // Same scheme, host and port.
    static bool SameOrigin(const std::string& a, const std::string& b);

private:
    struct Transfer;
    struct PixelBudget;

    WebRequestPtr Start(const std::string& address, bool picture);
    void Finish(Transfer& transfer, int curlResult);
    bool FollowRedirect(Transfer& transfer);
    void Complete(Transfer& transfer);

    const ImageCodec& codec_;
    Limits limits_;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::shared_ptr<PixelBudget> budget_;
};

}  // namespace sl
