#include "ads/_AdsManager.h"
#include "app/Features.h"
#include "app/Game.h"
#include "kit/TouchControls.h"
#include "services/AnalyticsLog.h"
#include "services/DesktopUrlOpener.h"
#include "services/OfflineAdService.h"

namespace sl {

namespace {

using Result = std::optional<std::string>;
using nlohmann::json;

// Unhooks the class-level ad operations when the service goes, so that they
// fall back to doing nothing instead of reaching a dead service.
struct MediationHook {
    explicit MediationHook(AdMediation& service) : service(service) { _AdsManager::SetMediation(&service); }
    ~MediationHook()
    {
        if (_AdsManager::Mediation() == &service) _AdsManager::SetMediation(nullptr);
    }
    AdMediation& service;
};

const char* BannerText(const OfflineAdService& ads)
{
    switch (ads.BannerState()) {
    case OfflineAdService::Banner::None: return "none";
    case OfflineAdService::Banner::Hidden: return "hidden";
    case OfflineAdService::Banner::Destroyed: return "destroyed";
    case OfflineAdService::Banner::Shown: return ads.BannerPlace() == BannerPosition::Top ? "top" : "bottom";
    }
    return "none";
}

const char* InterstitialText(const OfflineAdService& ads)
{
    if (ads.InterstitialShowing()) return "showing";
    switch (ads.InterstitialState()) {
    case OfflineAdService::Interstitial::None: return "none";
    case OfflineAdService::Interstitial::Loading: return "loading";
    case OfflineAdService::Interstitial::Ready: return "ready";
    case OfflineAdService::Interstitial::Failed: return "failed";
    }
    return "none";
}

void AddAdCommands(Game& game, OfflineAdService& ads)
{
    game.Runner().AddCommand("ads", [&ads](std::string_view args) -> Result {
        auto [what, rest] = script::SplitWord(args);
        const std::string_view state = script::Trim(rest);
        if (what == "interstitial" && (state == "ready" || state == "none")) {
            if (state == "ready") ads.MakeInterstitialReady();
            else ads.FailInterstitialLoads();
        } else if (what == "rewarded" && (state == "ready" || state == "none")) {
            ads.SetRewardedVideoAvailable(state == "ready");
        } else if (what == "close" && state.empty()) {
            if (!ads.InterstitialShowing()) return "ads close: no interstitial is showing";
            ads.CloseInterstitial();
        } else if (what == "reward" && state.empty()) {
            ads.GrantReward();
        } else {
            return "ads: expected interstitial ready|none, rewarded ready|none, close or reward";
        }
        return std::nullopt;
    });
}

// What a phone does when the player leaves the game and comes back; the
// desktop has no such moment, so scripts stand in for it.
void AddApplicationCommand(Game& game)
{
    World& world = game.GetWorld();
    game.Runner().AddCommand("application", [&world](std::string_view args) -> Result {
        const std::string_view state = script::Trim(args);
        if (state != "pause" && state != "resume") return "application: expected pause or resume";
        world.SetApplicationPaused(state == "pause");
        return std::nullopt;
    });
}

void AddTouchCommands(Game& game, TouchControls& touch)
{
    // Virtual names hold blanks ("Throw Grenade"): the name is the rest of the line.
    game.Runner().AddCommand("hold", [&touch](std::string_view args) -> Result {
        const std::string_view name = script::Trim(args);
        if (name.empty()) return "hold: expected a button name";
        touch.Hold(name);
        return std::nullopt;
    });
    game.Runner().AddCommand("release", [&touch](std::string_view args) -> Result {
        const std::string_view name = script::Trim(args);
        if (name.empty()) return "release: expected a button name";
        touch.Release(name);
        return std::nullopt;
    });
    game.Runner().AddCommand("axis", [&touch](std::string_view args) -> Result {
        const std::string_view line = script::Trim(args);
        const auto blank = line.find_last_of(" \t");
        if (blank == std::string_view::npos) return "axis: expected an axis name and a value";
        const std::string_view name = script::Trim(line.substr(0, blank));
        auto value = script::ParseNumber(line.substr(blank + 1));
        if (name.empty() || !value) return "axis: expected an axis name and a value";
        touch.SetAxis(name, static_cast<float>(*value));
        return std::nullopt;
    });
}

}  // namespace

void AddAdFeatures(Game& game)
{
    World& world = game.GetWorld();
    Services& services = world.GetServices();

    const GameSettings& settings = game.Settings();
    services.settings = &settings;

    auto& ads = game.Keep(std::make_unique<OfflineAdService>(world, settings.adsEnabled));
    game.Keep(std::make_unique<MediationHook>(ads));

    auto& analytics = game.Keep(
        std::make_unique<AnalyticsLog>(game.GetOptions().dataDir + "/" + AnalyticsLog::kFileName));
    services.analytics = &analytics;

    // This build only runs headless: addresses are recorded, not opened.
    auto& opener = game.Keep(std::make_unique<DesktopUrlOpener>(settings.storeAddress));
    world.AddFramePoller([&opener] { opener.Reap(); });
    services.urlOpener = &opener;

    auto& touch = game.Keep(std::make_unique<TouchControls>());
    world.AddFramePoller([&touch] { touch.BeginFrame(); });
    services.input = &touch;

    AddAdCommands(game, ads);
    AddApplicationCommand(game);
    AddTouchCommands(game, touch);

    game.Dump().AddSection("ads", [&ads] {
        const OfflineAdService::Counts& counts = ads.GetCounts();
        return json{{"starts", ads.InitCount()},
                    {"paused", ads.Paused()},
                    {"interstitialRequests", counts.interstitialRequests},
                    {"interstitialsShown", counts.interstitialsShown},
                    {"rewardedRequests", counts.rewardedRequests},
                    {"rewardedShown", counts.rewardedShown},
                    {"handlers", _AdsManager::RewardedVideoReward.Size()},
                    {"banner", BannerText(ads)},
                    {"interstitial", InterstitialText(ads)}};
    });
    game.Dump().AddSection("analytics", [&analytics] { return json(analytics.Events()); });
    game.Dump().AddSection("opened", [&opener] { return json(opener.Opened()); });
}

}  // namespace sl
