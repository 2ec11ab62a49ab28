#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Texture.h"
#include "platform/Widgets.h"

namespace sl {

class GameObject;

// One native ad: the parts the game lays out in its own panel. The service
// handles taps on the objects registered with it.
class NativeAd {
public:
    virtual ~NativeAd() = default;
    virtual std::string GetHeadlineText() const = 0;
    virtual std::string GetBodyText() const = 0;
    virtual std::string GetCallToActionText() const = 0;
    // Possibly empty; textures may carry no pixels where the build has no files.
    virtual std::vector<TexturePtr> GetImageTextures() const = 0;
    virtual TexturePtr GetAdChoicesLogoTexture() const = 0;
    virtual void RegisterAdChoicesLogoGameObject(GameObject& object) = 0;
    // A tap on this object (its button) is the ad's click.
    virtual void RegisterCallToActionGameObject(GameObject& object) = 0;
};
using NativeAdPtr = std::shared_ptr<NativeAd>;

// Targeting of a request; the game sends the default.
struct NativeAdRequest {};

// Loads one ad for an ad unit and reports it through its events, which are
// raised on the frame loop.
class NativeAdLoader {
public:
    virtual ~NativeAdLoader() = default;
    virtual void LoadAd(const NativeAdRequest& request) = 0;

    Event<NativeAdPtr> onUnifiedNativeAdLoaded;
    Event<const std::string&> onAdFailedToLoad;  // the reason
};

// The native-ad network. Each request builds a new loader.
class NativeAdService {
public:
    virtual ~NativeAdService() = default;
    virtual std::shared_ptr<NativeAdLoader> CreateUnifiedLoader(const std::string& adUnitId) = 0;
};

}  // namespace sl
