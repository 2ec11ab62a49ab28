#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "promotion/CachedPromotion.h"

namespace sl {

class Label;

// Shows the first cached interstitial once, over its own backdrop image, until
// the player closes it. Its parts: the address label and the picture.
class _InterstitialEnabler : public Component {
public:
    int interstitialId = 1;
    // The room the picture has, in canvas units: a larger picture is scaled down into it (0 by 0: no bound).
    Vec2 slot;
    cached_promotion::PresenterParts parts;  // set by the scene's builder

    void OnCloseClick();
    void OnInstallClick(Label& label);
    // Buttons of the scene: the close button and the picture itself.
    void OnCloseButton(GameObject& clicked);
    void OnInstallButton(GameObject& clicked);

protected:
    void Start() override;

private:
    Sequence EnableInterstitial(int id);
};

}  // namespace sl
