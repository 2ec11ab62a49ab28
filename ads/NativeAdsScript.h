#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/NativeAdService.h"

namespace sl {

class Label;
class RawImage;

// Fills the native-ad panel with an ad from the native-ad service. It asks
// for one each time it is enabled and each time the panel is hidden; the
// panel is filled on the frame after an ad arrives, while it is wanted.
class NativeAdsScript : public Component {
public:
    GameObject* NativeAdObj = nullptr;
    RawImage* body = nullptr;
    RawImage* adchoiceImage = nullptr;
    Label* Headlilne = nullptr;
    Label* BodyText = nullptr;
    Label* actionText = nullptr;

    bool isNativeWanttoShow = false;
    bool unifiedNativeAdLoaded = false;
    NativeAdPtr nativeAd;
    std::vector<TexturePtr> textures;

    void RequestNativeAd();
    void HideNativeAd();
    // The panel's close button.
    void OnHideClick(GameObject& clicked);
    void HandleUnifiedNativeAdLoaded(NativeAdPtr ad);
    void HandleNativeAdFailedToLoad(const std::string& reason);

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Loaders in flight: the service reports through them, so they live until then.
    std::vector<std::shared_ptr<NativeAdLoader>> loaders_;
};

}  // namespace sl
