#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace sl {

// One control of the on-screen touch pad: the virtual names it feeds (a joystick feeds two
// axes). A finger or a mouse on its box feeds them.
class TouchPadControl : public Component {
public:
    std::vector<std::string> names;
};

}  // namespace sl
