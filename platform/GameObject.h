#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Transform.h"

namespace sl {

class World;

// A scene object: a name, an own active flag, ordered children and components.
// It is active in the hierarchy when it and all its parents are active.
class GameObject {
public:
    GameObject(World& world, std::string name, GameObject* parent, bool active);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    World& GetWorld() const { return *world_; }
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    GameObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    // Child by position; nullptr past the end.
    GameObject* Child(std::size_t index) const;
    // The first direct child with this name, active or not.
    GameObject* FindChild(std::string_view name) const;
    GameObject& CreateChild(std::string name, bool active = true);
    std::size_t SiblingIndex() const;

    // Removed at the end of the frame, with its children.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }

    Transform transform{*this};
    int layer = 0;
    std::string tag = "Untagged";

    // Hands the message to every live component here; false when none handled it.
    bool SendMessage(std::string_view message, float value);

    // World placement, shorthands for the transform's.
    Vec3 Position() const { return transform.Position(); }
    void SetPosition(Vec3 worldPosition) { transform.SetPosition(worldPosition); }
    Vec3 EulerAngles() const { return transform.EulerAngles(); }
    void SetEulerAngles(Vec3 worldAngles) { transform.SetEulerAngles(worldAngles); }
    Vec3 Forward() const { return transform.Forward(); }

    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned));
        return component;
    }

    template <class T>
    T* GetComponent() const
    {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    // Components of a type on this object and below, in scene order; inactive
    // objects are skipped unless asked for.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        if (includeInactive || ActiveInHierarchy()) CollectInChildren<T>(found, includeInactive);
        return found;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }

private:
    friend class Engine;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    // Brings every component below in line with its object's activity:
    // Awake / OnEnable for those that came alive, OnDisable for the others.
    void RefreshLiveness();
    void RemoveDestroyedChildren();
    void DestroyNow();

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const
    {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (auto& child : children_)
            if (includeInactive || child->activeSelf_) child->CollectInChildren<T>(found, includeInactive);
    }

    World* world_;
    std::string name_;
    GameObject* parent_;
    bool activeSelf_;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sl
