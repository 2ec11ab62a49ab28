#include "mission/InterstitialRequests.h"

namespace sl {

void InterstitialRequests::Request()
{
    ++count_;
    // The ad manager is not in the build yet; once it is, this shows its interstitial.
}

}  // namespace sl
