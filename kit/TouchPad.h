#pragma once

#include "platform/Component.h"
#include "platform/TouchPadControl.h"

namespace sl {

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
