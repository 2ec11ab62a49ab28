#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace sl {

class AdMediation;
class World;

// A handler to pay after a rewarded video: no arguments, no result. Two
// handlers are equal when they name the same receiver and the same operation.
class AdReward {
public:
    AdReward() = default;

    // Calls receiver->operation(); does nothing once the receiver is destroyed,
    // so a handler left registered across a scene change never reaches freed memory.
    template <class T>
    AdReward(T* receiver, void (T::*operation)())
        : receiver_(receiver), kind_(&typeid(operation)), alive_(receiver ? receiver->AliveToken() : nullptr)
    {
        static_assert(sizeof(operation) <= sizeof(operation_));
        std::memcpy(operation_.data(), &operation, sizeof(operation));
        Ref<T> ref(receiver);
        call_ = [ref, operation] { ref.Call(operation); };
    }

    // A handler whose identity the caller names (a receiver and a number for the
    // operation) and whose call it supplies; that call must stay safe on its own
    // once the receiver is gone.
    AdReward(const void* receiver, int operation, std::function<void()> call)
        : receiver_(receiver), kind_(&typeid(int)), call_(std::move(call))
    {
        std::memcpy(operation_.data(), &operation, sizeof(operation));
    }

    void operator()() const
    {
        if (call_) call_();
    }

    friend bool operator==(const AdReward& a, const AdReward& b)
    {
        const bool sameToken = !a.alive_.owner_before(b.alive_) && !b.alive_.owner_before(a.alive_);
        return a.receiver_ == b.receiver_ && a.kind_ == b.kind_ && a.operation_ == b.operation_ && sameToken;
    }

private:
    const void* receiver_ = nullptr;
    const std::type_info* kind_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> operation_{};
    std::weak_ptr<void> alive_;
    std::function<void()> call_;
};

// The handlers waiting for a rewarded video. Adding and removing replace the
// list as a whole, so a list a dispatch has taken never changes under it.
class AdRewardList {
public:
    using Snapshot = std::shared_ptr<const std::vector<AdReward>>;

    void Add(AdReward reward);
    // Removes the last-added entry equal to `reward`; nothing if there is none.
    void Remove(const AdReward& reward);
    Snapshot Get() const;
    std::size_t Size() const;
    void Clear();

private:
    std::atomic<Snapshot> list_;
};

// The game's one contact with the ad mediation service. Screens use the
// class-level operations only; they work from any scene, with or without a
// manager in it. A manager in a scene starts the service, puts the banner at
// the top and keeps one interstitial loaded.
class _AdsManager : public Component {
public:
    // The app key the service is started with (a setting of the build).
    std::string appKey;

    static AdRewardList RewardedVideoReward;

    // The service behind every manager and class-level operation; null: no ads.
    static void SetMediation(AdMediation* mediation);
    static AdMediation* Mediation();

    // Shows an interstitial if one is ready; otherwise nothing (nothing is queued).
    static void ShowInterstitial();
    // Shows a rewarded video if one is available; otherwise nothing.
    static void ShowRewardedVideo();
    static void DisplayBanner();
    static void HideBanner();
    static void DestroyBanner();
    static void AddRewardedVideoReward(AdReward reward);
    static void RemoveRewardedVideoReward(const AdReward& reward);

    void InitSDK();
    void LoadBanner();
    void LoadInterstitial();

    void InterstitialAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdRewardedEvent(const std::string& placement);

    // The application was paused (true) or resumed (false).
    void OnApplicationPause(bool paused);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool subscribed_ = false;
};

// Adds the "_AdsManager" object to the scene being built, with the app key of
// the build's settings. Each scene that shows ads calls it from its builder.
_AdsManager& AddAdsManager(World& world);

}  // namespace sl
