/*
 * Keeps the banner, the interstitial and the rewarded video as small states that the calls move
 * along. Those calls only set states, deadlines and pending marks and raise no event themselves.
 * Poll, hooked into the world's frame loop by the constructor, turns passed deadlines into results
 * and then raises the events.
 */
#include "services/OfflineAdService.h"

#include <algorithm>

#include "platform/World.h"

namespace sl {

namespace {

// Frame times add up in floats; a load due at 1 s must not slip a frame.
constexpr double kSlack = 1e-6;

}  // namespace

OfflineAdService::OfflineAdService(World& world, bool adsEnabled) : world_(world), adsEnabled_(adsEnabled)
{
    // The callback holds a bare pointer, so the service must still exist whenever the world runs
    // its pollers.
    world_.AddFramePoller([this] { Poll(); });
}

double OfflineAdService::Now() const { return world_.UnscaledTime(); }

// A load due at 1.0 counts as due when the clock reads 0.9999995, since the slack lifts that to
// 1.0000005.
bool OfflineAdService::Due(double at) const { return Now() + kSlack >= at; }

void OfflineAdService::Init(const std::string&, const std::vector<AdUnit>&) { ++initCount_; }

void OfflineAdService::LoadBanner(BannerSize, BannerPosition position)
{
    bannerPosition_ = position;
    banner_ = adsEnabled_ ? Banner::Shown : Banner::Hidden;
}

void OfflineAdService::DisplayBanner()
{
    // A destroyed banner does not come back here; it takes a new LoadBanner.
    if (adsEnabled_ && banner_ == Banner::Hidden) banner_ = Banner::Shown;
}

void OfflineAdService::HideBanner()
{
    if (banner_ == Banner::Shown) banner_ = Banner::Hidden;
}

void OfflineAdService::DestroyBanner()
{
    if (banner_ != Banner::None) banner_ = Banner::Destroyed;
}

void OfflineAdService::LoadInterstitial()
{
    ++counts_.interstitialRequests;
    // A loaded one is kept and one in flight goes on; one on screen stays there.
    if (interstitial_ == Interstitial::Ready || interstitial_ == Interstitial::Loading) return;
    interstitial_ = Interstitial::Loading;
    interstitialDueAt_ = Now() + kInterstitialLoadSeconds;
}

bool OfflineAdService::IsInterstitialReady()
{
    return adsEnabled_ && !showing_ && interstitial_ == Interstitial::Ready;
}

void OfflineAdService::ShowInterstitial()
{
    if (!IsInterstitialReady()) return;
    // The slot empties at once, so the next interstitial can load behind the one on screen, but
    // IsInterstitialReady holds it back until CloseInterstitial.
    interstitial_ = Interstitial::None;
    showing_ = true;
    ++counts_.interstitialsShown;
}

bool OfflineAdService::VideoCanPlay() const { return adsEnabled_ && videoAvailable_ && !videoPlaying_; }

bool OfflineAdService::IsRewardedVideoAvailable()
{
    // Every question is counted, which is why ShowRewardedVideo checks through VideoCanPlay
    // instead.
    ++counts_.rewardedRequests;
    return VideoCanPlay();
}

void OfflineAdService::ShowRewardedVideo()
{
    if (!VideoCanPlay()) return;
    videoPlaying_ = true;
    videoEndsAt_ = Now() + kRewardedVideoSeconds;
    ++counts_.rewardedShown;
}

double OfflineAdService::RewardedVideoSecondsLeft() const
{
    return videoPlaying_ ? std::max(0.0, videoEndsAt_ - Now()) : 0.0;
}

void OfflineAdService::OnApplicationPause(bool paused) { paused_ = paused; }

void OfflineAdService::MakeInterstitialReady()
{
    loadsFail_ = false;
    if (interstitial_ == Interstitial::Loading || interstitial_ == Interstitial::Failed)
        interstitial_ = Interstitial::Ready;
}

void OfflineAdService::FailInterstitialLoads() { loadsFail_ = true; }

void OfflineAdService::SetRewardedVideoAvailable(bool available)
{
    if (available == videoAvailable_) return;
    videoAvailable_ = available;
    // Each change is queued, so two flips within one frame raise two events in order.
    availabilityPending_.push_back(available);
}

void OfflineAdService::CloseInterstitial()
{
    if (!showing_) return;
    showing_ = false;
    closePending_ = true;
}

void OfflineAdService::GrantReward()
{
    // Stopping the video here keeps Poll from paying for it a second time when its end time
    // passes.
    videoPlaying_ = false;
    ++rewardsPending_;
}

void OfflineAdService::Poll()
{
    if (interstitial_ == Interstitial::Loading && Due(interstitialDueAt_))
        interstitial_ = loadsFail_ ? Interstitial::Failed : Interstitial::Ready;
    if (videoPlaying_ && Due(videoEndsAt_)) {
        videoPlaying_ = false;
        ++rewardsPending_;
    }

    // Take the queue first: handlers may call back into the service.
    const bool closed = closePending_;
    const int rewards = rewardsPending_;
    const std::vector<bool> availability = std::move(availabilityPending_);
    // Cleared before any event is raised, so what a handler adds waits for the next Poll instead
    // of being wiped.
    closePending_ = false;
    rewardsPending_ = 0;
    availabilityPending_.clear();

    for (bool available : availability) rewardedVideoAvailabilityChanged.Raise(available);
    if (closed) interstitialAdClosed.Raise();
    for (int i = 0; i < rewards; ++i) rewardedVideoAdRewarded.Raise(kRewardedPlacement);
}

}  // namespace sl
