#pragma once

#include "platform/Component.h"

namespace sl {

class Animator;
class playercontroller;

// A held weapon lowered while the body runs: it feeds the weapon animator's "run" flag.
class WeaponRunAnimation : public Component {
public:
    playercontroller* body = nullptr;

protected:
    void Update() override;
};

}  // namespace sl
