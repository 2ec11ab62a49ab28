#pragma once

#include "platform/Component.h"

namespace sl {

class Animator;
class playercontroller;

// A held weapon: lowered while the body runs (the animator's "run" flag).
class WeaponScript : public Component {
public:
    playercontroller* body = nullptr;

protected:
    void Update() override;
};

}  // namespace sl
