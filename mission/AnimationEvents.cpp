/*
 * Maps hook names sent by animations to member functions through a small table; a name not in the
 * table does nothing.
 */
#include "mission/AnimationEvents.h"

#include "platform/GameObject.h"
#include "platform/Widgets.h"

namespace sl {

void AnimationEvents::DisableScoreText() { Object().SetActive(false); }

void AnimationEvents::OnAnimationEvent(std::string_view hook)
{
    static constexpr std::pair<std::string_view, void (AnimationEvents::*)()> kHooks[] = {
        {"DisableScoreText", &AnimationEvents::DisableScoreText},
        {"EnableInteractable", &AnimationEvents::EnableInteractable},
    };
    for (auto [name, run] : kHooks)
        if (name == hook) (this->*run)();
}

void AnimationEvents::EnableInteractable()
{
    GameObject* parent = Object().Parent();
    GameObject* grandparent = parent ? parent->Parent() : nullptr;
    // Either ancestor may be absent. The count check keeps the index below from becoming -1.
    if (!grandparent || grandparent->ChildCount() == 0) return;
    GameObject* last = grandparent->Child(grandparent->ChildCount() - 1);
    // The button is found by position, so it has to remain the grandparent's last child.
    if (auto* button = last ? last->GetComponent<Button>() : nullptr) button->interactable = true;
}

}  // namespace sl
