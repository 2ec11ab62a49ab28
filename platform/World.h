#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Layers.h"

namespace sl {

class Collider;
class GameObject;
class Random;
class Resources;
struct Quat;
struct RaycastHit;
struct Services;
struct Vec3;

// A template object: what a copy is called and how it is filled in.
struct Prefab {
    std::string name;
    std::function<void(GameObject&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// The running game as a component sees it: the clocks, the current scene's objects, collision
// queries and the services. The engine behind it runs the frames, loads the scenes and keeps
// the sequences; a component starts its own sequences through Component.
class World {
public:
    virtual ~World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- time ------------------------------------------------------------
    // How many frames have run; each is one simulation step.
    virtual std::uint64_t FrameCount() const = 0;
    // Game time advances by the frame time times the time scale; unscaled time by the frame time.
    virtual double Time() const = 0;
    virtual double UnscaledTime() const = 0;
    virtual float DeltaTime() const = 0;
    virtual float UnscaledDeltaTime() const = 0;
    virtual float TimeScale() const = 0;
    // 0 freezes game time and every wait on it; a negative scale counts as 0.
    virtual void SetTimeScale(float scale) = 0;

    // --- scenes ----------------------------------------------------------
    // Loaded at the end of the current frame; the old scene's objects are destroyed.
    virtual void LoadScene(int buildIndex) = 0;
    virtual int SceneIndex() const = 0;

    // --- objects ---------------------------------------------------------
    virtual GameObject& CreateRoot(std::string name, bool active = true) = 0;
    virtual const std::vector<std::unique_ptr<GameObject>>& Roots() const = 0;
    // A new root made from the template, placed in the world.
    virtual GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation) = 0;
    // The root survives scene loads.
    virtual void KeepAcrossScenes(GameObject& root) = 0;

    // The first active object with this name, depth-first in scene order.
    virtual GameObject* Find(std::string_view name) const = 0;
    // The component of type T on the first active object with this name; nullptr if either is
    // missing. (Object stays GameObject: a parameter only so this header needn't define it.)
    template <class T, class Object = GameObject>
    T* FindComponent(std::string_view name) const
    {
        Object* o = Find(name);
        return o ? o->template GetComponent<T>() : nullptr;
    }
    // The first active object with this tag, depth-first in scene order.
    virtual GameObject* FindWithTag(std::string_view tag) const = 0;
    // Every active object, depth-first in scene order.
    virtual void ForEachActive(const std::function<void(GameObject&)>& visit) const = 0;

    // --- collision -------------------------------------------------------
    // The nearest collider on the masked layers within maxDistance.
    virtual std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                              unsigned layerMask = AllLayers, bool hitTriggers = false) const = 0;
    // Every collider on the masked layers that reaches into the sphere.
    virtual std::vector<Collider*> OverlapSphere(Vec3 center, float radius, unsigned layerMask = AllLayers,
                                                 bool hitTriggers = false) const = 0;

    // --- services --------------------------------------------------------
    virtual Services& GetServices() = 0;
    virtual const Services& GetServices() const = 0;
    virtual Random& GetRandom() = 0;
    // Rolls that change only how things look and sound (a lamp's flicker, which hurt
    // sound plays), kept apart so adding one never shifts the game's seeded rolls.
    virtual Random& GetCosmeticRandom() = 0;
    virtual Resources& GetResources() = 0;
    // Called at the start of every frame, before any component: services take up their
    // background results here.
    virtual void AddFramePoller(std::function<void()> poll) = 0;

private:
    // The engine's is the only world: its own code relies on that (EngineOf).
    friend class Engine;
    World() = default;
};

}  // namespace sl
