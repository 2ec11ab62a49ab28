#include "services/CurlWebClient.h"

// The library is opened by hand (below); its headers' type-checking macros would stand for the calls.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <iostream>
#include <mutex>
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/ImageCodec.h"
#include "services/DataFolder.h"

namespace sl {

namespace {

// libcurl, opened the first time the client is asked for something: a run that downloads
// nothing loads none of it, nor the thirty-odd libraries it brings (TLS, name lookup,
// compression, directory services).
struct CurlLibrary {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    bool ready = false;
    std::string problem;  // why it is not ready
};

CurlLibrary OpenCurl()
{
    CurlLibrary curl;
    // Kept open to the end of the process, as a linked library would be.
    void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        curl.problem = ::dlerror();
        return curl;
    }
    bool complete = true;
    auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
        if (!function) {
            complete = false;
            curl.problem = std::string("libcurl has no ") + name;
        }
    };
    find(curl.global_init, "curl_global_init");
    find(curl.url, "curl_url");
    find(curl.url_set, "curl_url_set");
    find(curl.url_get, "curl_url_get");
    find(curl.url_cleanup, "curl_url_cleanup");
    find(curl.free, "curl_free");
    find(curl.easy_init, "curl_easy_init");
    find(curl.easy_setopt, "curl_easy_setopt");
    find(curl.easy_getinfo, "curl_easy_getinfo");
    find(curl.easy_strerror, "curl_easy_strerror");
    find(curl.easy_cleanup, "curl_easy_cleanup");
    find(curl.multi_init, "curl_multi_init");
    find(curl.multi_add_handle, "curl_multi_add_handle");
    find(curl.multi_remove_handle, "curl_multi_remove_handle");
    find(curl.multi_perform, "curl_multi_perform");
    find(curl.multi_info_read, "curl_multi_info_read");
    find(curl.multi_poll, "curl_multi_poll");
    find(curl.multi_wakeup, "curl_multi_wakeup");
    find(curl.multi_cleanup, "curl_multi_cleanup");
    if (!complete) return curl;
    if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        curl.problem = "libcurl would not start";
        return curl;
    }
    curl.ready = true;
    return curl;
}

// Opened once, by whichever thread asks first.
const CurlLibrary& Curl()
{
    static const CurlLibrary curl = OpenCurl();
    return curl;
}

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
};

std::optional<Origin> OriginOf(const std::string& address)
{
    if (!Curl().ready) return std::nullopt;
    CURLU* url = Curl().url();
    if (!url) return std::nullopt;
    std::optional<Origin> origin;
    if (Curl().url_set(url, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK) {
        std::array<char*, 3> parts{};
        const bool got = Curl().url_get(url, CURLUPART_SCHEME, &parts[0], 0) == CURLUE_OK &&
                         Curl().url_get(url, CURLUPART_HOST, &parts[1], 0) == CURLUE_OK &&
                         Curl().url_get(url, CURLUPART_PORT, &parts[2], CURLU_DEFAULT_PORT) == CURLUE_OK;
        if (got) origin = Origin{parts[0], parts[1], parts[2]};
        for (char* part : parts) Curl().free(part);
    }
    Curl().url_cleanup(url);
    return origin;
}

}  // namespace

// Pixels of decoded pictures that are still held; shared with the textures'
// deleters so that a picture dropped after the client is gone stays safe.
struct CurlWebClient::PixelBudget {
    std::atomic<std::uint64_t> inUse{0};
};

struct CurlWebClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebRequest> request;  // the owner's: only the frame loop touches it
    WebRequest result;                    // filled in by the worker
    Body kind = Body::Text;
    std::string path;  // where a picture is stored
    std::size_t cap = 0;
    std::string address;
    int redirects = 0;
    bool overCap = false;
    std::vector<unsigned char> body;
    std::array<char, CURL_ERROR_SIZE> error{};

    ~Transfer()
    {
        if (easy) Curl().easy_cleanup(easy);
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

CurlWebClient::CurlWebClient(const ImageCodec& codec, Limits limits) : CurlWebClient(codec, limits, PictureCache()) {}

CurlWebClient::CurlWebClient(const ImageCodec& codec, Limits limits, PictureCache cache)
    : codec_(codec), limits_(limits), cache_(std::move(cache)), budget_(std::make_shared<PixelBudget>())
{}

bool CurlWebClient::StartTransfers(std::string* problem)
{
    if (multi_) return true;
    const CurlLibrary& curl = Curl();
    void* multi = curl.ready ? curl.multi_init() : nullptr;
    if (!multi) {
        *problem = curl.ready ? "libcurl would not make a transfer list" : curl.problem;
        return false;
    }
    std::lock_guard lock(mutex_);
    multi_ = multi;
    return true;
}

bool CurlWebClient::LooksLikeWebAddress(const std::string& address)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (address.size() <= scheme.size()) continue;
        if (!std::equal(scheme.begin(), scheme.end(), address.begin(), [&](char s, char a) { return s == lower(a); }))
            continue;
        const char first = address[scheme.size()];
        return first != '/' && first != '?' && first != '#';
    }
    return false;
}

CurlWebClient::~CurlWebClient()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    jobPosted_.notify_all();
    if (multi_) Curl().multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    for (auto& transfer : transfers_) Curl().multi_remove_handle(multi_, transfer->easy);
    transfers_.clear();
    if (multi_) Curl().multi_cleanup(multi_);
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

WebRequestPtr CurlWebClient::GetText(const std::string& address) { return Start(address, Body::Text, {}); }

WebRequestPtr CurlWebClient::GetTexture(const std::string& address) { return Start(address, Body::Texture, {}); }

WebRequestPtr CurlWebClient::GetPictureInto(const std::string& address, const std::string& path)
{
    if (!cache_.folder) {
        auto request = std::make_shared<WebRequest>();
        request->done = true;
        request->error = "no folder to store pictures in";
        return request;
    }
    return Start(address, Body::File, path);
}

WebRequestPtr CurlWebClient::Start(const std::string& address, Body body, const std::string& path)
{
    auto request = std::make_shared<WebRequest>();
    auto fail = [&](const std::string& why) {
        request->done = true;
        request->error = why;
        return request;
    };
    // A quick look here, so that what is plainly no web address fails at once; libcurl's own
    // reading of it waits for the worker, which opens the library at the first request.
    if (!LooksLikeWebAddress(address)) return fail("not an http or https address: " + address);

    auto transfer = std::make_shared<Transfer>();
    transfer->request = request;
    transfer->kind = body;
    transfer->path = path;
    transfer->cap = body == Body::Text ? limits_.maxTextBytes : limits_.maxPictureBytes;
    transfer->address = address;
    ++outstanding_;
    // Handed to the worker whole; from here on only it touches the transfer.
    Post([this, transfer] {
        std::string problem;
        WebRequest& result = transfer->result;
        if (!StartTransfers(&problem))
            result.error = "the web client could not start: " + problem;
        else if (!IsWebAddress(transfer->address))
            result.error = "not an http or https address: " + transfer->address;
        else if (!(transfer->easy = Curl().easy_init()))
            result.error = "the web client could not start";
        else if (Setup(*transfer), Curl().multi_add_handle(static_cast<CURLM*>(multi_), transfer->easy) == CURLM_OK) {
            transfers_.push_back(transfer);
            return;
        } else
            result.error = "the web client could not start";
        std::lock_guard lock(mutex_);
        finished_.push_back({transfer->request, std::move(result)});
        finishedOne_.notify_all();
    });
    return request;
}

void CurlWebClient::Setup(Transfer& transfer) const
{
    const CurlLibrary& curl = Curl();
    CURL* easy = transfer.easy;
    curl.easy_setopt(easy, CURLOPT_URL, transfer.address.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one by one, so that each is checked against the first address.
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A name still being looked up when the game quits (offline, the lookup waits out the
    // resolver's timeout) is left to finish alone rather than holding the exit up for seconds.
    curl.easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds);
    curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.cap));
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error.data());
    curl.easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
}

bool CurlWebClient::FollowRedirect(Transfer& transfer)
{
    WebRequest& request = transfer.result;
    char* location = nullptr;
    Curl().easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location);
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
    Curl().easy_setopt(transfer.easy, CURLOPT_URL, next.c_str());
    if (Curl().multi_add_handle(static_cast<CURLM*>(multi_), transfer.easy) == CURLM_OK) return true;
    request.error = "the redirect could not be followed";
    return false;
}

void CurlWebClient::Post(std::function<void()> job)
{
    void* multi = nullptr;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        multi = multi_;
        // The worker starts with the first job: a game that downloads nothing runs no thread
        // for it, and the window opens in a process that is still single-threaded.
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    // The worker waits on one or the other: on libcurl once there are transfers, before that on us.
    jobPosted_.notify_all();
    if (multi) Curl().multi_wakeup(static_cast<CURLM*>(multi));
}

void CurlWebClient::Run()
{
    CURLM* multi = nullptr;
    while (true) {
        std::deque<std::function<void()>> jobs;
        {
            std::unique_lock lock(mutex_);
            // Before the first download there is no libcurl to wait on: jobs are waited for here.
            if (!multi_) jobPosted_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            jobs.swap(jobs_);
        }
        for (auto& job : jobs) job();
        multi = static_cast<CURLM*>(multi_);  // a job may have just made it; only this thread does
        if (!multi) continue;
        if (!transfers_.empty()) {
            int running = 0;
            Curl().multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* message = Curl().multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                Transfer* transfer = nullptr;
                Curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
                const CURLcode result = message->data.result;
                if (transfer) Finish(*transfer, result);
            }
            std::lock_guard lock(mutex_);
            std::erase_if(transfers_, [this](const std::shared_ptr<Transfer>& t) {
                if (!t->result.done) return false;
                finished_.push_back({t->request, std::move(t->result)});
                finishedOne_.notify_all();
                return true;
            });
        }
        // Until a transfer has something to do, a job is posted or the client stops.
        Curl().multi_poll(multi, nullptr, 0, transfers_.empty() ? 1000 : 50, nullptr);
    }
}

void CurlWebClient::Poll()
{
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    for (Finished& f : finished) {
        WebRequest& request = *f.request;
        request.succeeded = f.result.succeeded;
        request.text = std::move(f.result.text);
        request.texture = std::move(f.result.texture);
        request.error = std::move(f.result.error);
        request.done = true;
        --outstanding_;
    }
}

void CurlWebClient::WaitForActivity(int milliseconds)
{
    if (outstanding_ == 0) return;
    std::unique_lock lock(mutex_);
    finishedOne_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return !finished_.empty(); });
}

void CurlWebClient::Finish(Transfer& transfer, int curlResult)
{
    Curl().multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
    WebRequest& result = transfer.result;
    result.done = true;
    if (curlResult != CURLE_OK) {
        result.error = transfer.overCap ? "the body is larger than " + std::to_string(transfer.cap) + " bytes"
                                        : std::string(transfer.error[0] ? transfer.error.data()
                                                                        : Curl().easy_strerror(CURLcode(curlResult)));
        return;
    }
    long status = 0;
    Curl().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 300 && status < 400) {
        if (FollowRedirect(transfer)) result.done = false;
        return;
    }
    if (status < 200 || status >= 300) {
        result.error = "status " + std::to_string(status);
        return;
    }
    Complete(transfer);
}

// The body decoded within the pixel budget, its pixels counted in `pixels`.
std::optional<Texture> CurlWebClient::DecodeWithin(Transfer& transfer, std::uint64_t& pixels)
{
    ImageLimits imageLimits;
    const std::uint64_t inUse = budget_->inUse;
    const std::uint64_t left = inUse < limits_.maxPixelsInFlight ? limits_.maxPixelsInFlight - inUse : 0;
    imageLimits.maxPixels = std::min(imageLimits.maxPixels, left);
    std::string why;
    std::optional<Texture> decoded = codec_.Decode(transfer.body, imageLimits, &why);
    transfer.body = {};
    if (!decoded) {
        transfer.result.error = "not a picture within the limits: " + why;
        return std::nullopt;
    }
    pixels = std::uint64_t(decoded->width) * std::uint64_t(decoded->height);
    return decoded;
}

void CurlWebClient::Complete(Transfer& transfer)
{
    WebRequest& result = transfer.result;
    if (transfer.kind == Body::Text) {
        result.text.assign(transfer.body.begin(), transfer.body.end());
        result.succeeded = true;
        return;
    }
    if (transfer.kind == Body::File) {
        Store(transfer);
        return;
    }
    std::uint64_t pixels = 0;
    std::optional<Texture> decoded = DecodeWithin(transfer, pixels);
    if (!decoded) return;
    budget_->inUse += pixels;
    std::weak_ptr<PixelBudget> budget = budget_;
    result.texture = TexturePtr(new Texture(std::move(*decoded)), [budget, pixels](const Texture* texture) {
        if (auto held = budget.lock()) held->inUse -= pixels;
        delete texture;
    });
    result.succeeded = true;
}

// Decoded, encoded again as our own PNG and written in place of the cached copy; only one
// picture is ever decoded at a time, and its pixels go as soon as it is encoded.
void CurlWebClient::Store(Transfer& transfer)
{
    WebRequest& result = transfer.result;
    std::uint64_t pixels = 0;
    std::vector<unsigned char> png;
    {
        std::optional<Texture> decoded = DecodeWithin(transfer, pixels);
        if (!decoded) return;
        png = codec_.EncodePng(*decoded, cache_.maxPictureBytes);
    }
    if (png.empty()) {
        result.error = "as PNG it is larger than the " + std::to_string(cache_.maxPictureBytes / 1024) +
                       " KiB a cached picture may be";
        // The cache would never read it back: said once, not stored.
        if (!saidTooLarge_) {
            saidTooLarge_ = true;
            std::cerr << "promotion: " << transfer.address << " is not stored: " << result.error << "\n";
        }
        return;
    }
    if (!cache_.folder->WriteBytes(transfer.path, png)) {
        result.error = "cannot write " + transfer.path;
        return;
    }
    cache_.folder->TrimPictures(cache_.folders, cache_.maxBytes, transfer.path);
    result.succeeded = true;
}

}  // namespace sl
