/*
 * Polls the time left before the reward and drives the card, its text and its bar from it.
 */
#include "ads/RewardedVideoCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/_AdsManager.h"
#include "platform/GameObject.h"
#include "platform/Widgets.h"

namespace sl {

void RewardedVideoCard::Refresh()
{
    const double left = _AdsManager::RewardedVideoSecondsLeft(GetWorld());
    const bool playing = left > 0.0;
    if (card && card->ActiveSelf() != playing) card->SetActive(playing);
    if (!playing) {
        length_ = 0.0;
        return;
    }
    length_ = std::max(length_, left);
    if (countdown) countdown->text = "REWARD IN " + std::to_string(static_cast<int>(std::ceil(left)));
    // length_ is at least left, which is above zero here, so this stays within 0 to 1: 2 of 5
    // seconds left gives 0.6.
    if (progress) progress->fillAmount = static_cast<float>(1.0 - left / length_);
}

}  // namespace sl
