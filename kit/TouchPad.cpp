/*
 * Passes each control's visibility on to the input state under that control's names; it is a
 * snapshot, so a later show or hide needs another Sync.
 */
#include "kit/TouchPad.h"

#include "platform/GameObject.h"
#include "platform/InputActions.h"
#include "platform/Services.h"
#include "platform/World.h"

namespace sl {

void TouchPad::Sync() const
{
    InputActions* touch = GetServices().input;
    if (!touch) return;
    for (const TouchPadControl* control : Object().GetComponentsInChildren<TouchPadControl>(true))
        for (const std::string& name : control->names)
            touch->SetButtonEnabled(name, control->Object().ActiveInHierarchy());
}

}  // namespace sl
