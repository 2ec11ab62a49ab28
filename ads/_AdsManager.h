#pragma once

#include <string>

#include "ads/AdReward.h"
#include "platform/Component.h"

namespace sl {

class AdMediation;
class World;

// The game's one contact with the ad mediation service. Screens use the
// class-level operations only; they work from any scene, with or without a
// manager in it, and the rewarded-video handlers live in the world's session. A manager in a scene starts the service, puts the banner at
// the top and keeps one interstitial loaded.
class _AdsManager : public Component {
public:
    // The app key the service is started with (a setting of the build).
    std::string appKey;

    // The service is the world's `ads`; a world without one has no ads and these do nothing.
    // Shows an interstitial if one is ready; otherwise nothing (nothing is queued).
    static void ShowInterstitial(World& world);
    // Shows a rewarded video if one is available; otherwise nothing.
    static void ShowRewardedVideo(World& world);
    static void DisplayBanner(World& world);
    static void HideBanner(World& world);
    static void DestroyBanner(World& world);
    // Seconds until the rewarded video on screen pays; 0 while none plays.
    static double RewardedVideoSecondsLeft(World& world);
    static void AddRewardedVideoReward(World& world, AdReward reward);
    static void RemoveRewardedVideoReward(World& world, const AdReward& reward);

    void InitSDK();
    void LoadBanner();
    void LoadInterstitial();

    void InterstitialAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdRewardedEvent(const std::string& placement);

    // The application was paused (true) or resumed (false).
    void OnApplicationPause(bool paused) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    AdMediation* Mediation() const;

    bool subscribed_ = false;
};

// Adds the "_AdsManager" object to the scene being built, with the app key of
// the build's settings. Each scene that shows ads calls it from its builder.
_AdsManager& AddAdsManager(World& world);

}  // namespace sl
