#pragma once

#include "platform/Component.h"

namespace sl {

class BoxCollider;

// Switches another trigger on when anything first enters this one; nothing switches it off.
class EdgeClimbTriggerActivate : public Component {
public:
    BoxCollider* triggerToActivate = nullptr;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sl
