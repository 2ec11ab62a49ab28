/*
 * Passes ad requests to the world's mediation service and turns the service's events into reloads
 * and rewards. The static operations look the service up on each call and hold no state of their
 * own. A manager object starts the service and makes the first loads in Awake, then subscribes in
 * OnEnable. Screens put reward handlers in the session, and the rewarded event calls the ones it
 * finds there.
 */
#include "ads/_AdsManager.h"

#include "platform/AdMediation.h"
#include "platform/GameObject.h"
#include "platform/GameSettings.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "profile/Session.h"

namespace sl {

namespace {

AdMediation* MediationOf(World& world) { return world.GetServices().ads; }

}  // namespace

// ---- class-level operations --------------------------------------------------

void _AdsManager::ShowInterstitial(World& world)
{
    AdMediation* mediation = MediationOf(world);
    if (mediation && mediation->IsInterstitialReady()) mediation->ShowInterstitial();
}

void _AdsManager::ShowRewardedVideo(World& world)
{
    AdMediation* mediation = MediationOf(world);
    if (mediation && mediation->IsRewardedVideoAvailable()) mediation->ShowRewardedVideo();
}

double _AdsManager::RewardedVideoSecondsLeft(World& world)
{
    AdMediation* mediation = MediationOf(world);
    return mediation ? mediation->RewardedVideoSecondsLeft() : 0.0;
}

void _AdsManager::DisplayBanner(World& world)
{
    AdMediation* mediation = MediationOf(world);
    if (mediation) mediation->DisplayBanner();
}

void _AdsManager::HideBanner(World& world)
{
    AdMediation* mediation = MediationOf(world);
    if (mediation) mediation->HideBanner();
}

void _AdsManager::DestroyBanner(World& world)
{
    AdMediation* mediation = MediationOf(world);
    if (mediation) mediation->DestroyBanner();
}

// Equal handlers are not merged: one added twice is called twice per reward, and each Remove takes
// out a single entry.
void _AdsManager::AddRewardedVideoReward(World& world, AdReward reward)
{
    SessionOf(world.GetServices()).RewardedVideoReward.Add(std::move(reward));
}

void _AdsManager::RemoveRewardedVideoReward(World& world, const AdReward& reward)
{
    SessionOf(world.GetServices()).RewardedVideoReward.Remove(reward);
}

// ---- the manager in a scene --------------------------------------------------

AdMediation* _AdsManager::Mediation() const { return GetServices().ads; }

void _AdsManager::Awake()
{
    // InitSDK hands over the app key and the ad units before the loads ask for ads, so appKey must
    // be set before this object wakes.
    InitSDK();
    LoadBanner();
    LoadInterstitial();
}

void _AdsManager::OnEnable()
{
    // Once per manager: subscribing on every enable would load and pay twice
    // after the object is switched off and on again.
    AdMediation* mediation = Mediation();
    // Without a service subscribed_ stays false, so a later enable tries again.
    if (subscribed_ || !mediation) return;
    subscribed_ = true;
    mediation->interstitialAdClosed.Bind(this, &_AdsManager::InterstitialAdClosedEvent);
    mediation->rewardedVideoAvailabilityChanged.Bind(this, &_AdsManager::RewardedVideoAvailabilityChangedEvent);
    mediation->rewardedVideoAdRewarded.Bind(this, &_AdsManager::RewardedVideoAdRewardedEvent);
}

void _AdsManager::InitSDK()
{
    if (AdMediation* mediation = Mediation())
        mediation->Init(appKey, {AdUnit::Banner, AdUnit::Interstitial, AdUnit::RewardedVideo});
}

void _AdsManager::LoadBanner()
{
    if (AdMediation* mediation = Mediation()) mediation->LoadBanner(kStandardBanner, BannerPosition::Top);
}

void _AdsManager::LoadInterstitial()
{
    if (AdMediation* mediation = Mediation()) mediation->LoadInterstitial();
}

// ShowInterstitial requests no load itself, so this is where the manager asks for the next ad
// after one has been seen.
void _AdsManager::InterstitialAdClosedEvent() { LoadInterstitial(); }

// ShowRewardedVideo asks the service about availability at the moment of showing, so there is no
// state to update here.
void _AdsManager::RewardedVideoAvailabilityChangedEvent(bool) {}

void _AdsManager::RewardedVideoAdRewardedEvent(const std::string&)
{
    // The list as it is now: handlers that remove themselves while being paid
    // change nothing for this event.
    const AdRewardList::Snapshot handlers = SessionOf(*this).RewardedVideoReward.Get();
    if (!handlers) return;
    // The snapshot shares ownership of the vector, so it outlasts the loop even if a handler
    // clears the session's list. A handler added during the loop is first called for the next
    // reward.
    for (const AdReward& handler : *handlers) handler();
}

void _AdsManager::OnApplicationPause(bool paused)
{
    if (AdMediation* mediation = Mediation()) mediation->OnApplicationPause(paused);
}

_AdsManager& AddAdsManager(World& world)
{
    // Created inactive so the app key is in place before the start-up steps run.
    GameObject& object = world.CreateRoot("_AdsManager", false);
    auto& manager = object.AddComponent<_AdsManager>();
    // Without settings the key stays empty and the manager is activated all the same.
    if (const GameSettings* settings = world.GetServices().settings) manager.appKey = settings->adAppKey;
    object.SetActive(true);
    return manager;
}

}  // namespace sl
