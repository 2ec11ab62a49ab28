#pragma once

#include "platform/AdMediation.h"

namespace sl::test {

// An ad service that never has an ad and counts how often the game asked for an
// interstitial: each request asks whether one is ready exactly once.
struct InterstitialAsks : AdMediation {
    int asks = 0;

    void Init(const std::string&, const std::vector<AdUnit>&) override {}
    void LoadBanner(BannerSize, BannerPosition) override {}
    void DisplayBanner() override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void LoadInterstitial() override {}
    bool IsInterstitialReady() override
    {
        ++asks;
        return false;
    }
    void ShowInterstitial() override {}
    bool IsRewardedVideoAvailable() override { return false; }
    void ShowRewardedVideo() override {}
    void OnApplicationPause(bool) override {}
};

}  // namespace sl::test
