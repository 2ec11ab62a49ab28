#pragma once

#include <string>
#include <vector>

#include "platform/Widgets.h"

namespace sl {

// The ad units the game asks the mediation service to start with.
enum class AdUnit { Banner, Interstitial, RewardedVideo };

enum class BannerPosition { Top, Bottom };

struct BannerSize {
    int width = 320;
    int height = 50;
};

// The service's standard banner.
constexpr BannerSize kStandardBanner{320, 50};

// The ad mediation service. Only `_AdsManager` talks to it; every event is
// raised on the frame loop, never from a background thread.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) = 0;

    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;

    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;
    // Seconds until the rewarded video on screen pays; 0 while none plays, or when the
    // service draws its videos itself.
    virtual double RewardedVideoSecondsLeft() const { return 0.0; }

    // True when the application goes to the background, false when it comes back.
    virtual void OnApplicationPause(bool paused) = 0;

    Event<> interstitialAdClosed;
    Event<bool> rewardedVideoAvailabilityChanged;
    // The placement the video was shown for.
    Event<const std::string&> rewardedVideoAdRewarded;
};

}  // namespace sl
