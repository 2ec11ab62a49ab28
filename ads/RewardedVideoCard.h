#pragma once

#include "platform/Component.h"

namespace sl {

class GameObject;
class Image;
class Label;

// While a rewarded video plays, the ad service's card covers the screen with a countdown to
// the reward, so a press on "FREE" is seen to do something. It sits on an object that stays
// active and shows `card` only while a video plays.
class RewardedVideoCard : public Component {
public:
    GameObject* card = nullptr;
    Label* countdown = nullptr;  // "REWARD IN 5"
    Image* progress = nullptr;   // fills as the video plays

    void Refresh();

protected:
    void Update() override { Refresh(); }

private:
    double length_ = 0.0;  // the longest wait seen for the video on screen
};

}  // namespace sl
