/*
 * Turns an animation event into switching on the sibling just before this object; with no parent,
 * or as first child, nothing happens.
 */
#include "mission/NoticeEvents.h"

#include "platform/GameObject.h"

namespace sl {

void NoticeEvents::ShowCapturing()
{
    GameObject* panel = Object().Parent();
    if (!panel) return;
    for (std::size_t i = 0; i + 1 < panel->ChildCount(); ++i)
        if (panel->Child(i + 1) == &Object()) panel->Child(i)->SetActive(true);
}

void NoticeEvents::OnAnimationEvent(std::string_view hook)
{
    if (hook == "ShowCapturing") ShowCapturing();
}

}  // namespace sl
