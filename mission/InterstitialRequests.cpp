#include "mission/InterstitialRequests.h"

#include "ads/_AdsManager.h"

namespace sl {

void InterstitialRequests::Request()
{
    ++count_;
    _AdsManager::ShowInterstitial();
}

}  // namespace sl
