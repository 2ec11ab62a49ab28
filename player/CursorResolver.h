#pragma once

#include "platform/Component.h"

namespace sl {

// Keeps the mouse cursor free and shown, whatever else locked it.
class CursorResolver : public Component {
protected:
    void Update() override;
};

}  // namespace sl
