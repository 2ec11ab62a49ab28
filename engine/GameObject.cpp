/*
 * Builds and tears down the tree of objects that own components, and keeps each component's live
 * state in step with the active flags above it. Creation, attaching and activation all lead to
 * RefreshLiveness, which walks down from the changed object, wakes components and reports live
 * changes to the engine. Destruction takes two steps: Destroy marks the object and asks for
 * cleanup, and RemoveDestroyedChildren later runs the hooks and frees the memory. Each object owns
 * its children and components, while the parent and world pointers are plain references that must
 * outlive it.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"

namespace sl {

GameObject::GameObject(World& world, std::string name, GameObject* parent, bool active)
    : world_(&world), name_(std::move(name)), parent_(parent), activeSelf_(active)
{}

GameObject::~GameObject()
{
    // Children first, then this object's components, each told it is gone.
    children_.clear();
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) EngineOf(*world_).OnComponentGone(**it);
    components_.clear();
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

bool GameObject::ActiveInHierarchy() const
{
    // One inactive ancestor is enough to switch off everything below it, whatever the objects' own
    // flags say.
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The new flag is still stored, so it takes effect when the parent becomes active and its
    // refresh reaches this object.
    if (parent_ && !parent_->ActiveInHierarchy()) return;  // nothing changes below an inactive parent
    EngineOf(*world_).MarkLiveListDirty();
    RefreshLiveness();
}

GameObject* GameObject::Child(std::size_t index) const
{
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::FindChild(std::string_view name) const
{
    for (auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

GameObject& GameObject::CreateChild(std::string name, bool active)
{
    children_.push_back(std::make_unique<GameObject>(*world_, std::move(name), this, active));
    EngineOf(*world_).MarkLiveListDirty();
    return *children_.back();
}

std::size_t GameObject::SiblingIndex() const
{
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& s) { return s.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

void GameObject::Destroy()
{
    // The object stays in its parent's list for now, so code that is running on it or looping over
    // its siblings keeps valid pointers.
    if (destroyed_) return;
    destroyed_ = true;
    EngineOf(*world_).RequestCleanup();
}

bool GameObject::SendMessage(std::string_view message, float value)
{
    bool handled = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // Every live component gets the message, even after one has handled it.
        if (c.IsLive() && c.OnMessage(message, value)) handled = true;
    }
    return handled;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    component->object_ = this;
    components_.push_back(std::move(component));
    EngineOf(*world_).MarkLiveListDirty();
    RefreshLiveness();
}

void GameObject::RefreshLiveness()
{
    if (EngineOf(*world_).IsBuilding() || destroyed_) return;
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        // Awake runs once in a component's life, and the first activation triggers it even if the
        // component is disabled. The hierarchy is asked again afterwards because Awake may have
        // switched the object off.
        if (!c.awoken_ && ActiveInHierarchy()) {
            c.awoken_ = true;
            c.Awake();
        }
        const bool shouldLive = c.enabled_ && ActiveInHierarchy();
        if (shouldLive != c.live_) EngineOf(*world_).OnComponentLive(c, shouldLive);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject& child = *children_[i];
        // An inactive child under an active object is skipped because its subtree is already off.
        // When this object is off, all children are visited so that they go off too.
        if (child.activeSelf_ || !ActiveInHierarchy()) child.RefreshLiveness();
    }
}

void GameObject::DestroyNow()
{
    destroyed_ = true;
    for (auto& child : children_) child->DestroyNow();
    for (auto& c : components_) {
        // Components go out of the live state before OnDestroy, and those that never woke get no
        // OnDestroy.
        if (c->live_) EngineOf(*world_).OnComponentLive(*c, false);
        if (c->awoken_) c->OnDestroy();
    }
}

void GameObject::RemoveDestroyedChildren()
{
    // The hooks run in a pass of their own, before erase_if starts moving the list's elements.
    for (auto& child : children_)
        if (child->destroyed_) child->DestroyNow();
    std::erase_if(children_, [](auto& child) { return child->destroyed_; });
    for (auto& child : children_) child->RemoveDestroyedChildren();
}

}  // namespace sl
