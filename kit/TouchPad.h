#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace sl {

// One control of the touch pad: the virtual names it feeds (a joystick feeds two axes).
class TouchPadControl : public Component {
public:
    std::vector<std::string> names;
};

// The touch pad's panel. On its first frame, after the HUD has taken away what the
// mission does not allow, a control whose object is hidden reads as nothing and every
// shown one reads again (the touch state outlives the level).
class TouchPad : public Component {
public:
    void Sync() const;

protected:
    void Start() override { Sync(); }
};

}  // namespace sl
