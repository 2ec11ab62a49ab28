/*
 * Puts an offline ad service behind the world's ads pointer and lets scripts steer it. The "ads"
 * command sets what is available, closes an interstitial or grants a reward, and returns an error
 * text on failure or nothing on success. The dump section reads the same service object, so the
 * effects of commands and of the game's own ad calls can be seen together.
 */
#include "ads/_AdsManager.h"
#include "app/Features.h"
#include "app/Game.h"
#include "profile/Session.h"
#include "services/OfflineAdService.h"

namespace sl {

namespace {

using Result = std::optional<std::string>;
using nlohmann::json;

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
    // Tested before the load state, so an ad on screen reads "showing" whatever that state is.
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
        // The first word picks the branch and the trimmed remainder is its argument: "rewarded
        // ready" gives "rewarded" and "ready". For close and reward the remainder must be empty,
        // so "close now" ends in the usage error.
        auto [what, rest] = script::SplitWord(args);
        const std::string_view state = script::Trim(rest);
        if (what == "interstitial" && (state == "ready" || state == "none")) {
            if (state == "ready")
                ads.MakeInterstitialReady();
            else
                ads.FailInterstitialLoads();
        } else if (what == "rewarded" && (state == "ready" || state == "none")) {
            ads.SetRewardedVideoAvailable(state == "ready");
        } else if (what == "close" && state.empty()) {
            // Closing with nothing on screen is an error, so a script that expected an
            // interstitial finds out here.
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

}  // namespace

void AddAdFeatures(Game& game)
{
    World& world = game.GetWorld();
    // Kept by the game, so it outlives the world and every manager subscribed to it.
    auto& ads = game.Keep(std::make_unique<OfflineAdService>(world, game.Settings().adsEnabled));
    world.GetServices().ads = &ads;

    AddAdCommands(game, ads);
    // The values are read when the section is produced, not now, so the references to the service
    // and the world must still be valid then. The handler count comes from the session; the other
    // values come from the service.
    game.Dump().AddSection("ads", [&ads, &world] {
        const OfflineAdService::Counts& counts = ads.GetCounts();
        return json{{"starts", ads.InitCount()},
                    {"paused", ads.Paused()},
                    {"interstitialRequests", counts.interstitialRequests},
                    {"interstitialsShown", counts.interstitialsShown},
                    {"rewardedRequests", counts.rewardedRequests},
                    {"rewardedShown", counts.rewardedShown},
                    {"handlers", SessionOf(world.GetServices()).RewardedVideoReward.Size()},
                    {"banner", BannerText(ads)},
                    {"interstitial", InterstitialText(ads)}};
    });
}

}  // namespace sl
