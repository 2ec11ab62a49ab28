/*
 * Starts a coroutine that waits for the session's interstitials flag, lets
 * cached_promotion::ShowEntry prepare the parts, and turns on the backdrop image and the picture
 * only if that succeeds. The button handlers turn both off again or pass the address label's text
 * on to be opened.
 */
#include "promotion/_InterstitialEnabler.h"

#include "platform/Widgets.h"
#include "promotion/CachedPromotion.h"
#include "profile/Session.h"
#include "promotion/PromotionLoader.h"

namespace sl {

void _InterstitialEnabler::Start() { StartSequence(EnableInterstitial(interstitialId)); }

Sequence _InterstitialEnabler::EnableInterstitial(int id)
{
    // The lambda holds a reference to the flag, so each check reads its current value; the session
    // must outlive the wait.
    co_await WaitUntil([&loaded = SessionOf(*this).promotion.interstitialsLoaded] { return loaded; });
    // Without its picture there is nothing to close: the backdrop stays off too.
    if (!cached_promotion::ShowEntry(*this, parts, KindOf(PromotionKindId::Interstitials), static_cast<std::size_t>(id),
                                     slot))
        co_return;
    if (Image* backdrop = Object().GetComponent<Image>()) backdrop->SetEnabled(true);
    if (parts.picture) parts.picture->SetActive(true);
}

void _InterstitialEnabler::OnCloseClick()
{
    if (Image* backdrop = Object().GetComponent<Image>()) backdrop->SetEnabled(false);
    if (parts.picture) parts.picture->SetActive(false);
}

void _InterstitialEnabler::OnInstallClick(Label& label) { cached_promotion::OpenAddress(GetServices(), label.text); }

void _InterstitialEnabler::OnCloseButton(GameObject&) { OnCloseClick(); }

void _InterstitialEnabler::OnInstallButton(GameObject&)
{
    if (parts.address) OnInstallClick(*parts.address);
}

}  // namespace sl
