#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace sl {

// Keeps `shown` visible exactly while `target` is: promotion that belongs
// beside a screen without being part of the screen's own layout.
class ShownWith : public Component {
public:
    GameObject* target = nullptr;
    GameObject* shown = nullptr;

protected:
    void Update() override;
};

}  // namespace sl
