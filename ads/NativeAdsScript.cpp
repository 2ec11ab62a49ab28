/*
 * Requests native ads and copies an arrived ad's pieces into the panel's widgets. The load handler
 * just stores the ad and raises unifiedNativeAdLoaded; Update does the widget work once that flag,
 * isNativeWanttoShow and an ad are all present. Hiding the panel clears the wish and requests
 * again, so the next ad waits in nativeAd until OnEnable sets the wish back.
 */
#include "ads/NativeAdsScript.h"

#include <iostream>

#include "platform/GameSettings.h"
#include "platform/Services.h"
#include "platform/Widgets.h"

namespace sl {

void NativeAdsScript::OnEnable()
{
    RequestNativeAd();
    isNativeWanttoShow = true;
}

void NativeAdsScript::RequestNativeAd()
{
    const Services& services = GetServices();
    if (!services.nativeAds || !services.settings) return;
    // A loader that has reported is done with; dropping it keeps the list to those still out.
    std::erase_if(loaders_, [](const std::shared_ptr<NativeAdLoader>& loader) { return loader.use_count() == 1; });
    auto loader = services.nativeAds->CreateUnifiedLoader(services.settings->nativeAdUnitId);
    if (!loader) return;
    // Both handlers are bound before LoadAd, so a report made during that call would still reach
    // them.
    loader->onUnifiedNativeAdLoaded.Bind(this, &NativeAdsScript::HandleUnifiedNativeAdLoaded);
    loader->onAdFailedToLoad.Bind(this, &NativeAdsScript::HandleNativeAdFailedToLoad);
    loaders_.push_back(loader);
    loader->LoadAd(NativeAdRequest{});
}

void NativeAdsScript::HandleUnifiedNativeAdLoaded(NativeAdPtr ad)
{
    // A second ad that arrives before Update has used the first replaces it, so the latest one is
    // shown.
    nativeAd = std::move(ad);
    unifiedNativeAdLoaded = true;
}

void NativeAdsScript::HandleNativeAdFailedToLoad(const std::string&) {}

void NativeAdsScript::HideNativeAd()
{
    if (NativeAdObj) NativeAdObj->SetActive(false);
    isNativeWanttoShow = false;
    RequestNativeAd();
}

void NativeAdsScript::OnHideClick(GameObject&) { HideNativeAd(); }

void NativeAdsScript::Update()
{
    if (!isNativeWanttoShow || !unifiedNativeAdLoaded || !nativeAd) return;
    if (NativeAdObj) NativeAdObj->SetActive(true);
    std::cerr << "Ad Load\n";
    // Lowered so that one ad fills the widgets once; later frames return early until another load
    // raises it.
    unifiedNativeAdLoaded = false;

    // An ad without images or logo leaves those widgets empty rather than showing an older ad's.
    textures = nativeAd->GetImageTextures();
    if (body) body->texture = textures.empty() ? nullptr : textures.front();
    if (Headlilne) Headlilne->text = nativeAd->GetHeadlineText();
    if (adchoiceImage) {
        adchoiceImage->texture = nativeAd->GetAdChoicesLogoTexture();
        nativeAd->RegisterAdChoicesLogoGameObject(adchoiceImage->Object());
    }
    if (BodyText) BodyText->text = nativeAd->GetBodyText();
    if (actionText) {
        actionText->text = nativeAd->GetCallToActionText();
        // The click target is the text's parent object; a text without a parent registers none.
        if (GameObject* button = actionText->Object().Parent()) nativeAd->RegisterCallToActionGameObject(*button);
    }
}

}  // namespace sl
