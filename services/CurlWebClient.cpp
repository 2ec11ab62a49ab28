#include "services/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <optional>

#include "platform/ImageCodec.h"

namespace sl {

namespace {

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
};

std::optional<Origin> OriginOf(const std::string& address)
{
    CURLU* url = curl_url();
    if (!url) return std::nullopt;
    std::optional<Origin> origin;
    if (curl_url_set(url, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK) {
        std::array<char*, 3> parts{};
        const bool got = curl_url_get(url, CURLUPART_SCHEME, &parts[0], 0) == CURLUE_OK &&
                         curl_url_get(url, CURLUPART_HOST, &parts[1], 0) == CURLUE_OK &&
                         curl_url_get(url, CURLUPART_PORT, &parts[2], CURLU_DEFAULT_PORT) == CURLUE_OK;
        if (got) origin = Origin{parts[0], parts[1], parts[2]};
        for (char* part : parts) curl_free(part);
    }
    curl_url_cleanup(url);
    return origin;
}

void GlobalInitOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

}  // namespace

// Pixels of decoded pictures that are still held; shared with the textures'
// deleters so that a picture dropped after the client is gone stays safe.
struct CurlWebClient::PixelBudget {
    std::uint64_t inUse = 0;
};

struct CurlWebClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebRequest> request;
    bool picture = false;
    std::size_t cap = 0;
    std::string address;
    int redirects = 0;
    bool overCap = false;
    std::vector<unsigned char> body;
    std::array<char, CURL_ERROR_SIZE> error{};

    ~Transfer()
    {
        if (easy) curl_easy_cleanup(easy);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // Counted here, not trusted from the headers: an endless body stops at the cap.
        if (transfer.body.size() + bytes > transfer.cap) {
            transfer.overCap = true;
            return 0;
        }
        transfer.body.insert(transfer.body.end(), data, data + bytes);
        return bytes;
    }
};

CurlWebClient::CurlWebClient(const ImageCodec& codec, Limits limits)
    : codec_(codec), limits_(limits), budget_(std::make_shared<PixelBudget>())
{
    GlobalInitOnce();
    multi_ = curl_multi_init();
}

CurlWebClient::~CurlWebClient()
{
    for (auto& transfer : transfers_) curl_multi_remove_handle(multi_, transfer->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
}

bool CurlWebClient::IsWebAddress(const std::string& address)
{
    const auto origin = OriginOf(address);
    return origin && (origin->scheme == "http" || origin->scheme == "https") && !origin->host.empty();
}

bool CurlWebClient::SameOrigin(const std::string& a, const std::string& b)
{
    const auto first = OriginOf(a);
    const auto second = OriginOf(b);
    return first && second && first->scheme == second->scheme && first->host == second->host &&
           first->port == second->port;
}

WebRequestPtr CurlWebClient::GetText(const std::string& address) { return Start(address, false); }

WebRequestPtr CurlWebClient::GetTexture(const std::string& address) { return Start(address, true); }

WebRequestPtr CurlWebClient::Start(const std::string& address, bool picture)
{
    auto request = std::make_shared<WebRequest>();
    auto fail = [&](const std::string& why) {
        request->done = true;
        request->error = why;
        return request;
    };
    if (!multi_) return fail("the web client could not start");
    if (!IsWebAddress(address)) return fail("not an http or https address: " + address);

    auto transfer = std::make_unique<Transfer>();
    transfer->easy = curl_easy_init();
    if (!transfer->easy) return fail("the web client could not start");
    transfer->request = request;
    transfer->picture = picture;
    transfer->cap = picture ? limits_.maxPictureBytes : limits_.maxTextBytes;
    transfer->address = address;

    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one by one, so that each is checked against the first address.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->cap));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error.data());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) return fail("the web client could not start");
    transfers_.push_back(std::move(transfer));
    return request;
}

void CurlWebClient::Poll()
{
    if (!multi_ || transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode result = message->data.result;
        if (transfer) Finish(*transfer, result);
    }
    std::erase_if(transfers_, [](const std::unique_ptr<Transfer>& t) { return t->request->done; });
}

void CurlWebClient::WaitForActivity(int milliseconds)
{
    if (!multi_ || transfers_.empty()) return;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, milliseconds, nullptr);
}

void CurlWebClient::Finish(Transfer& transfer, int curlResult)
{
    curl_multi_remove_handle(multi_, transfer.easy);
    WebRequest& request = *transfer.request;
    request.done = true;
    if (curlResult != CURLE_OK) {
        request.error = transfer.overCap ? "the body is larger than " + std::to_string(transfer.cap) + " bytes"
                                         : std::string(transfer.error[0] ? transfer.error.data()
                                                                         : curl_easy_strerror(CURLcode(curlResult)));
        return;
    }
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 300 && status < 400) {
        if (FollowRedirect(transfer)) request.done = false;
        return;
    }
    if (status < 200 || status >= 300) {
        request.error = "status " + std::to_string(status);
        return;
    }
    Complete(transfer);
}

bool CurlWebClient::FollowRedirect(Transfer& transfer)
{
    WebRequest& request = *transfer.request;
    char* location = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
    if (!location) {
        request.error = "a redirect without a location";
        return false;
    }
    const std::string next = location;
    if (transfer.redirects >= limits_.maxRedirects) {
        request.error = "more than " + std::to_string(limits_.maxRedirects) + " redirects";
        return false;
    }
    if (!IsWebAddress(next) || !SameOrigin(next, transfer.address)) {
        request.error = "a redirect away from the server: " + next;
        return false;
    }
    ++transfer.redirects;
    transfer.body.clear();
    transfer.overCap = false;
    transfer.error[0] = '\0';
    curl_easy_setopt(transfer.easy, CURLOPT_URL, next.c_str());
    if (curl_multi_add_handle(multi_, transfer.easy) == CURLM_OK) return true;
    request.error = "the redirect could not be followed";
    return false;
}

void CurlWebClient::Complete(Transfer& transfer)
{
    WebRequest& request = *transfer.request;
    if (!transfer.picture) {
        request.text.assign(transfer.body.begin(), transfer.body.end());
        request.succeeded = true;
        return;
    }
    ImageLimits imageLimits;
    const std::uint64_t left =
        budget_->inUse < limits_.maxPixelsInFlight ? limits_.maxPixelsInFlight - budget_->inUse : 0;
    imageLimits.maxPixels = std::min(imageLimits.maxPixels, left);
    std::string why;
    std::optional<Texture> decoded = codec_.Decode(transfer.body, imageLimits, &why);
    transfer.body = {};
    if (!decoded) {
        request.error = "not a picture within the limits: " + why;
        return;
    }
    const std::uint64_t pixels = std::uint64_t(decoded->width) * std::uint64_t(decoded->height);
    budget_->inUse += pixels;
    std::weak_ptr<PixelBudget> budget = budget_;
    request.texture = TexturePtr(new Texture(std::move(*decoded)), [budget, pixels](const Texture* texture) {
        if (auto held = budget.lock()) held->inUse -= pixels;
        delete texture;
    });
    request.succeeded = true;
}

}  // namespace sl
