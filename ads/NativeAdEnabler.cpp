#include "ads/NativeAdEnabler.h"

namespace sl {

void NativeAdEnabler::Update()
{
    if (!nativeAdCanvas) return;
    bool panelUp = false;
    for (GameObject* panel : {pausePanel, completePanel, rateUsPanel, levelUpPanel}) {
        if (panel && panel->ActiveSelf()) {
            panelUp = true;
            break;
        }
    }
    // Written only on a change, so the script under the canvas is enabled once per panel shown.
    if (panelUp != nativeAdCanvas->ActiveSelf()) nativeAdCanvas->SetActive(panelUp);
}

}  // namespace sl
