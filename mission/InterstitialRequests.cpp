/*
 * Counts each request, then passes it to the ad manager.
 */
#include "mission/InterstitialRequests.h"

#include "ads/_AdsManager.h"

namespace sl {

void InterstitialRequests::Request(World& world)
{
    ++count_;
    _AdsManager::ShowInterstitial(world);
}

}  // namespace sl
