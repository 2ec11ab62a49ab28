#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace sl {

class GameObject;

// A ladder's trigger: while the player's body stays inside, it tells the body's
// controller where the ladder's line passes at the body's height.
class Ladder1 : public Component {
public:
    GameObject* ladderTop = nullptr;
    GameObject* ladderBottom = nullptr;
    Vec3 direction;  // unit vector from bottom to top, worked out before the first frame

    // A ladder needs both ends and its top above its bottom; otherwise it feeds no one.
    bool Usable() const;
    // The point of the ladder's line at height y.
    Vec3 PointAtHeight(float y) const;

protected:
    void Awake() override;
    void Start() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace sl
