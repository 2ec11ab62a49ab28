#pragma once

#include <string>
#include <vector>

#include "platform/AdMediation.h"

namespace sl {

class World;

// The game's own ad service: no network, nothing fetched. An interstitial is
// ready 1 s (unscaled) after it is requested and stays up until it is closed;
// a rewarded video plays for 5 s and then pays. Every result is delivered on
// the frame loop, timed by the world's unscaled clock, so runs are repeatable.
// Headless nothing is drawn: scripts close interstitials and hand out rewards.
class OfflineAdService : public AdMediation {
public:
    static constexpr double kInterstitialLoadSeconds = 1.0;
    static constexpr double kRewardedVideoSeconds = 5.0;
    static constexpr const char* kRewardedPlacement = "DefaultRewardedVideo";

    // The interstitial slot being loaded; one already on screen is apart from it.
    enum class Interstitial { None, Loading, Ready, Failed };
    enum class Banner { None, Shown, Hidden, Destroyed };

    struct Counts {
        int interstitialRequests = 0;  // loads asked for
        int interstitialsShown = 0;
        int rewardedRequests = 0;  // times the game asked whether a video is there
        int rewardedShown = 0;
    };

    // `adsEnabled` false: every show does nothing and the banner never appears.
    explicit OfflineAdService(World& world, bool adsEnabled = true);

    void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) override;
    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    double RewardedVideoSecondsLeft() const override;
    void OnApplicationPause(bool paused) override;

    // What a viewer or the network would do; scripts and tests drive these.
    // The interstitial being loaded (or whose load failed) is ready now, and loads succeed again.
    void MakeInterstitialReady();
    // Loads that come due from now on fail, until MakeInterstitialReady.
    void FailInterstitialLoads();
    void SetRewardedVideoAvailable(bool available);
    // The viewer closes the interstitial on screen; the closed event follows on the next frame.
    void CloseInterstitial();
    // The service reports a reward now (on the next frame), ending a video that plays.
    void GrantReward();

    // Takes up due loads, finished videos and queued events; called at frame start.
    void Poll();

    const Counts& GetCounts() const { return counts_; }
    Interstitial InterstitialState() const { return interstitial_; }
    bool InterstitialShowing() const { return showing_; }
    Banner BannerState() const { return banner_; }
    BannerPosition BannerPlace() const { return bannerPosition_; }
    bool Paused() const { return paused_; }
    int InitCount() const { return initCount_; }

private:
    double Now() const;
    bool Due(double at) const;
    bool VideoCanPlay() const;

    World& world_;
    bool adsEnabled_;
    Counts counts_;
    int initCount_ = 0;
    bool paused_ = false;

    Banner banner_ = Banner::None;
    BannerPosition bannerPosition_ = BannerPosition::Top;

    Interstitial interstitial_ = Interstitial::None;
    double interstitialDueAt_ = 0.0;
    bool loadsFail_ = false;
    bool showing_ = false;
    bool closePending_ = false;

    bool videoAvailable_ = true;
    bool videoPlaying_ = false;
    double videoEndsAt_ = 0.0;
    int rewardsPending_ = 0;
    std::vector<bool> availabilityPending_;
};

}  // namespace sl
