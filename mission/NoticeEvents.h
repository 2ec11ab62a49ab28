#pragma once

#include "platform/Component.h"

namespace sl {

// Animation-event hook of the capture panel's "Captured" notice: when its clip is over, the
// "Capturing" notice (the sibling before it) is back for the next point.
class NoticeEvents : public Component {
public:
    void ShowCapturing();

    void OnAnimationEvent(std::string_view hook) override;
};

}  // namespace sl
